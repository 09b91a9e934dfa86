#include "platform/gui/ShellTarget.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool OpenShellTarget(const std::string& text)
{
    // fromUserInput keeps "mailto:" and web addresses as they are and turns a bare path into a
    // file address, so the desktop's opener sees what a shell would be handed.
    const QUrl target = QUrl::fromUserInput(QString::fromStdString(text));
    return target.isValid() && QDesktopServices::openUrl(target);
}

} // namespace platform
