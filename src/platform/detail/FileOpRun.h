#pragma once
// One run of a file operation: its questions with the remembered "Yes to all", its progress
// and cancel, its error boxes ("Cannot copy NAME: reason") and what it ends with.
#include "platform/FileOperationUi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The paths of a NUL-separated list ("a\0b\0\0"); one path without NUL is a list of one.
std::vector<std::string> SplitPathList(const std::string& list);
std::string WindowsLeaf(const std::string& path);
std::string WindowsFolder(const std::string& path); // with its trailing "\"
// The system's text for an error number, without its line end.
std::string SystemText(std::uint32_t code);

class FileOperationRun {
public:
    enum class Verb { Copy, Move, Delete };
    explicit FileOperationRun(Verb verb);
    ~FileOperationRun();
    FileOperationRun(const FileOperationRun&) = delete;
    FileOperationRun& operator=(const FileOperationRun&) = delete;

    // Asks, unless "Yes to all" was answered before; No marks the run as aborted, Cancel
    // cancels it. True when the answer lets the item go ahead.
    bool askGoAhead(FileQuestionKind kind, const std::string& windowsPath);
    bool askDelete(const std::vector<std::string>& windowsPaths);

    void begin(std::uint64_t total);
    void setItem(const std::string& windowsPath) { m_progress.item = windowsPath; }
    // Work done; false once the user cancelled.
    bool step(std::uint64_t amount);
    bool cancelled() const { return m_cancelled; }
    void cancel() { m_cancelled = true; }

    // The error box for one item; an errno value or a Windows code with its text.
    void failErrno(const std::string& windowsPath, int err);
    void fail(const std::string& windowsPath, int code, const std::string& reason);

    // The result: 0, ERROR_CANCELLED or the first failure's code; aborted as the shell says it.
    int result(bool& anyAborted) const;

private:
    Verb m_verb;
    FileOperationResponder* m_responder;
    FileProgress m_progress;
    bool m_yesToAll = false;
    bool m_cancelled = false;
    bool m_declined = false;
    int m_firstError = 0;
};

} // namespace platform
