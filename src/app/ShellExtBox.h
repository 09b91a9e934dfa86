#pragma once
// The Settings tab's "Vexlor in Explorer context menu" box (chkShellExt). The greyed state, which
// only the program sets (at start), asks whether the verb is registered and shows the answer;
// checking registers the verb for drives and folders, unchecking removes it. The registration
// outlives the program and is not kept in the settings file.
#include <QObject>

#include <string>

class QCheckBox;

namespace app {

class ShellExtBox : public QObject {
public:
    // program: what the verb starts (empty: the window program beside this executable).
    explicit ShellExtBox(QCheckBox& box, std::string program = {});

private:
    void chkShellExt_Click();

    QCheckBox& m_box;
    std::string m_program;
    bool m_running = false; // setting the box from the query's answer calls the handler again
};

} // namespace app
