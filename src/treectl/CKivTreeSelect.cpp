// Opening and closing nodes, changing the current node, keeping rows in view.
#include "treectl/CKivTree.h"

#include "fileinfo/modDFileInfo.h"

#include <QScrollBar>

#include <algorithm>

bool CKivTree::ToggleNode(std::int32_t n)
{
    // The call covers two cases. A closed node with unloaded subfolders is loaded and gives false,
    // while a node whose children are already known just flips Expanded and gives true.
    if (!IsLiveNode(n))
        return false;
    if (m_folderMode && node(n).HasUnloaded && !node(n).Expanded) {
        // The loader is told to open the node, so this branch never sets Expanded itself. Without
        // a loader the node just ends up with no unloaded flag, and if it has no children either,
        // the next toggle does nothing.
        if (m_loader)
            m_loader->LoadFolderChildren(*this, n, NodePath(n), true);
        // Also when nothing could be loaded, so a drive that is not ready loses its plus box.
        node(n).HasUnloaded = false;
        Redraw();
        EnsureExpandedVisible(n);
        return false;
    }
    if (node(n).ChildCount == 0 && !node(n).HasUnloaded)
        return false;

    node(n).Expanded = !node(n).Expanded;
    Redraw();
    if (node(n).Expanded) {
        // The Redraw above must come first, because both the scrolling here and the IsNodeShown
        // test below read the rows of the latest layout pass.
        EnsureExpandedVisible(n);
    } else if (!IsNodeShown(m_current)) {
        // Closing hid the current node somewhere below, so the closed node takes over and the host
        // is told of the new folder.
        m_current = n;
        RedrawNode(n);
        RaiseFolderSelected(NodePath(n));
    }
    return true;
}

std::int32_t CKivTree::SelectRow(std::int32_t row)
{
    std::int32_t result = -1;
    if (IsValidRow(row)) {
        std::int32_t previous = m_current;
        m_current = RowNode(row);
        // A drag moves the current node as a mere highlight: the drive is not tested and
        // FolderSelected is not raised.
        if (m_folderMode && !m_dragging) {
            if (m_keyHeld && node(m_current).Unavailable) {
                // Moving with a held key skips a drive known to be missing instead of testing it.
                if (previous < m_current)
                    m_current = IsValidRow(row + 1) ? RowNode(row + 1) : 0;
                else
                    m_current = RowNode(std::max(row - 1, 0));
            } else if (node(m_current).Parent != -1) {
                std::string path = NodePath(m_current);
                // The first three characters of a folder path are its drive, as in "C:\" from
                // "C:\A\B\".
                std::string driveRoot = path.substr(0, 3);
                if (!modDFileInfo::IsFolder(driveRoot)) {
                    std::int32_t drive = FindNodeByPath(driveRoot).node;
                    // FindNodeByPath gives 0 when it finds no drive, and the root must not be
                    // marked or emptied.
                    if (drive != 0) {
                        node(drive).Unavailable = true;
                        RemoveChildren(drive);
                    }
                    m_current = 0;
                    Redraw();
                    // This recursion ends at once, since the root has Parent -1 and skips the
                    // drive test. It raises FolderSelected for the root, so the early return
                    // leaves the host informed.
                    SelectNode(0);
                    return 0;
                }
                if (node(m_current).Unavailable) {
                    // The medium is back: the drive can be opened again.
                    TreeNode& back = node(m_current);
                    back.Unavailable = false;
                    back.Expanded = false;
                    // RemoveChildren cleared this flag when the drive went missing. Setting it
                    // again, with Expanded off, sends the next ToggleNode into its loading branch.
                    back.HasUnloaded = true;
                    DrawPlusMinusBoxes();
                }
            }
        }
        if (m_current != previous) {
            RedrawNode(previous);
            RedrawNode(m_current);
            EnsureRowVisible(m_current);
        }
        result = m_current;
    }
    if (!m_dragging)
        RaiseFolderSelected(NodePath(m_current));
    return result;
}

void CKivTree::SelectNode(std::int32_t n)
{
    SelectRow(NodeRow(n));
}

void CKivTree::EnsureRowVisible(std::int32_t n)
{
    if (!m_view.verticalShown || !m_vertical)
        return;
    std::int32_t r = NodeRow(n);
    std::int32_t t = m_view.topRow;
    std::int32_t p = m_view.rowsPerPage;
    std::int32_t v = m_vertical->value();
    std::int32_t d = m_dragScroll; // a row just outside the view in a drag zone scrolls on
    // Both branches shift the bar by a distance relative to its present value. With top row 10, 20
    // rows per page, bar value 10 and no drag margin, row 7 sets the bar to 7 and becomes the top
    // row, while row 30 sets it to 11 and becomes the last one.
    if (r < t - d)
        m_vertical->setValue(std::max(0, r + v + d - t));
    else if (r >= t + p - d)
        m_vertical->setValue(r + v - t - p + 1);
}

void CKivTree::EnsureExpandedVisible(std::int32_t n)
{
    if (!IsLiveNode(n) || !m_vertical)
        return;
    std::int32_t a = NodeRow(n) - m_view.topRow;
    // A node in the top row or above leaves no room: scrolling further down would push it out of
    // view.
    if (a < 1)
        return;
    std::int32_t last = n;
    while (true) {
        const TreeNode& t = Node(last);
        if (t.ChildCount == 0)
            break;
        // Children counts from 1, so the index ChildCount is the last child. Following last
        // children through open nodes leads to the lowest row of the subtree.
        last = t.Children[static_cast<std::size_t>(t.ChildCount)];
        if (!Node(last).Expanded)
            break;
    }
    std::int32_t b = NodeRow(last) - m_view.topRow;
    if (b < m_view.rowsPerPage)
        return;
    // With the node 3 rows below the top, its last row at 24 and 20 rows per page, showing
    // everything needs 5 rows, but min stops at 3 and the node lands in the top row.
    m_vertical->setValue(m_vertical->value() + std::min(a, b - m_view.rowsPerPage + 1));
}
