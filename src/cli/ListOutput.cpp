// The output of the commands that print a list job's rows (list, drives): the job's columns as
// the window defines them, then raw tab lines or the formatted texts.
#include "ListOutput.h"

#include "Messages.h"
#include "TextEscape.h"

#include "fileinfo/Globals.h"
#include "listing/modBrowseList.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace cli {

void AddJobColumns(ListModel& list, settings::Job job)
{
    settings::JobSettings jobs[settings::kJobCount];
    settings::DefineJobColumns(jobs);
    list.ClearColumns();
    list.ResetFieldMap();
    for (const settings::ColumnDef& c : jobs[job].columns)
        list.AddColumn(c.title, c.format, static_cast<std::int32_t>(c.title.size()) * 7 + 12, c.rightAligned,
                       list.FieldMapEntry(c.fieldNumber));
}

namespace {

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
        // Two digits per byte from a table: three times on every row of a listing.
        static constexpr auto kPairs = [] {
            constexpr char kDigits[] = "0123456789ABCDEF";
            std::array<char, 512> pairs{};
            for (int b = 0; b < 256; ++b) {
                pairs[2 * b] = kDigits[b >> 4];
                pairs[2 * b + 1] = kDigits[b & 0xF];
            }
            return pairs;
        }();
        char digits[16];
        for (int i = 7; i >= 0; --i, value >>= 8)
            std::memcpy(digits + 2 * i, &kPairs[2 * (value & 0xFF)], 2);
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

// scratch: storage of the caller's for a text cell on its way to being escaped.
void PutRawCell(OutputBuffer& out, const ListModel& list, int column, int row, std::string& scratch)
{
    if (column == 0) {
        // A drive row's leading letter only orders the rows; it is no part of the name.
        const std::string_view name = list.Name(row);
        out.putEscaped(list.Job() == ListJob::Drives && !name.empty() ? name.substr(1) : name);
        return;
    }
    switch (list.CellType(column)) {
    case ColumnType::Number:
        if (list.StateOf(column, row) == CellState::Value)
            out.putDecimal(list.NumberValue(column, row));
        else if (list.StateOf(column, row) == CellState::Text)
            out.putEscaped(list.CellText(column, row));
        return;
    case ColumnType::Date: out.putHex16(list.DateValue(column, row)); return;
    case ColumnType::Text: break;
    }
    // A text column has no unit: its text is the stored one.
    scratch.clear();
    list.AppendCellText(scratch, column, row);
    out.putEscaped(scratch);
}

} // namespace

// The raw lines of the rows at display positions [m_written, end), the header line first.
struct RawRowStream::Writer {
    explicit Writer(const ListModel& list, bool headers, const std::vector<int>& fields) : list(list), out(stdout)
    {
        for (int field : fields)
            columns.push_back(list.FieldMap(field)); // the columns of the fields, looked up once
        if (!headers)
            return;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i != 0)
                out.put('\t');
            if (columns[i] >= 0)
                out.put(list.Column(columns[i]).title);
        }
        out.put('\n');
    }

    void rows(int from, int end)
    {
        for (int p = from; p < end && !out.failed(); ++p) {
            const int row = list.RowAt(p);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (i != 0)
                    out.put('\t');
                if (columns[i] >= 0)
                    PutRawCell(out, list, columns[i], row, scratch);
            }
            out.put('\n');
            out.lineDone();
        }
    }

    const ListModel& list;
    OutputBuffer out;
    std::vector<int> columns;
    std::string scratch;
};

RawRowStream::RawRowStream(ListModel& list, bool headers, std::vector<int> fields)
    : m_list(list), m_headers(headers), m_fields(std::move(fields))
{
}

RawRowStream::~RawRowStream()
{
    if (m_hooked)
        m_list.Events().LoadProgress = nullptr;
}

void RawRowStream::WhileLoading()
{
    m_hooked = true;
    m_list.Events().LoadProgress = [this] {
        // The newest row is still getting its cells; it goes out with the next ones.
        Write(m_list.RowCount() - 1);
        // Output nobody reads any more: the rest of the folder need not be read either.
        if (m_writer && m_writer->out.failed())
            StopListing = true;
    };
}

void RawRowStream::Write(int end)
{
    if (!m_writer)
        m_writer = std::make_unique<Writer>(m_list, m_headers, m_fields);
    if (end > m_written) {
        m_writer->rows(m_written, end);
        m_written = end;
    }
}

bool RawRowStream::Finish()
{
    if (m_hooked)
        m_list.Events().LoadProgress = nullptr;
    m_hooked = false;
    Write(m_list.RowCount());
    m_writer->out.flush();
    if (m_writer->out.failed())
        FailOutput(m_writer->out.error());
    return !m_writer->out.failed();
}

void SetUpJobList(ListModel& list, ListLoader& loader, const ListFormatOptions& format, settings::Job job,
                  int repaintEvery)
{
    list.SetLoader(&loader);
    list.SortFoldersApart(format.foldersApart);
    list.KeepSort(true);
    list.StatusFlags(3);
    list.RepaintEvery(repaintEvery);
    AddJobColumns(list, job);
}

int PrintListing(ListModel& list, const ListFormatOptions& format, const std::vector<int>& fields, const char* command)
{
    std::string error;
    int status = 0;
    if (!ApplyListFormatOptions(list, format, error)) {
        std::fprintf(stderr, "vexlor-cli %s: %s\n", command, error.c_str());
        status = kBadArguments;
    } else if (format.formatted) {
        if (!WriteFormattedList(list, format, stdout))
            status = FailOutput(errno);
    } else if (!RawRowStream(list, format.headers, fields).Finish()) {
        status = kFailed;
    }
    return status;
}

} // namespace cli
