// Opening and closing nodes, changing the current node; keeping rows in view is the view's.
#include "treemodel/TreeModel.h"

#include "fileinfo/modDFileInfo.h"

#include <algorithm>

bool TreeModel::ToggleNode(std::int32_t n)
{
    if (!IsLiveNode(n))
        return false;
    if (m_folderMode && node(n).HasUnloaded && !node(n).Expanded) {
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
        EnsureExpandedVisible(n);
    } else if (!IsNodeShown(m_current)) {
        m_current = n;
        RedrawNode(n);
        RaiseFolderSelected(NodePath(n));
    }
    return true;
}

std::int32_t TreeModel::SelectRow(std::int32_t row)
{
    std::int32_t result = -1;
    if (IsValidRow(row)) {
        std::int32_t previous = m_current;
        m_current = RowNode(row);
        if (m_folderMode && !m_dragging) {
            if (m_keyHeld && node(m_current).Unavailable) {
                // Moving with a held key skips a drive known to be missing instead of testing it.
                if (previous < m_current)
                    m_current = IsValidRow(row + 1) ? RowNode(row + 1) : 0;
                else
                    m_current = RowNode(std::max(row - 1, 0));
            } else if (node(m_current).Parent != -1) {
                std::string path = NodePath(m_current);
                std::string driveRoot = path.substr(0, 3);
                if (!modDFileInfo::IsFolder(driveRoot)) {
                    std::int32_t drive = FindNodeByPath(driveRoot).node;
                    if (drive != 0) {
                        node(drive).Unavailable = true;
                        RemoveChildren(drive);
                    }
                    m_current = 0;
                    Redraw();
                    SelectNode(0);
                    return 0;
                }
                if (node(m_current).Unavailable) {
                    // The medium is back: the drive can be opened again.
                    TreeNode& back = node(m_current);
                    back.Unavailable = false;
                    back.Expanded = false;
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

void TreeModel::SelectNode(std::int32_t n) { SelectRow(NodeRow(n)); }
