#pragma once
// The file operations' questions and progress as real dialogs: the overwrite question with
// Yes, Yes to All, No and Cancel, the delete confirmation with Yes and No, and a progress
// window with Cancel that appears once the work has lasted half a second.
#include "platform/FileOperationUi.h"

#include <QElapsedTimer>
#include <memory>

class QProgressDialog;

namespace widgets {

class QtFileResponder final : public platform::FileOperationResponder {
public:
    QtFileResponder();
    ~QtFileResponder() override;

    platform::FileAnswer ask(const platform::FileQuestion& question) override;
    bool progress(const platform::FileProgress& progress) override;
    void finished() override;

    // The progress window while it is shown (tests look at it); nullptr otherwise.
    QProgressDialog* progressWindow() const { return m_dialog.get(); }

private:
    QElapsedTimer m_started;
    QElapsedTimer m_lastEvents;
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_cancelled = false;
};

// Installs one responder for the program's run (after the QApplication exists).
void InstallQtFileResponder();

} // namespace widgets
