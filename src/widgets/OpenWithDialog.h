#pragma once
// The Open With dialog: the applications registered for the item's type first, then every other
// application of the desktop, and a command line with "Browse..." for a program of the user's
// own choice. Installed behind platform::ShowOpenWith.
#include "platform/ShellOpen.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace widgets {

class OpenWithDialog : public QDialog {
    Q_OBJECT

public:
    explicit OpenWithDialog(const platform::OpenWithRequest& request, QWidget* parent = nullptr);

    // The application chosen in the list, or else the command typed; empty while neither.
    platform::OpenWithChoice Choice() const;

    QListWidget* Applications() const { return m_list; }
    QLineEdit* Command() const { return m_command; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* BrowseButton() const { return m_browse; }

private:
    void browse();
    void updateOk();

    std::vector<std::string> m_ids; // per list row
    QListWidget* m_list = nullptr;
    QLineEdit* m_command = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_ok = nullptr;
};

// Installs the dialog as the Open With presenter; the application calls this once.
void InstallQtOpenWithPresenter();

} // namespace widgets
