// vexlor-cli copy|move SOURCE... DEST, trash SOURCE..., trash --list, rename SOURCE NEWNAME:
// the shell file operations with every question answered by one option (--yes, --yes-to-all,
// --no, --cancel; --no when none is given). Each question and its answer goes to stderr.
// copy and move also take their sources from a file list as drag and drop hands it over
// (--uri-list FILE, "-" for standard input), which is what a drop on the window copies or moves.
#include "Commands.h"
#include "HostPath.h"
#include "Messages.h"
#include "TextEscape.h"

#include "platform/Drives.h"
#include "platform/DropFiles.h"
#include "platform/FileOperation.h"
#include "platform/FileOperationUi.h"
#include "platform/Trash.h"

#include <QFile>

#include <cstdio>
#include <string>

namespace cli {
namespace {

using platform::FileAnswer;

class OptionResponder final : public platform::FileOperationResponder {
public:
    explicit OptionResponder(FileAnswer answer) : m_answer(answer) {}
    FileAnswer ask(const platform::FileQuestion& question) override
    {
        FileAnswer answer = m_answer;
        if (question.kind == platform::FileQuestionKind::ConfirmDelete && answer == FileAnswer::YesToAll)
            answer = FileAnswer::Yes; // the confirmation has no "to all"
        static const char* const kWords[] = {"yes", "yes to all", "no", "cancel"};
        std::string line = question.text;
        for (char& c : line)
            if (c == '\n' || c == '\r')
                c = ' ';
        std::fprintf(stderr, "%s [%s]\n", line.c_str(), kWords[static_cast<int>(answer)]);
        return answer;
    }
    bool progress(const platform::FileProgress&) override { return true; }
    void finished() override {}

private:
    FileAnswer m_answer;
};

struct Parsed {
    FileAnswer answer = FileAnswer::No;
    bool list = false;
    bool fromUriList = false;
    std::string uriList;
    std::vector<std::string> paths;
};

// The answer option and the rest; false on an unknown option. "--" ends the options.
bool Parse(const Args& args, bool allowList, Parsed& parsed, bool allowUriList = false)
{
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options && allowUriList && arg == "--uri-list") {
            if (parsed.fromUriList || i + 1 >= args.size())
                return false;
            parsed.fromUriList = true;
            parsed.uriList = args[++i];
        } else if (options && arg == "--")
            options = false;
        else if (options && arg == "--yes")
            parsed.answer = FileAnswer::Yes;
        else if (options && arg == "--yes-to-all")
            parsed.answer = FileAnswer::YesToAll;
        else if (options && arg == "--no")
            parsed.answer = FileAnswer::No;
        else if (options && arg == "--cancel")
            parsed.answer = FileAnswer::Cancel;
        else if (options && allowList && arg == "--list")
            parsed.list = true;
        else if (options && arg.starts_with("--"))
            return false;
        else
            parsed.paths.push_back(arg);
    }
    return true;
}

// The NUL-separated Windows list of the arguments; false after naming the one that has none.
bool WindowsList(const std::vector<std::string>& arguments, std::string& list)
{
    for (const std::string& argument : arguments) {
        std::string path, error;
        if (!ArgumentToWindowsPath(argument, path, error)) {
            Fail(argument, error);
            return false;
        }
        list += path;
        list += '\0';
    }
    return true;
}

int Run(std::uint32_t operation, const std::string& from, const std::string& to, FileAnswer answer)
{
    OptionResponder responder(answer);
    platform::FileOperationResponder* previous = platform::SetFileOperationResponder(&responder);
    platform::FileOperationRequest request;
    request.operation = operation;
    request.from = from;
    request.to = to;
    request.flags = operation == platform::FO_DELETE ? platform::FOF_ALLOWUNDO : 0;
    const int result = platform::SHFileOperation(request);
    platform::SetFileOperationResponder(previous);
    if (result != 0 && !EngineReportedError())
        Fail({}, request.anyOperationsAborted ? "the operation was cancelled"
                                              : ErrorText(static_cast<std::uint32_t>(result)));
    else if (result == 0 && request.anyOperationsAborted)
        Fail({}, "some items were left as they were");
    return result == 0 && !request.anyOperationsAborted ? 0 : kFailed;
}

// The local files of a uri-list file ("-": standard input) appended to the NUL-separated list;
// leftOut tells that a name with a backslash was left out. False after naming the file when it
// cannot be read or names no file to take.
bool UriListSources(const std::string& file, std::string& list, bool& leftOut)
{
    QFile in(QString::fromStdString(file));
    if (!(file == "-" ? in.open(stdin, QIODevice::ReadOnly) : in.open(QIODevice::ReadOnly))) {
        Fail(file, in.errorString().toStdString());
        return false;
    }
    const platform::DroppedPaths dropped = platform::ReadUriList(in.readAll());
    for (const std::string& path : dropped.refused)
        Fail(path, "a name with a backslash cannot be written as a Windows path; left out");
    leftOut = !dropped.refused.empty();
    for (const std::string& path : dropped.paths) {
        list += path;
        list += '\0';
    }
    if (dropped.paths.empty() && !leftOut)
        Fail(file, "the list names no local file");
    return !dropped.paths.empty();
}

int Transfer(const Args& args, std::uint32_t operation, const char* name)
{
    Parsed parsed;
    if (!Parse(args, false, parsed, true) || parsed.paths.size() < (parsed.fromUriList ? 1u : 2u)) {
        std::fprintf(stderr,
                     "usage: vexlor-cli %s [--yes|--yes-to-all|--no|--cancel] [--uri-list FILE] SOURCE... DEST\n",
                     name);
        return kBadArguments;
    }
    const std::vector<std::string> sources(parsed.paths.begin(), parsed.paths.end() - 1);
    std::string from, to;
    bool leftOut = false;
    if (parsed.fromUriList && !UriListSources(parsed.uriList, from, leftOut))
        return kFailed;
    if (!WindowsList(sources, from) || !WindowsList({parsed.paths.back()}, to))
        return kFailed;
    const int result = Run(operation, from, to, parsed.answer);
    return leftOut ? kFailed : result;
}

int ListTrash()
{
    for (const platform::TrashEntry& entry : platform::ListTrash()) {
        const std::string windows = platform::ToWindowsPath(entry.originalPath);
        std::string line;
        AppendEscaped(line, windows.empty() ? entry.originalPath : windows);
        line += '\t';
        AppendEscaped(line, entry.deletionDate);
        std::puts(line.c_str());
    }
    return 0;
}

} // namespace

int RunCopy(const Args& args) { return Transfer(args, platform::FO_COPY, "copy"); }
int RunMove(const Args& args) { return Transfer(args, platform::FO_MOVE, "move"); }

int RunTrash(const Args& args)
{
    Parsed parsed;
    if (!Parse(args, true, parsed) || (parsed.list ? !parsed.paths.empty() : parsed.paths.empty())) {
        std::fprintf(stderr, "usage: vexlor-cli trash [--yes|--no] SOURCE... | vexlor-cli trash --list\n");
        return kBadArguments;
    }
    if (parsed.list)
        return ListTrash();
    std::string from;
    if (!WindowsList(parsed.paths, from))
        return kFailed;
    return Run(platform::FO_DELETE, from, {}, parsed.answer);
}

int RunRename(const Args& args)
{
    Parsed parsed;
    if (!Parse(args, false, parsed) || parsed.paths.size() != 2 || parsed.paths[1].empty() ||
        parsed.paths[1].find_first_of("\\/") != std::string::npos) {
        std::fprintf(stderr, "usage: vexlor-cli rename SOURCE NEWNAME (a name, without \\ or /)\n");
        return kBadArguments;
    }
    std::string from;
    if (!WindowsList({parsed.paths[0]}, from))
        return kFailed;
    from.pop_back();
    const std::size_t slash = from.find_last_of('\\');
    return Run(platform::FO_RENAME, from, from.substr(0, slash + 1) + parsed.paths[1], parsed.answer);
}

} // namespace cli
