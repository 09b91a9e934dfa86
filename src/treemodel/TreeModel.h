#pragma once
// TreeModel: the lazily loaded folder tree without a window. It keeps a table of nodes, lays
// the open ones out in rows, keeps the current node and the key table, and loads through its
// TreeLoader; the engine tool uses it as it stands. The control (CKivTree) is a tree model that
// draws itself on a surface with two scroll bars and takes the mouse and drops; the model asks
// it for every repaint and scroll through the virtual functions below.
//
// Node numbers index the table from 0; node 0 is the root. Freed slots stay in the table
// (empty Key, Index -1) and are never reused; the table only shrinks in ClearTree.
#include "treemodel/TreeLoader.h"
#include "treemodel/TreeMetrics.h"
#include "treemodel/TreeNode.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QMimeData;

// What FindNodeByPath found: the deepest loaded node along the path, the part of the path it
// stands for (the drive's key followed by the matched components, each with "\") and whether
// that node has children.
struct PathMatch {
    std::int32_t node = 0;
    std::string matched;
    bool childrenLoaded = false;
};

// The events the tree raises to its host. Every one may be empty.
struct TreeEvents {
    std::function<void(const std::string& sFolder)> FolderSelected;
    std::function<void(bool fFullhit, int x, int y)> QueryPopup;
    std::function<void(const std::string& sFolder, const QMimeData* Data, int idxOp)> Drop;
    // The surface's key-down and key-up with the virtual key code and shift state (1 Shift,
    // 2 Ctrl, 4 Alt), raised before the tree acts on them so the host's own flags are set when
    // the tree reports a folder. KeyDown returning false discards the key.
    std::function<bool(int keyCode, int shift)> KeyDown;
    std::function<void(int keyCode, int shift)> KeyUp;
};

enum class TreeRedraw { No, Yes };

// Style bits.
enum TreeStyleFlag : std::uint8_t {
    TreeStyleIcons = 1,
    TreeStylePlusMinus = 2,
    TreeStyleLines = 4,
};

// Flag values of Redraw.
enum TreeRedrawFlag : int {
    RedrawWithScrollBars = 0,
    RedrawKeepScrollBars = 1,
};

// The keys of the tree's key table.
enum class TreeKey { None, Down, Up, Left, Right, Home, End, PageUp, PageDown, Enter };

// Flags of AddSystemImage, as the control's image strip takes them.
enum TreeImageFlag : std::uint8_t {
    TreeImageNoBlend = 16,  // no blended (selected-look) variant under key + "*"
    TreeImageShortcut = 32, // drawn with the shortcut overlay
};

class TreeModel {
public:
    TreeModel();
    virtual ~TreeModel();
    TreeModel(const TreeModel&) = delete;
    TreeModel& operator=(const TreeModel&) = delete;

    // ---- Node table -------------------------------------------------------------------------
    std::int32_t NodeCount() const { return static_cast<std::int32_t>(m_nodes.size()); }
    const TreeNode& Node(std::int32_t node) const { return m_nodes.at(static_cast<std::size_t>(node)); }
    bool IsLiveNode(std::int32_t node) const;
    std::int32_t CurrentNode() const { return m_current; }

    // Rows of the last layout pass. RowNode gives -1 for an invalid row; NodeRow is meaningful
    // only while the node is shown (see IsNodeShown).
    std::int32_t RowCount() const { return static_cast<std::int32_t>(m_rowNode.size()); }
    bool IsValidRow(std::int32_t row) const { return row >= 0 && row < RowCount(); }
    std::int32_t RowNode(std::int32_t row) const;
    std::int32_t NodeRow(std::int32_t node) const;
    bool IsNodeShown(std::int32_t node) const;

    // The folder path of a node (-1: the current node): "C:\" for a drive, "C:\A\B\" for a
    // folder (drive letter upper case, names as shown), the root's caption for the root.
    std::string NodePath(std::int32_t node = -1) const;
    PathMatch FindNodeByPath(const std::string& path) const;
    // First node whose Key equals key exactly; 0 when there is none.
    std::int32_t FindNodeByKey(const std::string& key) const;

    // Appends a node and returns its number. The first node becomes the root whatever parent
    // is given; afterwards a parent of -1 (or a freed or unknown one) adds nothing and gives 0.
    std::int32_t AddNode(std::int32_t parent, const std::string& key, const std::string& text,
                         const std::string& imageKey, const std::string& selectedImageKey);
    std::int32_t AddNode(const std::string& parentKey, const std::string& key, const std::string& text,
                         const std::string& imageKey, const std::string& selectedImageKey);

    void SetExpanded(std::int32_t node, TreeRedraw redraw, bool value);
    void SetExpanded(const std::string& key, TreeRedraw redraw, bool value);
    void SetHasUnloaded(std::int32_t node, bool value);
    void SetSortPending(std::int32_t node, bool value);
    void SetUnavailable(std::int32_t node, bool value);
    // New caption, measured again (the host's rename follows it with a repaint).
    void SetNodeText(std::int32_t node, const std::string& text);
    // After a folder was renamed: when the whole path is in the tree its node takes the new
    // caption and the tree is repainted; paths below it follow, being built from captions.
    void RenameNodeByPath(const std::string& path, const std::string& text);

    void RemoveChildren(std::int32_t node);
    void RemoveNode(std::int32_t node);
    // Empties the table and the row tables; current node 0; the surface shows only the back colour.
    void ClearTree();

    // Opens or closes a node, loading it first through the loader when it has unloaded
    // subfolders. True when an already loaded node was toggled.
    bool ToggleNode(std::int32_t node);
    // Makes the node shown in the row current and raises FolderSelected (also for an invalid
    // row, which changes nothing and gives -1). A drive that is not ready is marked Unavailable
    // and the root becomes current (result 0).
    std::int32_t SelectRow(std::int32_t row);
    // SelectRow with the node's row (callers select nodes that are shown).
    void SelectNode(std::int32_t node);
    // The node found by path (FindNodeByPath, byPath) or by key (FindNodeByKey), then SelectRow.
    void SelectNode(bool byPath, const std::string& value);

    // ---- Host path operations (TreeModelBrowse.cpp) ---------------------------------------------
    // Sets folder mode from the flag; with it on, reloads the tree from scratch through the
    // loader and browses to path (select and open). A run-time error is shown with the place
    // "BrowseFolders" and the tree stays as far as it got.
    void BrowseFolders(const std::string& path, bool folderMode);
    // Loads the path one level per pass and ends at the deepest folder that exists (the root
    // for a drive that is not in the tree). With select, its ancestors are opened, it becomes
    // current (FolderSelected) and its open subtree is scrolled into view.
    void BrowseToPath(const std::string& path, bool select, bool open);
    // Reads the children of the folder at path again when the whole path is in the tree. With
    // rewalk, the folder that was current is loaded again and stays current when it still
    // exists. FolderSelected is not raised.
    void RefreshFolder(const std::string& path, bool rewalk);
    // The path of the parent of the node found for path; for the root, the current node's path.
    std::string ParentFolderPath(const std::string& path) const;

    // ---- Keys (TreeModelLayout.cpp) ------------------------------------------------------------
    // The tree's key table: Up, Down, Left, Right, Home, End, Page Up, Page Down, Enter. A key-down
    // sets the key-held flag (for any key, TreeKey::None too), a key-up clears it.
    void OnKeyDown(TreeKey key);
    void OnKeyUp();
    // Rows a page key moves by, for a tree without a surface; an attached surface takes it from
    // its height.
    void SetRowsPerPage(std::int32_t rows) { m_view.rowsPerPage = rows; }

    // Scrolls so that the node's row is in view (only while the vertical bar is shown); nothing
    // without a view.
    virtual void EnsureRowVisible(std::int32_t node) {}
    // After opening: scrolls so that the node's open subtree is in view, never past the node;
    // nothing without a view.
    virtual void EnsureExpandedVisible(std::int32_t node) {}

    // ---- Modes and host wiring ----------------------------------------------------------------
    bool FolderMode() const { return m_folderMode; }
    void SetFolderMode(bool on) { m_folderMode = on; }
    bool SortChildren() const { return m_sortChildren; }
    void SetSortChildren(bool on) { m_sortChildren = on; }
    std::int32_t RedrawEvery() const { return m_redrawEvery; }
    void SetRedrawEvery(std::int32_t count) { m_redrawEvery = count; }
    bool KeyHeld() const { return m_keyHeld; }
    void SetKeyHeld(bool held) { m_keyHeld = held; }
    // A drag is over the tree (from its enter to its leave or drop).
    bool Dragging() const { return m_dragging; }
    // The node that was current when the drag entered; 0 outside a drag.
    std::int32_t DragStartNode() const { return m_dragStartNode; }
    void SetLoader(TreeLoader* loader) { m_loader = loader; }
    TreeLoader* Loader() const { return m_loader; }
    TreeEvents& Events() { return m_events; }

    // The system image list's icon under key in the view's image strip; nothing without a view.
    virtual void AddSystemImage(std::intptr_t imageList, int iconIndex, const std::string& key, std::uint8_t flags) {}

    std::uint8_t Style() const { return m_style; }
    void SetStyle(std::uint8_t style) { m_style = style; }
    const std::string& FontName() const { return m_fontName; }
    bool Focused() const { return m_focused; }
    void SetFocused(bool focused);

    // The layout pass: every shown node gets its row (and the widest content its width); a view
    // also repaints, and updates its scroll bars unless RedrawKeepScrollBars.
    virtual void Redraw(int flags = RedrawWithScrollBars);

    const TreeMetrics& Metrics() const { return m_metrics; }
    const TreeView& View() const { return m_view; }

protected:
    TreeNode& node(std::int32_t n) { return m_nodes[static_cast<std::size_t>(n)]; }
    // Rows for every shown node from the root down, the widest content measured on the way.
    void layoutRows();
    void LayoutNode(std::int32_t node, std::int32_t& row);
    void CountAddedNode();
    void SortChildrenOf(std::int32_t node);
    void RaiseFolderSelected(const std::string& path);
    void LoadChildren(std::int32_t node, const std::string& path, bool open);
    std::int32_t ParentRow(std::int32_t node) const;
    std::int32_t FirstChildRow(std::int32_t node) const;
    bool CanOpen(std::int32_t node) const;
    bool CanClose(std::int32_t node) const;

    // What a view does on the model's behalf; the model alone does nothing here (or, for the
    // measures, answers as a tree that is never drawn: captions of no width, every icon 0).
    // The caption's width in the tree's font.
    virtual int MeasureText(const std::string& text) const { return 0; }
    // The strip positions of a node's icons, from its image keys.
    virtual void imagesOf(const std::string& imageKey, const std::string& selectedImageKey, int& image,
                          int& selectedImage) const
    {
        image = selectedImage = 0;
    }
    // The layout pass gave the node its row.
    virtual void nodeLaidOut(std::int32_t node, std::int32_t row) {}
    // One node's caption and icon again (the current node changed, the focus moved).
    virtual void RedrawNode(std::int32_t node) {}
    // The plus/minus boxes again (a drive came back).
    virtual void DrawPlusMinusBoxes() {}
    // The tree was emptied.
    virtual void treeCleared() {}
    // Whether the periodic repaint of a load is worth its layout pass (only on screen).
    virtual bool paintsProgress() const { return false; }

    std::vector<TreeNode> m_nodes;
    std::vector<std::int32_t> m_rowNode;
    std::vector<std::int32_t> m_nodeRow;
    std::int32_t m_current = 0;
    bool m_folderMode = false;
    bool m_sortChildren = false;
    std::int32_t m_redrawEvery = 0;
    std::int32_t m_addedSinceRedraw = 0;
    bool m_keyHeld = false;
    bool m_dragging = false;
    std::int32_t m_dragStartNode = 0;
    TreeLoader* m_loader = nullptr;
    TreeEvents m_events;

    TreeMetrics m_metrics;
    TreeView m_view;
    std::uint8_t m_style = TreeStyleIcons | TreeStylePlusMinus | TreeStyleLines;
    std::string m_fontName;
    bool m_focused = false;
};
