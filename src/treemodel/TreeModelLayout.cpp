// The layout pass that gives every shown node a row, and the key table that moves the current
// node over those rows.
#include "treemodel/TreeModel.h"

#include <algorithm>

// Gives each shown node the next row in a depth-first walk from the root and records the pair both
// ways, row to node in m_rowNode and node to row in m_nodeRow. The key handlers read those tables,
// work out a target row and hand it to SelectRow, or open and close the node through ToggleNode.
// The tables describe the last layout only, so code that adds, removes, opens or closes nodes must
// call Redraw before it uses rows again.
void TreeModel::Redraw(int flags)
{
    if (m_nodes.empty())
        return;
    layoutRows();
    // The icon width is added once, after the walk, because it is the same for each row;
    // layoutRows restarts the maximum at 0, so repeated redraws do not add it up.
    if (m_style & TreeStyleIcons)
        m_view.widestContent += m_metrics.iconWidth;
    m_addedSinceRedraw = 0;
}

void TreeModel::layoutRows()
{
    m_view.widestContent = 0;
    m_rowNode.clear();
    std::int32_t row = 0;
    LayoutNode(0, row);
}

void TreeModel::LayoutNode(std::int32_t n, std::int32_t& row)
{
    m_rowNode.push_back(n);
    m_nodeRow[static_cast<std::size_t>(n)] = row;
    const TreeNode& t = Node(n);
    m_view.widestContent = std::max(m_view.widestContent,
                                    t.Level * m_metrics.indent + m_metrics.iconGap + t.TextWidth + 4);
    nodeLaidOut(n, row);
    row += 1;
    if (!t.Expanded)
        return;
    // Sorting has to come before the children get their rows. A closed node returns above and
    // keeps its flag until it is opened.
    if (t.SortPending)
        SortChildrenOf(n);
    const TreeNode& sorted = Node(n);
    for (std::int32_t i = 1; i <= sorted.ChildCount; ++i)
        LayoutNode(sorted.Children[static_cast<std::size_t>(i)], row);
}

void TreeModel::SetFocused(bool focused)
{
    m_focused = focused;
    if (IsNodeShown(m_current))
        RedrawNode(m_current);
}

bool TreeModel::CanOpen(std::int32_t n) const
{
    const TreeNode& t = Node(n);
    return !t.Expanded && (t.ChildCount > 0 || t.HasUnloaded);
}

bool TreeModel::CanClose(std::int32_t n) const
{
    const TreeNode& t = Node(n);
    return t.Expanded && (t.ChildCount > 0 || t.HasUnloaded);
}

std::int32_t TreeModel::ParentRow(std::int32_t n) const
{
    const std::int32_t parent = Node(n).Parent;
    return parent < 0 ? 0 : NodeRow(parent);
}

std::int32_t TreeModel::FirstChildRow(std::int32_t n) const
{
    const TreeNode& t = Node(n);
    // The Right key gets here only when CanOpen is false, so a node with children is expanded and
    // its first child has a row. A childless node gives its own row, which keeps the selection
    // where it is.
    return t.ChildCount > 0 ? NodeRow(t.Children[1]) : NodeRow(n);
}

void TreeModel::OnKeyDown(TreeKey key)
{
    // SelectRow reads this flag to step over a drive marked Unavailable instead of testing it.
    m_keyHeld = true;
    if (m_nodes.empty() || !IsLiveNode(m_current))
        return;
    const std::int32_t r = NodeRow(m_current);
    const std::int32_t page = m_view.rowsPerPage;
    switch (key) {
    // A row past either end fails SelectRow's range check, which leaves the current node as it is.
    case TreeKey::Down: SelectRow(r + 1); break;
    case TreeKey::Up: SelectRow(r - 1); break;
    case TreeKey::Enter: ToggleNode(m_current); break;
    case TreeKey::Left:
        if (CanClose(m_current)) {
            EnsureRowVisible(m_current);
            ToggleNode(m_current);
        } else {
            SelectRow(ParentRow(m_current));
        }
        break;
    case TreeKey::Right:
        if (CanOpen(m_current))
            ToggleNode(m_current);
        else
            SelectRow(FirstChildRow(m_current));
        break;
    case TreeKey::Home: SelectRow(0); break;
    case TreeKey::End: SelectRow(RowCount() - 1); break;
    // One row of overlap stays between pages: with 10 rows per page, row 25 goes up to 16 or down
    // to 34, clamped to the first and last row.
    case TreeKey::PageUp: SelectRow(std::max(r - page + 1, 0)); break;
    case TreeKey::PageDown: SelectRow(std::min(r + page - 1, RowCount() - 1)); break;
    case TreeKey::None: break;
    }
}

void TreeModel::OnKeyUp() { m_keyHeld = false; }
