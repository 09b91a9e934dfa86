/*
 * Carries the state of one copy, move or delete from its first question to its result code. The
 * constructor picks up the current responder, and questions and progress both go through it, while
 * errors are shown in message boxes. Answers, a progress call that returns false and failures end
 * up in a few members that result() reads at the end. The free functions above the class split
 * path lists and cut Windows paths for the texts shown to the user.
 */
#include "platform/detail/FileOpRun.h"

#include "platform/ErrorText.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

#include <cerrno>

namespace platform {
namespace {

const char* VerbText(FileOperationRun::Verb verb)
{
    switch (verb) {
    case FileOperationRun::Verb::Copy: return "copy";
    case FileOperationRun::Verb::Move: return "move";
    default: return "delete";
    }
}

const char* ErrorTitle(FileOperationRun::Verb verb)
{
    switch (verb) {
    case FileOperationRun::Verb::Copy: return "Error Copying File or Folder";
    case FileOperationRun::Verb::Move: return "Error Moving File or Folder";
    default: return "Error Deleting File or Folder";
    }
}

const char* ProgressTitle(FileOperationRun::Verb verb)
{
    switch (verb) {
    case FileOperationRun::Verb::Copy: return "Copying...";
    case FileOperationRun::Verb::Move: return "Moving...";
    default: return "Deleting...";
    }
}

// Reasons the system's table has no words for.
std::string ErrnoReason(int err)
{
    switch (err) {
    case ESTALE: return "The item changed while it was being copied; it was left as it was.";
    case EXDEV: return "Its volume has no trash folder that can take it; it was left where it is.";
    default: return SystemText(ErrorFromErrno(err));
    }
}

} // namespace

// The scan stops at the first empty entry, so "a\0b\0\0" gives "a" and "b", and a list that begins
// with a NUL gives nothing. A last path without a NUL runs to the end of the string.
std::vector<std::string> SplitPathList(const std::string& list)
{
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t nul = list.find('\0', start);
        const std::size_t end = nul == std::string::npos ? list.size() : nul;
        if (end == start)
            break; // the list's closing NUL
        paths.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

// "C:\a\b.txt" gives "b.txt"; a path ending in a backslash gives an empty leaf.
std::string WindowsLeaf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keeps the backslash, so that folder plus leaf is always the whole path again; without a
// backslash the folder is empty.
std::string WindowsFolder(const std::string& path)
{
    const std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string SystemText(std::uint32_t code)
{
    std::string text = FormatMessage(code);
    // The text is put into the middle of dialogs, so trailing line ends go; if nothing remains,
    // code 5 reads "Error 5."
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text.empty() ? "Error " + std::to_string(code) + "." : text;
}

FileOperationRun::FileOperationRun(Verb verb) : m_verb(verb), m_responder(CurrentFileOperationResponder())
{
    m_progress.title = ProgressTitle(verb);
}

// The class can't be copied, so the responder hears this once per run; it must outlive the run.
FileOperationRun::~FileOperationRun() { m_responder->finished(); }

bool FileOperationRun::askGoAhead(FileQuestionKind kind, const std::string& windowsPath)
{
    // One flag serves both kinds of question: "Yes to all" given for a folder merge also covers
    // later file replacements.
    if (m_yesToAll)
        return true;
    FileQuestion question;
    question.kind = kind;
    question.path = windowsPath;
    const std::string name = WindowsLeaf(windowsPath);
    if (kind == FileQuestionKind::MergeFolder) {
        question.title = "Confirm Folder Replace";
        question.text = "This folder already contains a folder named '" + name +
                        "'.\n\nIf the files in the existing folder have the same name as files in the folder you "
                        "are moving or copying, they will be replaced. Do you still want to move or copy the folder?";
    } else {
        question.title = "Confirm File Replace";
        question.text = "This folder already contains a file named '" + name +
                        "'.\n\nWould you like to replace the existing file with this one?";
    }
    switch (m_responder->ask(question)) {
    case FileAnswer::YesToAll: m_yesToAll = true; return true;
    case FileAnswer::Yes: return true;
    // No refuses this item only and leaves cancelled() false, unlike the default case, which ends
    // the run.
    case FileAnswer::No: m_declined = true; return false;
    default: m_cancelled = true; return false;
    }
}

bool FileOperationRun::askDelete(const std::vector<std::string>& windowsPaths)
{
    FileQuestion question;
    question.kind = FileQuestionKind::ConfirmDelete;
    question.count = windowsPaths.size();
    if (windowsPaths.size() == 1) {
        question.path = windowsPaths.front();
        question.title = "Confirm File Delete";
        question.text = "Are you sure you want to move '" + WindowsLeaf(question.path) + "' to the Trash?";
    } else {
        question.title = "Confirm Multiple File Delete";
        question.text = "Are you sure you want to move these " + std::to_string(windowsPaths.size()) +
                        " items to the Trash?";
    }
    // The remembered "Yes to all" is neither used nor set here, and No counts as a cancel because
    // the question covers the whole list.
    const FileAnswer answer = m_responder->ask(question);
    if (answer == FileAnswer::Yes || answer == FileAnswer::YesToAll)
        return true;
    m_cancelled = true;
    return false;
}

void FileOperationRun::begin(std::uint64_t total)
{
    m_progress.total = total;
    m_progress.done = 0;
    if (!m_responder->progress(m_progress))
        m_cancelled = true;
}

bool FileOperationRun::step(std::uint64_t amount)
{
    m_progress.done += amount;
    // Keeps done from passing total: with 90 of 100 done, a step of 30 makes both 120.
    if (m_progress.done > m_progress.total)
        m_progress.total = m_progress.done; // the sources grew while they were copied
    // Once cancelled, the responder isn't asked again, so a later true can't revive the run.
    if (!m_cancelled && !m_responder->progress(m_progress))
        m_cancelled = true;
    return !m_cancelled;
}

void FileOperationRun::failErrno(const std::string& windowsPath, int err)
{
    fail(windowsPath, static_cast<int>(ErrorFromErrno(err)), ErrnoReason(err));
}

void FileOperationRun::fail(const std::string& windowsPath, int code, const std::string& reason)
{
    // Every failure shows its box, but only the first code is kept for result().
    if (m_firstError == 0)
        m_firstError = code;
    MessageBox(std::string("Cannot ") + VerbText(m_verb) + " " + WindowsLeaf(windowsPath) + ": " + reason,
               ErrorTitle(m_verb), MB_OK | MB_ICONERROR);
}

int FileOperationRun::result(bool& anyAborted) const
{
    // A failure outranks a cancel in the returned code, while anyAborted still reports the cancel.
    // A run with only a declined item returns 0 with anyAborted set.
    anyAborted = m_cancelled || m_declined;
    if (m_firstError != 0)
        return m_firstError;
    return m_cancelled ? static_cast<int>(ERROR_CANCELLED) : 0;
}

} // namespace platform
