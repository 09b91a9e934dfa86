// ListModel: the rows as text, for the list report, the clipboard and vexlor-cli.
#include "listmodel/ListModel.h"

#include "listmodel/detail/OrderedBlocks.h"
#include "platform/Locale.h"

#include <algorithm>
#include <string>

namespace {

// Characters of a UTF-8 text (bytes that do not start a sequence are not counted), so that padded
// columns line up by what the reader sees. A byte that is not valid UTF-8 counts as one.
std::size_t CharCount(const std::string& text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// The first `chars` characters of a UTF-8 text.
std::string FirstChars(const std::string& text, std::size_t chars)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == chars)
                return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

// A cell fitted into a field of w characters: numbers right-aligned and followed by two blanks,
// other texts left-aligned and followed by one; a longer text is cut to w characters.
std::string Padded(const std::string& text, std::size_t w, bool rightAligned)
{
    std::string cell = FirstChars(text, w);
    const std::string fill(w - CharCount(cell), ' ');
    return rightAligned ? fill + cell + "  " : cell + fill + " ";
}

// Lines per block: about 100 KiB of text for a folder listing's columns. Below a few blocks the
// helpers would cost more than they save.
constexpr std::size_t kBlockRows = 1024;
constexpr std::size_t kParallelRows = 4 * kBlockRows;

} // namespace

std::string ListModel::GetListText(const std::string& separator, bool onlySelected, bool headers, bool pad) const
{
    std::string result;
    WriteListText(separator, onlySelected, headers, pad, [&result](std::string_view piece) {
        result += piece;
        return true;
    });
    return result;
}

void ListModel::WriteListText(const std::string& separator, bool onlySelected, bool headers, bool pad,
                              const std::function<bool(std::string_view)>& write) const
{
    const int count = RowCount();
    auto printedRow = [&](int position) { // -1 for a position that is not printed
        const int row = RowAt(position);
        return row >= 0 && (!onlySelected || IsSelected(row)) ? row : -1;
    };
    int first = 0;
    while (first < count && printedRow(first) < 0)
        ++first;
    if (first == count)
        return; // no line, so no header either
    const std::string sep = pad ? std::string() : separator;
    // One text per block of lines and one for a cell that is padded: no text of its own per cell.
    auto appendLine = [&](std::string& text, std::string& cell, int row) { // row -1: the header line
        bool firstCell = true;
        for (const std::int32_t column : m_columnOrder) {
            const ListColumn& col = m_columns[static_cast<std::size_t>(column)];
            if (!col.visible)
                continue;
            if (!firstCell)
                text += sep;
            firstCell = false;
            if (pad) {
                cell.clear();
                if (row < 0)
                    cell = col.title;
                else
                    AppendCellText(cell, column, row);
                text += Padded(cell, static_cast<std::size_t>(std::max(0, col.width / 5)), col.rightAligned);
            } else if (row < 0) {
                text += col.title;
            } else {
                AppendCellText(text, column, row);
            }
        }
        text += "\r\n";
    };
    const auto rows = static_cast<std::size_t>(count - first);
    auto format = [&](std::size_t block, std::string& text) {
        std::string cell;
        if (block == 0 && headers)
            appendLine(text, cell, -1);
        const int from = first + static_cast<int>(block * kBlockRows);
        const int to = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(count), from + kBlockRows));
        for (int position = from; position < to; ++position) {
            if (const int row = printedRow(position); row >= 0)
                appendLine(text, cell, row);
        }
    };
    // The locale's tables are built here, before helper threads read them.
    platform::CurrentLocale(platform::LocaleCategory::Time);
    platform::CurrentLocale(platform::LocaleCategory::Numeric);
    const unsigned helpers = rows >= kParallelRows ? listctl::detail::DefaultHelperCount() : 0;
    listctl::detail::WriteBlocksInOrder((rows + kBlockRows - 1) / kBlockRows, helpers, format,
                                        [&write](std::string_view text) { return text.empty() || write(text); });
}
