#pragma once
// What a file operation asks and shows, behind one interface: the delete confirmation, the
// overwrite question (Yes, Yes to all, No, Cancel) and the progress with its Cancel. The
// application installs a responder with real dialogs; tests install a scripted one. Error
// boxes go through the message-box function (MessageBox.h).
#include <cstdint>
#include <string>

namespace platform {

enum class FileQuestionKind {
    ConfirmDelete, // move the sources to the trash? (Yes, No)
    ReplaceFile,   // a file of the name is there (Yes, Yes to all, No, Cancel)
    MergeFolder,   // a folder of the name is there; put the items into it? (the same four)
};

struct FileQuestion {
    FileQuestionKind kind = FileQuestionKind::ConfirmDelete;
    std::string title;     // "Confirm File Delete", "Confirm File Replace", ...
    std::string text;      // the whole question as shown
    std::string path;      // Windows path of the item concerned (the target for a replacement)
    std::size_t count = 1; // number of items a delete confirmation is about
};

enum class FileAnswer { Yes, YesToAll, No, Cancel };

struct FileProgress {
    std::string title;       // "Copying...", "Moving...", "Deleting..."
    std::string item;        // Windows path of the item being worked on
    std::uint64_t done = 0;  // bytes (or items for a delete) done so far
    std::uint64_t total = 0; // all of them
};

class FileOperationResponder {
public:
    virtual ~FileOperationResponder() = default;
    virtual FileAnswer ask(const FileQuestion& question) = 0;
    // Called before the work, at every step of it and with done == total at its end. False
    // when the user cancelled. The progress window appears only when the work lasts longer
    // than half a second: that is the responder's business, the operation reports every step.
    virtual bool progress(const FileProgress& progress) = 0;
    // The operation has ended (the progress window goes away).
    virtual void finished() = 0;
};

// Installs a responder (not owned; nullptr for none) and returns the previous one. Without
// one, questions go to the message-box function as Yes/No(/Cancel) boxes and progress is not
// shown.
FileOperationResponder* SetFileOperationResponder(FileOperationResponder* responder);
FileOperationResponder* CurrentFileOperationResponder();

} // namespace platform
