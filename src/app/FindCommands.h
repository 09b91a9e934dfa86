#pragma once
// The Find Files tab at work: "F&ind Now" (also Enter in the Named and Look in boxes and "Repeat
// Last F&ind", F3) with its validation, the running state of the window while the search fills
// the list, "Sto&p (Esc)", and the tab's own field behaviour: the Not boxes of the attributes,
// the size unit labels, the dark red date options under "n&ot", the "Time Range" menu, "Like"
// and the exclusion list's Add and Remove. The form logic itself lives in find/FindForm.h.
#include "find/FindForm.h"

#include <QObject>

#include <string>

class frmMain;
class QWidget;

namespace app {

class FindCommands : public QObject {
public:
    FindCommands(frmMain& window, QWidget& picList, QWidget& picTree);

    // Connects the tab's controls and the menu items; once the panel and the list exist.
    void Connect();

    void cmdFind_Click();
    void cmdFindStop_Click();
    void cmdExcludeAdd_Click();
    void cmdExcludeRemove_Click();
    void menRangeOpt_Click(int index);
    void menLike_Click();

    // The find specification of the last search that started (empty before any).
    const std::string& FindSpecs() const { return m_findSpecs; }
    bool Searching() const { return m_searching; }

    // The form as its controls show it, and the controls after the command changed the form.
    findform::FindForm ReadForm() const;
    void ShowForm(const findform::FindForm& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Find Now with the form as it was when the command came: the checks, the criteria, the
    // running state and the search.
    void runSearch(findform::FindForm form);
    void setRunning(bool on);
    void showLookInHistory(const std::vector<std::string>& history, const std::string& lookIn);
    void showExclusions(const std::vector<std::string>& entries, int selected);
    void showRangeNotColour();
    void popUpTimeRange();

    frmMain& m_window;
    QWidget& m_picList;
    QWidget& m_picTree;
    findform::FindCommand m_command;
    std::string m_findSpecs;
    bool m_searching = false;
};

} // namespace app
