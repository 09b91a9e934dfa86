// The "Settings" frame: one frame per job with a check box per column (box 0 here, the others
// added by BuildJobCheckBoxes below it), and the program-wide options.
#include "app/panel/PanelBuild.h"

#include <QGroupBox>

namespace panel {

void BuildSettingsTab(QWidget& frame, SettingsTab& tab, float scale)
{
    build::Placer at(frame, scale);
    tab.fraJobB = at.place(new QGroupBox(QStringLiteral("Browse"), &frame), 4, 2, 116, 178);
    tab.fraJobF = at.place(new QGroupBox(QStringLiteral("Find"), &frame), 126, 2, 116, 178);
    tab.chkJobB.push_back(build::Placer(*tab.fraJobB, scale).check("Name", 10, 20, 100));
    tab.chkJobF.push_back(build::Placer(*tab.fraJobF, scale).check("Name", 10, 20, 100));
    for (QCheckBox* box0 : {tab.chkJobB[0], tab.chkJobF[0]}) {
        box0->setChecked(true);
        box0->setEnabled(false); // the Name column cannot be switched off
    }

    tab.chkNoTime = at.check("Don't show Accessed time", 256, 10, 260);
    tab.chkNoTime->setChecked(true);
    tab.chkNoFloppies = at.check("Don't list removable drives", 256, 30, 260);
    tab.chkSortApart = at.check("Sort folders apart", 256, 50, 260);
    tab.chkSortApart->setChecked(true);
    tab.chkFixedVer = at.check("Use Fixed File Version in Report", 256, 70, 260);
    tab.chkSaveOnExit = at.check("Save settings on exit", 256, 100, 260);
    tab.chkSaveOnExit->setChecked(true);
    tab.chkShellExt = at.check("Vexlor in Explorer context menu", 256, 120, 260);
    tab.chkShellExt->setTristate(true);
}

} // namespace panel
