// Each of the panel's check boxes carries its own setting in both directions: a box wired to a
// neighbour's setting would apply and gather consistently and still lose the user's choice.
#include "MainWindowFixture.h"

#include "app/InfoPanel.h"
#include "app/SettingsBinding.h"

#include <QCheckBox>

#include <functional>

namespace {

// Checks that ApplyControls and GatherControls tie each listed check box to its own SettingsState
// member. For each table entry in turn, that setting alone is 1 and the others are 0, so two
// crossed boxes show up whichever way the values travel. Each round first applies the state to the
// panel and then gathers from the same boxes, so the second half depends on what the first half
// left there.
class PanelBoxBinding : public MainWindowTest {};

struct BoxCase {
    const char* name;
    // Takes the panel as an argument because the table is built before Start() creates the window.
    std::function<QCheckBox*(app::InfoPanel&)> box;
    std::int16_t settings::SettingsState::*value;
};

TEST_F(PanelBoxBinding, EveryBoxAppliesAndGathersOnlyItsOwnSetting)
{
    using S = settings::SettingsState;
    const BoxCase cases[] = {
        {"NoTime", [](app::InfoPanel& p) { return p.settings.chkNoTime; }, &S::chkNoTime},
        {"NoFloppies", [](app::InfoPanel& p) { return p.settings.chkNoFloppies; }, &S::chkNoFloppies},
        {"SaveOnExit", [](app::InfoPanel& p) { return p.settings.chkSaveOnExit; }, &S::chkSaveOnExit},
        {"SortApart", [](app::InfoPanel& p) { return p.settings.chkSortApart; }, &S::chkSortApart},
        {"FixedVer", [](app::InfoPanel& p) { return p.settings.chkFixedVer; }, &S::chkFixedVer},
        {"InclSubs", [](app::InfoPanel& p) { return p.find.chkInclSubs; }, &S::chkInclSubs},
        {"ExcludePath", [](app::InfoPanel& p) { return p.find.chkExcludePath; }, &S::chkExcludePath},
        {"RangeNot", [](app::InfoPanel& p) { return p.find.chkRangeNot; }, &S::chkRangeNot},
        {"CopyRecurse", [](app::InfoPanel& p) { return p.report.chkCopyRecurse; }, &S::chkCopyRecurse},
        {"Tree", [](app::InfoPanel& p) { return p.report.chkTree; }, &S::chkTree},
        {"CopyOnlySel", [](app::InfoPanel& p) { return p.report.chkCopyOnlySel; }, &S::chkCopyOnlySel},
        {"InclDate", [](app::InfoPanel& p) { return p.report.chkInclDate; }, &S::chkInclDate},
        {"IncludeHeaders", [](app::InfoPanel& p) { return p.report.chkIncludeHeaders; }, &S::chkIncludeHeaders},
        {"InclSpecs", [](app::InfoPanel& p) { return p.report.chkInclSpecs; }, &S::chkInclSpecs},
    };
    Start();
    app::InfoPanel& panel = window->Panel();
    for (const BoxCase& checked : cases) {
        // A fresh copy each round, so the settings outside the table keep the window's own values.
        S state = window->Settings().State();
        for (const BoxCase& c : cases)
            state.*c.value = &c == &checked ? 1 : 0;
        app::ApplyControls(state, panel);
        for (const BoxCase& c : cases)
            EXPECT_EQ(c.box(panel)->isChecked(), &c == &checked) << c.name << " after applying " << checked.name;

        S gathered = state;
        // Since gathered starts as a copy of state, it would already hold the expected values.
        // With -1 everywhere, a box that GatherControls passes over stays at -1 and fails against
        // both 0 and 1.
        for (const BoxCase& c : cases)
            gathered.*c.value = -1;
        app::GatherControls(panel, gathered);
        for (const BoxCase& c : cases)
            EXPECT_EQ(gathered.*c.value, &c == &checked ? 1 : 0) << c.name << " after gathering " << checked.name;
    }
}

} // namespace
