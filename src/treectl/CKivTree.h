#pragma once
// CKivTree: the owner-drawn folder tree. It is the tree model (treemodel/TreeModel.h) drawn on
// a DrawSurface with two scroll bars and an image strip, taking the mouse, the keys of its
// surface and drops. Without an attached surface everything but the drawing still works (rows,
// selection, loading), so the control runs headless in tests and benchmarks too.
#include "platform/Desktop.h"
#include "treectl/TreeGeometry.h"
#include "treemodel/TreeModel.h"
#include "widgets/CImgList.h"

#include <cstdint>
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

// The state of a drag-over notification.
enum class DragState { Enter = 0, Leave = 1, Over = 2 };

class CKivTree : public TreeModel {
public:
    CKivTree();
    ~CKivTree() override;

    // ---- Keys (CKivTreeInput.cpp) ---------------------------------------------------------------
    // The model's key table on virtual key codes: Up, Down, Left, Right, Home, End, Page Up, Page
    // Down, Enter; any other key only sets the key-held flag.
    using TreeModel::OnKeyDown;
    using TreeModel::OnKeyUp;
    void OnKeyDown(int keyCode);
    void OnKeyUp(int keyCode);

    // Scrolls so that the node's row is in view (only while the vertical bar is shown).
    void EnsureRowVisible(std::int32_t node) override;
    // After opening: scrolls so that the node's open subtree is in view, never past the node.
    void EnsureExpandedVisible(std::int32_t node) override;

    // ---- Images -------------------------------------------------------------------------------
    // Init of the tree's image strip; scratch is the hidden surface icons are drawn on first.
    void InitImages(widgets::DrawSurface& scratch, int iconWidth, int iconHeight, widgets::StripMask masked,
                    platform::Colour maskColour);
    void AddImage(const std::string& key, const QImage* picture, std::uint8_t flags);
    void AddSystemImage(std::intptr_t imageList, int iconIndex, const std::string& key, std::uint8_t flags) override;
    widgets::CImgList& Images() { return m_images; }

    // ---- Surface, geometry and painting -------------------------------------------------------
    // Binds the surface and its two scroll bars (children of the surface, placed by the tree).
    void Attach(widgets::DrawSurface* surface, QScrollBar* horizontal, QScrollBar* vertical, bool sortChildren);
    widgets::DrawSurface* Surface() const { return m_surface; }
    // Omitted values keep the surface's current ones; width at least 32, height at least a row + 32.
    void Move(std::optional<int> left, std::optional<int> top, std::optional<int> width, std::optional<int> height,
              TreeRedraw redraw);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    platform::Colour BackColor() const { return m_backColour; }
    void SetBackColor(platform::Colour colour);
    void SetFont(TreeRedraw redraw, const std::string& faceName);

    // Full repaint: layout, nodes, lines, boxes, scroll bars (unless RedrawKeepScrollBars).
    // Lays the rows out also without a surface.
    void Redraw(int flags = RedrawWithScrollBars) override;
    // Draws the current node's icon at (0, 0) of another surface.
    void DrawCurrentIcon(widgets::DrawSurface& target);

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

protected:
    int MeasureText(const std::string& text) const override;
    void imagesOf(const std::string& imageKey, const std::string& selectedImageKey, int& image,
                  int& selectedImage) const override;
    void nodeLaidOut(std::int32_t node, std::int32_t row) override;
    void RedrawNode(std::int32_t node) override;
    void DrawPlusMinusBoxes() override;
    void treeCleared() override;
    bool paintsProgress() const override { return m_surface != nullptr; }

private:
    // Painting (CKivTreePaint.cpp).
    bool RowInView(std::int32_t row) const;
    void DrawNode(std::int32_t node, bool withOverlay);
    void DrawCaption(std::int32_t node, const widgets::Rect& box);
    void DrawLines(std::int32_t node);
    void DrawCorner();
    void UpdateScrollBars();
    void PlaceScrollBars();
    void ReadClientSize();
    void AttachInput();
    void AttachDropTarget();
    void MoveDragCurrent(int x, int y);
    std::int16_t DecideDropOp(int button) const;
    void EndDrag();

    std::string m_dragSourcePath;
    std::int32_t m_dragScroll = 0;
    std::int16_t m_dropOp = -1;
    struct LastDragOver {
        int button = 0;
        int x = 0;
        int y = 0;
    } m_lastDragOver;
    std::unique_ptr<QTimer> m_dragRepeat;

    widgets::CImgList m_images;
    widgets::DrawSurface* m_surface = nullptr;
    QPointer<widgets::DrawSurface> m_surfaceAlive; // to let go of its hooks if it outlives the tree
    QScrollBar* m_horizontal = nullptr;
    QScrollBar* m_vertical = nullptr;
    std::vector<QMetaObject::Connection> m_connections;

    platform::Colour m_backColour;
    platform::Colour m_foreColour;
    platform::Colour m_faceColour;
    platform::Colour m_lineColour;
    platform::Colour m_highlightColour;
    platform::Colour m_highlightTextColour;
    std::int32_t m_lastHitRow = -1;
    bool m_fullHit = false;
};
