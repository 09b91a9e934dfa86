#pragma once
// CKivTree: the owner-drawn, lazily loaded folder tree. It keeps a table of nodes, lays the
// open ones out in rows and draws them on a DrawSurface with two scroll bars. Without an
// attached surface everything but the drawing still works (rows, selection, loading), so the
// tree runs headless in tests and benchmarks.
//
// Node numbers index the table from 0; node 0 is the root. Freed slots stay in the table
// (empty Key, Index -1) and are never reused; the table only shrinks in ClearTree.
#include "treectl/TreeGeometry.h"
#include "treectl/TreeLoader.h"
#include "treectl/TreeNode.h"
#include "widgets/CImgList.h"
#include "platform/Desktop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMetaObject>
#include <QPointer>
#include <Qt>

class QImage;
class QMimeData;
class QTimer;
class QScrollBar;
namespace widgets {
class DrawSurface;
}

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

// The state of a drag-over notification.
enum class DragState { Enter = 0, Leave = 1, Over = 2 };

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

class CKivTree {
public:
    CKivTree();
    ~CKivTree();
    CKivTree(const CKivTree&) = delete;
    CKivTree& operator=(const CKivTree&) = delete;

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

    // ---- Host path operations (CKivTreeBrowse.cpp) ---------------------------------------------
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

    // ---- Keys (CKivTreeInput.cpp) ---------------------------------------------------------------
    // The tree's key table on virtual key codes: Up, Down, Left, Right, Home, End, Page Up, Page
    // Down, Enter. A key-down sets the key-held flag, a key-up clears it.
    void OnKeyDown(int keyCode);
    void OnKeyUp(int keyCode);
    // Rows a page key moves by, for a tree without a surface; an attached surface takes it from
    // its height.
    void SetRowsPerPage(std::int32_t rows) { m_view.rowsPerPage = rows; }

    // Scrolls so that the node's row is in view (only while the vertical bar is shown).
    void EnsureRowVisible(std::int32_t node);
    // After opening: scrolls so that the node's open subtree is in view, never past the node.
    void EnsureExpandedVisible(std::int32_t node);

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
    void SetLoader(TreeLoader* loader) { m_loader = loader; }
    TreeLoader* Loader() const { return m_loader; }
    TreeEvents& Events() { return m_events; }

    // ---- Images -------------------------------------------------------------------------------
    // Init of the tree's image strip; scratch is the hidden surface icons are drawn on first.
    void InitImages(widgets::DrawSurface& scratch, int iconWidth, int iconHeight, widgets::StripMask masked,
                    platform::Colour maskColour);
    void AddImage(const std::string& key, const QImage* picture, std::uint8_t flags);
    void AddSystemImage(std::intptr_t imageList, int iconIndex, const std::string& key, std::uint8_t flags);
    widgets::CImgList& Images() { return m_images; }

    // ---- Surface, geometry and painting -------------------------------------------------------
    // Binds the surface and its two scroll bars (children of the surface, placed by the tree).
    void Attach(widgets::DrawSurface* surface, QScrollBar* horizontal, QScrollBar* vertical,
                bool sortChildren);
    widgets::DrawSurface* Surface() const { return m_surface; }
    // Omitted values keep the surface's current ones; width at least 32, height at least a row + 32.
    void Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
              std::optional<int> height, TreeRedraw redraw);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    platform::Colour BackColor() const { return m_backColour; }
    void SetBackColor(platform::Colour colour);
    std::uint8_t Style() const { return m_style; }
    void SetStyle(std::uint8_t style) { m_style = style; }
    const std::string& FontName() const { return m_fontName; }
    void SetFont(TreeRedraw redraw, const std::string& faceName);
    void SetFocused(bool focused);
    bool Focused() const { return m_focused; }

    // Full repaint: layout, nodes, lines, boxes, scroll bars (unless RedrawKeepScrollBars).
    // Lays the rows out also without a surface.
    void Redraw(int flags = RedrawWithScrollBars);
    // Draws the current node's icon at (0, 0) of another surface.
    void DrawCurrentIcon(widgets::DrawSurface& target);

    const TreeMetrics& Metrics() const { return m_metrics; }
    const TreeView& View() const { return m_view; }
    // The rectangles of a shown node, from the one routine that painting and hit tests share.
    NodeGeometry GeometryOf(std::int32_t node) const;
    bool HorizontalBarShown() const { return m_view.horizontalShown; }
    bool VerticalBarShown() const { return m_view.verticalShown; }
    QScrollBar* HorizontalBar() const { return m_horizontal; }
    QScrollBar* VerticalBar() const { return m_vertical; }
    // Mouse and focus (CKivTreeInput.cpp); Attach routes the surface's events here.
    // Hit tests give the row whose plus/minus box or node box holds the point, else -1.
    std::int32_t PlusMinusHitTest(int x, int y) const;
    std::int32_t NodeHitTest(int x, int y) const;
    void OnMouseDown(int x, int y);
    void OnMouseUp(Qt::MouseButton button, int x, int y);
    void OnDoubleClick();
    bool FullHit() const { return m_fullHit; }

    // ---- Drop target (CKivTreeDrop.cpp) ---------------------------------------------------------
    // The operation a drop would mean now: -1 no drag over the tree, 0 copy, 1 move, 2 ask the
    // user, 3 refused. The host's drag feedback reads it.
    std::int16_t DropOp() const { return m_dropOp; }
    // -1 while the pointer is in the top row, 1 in the bottom row, else 0 (also outside a drag).
    std::int32_t DragScrollDirection() const { return m_dragScroll; }
    // The node that was current when the drag entered; 0 outside a drag.
    std::int32_t DragStartNode() const { return m_dragStartNode; }
    // The surface's drag notifications in pixels; button 1 left, 2 right. Enter remembers the
    // current folder, Over moves the provisional current node (scrolling in the zones) and
    // decides DropOp, Leave makes the folder of the enter current again and reports it.
    void OnDragOver(DragState state, int button, int x, int y);
    // Raises Drop with the folder under the pointer, the data and DropOp, then makes the folder
    // of the enter current again (loaded afresh, not reported) and ends the drag.
    void OnDragDrop(const QMimeData* data);
    // While the pointer rests in a scroll zone the last Over is repeated, as the desktop sends
    // no notification while nothing moves; the repeat timer calls this.
    void RepeatDragOver();
    bool DragRepeatActive() const;

    // The scroll events of the bars (also called by the bars' signals).
    void OnHorizontalScroll(int value);
    void OnVerticalScroll(int value);

private:
    TreeNode& node(std::int32_t n) { return m_nodes[static_cast<std::size_t>(n)]; }
    int MeasureText(const std::string& text) const;
    void CountAddedNode();
    void SortChildrenOf(std::int32_t node);
    void RaiseFolderSelected(const std::string& path);
    void LoadChildren(std::int32_t node, const std::string& path, bool open);
    std::int32_t ParentRow(std::int32_t node) const;
    std::int32_t FirstChildRow(std::int32_t node) const;
    bool CanOpen(std::int32_t node) const;
    bool CanClose(std::int32_t node) const;

    // Painting (CKivTreePaint.cpp).
    void LayoutNode(std::int32_t node, std::int32_t& row);
    bool RowInView(std::int32_t row) const;
    void DrawNode(std::int32_t node, bool withOverlay);
    void DrawCaption(std::int32_t node, const widgets::Rect& box);
    void DrawLines(std::int32_t node);
    void DrawPlusMinusBoxes();
    void DrawCorner();
    void UpdateScrollBars();
    void RedrawNode(std::int32_t node);
    void PlaceScrollBars();
    void ReadClientSize();
    void AttachInput();
    void AttachDropTarget();
    void MoveDragCurrent(int x, int y);
    std::int16_t DecideDropOp(int button) const;
    void EndDrag();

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
    std::string m_dragSourcePath;
    std::int32_t m_dragScroll = 0;
    std::int16_t m_dropOp = -1;
    struct LastDragOver {
        int button = 0;
        int x = 0;
        int y = 0;
    } m_lastDragOver;
    std::unique_ptr<QTimer> m_dragRepeat;
    TreeLoader* m_loader = nullptr;
    TreeEvents m_events;

    widgets::CImgList m_images;
    widgets::DrawSurface* m_surface = nullptr;
    QPointer<widgets::DrawSurface> m_surfaceAlive; // to let go of its hooks if it outlives the tree
    QScrollBar* m_horizontal = nullptr;
    QScrollBar* m_vertical = nullptr;
    std::vector<QMetaObject::Connection> m_connections;

    TreeMetrics m_metrics;
    TreeView m_view;
    platform::Colour m_backColour;
    platform::Colour m_foreColour;
    platform::Colour m_faceColour;
    platform::Colour m_lineColour;
    platform::Colour m_highlightColour;
    platform::Colour m_highlightTextColour;
    std::uint8_t m_style = TreeStyleIcons | TreeStylePlusMinus | TreeStyleLines;
    std::string m_fontName;
    bool m_focused = false;
    std::int32_t m_lastHitRow = -1;
    bool m_fullHit = false;
};
