// CKivList: the keyboard. Arrow, Home/End and page keys move the cursor, Left/Right scroll
// sideways while the horizontal bar is shown, F2 renames, and any other plain key jumps to the
// next row whose name starts with that character.
#include "listctl/CKivList.h"

#include "listctl/detail/ListInputState.h"

#include "widgets/VirtualKeys.h"

#include <QScrollBar>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSmallChange = 5;
constexpr int kModifiers = widgets::ShiftMask | widgets::CtrlMask | widgets::AltMask;

// The first character of a name, case-folded; a null character for an empty name.
QChar FoldedFirst(std::string_view name)
{
    if (name.empty())
        return QChar();
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(std::min<std::size_t>(name.size(), 4)));
    return text.isEmpty() ? QChar() : text.at(0).toCaseFolded();
}

} // namespace

void CKivList::typeAhead(int keyCode, int& target) const
{
    // The key code read as a character: letters are upper case, digits themselves; any other
    // key matches whatever character its code happens to be.
    const QChar wanted = QChar(static_cast<char16_t>(keyCode)).toCaseFolded();
    const int count = RowCount();
    for (int step = 1; step < count; ++step) {
        const int p = (m_cursorPos + step) % count;
        // Name() carries no kind prefix; a drive row starts with its hidden drive letter.
        if (FoldedFirst(Name(RowAt(p))) == wanted) {
            target = p;
            return;
        }
    }
}

void CKivList::scrollSideways(int keyCode, int shift)
{
    if (shift != widgets::CtrlMask && RowCount() > 0) {
        RowTag tag = Tag(m_currentRow);
        if (!(tag.state & RowSelected))
            ++m_selectedCount; // the count stays the count of selected rows
        tag.state = RowSelected;
        SetTag(m_currentRow, tag);
    }
    const int maximum = m_hScroll
                            ? m_hScroll->maximum()
                            : listctl::ComputeScrollBars(m_metrics, m_view, m_view.totalWidth, RowCount()).hMaximum;
    const int value = std::clamp(m_view.hOffset + (keyCode == widgets::VK_LEFT ? -kSmallChange : kSmallChange), 0,
                                 std::max(maximum, 0));
    if (value == m_view.hOffset) {
        Redraw(0);
        return;
    }
    if (m_hScroll)
        m_hScroll->setValue(value);
    else
        ScrollToX(value);
}

void CKivList::KeyDown(int keyCode, int shift)
{
    const int count = RowCount();
    if (count == 0 || keyCode == 0)
        return;
    m_input->lastKey = keyCode;
    m_input->keyShift = shift;
    const int last = count - 1;
    const int cursor = m_cursorPos;
    const int top = m_view.topRow;
    const int page = std::max(m_view.rowsPerPage, 1);
    int target = cursor;
    bool move = true;
    switch (keyCode) {
    case widgets::VK_UP: target = cursor - 1; break;
    case widgets::VK_DOWN: target = cursor + 1; break;
    case widgets::VK_HOME: target = 0; break;
    case widgets::VK_END: target = last; break;
    case widgets::VK_PRIOR: target = cursor == top ? cursor - page + 1 : top; break;
    case widgets::VK_NEXT: target = cursor == top + page - 1 ? cursor + page - 1 : top + page - 1; break;
    case widgets::VK_LEFT:
    case widgets::VK_RIGHT:
        if (m_view.hShown) {
            scrollSideways(keyCode, shift);
            move = false;
        }
        break;
    case widgets::VK_F2:
        EditName(-1, EditOpen, EditDelay::Now);
        move = false;
        break;
    case widgets::VK_DELETE: move = false; break; // the host deletes
    default:
        move = (shift & kModifiers) == 0;
        if (move) {
            target = -1;
            typeAhead(keyCode, target);
            move = target >= 0;
        }
        break;
    }
    if (move) {
        target = std::clamp(target, 0, last);
        if (target != cursor || m_selectedCount == 0 || m_mixedSelection) {
            SetCursorJumped(std::abs(target - cursor) > 1);
            MoveCursor(target, shift, shift, 0, RaiseEvents::Yes);
        }
    }
    m_input->keyShift = 0;
}
