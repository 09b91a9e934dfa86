// The node table of TreeModel: adding, finding, removing nodes and building paths.
#include "treemodel/TreeModel.h"

#include "fileinfo/modDFileInfo.h"
#include "platform/AsciiCase.h"
#include "platform/Desktop.h"

using modDFileInfo::EqualsNoCase;

TreeModel::TreeModel() : m_metrics(TreeMetrics::ForDpi(platform::ScreenDpiX())), m_fontName("MS Sans Serif") {}

TreeModel::~TreeModel() = default;

bool TreeModel::IsLiveNode(std::int32_t n) const
{
    return n >= 0 && n < NodeCount() && m_nodes[static_cast<std::size_t>(n)].Index >= 0;
}

std::int32_t TreeModel::RowNode(std::int32_t row) const
{
    return IsValidRow(row) ? m_rowNode[static_cast<std::size_t>(row)] : -1;
}

std::int32_t TreeModel::NodeRow(std::int32_t n) const
{
    if (n < 0 || n >= static_cast<std::int32_t>(m_nodeRow.size()))
        return -1;
    return m_nodeRow[static_cast<std::size_t>(n)];
}

bool TreeModel::IsNodeShown(std::int32_t n) const
{
    // A stored row number alone proves nothing. The row must also lead back to n, so a number that
    // now belongs to another node does not count.
    std::int32_t row = NodeRow(n);
    return IsValidRow(row) && RowNode(row) == n;
}

// A drive is the only node below the root that carries a key. Deciding by the key, not by a
// ":" in the caption, keeps a folder whose name contains ":" (legal here) a folder.
std::string TreeModel::NodePath(std::int32_t n) const
{
    if (n == -1)
        n = m_current;
    if (n < 0 || n >= NodeCount())
        return {};
    std::string collected;
    // The path grows from its end while walking up. For B in A on a drive with key "c:\" it
    // becomes "B\", then "A\B\", and the keyed drive ends the walk with "C:\A\B\".
    std::int32_t walk = n;
    while (walk >= 0 && m_nodes[static_cast<std::size_t>(walk)].Parent != -1) {
        const TreeNode& t = m_nodes[static_cast<std::size_t>(walk)];
        if (!t.Key.empty()) {
            return platform::UpperAscii(t.Key) + collected;
        }
        collected = t.Text + "\\" + collected;
        walk = t.Parent;
    }
    // Nothing was collected because the node has no parent, as with the root, so its caption is
    // the answer.
    if (collected.empty())
        return m_nodes[static_cast<std::size_t>(n)].Text;
    return collected;
}

// The result 0 also means the root, so callers cannot tell a missing key from it. The key versions
// of AddNode and SetExpanded therefore act on the root when the key is unknown.
std::int32_t TreeModel::FindNodeByKey(const std::string& key) const
{
    for (const TreeNode& t : m_nodes)
        if (t.Index >= 0 && t.Key == key)
            return t.Index;
    return 0;
}

PathMatch TreeModel::FindNodeByPath(const std::string& path) const
{
    PathMatch match;
    // Without a colon the text cannot start with a drive, so it is looked up as a key.
    if (path.find(':') == std::string::npos) {
        match.node = FindNodeByKey(path);
        match.matched = path;
        match.childrenLoaded = IsLiveNode(match.node) && Node(match.node).ChildCount > 0;
        return match;
    }
    std::string drivePart = path.substr(0, 3);
    std::int32_t drive = -1;
    for (const TreeNode& t : m_nodes) {
        if (t.Index >= 0 && t.Parent != -1 && !t.Key.empty() && EqualsNoCase(t.Key, drivePart)) {
            drive = t.Index;
            break;
        }
    }
    if (drive < 0)
        return match; // node 0, nothing matched

    match.node = drive;
    match.matched = Node(drive).Key;
    std::string rest = path.size() > 3 ? path.substr(3) : std::string();
    std::size_t start = 0;
    // For "C:\A\B\" the rest is "A\B\": start goes from 0 to 2 to 4, which is its length, so the
    // trailing backslash yields no empty component.
    while (start < rest.size()) {
        std::size_t slash = rest.find('\\', start);
        std::string component = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const TreeNode& here = Node(match.node);
        std::int32_t hit = -1;
        for (std::int32_t i = 1; i <= here.ChildCount; ++i) {
            std::int32_t child = here.Children[static_cast<std::size_t>(i)];
            if (EqualsNoCase(Node(child).Text, component)) {
                hit = child;
                break;
            }
        }
        // The search stops at the deepest loaded node, and matched then stays shorter than the
        // path that was asked for.
        if (hit < 0)
            break;
        // The caller's spelling is kept, not the caption's, although the comparison ignores case.
        // The drive part, in contrast, comes from the node's key.
        match.matched += component + "\\";
        match.node = hit;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    match.childrenLoaded = Node(match.node).ChildCount > 0;
    return match;
}

std::int32_t TreeModel::AddNode(const std::string& parentKey, const std::string& key, const std::string& text,
                                const std::string& imageKey, const std::string& selectedImageKey)
{
    return AddNode(FindNodeByKey(parentKey), key, text, imageKey, selectedImageKey);
}

std::int32_t TreeModel::AddNode(std::int32_t parent, const std::string& key, const std::string& text,
                                const std::string& imageKey, const std::string& selectedImageKey)
{
    // A parent that is not a live node would leave the new node unreachable.
    if (!m_nodes.empty() && !IsLiveNode(parent))
        return 0;

    std::int32_t n = NodeCount();
    m_nodes.emplace_back();
    // Keeps the row table as long as the node table; -1 stands until a layout pass gives the node
    // a row.
    m_nodeRow.push_back(-1);
    // References are taken only after the table has grown, since emplace_back may move all nodes.
    // For the same reason callers must not hold a TreeNode reference across AddNode.
    TreeNode& added = m_nodes.back();
    if (n == 0) {
        added.Parent = -1;
        added.Level = 0;
    } else {
        TreeNode& p = node(parent);
        // The count and the list must change together, because Children[ChildCount] is read as the
        // last child.
        p.ChildCount += 1;
        p.Children.push_back(n);
        added.Parent = parent;
        added.Level = p.Level + 1;
        // One child needs no sorting, so the flag is set from the second child on, and only with
        // sorting enabled.
        p.SortPending = p.ChildCount >= 2 && m_sortChildren;
    }
    added.Key = key;
    added.Text = text;
    added.TextWidth = MeasureText(text);
    imagesOf(imageKey, selectedImageKey, added.Image, added.SelImage);
    added.Index = n;
    // Comes last because it may trigger a layout pass, which needs the node linked, measured and
    // numbered.
    CountAddedNode();
    return n;
}

void TreeModel::CountAddedNode()
{
    // Zero or less turns progress repaints off. With 100, the hundredth node added since the last
    // reset reaches the limit.
    if (m_redrawEvery <= 0)
        return;
    m_addedSinceRedraw += 1;
    // The progress repaint only matters on screen; headless loads skip the layout work.
    if (m_addedSinceRedraw >= m_redrawEvery) {
        if (paintsProgress())
            Redraw();
        else
            m_addedSinceRedraw = 0;
    }
}

void TreeModel::SetExpanded(std::int32_t n, TreeRedraw redraw, bool value)
{
    if (!IsLiveNode(n))
        return;
    node(n).Expanded = value;
    if (redraw == TreeRedraw::Yes)
        Redraw();
}

void TreeModel::SetExpanded(const std::string& key, TreeRedraw redraw, bool value)
{
    SetExpanded(FindNodeByKey(key), redraw, value);
}

void TreeModel::SetHasUnloaded(std::int32_t n, bool value)
{
    if (IsLiveNode(n))
        node(n).HasUnloaded = value;
}

void TreeModel::SetSortPending(std::int32_t n, bool value)
{
    if (IsLiveNode(n))
        node(n).SortPending = value;
}

void TreeModel::SetUnavailable(std::int32_t n, bool value)
{
    if (IsLiveNode(n))
        node(n).Unavailable = value;
}

void TreeModel::SetNodeText(std::int32_t n, const std::string& text)
{
    if (!IsLiveNode(n))
        return;
    node(n).Text = text;
    // The width is stored with the node, so it has to be measured again whenever the caption
    // changes.
    node(n).TextWidth = MeasureText(text);
}

// Frees the node and everything below it, depth first. The slots stay in the table, so other node
// numbers and the reference held here remain valid during the recursion. The row tables are left
// alone and may name freed nodes until the next layout pass.
void TreeModel::RemoveNode(std::int32_t n)
{
    if (!IsLiveNode(n))
        return;
    TreeNode& gone = node(n);
    gone.Key.clear();
    gone.Index = -1;
    if (gone.Parent >= 0) {
        TreeNode& p = node(gone.Parent);
        for (std::int32_t i = 1; i <= p.ChildCount; ++i) {
            if (p.Children[static_cast<std::size_t>(i)] == n) {
                // The loop index fits begin() + i directly because the list's slot 0 is not a
                // child.
                p.Children.erase(p.Children.begin() + i);
                p.ChildCount -= 1;
                break;
            }
        }
        // The parent becomes current whichever node was current before, so a caller that wants to
        // keep its position must save it first.
        m_current = gone.Parent;
    }
    // The numbers are copied because the node's own list is cut back before the children are
    // freed.
    std::vector<std::int32_t> children(gone.Children.begin() + 1, gone.Children.end());
    gone.Children.resize(1);
    gone.ChildCount = 0;
    // Detached first, so freeing them does not move the current node again.
    for (std::int32_t child : children) {
        node(child).Parent = -1;
        RemoveNode(child);
    }
}

void TreeModel::RemoveChildren(std::int32_t n)
{
    if (!IsLiveNode(n))
        return;
    // Takes the last child each time, so erasing shifts no others, and RemoveNode lowers the count
    // until the loop ends. If there was a child, n is the current node afterwards.
    while (node(n).ChildCount > 0)
        RemoveNode(node(n).Children[static_cast<std::size_t>(node(n).ChildCount)]);
    node(n).ChildCount = 0;
    // The node now counts as empty, not as unread. A caller that wants it loaded again must set
    // the flag afterwards.
    node(n).HasUnloaded = false;
}

void TreeModel::ClearTree()
{
    m_nodes.clear();
    m_rowNode.clear();
    m_nodeRow.clear();
    // Node 0 does not exist until the next AddNode; meanwhile NodePath gives an empty string.
    m_current = 0;
    // Called last, so a view that reacts to it finds the tables already empty.
    treeCleared();
}

void TreeModel::RaiseFolderSelected(const std::string& path)
{
    // Calling an empty std::function would throw, and hosts may leave the event unset.
    if (m_events.FolderSelected)
        m_events.FolderSelected(path);
}
