// The installed file-operation responder, and the plain one used without it: questions as
// message boxes (whose default buttons answer headless runs: Yes to a delete, No to a
// replacement), no progress window, no cancel.
#include "platform/FileOperationUi.h"

#include "platform/MessageBox.h"

#include <atomic>

namespace platform {
namespace {

class BoxResponder final : public FileOperationResponder {
public:
    FileAnswer ask(const FileQuestion& question) override
    {
        if (question.kind == FileQuestionKind::ConfirmDelete)
            return MessageBox(question.text, question.title, MB_YESNO | MB_ICONQUESTION) == IDYES ? FileAnswer::Yes
                                                                                                  : FileAnswer::No;
        switch (MessageBox(question.text, question.title, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2)) {
        case IDYES: return FileAnswer::Yes;
        case IDNO: return FileAnswer::No;
        default: return FileAnswer::Cancel;
        }
    }
    bool progress(const FileProgress&) override { return true; }
    void finished() override {}
};

std::atomic<FileOperationResponder*> g_responder{nullptr};

} // namespace

FileOperationResponder* SetFileOperationResponder(FileOperationResponder* responder)
{
    return g_responder.exchange(responder);
}

FileOperationResponder* CurrentFileOperationResponder()
{
    static BoxResponder boxes;
    FileOperationResponder* responder = g_responder.load();
    return responder ? responder : &boxes;
}

} // namespace platform
