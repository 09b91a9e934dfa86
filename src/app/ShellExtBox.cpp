#include "ShellExtBox.h"

#include "shell/modReg.h"

#include <QCheckBox>

namespace app {

ShellExtBox::ShellExtBox(QCheckBox& box, std::string program) : QObject(&box), m_box(box), m_program(std::move(program))
{
    // Every change of the state runs the handler, also the program's own.
    connect(&m_box, &QCheckBox::stateChanged, this, [this] { chkShellExt_Click(); });
}

void ShellExtBox::chkShellExt_Click()
{
    if (m_running)
        return;
    using modReg::ShellExtAction;
    const Qt::CheckState state = m_box.checkState();
    const ShellExtAction action = state == Qt::Checked            ? ShellExtAction::Register
                                  : state == Qt::PartiallyChecked ? ShellExtAction::Query
                                                                  : ShellExtAction::Remove;
    const std::uint32_t code = modReg::ShellExtForDrivesAndFolders(action, m_program);
    if (action != ShellExtAction::Query)
        return;
    m_running = true;
    m_box.setCheckState(code == 0 ? Qt::Checked : Qt::Unchecked);
    // The user's clicks only check and uncheck: "greyed" is the program's question, not a choice.
    m_box.setTristate(false);
    m_running = false;
}

} // namespace app
