// ListModel: the rows as text, for the list report, the clipboard and vexlor-cli.
#include "listmodel/ListModel.h"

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
    constexpr std::size_t kPiece = 1 << 16;
    const std::string sep = pad ? std::string() : separator;
    // One buffer for the lines and one for a cell that is padded: no text of its own per cell.
    std::string text;
    std::string cell;
    text.reserve(kPiece + 4096);
    bool headerDue = headers;
    auto appendLine = [&](int row) { // row -1: the header line
        bool first = true;
        for (const std::int32_t column : m_columnOrder) {
            const ListColumn& col = m_columns[static_cast<std::size_t>(column)];
            if (!col.visible)
                continue;
            if (!first)
                text += sep;
            first = false;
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
    for (int position = 0, n = RowCount(); position < n; ++position) {
        const int row = RowAt(position);
        if (row < 0 || (onlySelected && !IsSelected(row)))
            continue;
        if (headerDue) {
            appendLine(-1);
            headerDue = false;
        }
        appendLine(row);
        if (text.size() >= kPiece) {
            if (!write(text))
                return;
            text.clear();
        }
    }
    if (!text.empty())
        write(text);
}
