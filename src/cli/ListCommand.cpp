// vexlor-cli list FOLDER: a folder's rows as the Browse job lists them, one line per row in
// display order, the cells separated by a tab.
#include "Commands.h"
#include "HostPath.h"
#include "ListFormatOptions.h"
#include "Messages.h"
#include "TextEscape.h"

#include "app/settings/JobSettings.h"
#include "fileinfo/modDFileInfo.h"
#include "listctl/CKivList.h"
#include "listing/modBrowseList.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

namespace cli {

namespace {

struct ListOptions {
    std::string folder;
    ListFormatOptions format;
};

// Returns false with a message on stderr when the arguments do not make a listing.
bool ParseListArgs(const Args& args, ListOptions& options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string error;
        if (ParseListFormatOption(args, i, options.format, error)) {
            if (!error.empty()) {
                std::fprintf(stderr, "vexlor-cli list: %s\n", error.c_str());
                return false;
            }
            continue;
        }
        if (!a.empty() && a[0] == '-' && a.size() > 1) {
            std::fprintf(stderr, "vexlor-cli list: unknown option '%s'\n", a.c_str());
            return false;
        }
        if (!options.folder.empty()) {
            std::fprintf(stderr, "vexlor-cli list: only one folder\n");
            return false;
        }
        options.folder = a;
    }
    if (options.folder.empty()) {
        std::fprintf(stderr, "usage: vexlor-cli list %s FOLDER\n", kListFormatUsage);
        return false;
    }
    return true;
}

// The Browse job's columns as the window defines them, every one fetched and shown.
void AddBrowseColumns(CKivList& list)
{
    settings::JobSettings jobs[settings::kJobCount];
    settings::DefineJobColumns(jobs);
    list.ClearColumns();
    modBrowseList::ResetFieldMap();
    for (const settings::ColumnDef& c : jobs[settings::JobBrowse].columns)
        list.AddColumn(c.title, c.format, static_cast<std::int32_t>(c.title.size()) * 7 + 12, c.rightAligned,
                       modBrowseList::FieldMapEntry(c.fieldNumber));
}

// Output gathered in a large buffer and written in few calls; a listing prints hundreds of
// thousands of cells. After a failed write nothing more is written, and error() tells why.
class OutputBuffer {
public:
    explicit OutputBuffer(std::FILE* out) : m_out(out) { m_text.reserve(kFlushAt + 4096); }
    ~OutputBuffer() { flush(); }
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void put(char c) { m_text.push_back(c); }
    void put(std::string_view text) { m_text.append(text); }
    // A text from the file system, escaped so that it stays within its cell and line.
    void putEscaped(std::string_view text) { AppendEscaped(m_text, text); }
    void putDecimal(std::uint64_t value)
    {
        char digits[20];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_text.append(digits, end);
    }
    // A file time as sixteen upper-case hexadecimal digits.
    void putHex16(std::uint64_t value)
    {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        char digits[16];
        for (int i = 15; i >= 0; --i, value >>= 4)
            digits[i] = kDigits[value & 0xF];
        m_text.append(digits, sizeof digits);
    }
    // Called at the end of each line.
    void lineDone()
    {
        if (m_text.size() >= kFlushAt)
            flush();
    }
    void flush()
    {
        if (!m_text.empty() && !m_failed && std::fwrite(m_text.data(), 1, m_text.size(), m_out) != m_text.size()) {
            m_failed = true;
            m_error = errno;
        }
        m_text.clear();
    }
    bool failed() const { return m_failed; }
    int error() const { return m_error; }

private:
    static constexpr std::size_t kFlushAt = 1 << 16;
    std::FILE* m_out;
    std::string m_text;
    bool m_failed = false;
    int m_error = 0;
};

void PutRawCell(OutputBuffer& out, const CKivList& list, int column, int row)
{
    if (column == 0) {
        out.putEscaped(list.Name(row));
        return;
    }
    switch (list.CellType(column)) {
    case ColumnType::Number:
        if (list.StateOf(column, row) == CellState::Value)
            out.putDecimal(list.NumberValue(column, row));
        else if (list.StateOf(column, row) == CellState::Text)
            out.putEscaped(list.CellText(column, row));
        return;
    case ColumnType::Date:
        out.putHex16(list.DateValue(column, row));
        return;
    case ColumnType::Text:
        break;
    }
    out.putEscaped(list.CellText(column, row));
}

// True when every line was written; else the failure is reported.
bool PrintRawRows(const CKivList& list, bool headers)
{
    OutputBuffer out(stdout);
    // The columns in field order, looked up once.
    std::vector<int> columns;
    for (int field = FieldName; field <= FieldAttr; ++field)
        columns.push_back(modBrowseList::FieldMap(field));
    if (headers) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i != 0)
                out.put('\t');
            if (columns[i] >= 0)
                out.put(list.Column(columns[i]).title);
        }
        out.put('\n');
    }
    for (int p = 0; p < list.RowCount(); ++p) {
        const int row = list.RowAt(p);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i != 0)
                out.put('\t');
            if (columns[i] >= 0)
                PutRawCell(out, list, columns[i], row);
        }
        out.put('\n');
        out.lineDone();
        if (out.failed())
            break;
    }
    out.flush();
    if (out.failed())
        FailOutput(out.error());
    return !out.failed();
}

} // namespace

int RunList(const Args& args)
{
    ListOptions options;
    if (!ParseListArgs(args, options))
        return kBadArguments;
    std::string folder, error;
    if (!ArgumentToWindowsPath(options.folder, folder, error))
        return Fail(options.folder, error);

    CKivList list;
    modBrowseList::BrowseLoader loader;
    list.SetLoader(&loader);
    list.SortFoldersApart(options.format.foldersApart);
    list.KeepSort(true);
    list.StatusFlags(3);
    list.RepaintEvery(256);
    AddBrowseColumns(list);

    // The listing's own error boxes ("Access is denied.") name the folder.
    SetMessageSubject(options.folder);
    int redrawFlags = 0;
    if (!list.LoadJob(ListJob::Browse, folder, "*.*", AllDrives::No, redrawFlags)) {
        const std::string reason = UnreachableReason(folder);
        return Fail(options.folder, reason.empty() ? "is not a folder" : reason);
    }
    if (!ApplyListFormatOptions(list, options.format, error)) {
        std::fprintf(stderr, "vexlor-cli list: %s\n", error.c_str());
        modBrowseList::ReleaseList(list);
        return kBadArguments;
    }
    if (options.format.formatted) {
        const std::string text = FormattedListText(list, options.format);
        std::fwrite(text.data(), 1, text.size(), stdout);
        modBrowseList::ReleaseList(list);
        return 0;
    }
    const bool written = PrintRawRows(list, options.format.headers);
    modBrowseList::ReleaseList(list);
    return written ? 0 : kFailed;
}

} // namespace cli
