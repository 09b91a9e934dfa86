// CKivList: construction, columns, layout texts and the typed accessors of the model.
#include "listctl/CKivList.h"

#include "fileinfo/Globals.h"
#include "listctl/detail/CellStore.h"
#include "listctl/detail/ListInputState.h"
#include "platform/AsciiCase.h"

#include <QObject>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace {

std::string Trim(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    return text.substr(b, e - b);
}

// The leading number of a text, as the layout and format codes write it; 0 when there is none.
std::int32_t LeadingNumber(const std::string& text)
{
    const std::string t = Trim(text);
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    return static_cast<std::int32_t>(std::clamp<long>(v, -2147483647L, 2147483647L));
}

// Column titles match without regard to case, Unicode-aware.
bool SameTitle(const std::string& a, const std::string& b)
{
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

} // namespace

CKivList::CKivList()
    : m_cells(std::make_unique<listctl::detail::CellStore>()),
      m_input(std::make_unique<listctl::detail::ListInputState>())
{
    m_cells->reset(m_columns);
    m_order.reserve(16);
}

CKivList::~CKivList() = default;

void CKivList::ClearColumns()
{
    ClearRows(Repaint::No);
    m_columns.clear();
    m_columnOrder.clear();
    resetCellTable();
}

int CKivList::AddColumn(const std::string& title, const std::string& formatCode, std::int32_t width,
                        bool rightAligned, int& fieldMapEntry)
{
    ClearRows(Repaint::Yes);
    if (m_headerHeight == 0)
        m_headerHeight = LargeFonts ? 20 : 17;

    ListColumn column;
    column.width = std::max<std::int32_t>(width, 23);
    column.title = title;
    column.visible = true;
    const char code = formatCode.empty() ? '\0' : platform::AsciiLower(formatCode[0]);
    if (code == 'd') {
        column.type = ColumnType::Date;
    } else if (code == 'n') {
        column.type = ColumnType::Number;
        column.padWidth = std::max<std::int32_t>(0, LeadingNumber(formatCode.substr(1)));
    }
    const int index = ColumnCount();
    column.rightAligned = rightAligned && index != 0;
    m_columns.push_back(std::move(column));
    m_columnOrder.push_back(index);
    resetCellTable();
    fieldMapEntry = index;
    return index;
}

void CKivList::SetColumnVisible(int column, bool visible)
{
    if (validColumn(column))
        m_columns[column].visible = visible;
}

void CKivList::SetLayout(const std::string& text)
{
    const int n = ColumnCount();
    std::vector<std::int32_t> order;
    std::vector<bool> placed(static_cast<std::size_t>(n), false);
    if (!text.empty()) {
        std::size_t start = 0;
        int position = 0;
        while (start < text.size()) {
            std::size_t comma = text.find(',', start);
            if (comma == std::string::npos)
                comma = text.size();
            const std::string item = text.substr(start, comma - start);
            start = comma + 1;
            std::string title = item;
            std::int32_t width = -1;
            const std::size_t dot = item.find('.');
            if (dot != std::string::npos) {
                title = item.substr(0, dot);
                width = LeadingNumber(item.substr(dot + 1));
            }
            title = Trim(title);
            if (title.empty() && position < n)
                title = m_columns[position].title;
            ++position;
            if (title.empty())
                continue;
            for (int c = 0; c < n; ++c) {
                if (placed[c] || !SameTitle(Trim(m_columns[c].title), title))
                    continue;
                placed[c] = true;
                order.push_back(c);
                if (width != -1)
                    m_columns[c].width = std::max<std::int32_t>(width, 23);
                break;
            }
        }
    }
    for (int c = 0; c < n; ++c)
        if (!placed[c])
            order.push_back(c);
    m_columnOrder = std::move(order);
    Redraw(RedrawHeader | RedrawLayout | RedrawNoStatusBytes | RedrawNoStatusObjects);
}

std::string CKivList::GetLayout() const
{
    std::string out;
    for (std::int32_t c : m_columnOrder)
        out += m_columns[c].title + "." + std::to_string(m_columns[c].width) + ",";
    return out;
}

void CKivList::SortColumn(std::int32_t value)
{
    m_sortColumn = value;
    if (value == -1)
        return;
    std::int32_t column = value & 0x7FFFFFFF;
    if (column > ColumnCount() - 1) {
        column = FieldMap(FieldName);
        m_sortColumn = column;
        if (column < 0) {
            m_sortColumn = -1;
            return;
        }
    }
    m_pressedHeader = column;
}

int CKivList::RowCount() const
{
    return m_cells->rowCount();
}

int CKivList::RowAt(int position) const
{
    if (position < 0 || position >= static_cast<int>(m_order.size()))
        return -1;
    return m_order[static_cast<std::size_t>(position)];
}

int CKivList::PositionOf(int row) const
{
    auto it = std::find(m_order.begin(), m_order.end(), row);
    return it == m_order.end() ? -1 : static_cast<int>(it - m_order.begin());
}

ColumnType CKivList::CellType(int column) const
{
    return validColumn(column) ? m_columns[column].type : ColumnType::Text;
}

CellState CKivList::StateOf(int column, int row) const
{
    if (!validColumn(column) || row < 0 || row >= RowCount())
        return CellState::Unset;
    return m_cells->state(column, row);
}

std::uint64_t CKivList::NumberValue(int column, int row) const
{
    if (!validColumn(column) || column == 0 || row < 0 || row >= RowCount())
        return 0;
    return m_cells->value(column, row);
}

bool CKivList::NumberEmpty(int column, int row) const
{
    const CellState s = StateOf(column, row);
    return s == CellState::Unset || s == CellState::Blank;
}

platform::FileTime CKivList::DateValue(int column, int row) const
{
    return NumberValue(column, row);
}

std::string CKivList::CellText(int column, int row) const
{
    if (!validColumn(column) || row < 0 || row >= RowCount())
        return {};
    return m_cells->text(column, row);
}

std::string CKivList::EncodedCell(int column, int row) const
{
    if (!validColumn(column) || row < 0 || row >= RowCount())
        return {};
    return m_cells->encoded(column, row);
}

const std::string& CKivList::Name(int row) const
{
    static const std::string none;
    if (row < 0 || row >= RowCount())
        return none;
    return m_cells->name(row);
}

RowTag CKivList::Tag(int row) const
{
    if (row < 0 || row >= RowCount())
        return {};
    return m_cells->tag(row);
}

void CKivList::SetTag(int row, const RowTag& tag)
{
    if (row >= 0 && row < RowCount())
        m_cells->tag(row) = tag;
}

char CKivList::KindPrefix(int row) const
{
    if (row < 0 || row >= RowCount())
        return '\0';
    return m_cells->kind(row);
}

std::string CKivList::StripPrefix(const std::string& stored) const
{
    if (m_prefixMode && !stored.empty())
        return stored.substr(1);
    return stored;
}

void CKivList::SetCursor(int position)
{
    m_cursorPos = position;
    const int row = RowAt(position);
    m_currentRow = row < 0 ? 0 : row;
}

void CKivList::SetSelected(int row, Selection selection)
{
    if (row < 0 || row >= RowCount())
        return;
    RowTag& tag = m_cells->tag(row);
    const bool was = (tag.state & RowSelected) != 0;
    const bool now = selection == Selection::Set;
    if (was == now)
        return;
    if (now) {
        tag.state |= RowSelected;
        ++m_selectedCount;
    } else {
        tag.state &= static_cast<std::uint8_t>(~RowSelected);
        --m_selectedCount;
    }
}

int CKivList::resolveRow(int row) const
{
    const int count = RowCount();
    if (row == -1)
        row = count - 1;
    return row >= 0 && row < count ? row : -1;
}

void CKivList::resetCellTable()
{
    m_cells->reset(m_columns);
    m_order.clear();
}

void CKivList::setPointer(ListPointer pointer)
{
    if (m_events.SetPointer)
        m_events.SetPointer(pointer);
}
