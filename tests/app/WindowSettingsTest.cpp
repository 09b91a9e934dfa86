// Starting, changing the window and its panel, closing and starting again restores every
// setting the window holds; the stored values read back as the settings file has them.
#include "MainWindowFixture.h"

#include "app/MainMenus.h"
#include "app/SettingsBinding.h"
#include "app/StatusBar.h"
#include "platform/MessageBox.h"
#include "treectl/CKivTree.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <filesystem>

namespace {

// Changes the window through its menus, layout and panel, or hands it a prepared settings file,
// and then checks the controls as well as the text of the file. Restart is the step that matters:
// closing writes the settings and the following start reads them, so what is checked after it has
// made the whole trip. Where a test writes its own file or drive map, that comes before Start.
// WinState is 1 for a minimised and 2 for a maximised window.
class WindowSettings : public MainWindowTest {};

TEST_F(WindowSettings, StartChangeCloseStartRestoresTheWindowAndEveryPanelControl)
{
    Start();
    window->move(30, 40);
    ResizeClient(700, 480);
    // Moves by a distance: the splitter stands at 190 when no place is stored, and 190 + 60 gives
    // the 250 asserted below.
    window->Layout().MoveSplitter(60);
    window->Menus().menPanel->trigger(); // panel off
    window->Panel().Tabs().SelectTab(0, 0, 3);
    window->Panel().FindTabs().SelectTab(0, 0, 2);

    app::InfoPanel& p = window->Panel();
    p.settings.chkNoFloppies->setChecked(true);
    p.settings.chkNoTime->setChecked(false);
    p.settings.chkFixedVer->setChecked(true);
    p.find.chkInclSubs->setChecked(false);
    p.find.chkWatch[1]->setChecked(true);
    p.find.chkWatch[3]->setChecked(true);
    p.find.txtString->setPlainText("first line\nsecond line");
    p.find.txtDate[0]->setText("(unknown)");
    p.find.txtSize[1]->setText("250");
    p.find.optSizeUnit[2]->setChecked(true);
    p.find.chkAttrFind[1]->setChecked(true);
    p.find.chkAttrFind[4]->setChecked(true);
    p.find.chkAttrFindNot[4]->setChecked(true);
    p.find.cboLookIn->addItem("C:\\sub");
    p.find.cboLookIn->addItem("C:\\");
    p.find.cbxXclude->addItem("C:\\sub");
    p.report.chkTree->setChecked(true);
    p.report.optSep[2]->setChecked(true);
    p.report.txtSep->setText(" ; ");
    p.report.optReportFile[1]->setChecked(true);
    const QRect place(window->pos(), window->size());
    const int split = window->Layout().SplitterLeft();
    ASSERT_EQ(split, 250);

    Restart();
    EXPECT_EQ(QRect(window->pos(), window->size()), place);
    EXPECT_EQ(window->Layout().SplitterLeft(), split);
    EXPECT_EQ(window->Tree().Width(), split);
    EXPECT_FALSE(window->Menus().menPanel->isChecked());
    EXPECT_FALSE(window->Panel().picTab().isVisible());
    EXPECT_EQ(window->Panel().Tabs().SelectedTab(), 3);
    EXPECT_EQ(window->Panel().FindTabs().SelectedTab(), 2);

    // Fetched again, since p was taken before the restart.
    app::InfoPanel& q = window->Panel();
    EXPECT_TRUE(q.settings.chkNoFloppies->isChecked());
    EXPECT_FALSE(q.settings.chkNoTime->isChecked());
    EXPECT_TRUE(q.settings.chkFixedVer->isChecked());
    // Left alone above. Were it unchecked, the exit would have stored none of the other changes.
    EXPECT_TRUE(q.settings.chkSaveOnExit->isChecked());
    EXPECT_FALSE(q.find.chkInclSubs->isChecked());
    EXPECT_FALSE(q.find.chkWatch[0]->isChecked());
    EXPECT_TRUE(q.find.chkWatch[1]->isChecked());
    EXPECT_TRUE(q.find.chkWatch[3]->isChecked());
    EXPECT_EQ(q.find.txtString->toPlainText(), "first line\nsecond line");
    EXPECT_EQ(q.find.txtDate[0]->text(), "(unknown)");
    EXPECT_EQ(q.find.txtSize[1]->text(), "250");
    EXPECT_TRUE(q.find.optSizeUnit[2]->isChecked());
    EXPECT_EQ(q.find.lblSizeUnit[0]->text(), "MB");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(q.find.chkAttrFind[i]->isChecked(), i == 1 || i == 4) << i;
        EXPECT_EQ(q.find.chkAttrFindNot[i]->isChecked(), i == 4) << i;
        // A Not box can be used just where its attribute box is checked, so box 1 is enabled
        // although it is not checked itself.
        EXPECT_EQ(q.find.chkAttrFindNot[i]->isEnabled(), i == 1 || i == 4) << i;
    }
    ASSERT_EQ(q.find.cboLookIn->count(), 2);
    EXPECT_EQ(q.find.cboLookIn->itemText(0), "C:\\sub");
    EXPECT_EQ(q.find.cboLookIn->itemText(1), "C:\\");
    ASSERT_EQ(q.find.cbxXclude->count(), 1);
    EXPECT_EQ(q.find.cbxXclude->currentText(), "C:\\sub");
    EXPECT_TRUE(q.report.chkTree->isChecked());
    EXPECT_TRUE(q.report.optSep[2]->isChecked());
    EXPECT_EQ(q.report.txtSep->text(), " ; ");
    EXPECT_TRUE(q.report.optReportFile[1]->isChecked());

    const std::string file = SettingsText();
    // The quotes keep the blanks at both ends of the separator as part of the value.
    EXPECT_NE(file.find("TxtSep=\" ; \"\r\n"), std::string::npos);
    EXPECT_NE(file.find("SplitPos=250\r\n"), std::string::npos);
    EXPECT_NE(file.find("PanelShow=0\r\n"), std::string::npos);
    // The checked boxes are packed into one number: 34 is 2 for box 1 plus 32 for box 4, and the
    // 32 below is box 4 alone. The bit does not follow from the index, as 1 << 4 would be 16.
    EXPECT_NE(file.find("AttrFindCheck=34\r\n"), std::string::npos);
    EXPECT_NE(file.find("AttrFindNotCheck=32\r\n"), std::string::npos);
}

TEST_F(WindowSettings, MaximisedWindowStartsMaximisedAndKeepsItsNormalRectangle)
{
    Start();
    window->move(20, 30);
    ResizeClient(640, 420);
    // Taken before maximising, because pos and size give the maximised rectangle afterwards.
    const QRect normal(window->pos(), window->size());
    window->showMaximized();
    settle();
    Restart();
    EXPECT_EQ(app::StateOf(*window), app::WindowState::Maximized);
    EXPECT_NE(SettingsText().find("WinState=2\r\n"), std::string::npos);
    const std::string file = SettingsText();
    EXPECT_NE(file.find("WinX=" + std::to_string(normal.x()) + "\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("WinW=" + std::to_string(normal.width()) + "\r\n"), std::string::npos) << file;
}

TEST_F(WindowSettings, WindowStartedMinimisedIsLaidOutWhenFirstRestored)
{
    WriteSettings("[General]\r\nWinW=640\r\nWinH=480\r\nWinState=1\r\n");
    Start();
    ASSERT_EQ(app::StateOf(*window), app::WindowState::Minimized);
    window->showNormal();
    settle();
    QWidget* bar = window->Status().picStatus;
    EXPECT_EQ(bar->width(), window->centralWidget()->width());
    EXPECT_EQ(window->Tree().Height(), bar->y());
    // Without this, the equality above would also hold for a layout that never ran and left both
    // at 0.
    EXPECT_GT(bar->y(), 0);
}

TEST_F(WindowSettings, SaveOnExitUncheckedWritesOnlyThatChoice)
{
    Start();
    window->Panel().settings.chkSaveOnExit->setChecked(false);
    window->Layout().MoveSplitter(30);
    Restart();
    // The whole text is compared, so a single further key would fail. The unchecked choice itself
    // has to be stored, or the next start would not know of it.
    EXPECT_EQ(SettingsText(), "[Settings]\r\nSaveSettingsOnExit=0\r\n");
    EXPECT_FALSE(window->Panel().settings.chkSaveOnExit->isChecked());
    // The move to 190 + 30 = 220 was not stored, so the splitter is back at its default.
    EXPECT_EQ(window->Layout().SplitterLeft(), 190);
}

TEST_F(WindowSettings, StoredSplitterIsClampedIntoTheWindow)
{
    // At least 48 stays on either side of the splitter: 5 is raised to 48, 250 is kept and 5000 is
    // cut to 640 - 48 = 592.
    struct Case {
        const char* splitPos;
        int expected;
    } cases[] = {{"5", 48}, {"250", 250}, {"5000", 640 - 48}};
    for (const Case& c : cases) {
        WriteSettings(std::string("[General]\r\nWinW=640\r\nWinH=480\r\nSplitPos=") + c.splitPos + "\r\n");
        Start();
        EXPECT_EQ(window->Layout().SplitterLeft(), c.expected) << "SplitPos=" << c.splitPos;
        window.reset();
    }
}

TEST_F(WindowSettings, AValueThatDoesNotFitLeavesEveryOtherSettingToTheWindow)
{
    std::vector<std::string> shown;
    // This presenter records the text and answers OK itself, so no box waits for a click. It holds
    // shown by reference, so the previous one has to be back before shown goes out of scope.
    platform::MessagePresenter previous = platform::SetMessagePresenter(
        [&](const platform::MessageBoxRequest& request) {
            shown.push_back(request.text);
            return static_cast<int>(platform::IDOK);
        });
    // The 300 for TreeStyle is the value that does not fit. AltFont follows it in the same
    // section, so it shows that the rest of the section still counts.
    WriteSettings("[General]\r\nSplitPos=300\r\n[Report]\r\nCopyTree=1\r\nTxtSep=\"|\"\r\n"
                  "[Styles]\r\nTreeStyle=300\r\nAltFont=Verdana\r\n");
    Start();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Error in: IniWriteRead\r\nOverflow");
    EXPECT_TRUE(window->Panel().report.chkTree->isChecked());
    EXPECT_EQ(window->Panel().report.txtSep->text(), "|");
    EXPECT_EQ(window->Layout().SplitterLeft(), 300);
    EXPECT_EQ(window->Settings().State().treeStyle, 7);
    EXPECT_EQ(window->Settings().State().altFont, "Verdana");

    // The exit writes the values back, the bad one as its default.
    window->close();
    // The window goes before the presenter is put back, so a message raised during the exit would
    // still be counted in shown.
    window.reset();
    platform::SetMessagePresenter(previous);
    EXPECT_EQ(shown.size(), 1u);
    const std::string text = SettingsText();
    // Both line breaks are part of the search, so TreeStyle=7 cannot match the beginning of a
    // longer number.
    for (const char* line : {"\r\nSplitPos=300\r\n", "\r\nCopyTree=1\r\n", "\r\nTxtSep=\"|\"\r\n",
                             "\r\nTreeStyle=7\r\n", "\r\nAltFont=Verdana\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(WindowSettings, ASettingsFolderNoDriveHoldsStillKeepsTheSettingsAndTheReports)
{
    // Maps C: alone, so no drive letter leads to the home folder. ReloadDriveMap has to follow the
    // change of the variable and come before Start.
    testsupport::ScopedEnv drives("VEXLOR_DRIVES", "C:=" + m_drive.path());
    platform::ReloadDriveMap();
    Start();
    EXPECT_TRUE(window->Menus().menReport->isVisible());
    EXPECT_TRUE(std::filesystem::is_directory(m_homeDir.host("Report")));
    window->Layout().MoveSplitter(60);
    const int split = window->Layout().SplitterLeft();
    Restart();
    EXPECT_EQ(window->Layout().SplitterLeft(), split);
    EXPECT_NE(SettingsText().find("\r\nSplitPos=" + std::to_string(split) + "\r\n"), std::string::npos);
}

} // namespace
