// The host's path operations on TreeModel: reload and browse to a path, refresh one folder,
// select a node by path or key, follow a rename. All of them work in folder mode only.
#include "treemodel/TreeModel.h"

#include "fileinfo/modDFileInfo.h"

#include <exception>

using modDFileInfo::AddBackslash;
using modDFileInfo::EqualsNoCase;

void TreeLoader::LoadTree(TreeModel& tree) { tree.ClearTree(); }

namespace {
// Drive and folder paths end in "\"; the root's caption has no ":" and stays as it is.
std::string WithBackslash(const std::string& path)
{
    return path.find(':') != std::string::npos ? AddBackslash(path) : path;
}
} // namespace

void TreeModel::LoadChildren(std::int32_t n, const std::string& path, bool open)
{
    if (m_loader)
        m_loader->LoadFolderChildren(*this, n, path, open);
}

void TreeModel::BrowseFolders(const std::string& path, bool folderMode)
{
    m_folderMode = folderMode;
    if (!folderMode)
        return;
    try {
        if (m_loader)
            m_loader->LoadTree(*this);
        else
            ClearTree();
        BrowseToPath(path, true, true);
    } catch (const std::exception& e) {
        modDFileInfo::ShowError(e.what(), "BrowseFolders");
    }
}

void TreeModel::BrowseToPath(const std::string& path, bool select, bool open)
{
    if (!m_folderMode || m_nodes.empty())
        return;
    const std::string target = WithBackslash(path);
    // Each pass loads one more level; a component that does not exist ends the walk at the
    // deepest folder that does, because the next pass finds the same node again.
    std::int32_t previous = 0;
    std::int32_t reached = 0;
    for (;;) {
        PathMatch match = FindNodeByPath(target);
        reached = match.node;
        if (match.node == previous)
            break;
        if (!match.childrenLoaded)
            LoadChildren(match.node, match.matched, open);
        if (EqualsNoCase(match.matched, target))
            break;
        previous = match.node;
    }
    if (!select)
        return;
    for (std::int32_t up = Node(reached).Parent; up >= 0; up = Node(up).Parent)
        node(up).Expanded = true;
    Redraw();
    SelectNode(reached);
    EnsureExpandedVisible(reached);
}

void TreeModel::RefreshFolder(const std::string& path, bool rewalk)
{
    if (!m_folderMode || m_nodes.empty())
        return;
    const std::string rememberedPath = NodePath(-1);
    const bool rememberedOpen = Node(m_current).Expanded;
    const std::string target = WithBackslash(path);
    PathMatch match = FindNodeByPath(target);
    // The root's children are the drives, which only a reload (BrowseFolders) reads again;
    // removing them here would leave the tree empty.
    if (match.node == 0 || !EqualsNoCase(match.matched, target))
        return;
    const std::int32_t before = m_current;
    RemoveChildren(match.node);
    LoadChildren(match.node, match.matched, false);
    if (rewalk) {
        BrowseToPath(rememberedPath, false, rememberedOpen);
        // Removing the children made the refreshed folder current; the folder the host shows is
        // still the remembered one, so it stays current, and shown as it was, where it still exists.
        PathMatch again = FindNodeByPath(rememberedPath);
        if (EqualsNoCase(again.matched, rememberedPath)) {
            m_current = again.node;
            for (std::int32_t up = Node(m_current).Parent; up >= 0; up = Node(up).Parent)
                node(up).Expanded = true;
        }
    }
    // The row tables still name the removed nodes until the next layout.
    Redraw();
    if (m_current != before)
        EnsureRowVisible(m_current);
}

std::string TreeModel::ParentFolderPath(const std::string& path) const
{
    if (m_nodes.empty())
        return {};
    const std::int32_t parent = Node(FindNodeByPath(path).node).Parent;
    return parent < 0 ? NodePath(-1) : NodePath(parent);
}

void TreeModel::SelectNode(bool byPath, const std::string& value)
{
    if (m_nodes.empty())
        return;
    SelectNode(byPath ? FindNodeByPath(value).node : FindNodeByKey(value));
}

void TreeModel::RenameNodeByPath(const std::string& path, const std::string& text)
{
    std::string full = AddBackslash(path);
    PathMatch match = FindNodeByPath(full);
    if (!EqualsNoCase(match.matched, full))
        return;
    SetNodeText(match.node, text);
    Redraw();
}
