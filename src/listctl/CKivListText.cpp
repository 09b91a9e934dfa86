// CKivList: the rows as text, for the list report, the clipboard and vexlor-cli.
#include "listctl/CKivList.h"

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

std::string CKivList::GetListText(const std::string& separator, bool onlySelected, bool headers,
                                  bool pad)
{
    const std::string sep = pad ? std::string() : separator;
    std::string result;
    bool headerDue = headers;
    auto appendLine = [&](int row) { // row -1: the header line
        std::string line;
        bool first = true;
        for (const std::int32_t column : m_columnOrder) {
            const ListColumn& col = m_columns[static_cast<std::size_t>(column)];
            if (!col.visible)
                continue;
            std::string cell = row < 0 ? col.title : FormatCell(column, row);
            if (pad)
                cell = Padded(cell, static_cast<std::size_t>(std::max(0, col.width / 5)), col.rightAligned);
            if (!first)
                line += sep;
            line += cell;
            first = false;
        }
        result += line;
        result += "\r\n";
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
    }
    return result;
}
