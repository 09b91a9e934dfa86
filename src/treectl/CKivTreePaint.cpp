// Binding CKivTree to its surface and scroll bars, and the full repaint: the layout pass that
// gives every shown node a row, then nodes, lines, plus/minus boxes and the scroll bars.
#include "treectl/CKivTree.h"

#include "widgets/DrawSurface.h"
#include "widgets/ScrollBarBinding.h"

#include <QScrollBar>

#include <algorithm>

using widgets::Rect;

// Can be called again to change surfaces: the old bar connections and the old surface's hooks go
// first. A null surface ends here and leaves the tree headless. InitImages has to come before this
// call for its icon size to reach the metrics.
void CKivTree::Attach(widgets::DrawSurface* surface, QScrollBar* horizontal, QScrollBar* vertical, bool sortChildren)
{
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();

    // The QPointer is null once the old surface has been destroyed, so only a living one is reset.
    // Without this the old surface's hooks would go on calling into this tree.
    if (m_surfaceAlive && m_surfaceAlive != surface)
        m_surfaceAlive->hooks() = widgets::SurfaceHooks{};
    m_surface = surface;
    m_surfaceAlive = surface;
    m_horizontal = horizontal;
    m_vertical = vertical;
    m_sortChildren = sortChildren;
    if (!m_surface)
        return;

    m_surface->SetBackColor(m_backColour);
    m_surface->SetForeColor(m_foreColour);
    m_surface->SetFontName(m_fontName);
    ReadClientSize();
    // An image strip without a size yet counts as 16 by 16.
    m_metrics.iconWidth = m_images.IconWidth() > 0 ? m_images.IconWidth() : 16;
    m_metrics.iconHeight = m_images.IconHeight() > 0 ? m_images.IconHeight() : 16;
    m_metrics.Derive();
    m_lineColour = platform::GetSysColor(platform::COLOR_BTNSHADOW);
    m_view.horizontalBarHeight = platform::GetSystemMetrics(platform::SM_CXHTHUMB);
    m_view.verticalBarWidth = platform::GetSystemMetrics(platform::SM_CYVTHUMB);
    // Integer division counts whole rows only: 200 free pixels with rows of 18 give 11.
    m_view.rowsPerPage = (m_view.clientHeight - m_view.ReservedHeight()) / m_metrics.rowHeight;

    if (m_horizontal) {
        m_connections.push_back(widgets::BindScrollBar(*m_horizontal, widgets::ScrollAxis::Horizontal,
                                                       [this](int value) { OnHorizontalScroll(value); }));
        m_horizontal->setVisible(m_view.horizontalShown);
    }
    if (m_vertical) {
        m_connections.push_back(widgets::BindScrollBar(*m_vertical, widgets::ScrollAxis::Vertical,
                                                       [this](int value) { OnVerticalScroll(value); }));
        m_vertical->setVisible(m_view.verticalShown);
    }
    PlaceScrollBars();
    AttachInput();
    // Node captions were measured before the surface's font was known.
    for (TreeNode& t : m_nodes)
        t.TextWidth = MeasureText(t.Text);
}

// Redraw reads the size again, so a surface resized by something other than Move is picked up at
// the next full repaint.
void CKivTree::ReadClientSize()
{
    m_view.clientWidth = m_surface->ScaleWidth();
    m_view.clientHeight = m_surface->ScaleHeight();
}

// Works from the client size and shown flags in m_view, so callers update those first. Each bar
// stops short of the space reserved for the other one; the lower limit of 0 avoids a negative
// length on a tiny surface.
void CKivTree::PlaceScrollBars()
{
    const TreeView& v = m_view;
    if (m_horizontal)
        m_horizontal->setGeometry(0, v.clientHeight - v.horizontalBarHeight,
                                  std::max(v.clientWidth - v.ReservedWidth(), 0), v.horizontalBarHeight);
    if (m_vertical)
        m_vertical->setGeometry(v.clientWidth - v.verticalBarWidth, 0, v.verticalBarWidth,
                                std::max(v.clientHeight - v.ReservedHeight(), 0));
}

void CKivTree::Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
                    std::optional<int> height, TreeRedraw redraw)
{
    if (!m_surface)
        return;
    // The surface has no frame of its own, so outer and client sizes differ by nothing today;
    // the difference is still taken so a framed surface would keep its client size right.
    int borderWidth = m_surface->width() - m_view.clientWidth;
    int borderHeight = m_surface->height() - m_view.clientHeight;
    int outerWidth = m_surface->width();
    int outerHeight = m_surface->height();
    if (width) {
        outerWidth = std::max(*width, 32);
        m_view.clientWidth = outerWidth - std::max(borderWidth, 0);
    }
    if (height) {
        outerHeight = std::max(*height, m_metrics.rowHeight + 32);
        m_view.clientHeight = outerHeight - std::max(borderHeight, 0);
    }
    // Kept in step with the new height even when the caller asks for no redraw.
    m_view.rowsPerPage = (m_view.clientHeight - m_view.ReservedHeight()) / m_metrics.rowHeight;
    m_surface->setGeometry(left.value_or(m_surface->x()), top.value_or(m_surface->y()), outerWidth, outerHeight);
    m_surface->SetBufferSize(m_view.clientWidth, m_view.clientHeight);
    PlaceScrollBars();
    if (redraw == TreeRedraw::Yes)
        Redraw();
}

int CKivTree::Left() const { return m_surface ? m_surface->x() : 0; }
int CKivTree::Top() const { return m_surface ? m_surface->y() : 0; }
int CKivTree::Width() const { return m_surface ? m_surface->width() : 0; }
int CKivTree::Height() const { return m_surface ? m_surface->height() : 0; }

void CKivTree::SetBackColor(platform::Colour colour)
{
    // Kept without a surface too; Attach hands it to the surface later.
    m_backColour = colour;
    if (m_surface)
        m_surface->SetBackColor(colour);
    Redraw();
}

void CKivTree::SetFont(TreeRedraw redraw, const std::string& faceName)
{
    std::string name = faceName.empty() ? std::string("MS Sans Serif") : faceName;
    // The surface can hold another font although the tree's name is unchanged, so both must match
    // before the work is skipped.
    if (name == m_fontName && (!m_surface || m_surface->FontName() == name))
        return;
    m_fontName = name;
    if (m_surface)
        m_surface->SetFontName(name);
    // GeometryOf uses these stored widths for caption boxes and hit tests, so they are measured
    // anew, after the surface has the new font.
    for (TreeNode& t : m_nodes)
        t.TextWidth = MeasureText(t.Text);
    if (redraw == TreeRedraw::Yes)
        Redraw();
}

// The row comes from the last layout and the text width from the node, so both must be up to date
// when this is called.
NodeGeometry CKivTree::GeometryOf(std::int32_t n) const
{
    const TreeNode& t = Node(n);
    return NodeGeometryOf(m_metrics, m_view, t.Level, NodeRow(n), t.TextWidth,
                          (m_style & TreeStyleIcons) ? IconsShown::Yes : IconsShown::No);
}

void CKivTree::Redraw(int flags)
{
    if (m_nodes.empty())
        return;
    if (m_surface) {
        ReadClientSize();
        m_surface->FillRect({0, 0, m_view.clientWidth, m_view.clientHeight}, m_backColour);
    }
    // Nodes are painted during this pass, through nodeLaidOut, so the background has to be cleared
    // before it. Lines and boxes come after it because they need the final rows, also those of
    // nodes further down.
    layoutRows();
    if (m_surface) {
        m_surface->SetDrawMode(widgets::DrawMode::CopyPen);
        if (m_style & TreeStyleLines)
            DrawLines(0);
        if (m_style & TreeStylePlusMinus)
            DrawPlusMinusBoxes();
    }
    // Must precede UpdateScrollBars, which compares the widest content with the client width.
    if (m_style & TreeStyleIcons)
        m_view.widestContent += m_metrics.iconWidth;
    if (!(flags & RedrawKeepScrollBars))
        UpdateScrollBars();
    if (m_surface) {
        // Reads the shown flags, so it follows UpdateScrollBars.
        DrawCorner();
        m_surface->Refresh();
    }
    m_addedSinceRedraw = 0;
}

void CKivTree::nodeLaidOut(std::int32_t n, std::int32_t row)
{
    if (m_surface && RowInView(row))
        DrawNode(n, true);
}

bool CKivTree::RowInView(std::int32_t row) const
{
    // Includes the partly visible row below the whole ones: topRow 5 with 10 rows per page gives 5
    // to 15, or 16 with the horizontal bar. During Redraw the flag is still the one from before
    // this pass.
    std::int32_t last = m_view.topRow + m_view.rowsPerPage + (m_view.horizontalShown ? 1 : 0);
    return row >= m_view.topRow && row <= last;
}

void CKivTree::DrawNode(std::int32_t n, bool withOverlay)
{
    const TreeNode& t = Node(n);
    NodeGeometry g = GeometryOf(n);
    if (m_style & TreeStyleIcons) {
        // During a drag m_current is only provisional: the selected icon stays on the folder where
        // the drag began, while the highlighted caption follows the pointer.
        std::int32_t selected = m_dragging ? m_dragStartNode : m_current;
        m_images.Draw(n == selected ? t.SelImage : t.Image, *m_surface, g.x0, g.y0);
        if (withOverlay && t.Unavailable)
            m_images.Draw(1, *m_surface, g.x0, g.y0);
    }
    DrawCaption(n, g.caption);
}

void CKivTree::DrawCaption(std::int32_t n, const Rect& box)
{
    bool current = n == m_current;
    if (current) {
        if (m_focused || m_dragging) {
            m_surface->FillRect(box, m_highlightColour);
            m_surface->SetTextColor(m_highlightTextColour);
        } else {
            // Without focus the current caption gets the face colour and keeps the normal text
            // colour.
            m_surface->FillRect(box, m_faceColour);
        }
    }
    const TreeNode& t = Node(n);
    // DT_NOPREFIX shows an ampersand in a folder name as it is instead of underlining the next
    // letter.
    m_surface->DrawText(t.Text, Rect{box.left + 2, box.top + m_metrics.textOffset, box.right, box.bottom},
                        widgets::DT_NOPREFIX | widgets::DT_NOCLIP | widgets::DT_SINGLELINE);
    if (current && m_focused) {
        platform::Colour old = m_surface->SetBkColor(m_highlightColour);
        m_surface->DrawFocusRect(box);
        m_surface->SetBkColor(old);
    }
    // Undoes the highlight text colour, which would otherwise carry over to the captions drawn
    // next.
    if (current || m_dragging)
        m_surface->SetTextColor(m_foreColour);
}

// Repaints one node in its existing row without a layout pass; nodes that are dead or not shown
// are ignored.
void CKivTree::RedrawNode(std::int32_t n)
{
    if (!m_surface || !IsLiveNode(n) || !IsNodeShown(n))
        return;
    NodeGeometry g = GeometryOf(n);
    m_surface->FillRect({g.x0, g.nodeBox.top, g.nodeBox.right + 1, g.nodeBox.bottom}, m_backColour);
    DrawNode(n, false);
    m_surface->Refresh();
}

void CKivTree::DrawLines(std::int32_t n)
{
    const TreeNode& t = Node(n);
    if (!t.Expanded || t.ChildCount == 0)
        return;
    const TreeMetrics& m = m_metrics;
    NodeGeometry g = GeometryOf(n);
    int x = g.x0 + m.halfIcon;
    // Children counts from 1, so the index ChildCount is the last child.
    std::int32_t lastChild = t.Children[static_cast<std::size_t>(t.ChildCount)];
    // Middle of the last child's row: row 7 with topRow 2, rowHeight 18 and halfRow 9 gives 99.
    // Both ends are then limited to the surface, so a long branch costs no pixels outside it.
    int yEnd = (NodeRow(lastChild) - m_view.topRow) * m.rowHeight + m.halfRow;
    int yStart = std::max(g.y0 + m.baseRowHeight, 0);
    yEnd = std::min(yEnd, m_view.clientHeight);
    for (int y = yStart; y <= yEnd; y += 2)
        m_surface->SetPixel(x, y, m_lineColour);

    for (std::int32_t i = 1; i <= t.ChildCount; ++i) {
        std::int32_t child = t.Children[static_cast<std::size_t>(i)];
        int cy = (NodeRow(child) - m_view.topRow) * m.rowHeight + m.halfRow;
        if (cy > 0 && cy < m_view.clientHeight)
            for (int xx = x; xx <= x + m.connectorLength; xx += 2)
                m_surface->SetPixel(xx, cy, m_lineColour);
    }
    for (std::int32_t i = 1; i <= t.ChildCount; ++i) {
        std::int32_t child = t.Children[static_cast<std::size_t>(i)];
        // A child below the page has its whole subtree below it too and is skipped. A child above
        // the top row is still followed, as its descendants may be in view.
        if (NodeRow(child) - m_view.topRow < m_view.rowsPerPage)
            DrawLines(child);
    }
}

void CKivTree::DrawPlusMinusBoxes()
{
    if (!m_surface || !(m_style & TreeStylePlusMinus))
        return;
    // Takes in the partly visible row after the page, but never a row past the last one.
    std::int32_t last = std::min(m_view.topRow + m_view.rowsPerPage, RowCount() - 1);
    for (std::int32_t row = m_view.topRow; row <= last; ++row) {
        std::int32_t n = RowNode(row);
        const TreeNode& t = Node(n);
        // A folder whose children are not loaded yet still gets a box, so that it can be opened.
        if (t.ChildCount == 0 && !t.HasUnloaded)
            continue;
        Rect box = GeometryOf(n).plusMinus;
        int l = box.left;
        int tp = box.top;
        // The side of 8 pixels matches the area PlusMinusHitTest accepts.
        m_surface->FrameBox(l, tp, l + 8, tp + 8, m_lineColour);
        m_surface->FillBox(l + 2, tp + 4, l + 6, tp + 4, m_foreColour);
        if (t.Expanded) {
            // A vertical line running through the box would leave dots above and below the minus.
            m_surface->SetPixel(l + 4, tp + 2, m_backColour);
            m_surface->SetPixel(l + 4, tp + 6, m_backColour);
        } else {
            m_surface->FillBox(l + 4, tp + 2, l + 4, tp + 6, m_foreColour);
        }
    }
    m_surface->Refresh();
}

void CKivTree::UpdateScrollBars()
{
    if (!m_surface || !m_horizontal || !m_vertical)
        return;
    TreeView& v = m_view;
    const std::int32_t rows = RowCount();
    auto pageRows = [&](bool horizontalShown) {
        return (v.clientHeight - (horizontalShown ? v.horizontalBarHeight : 0)) / m_metrics.rowHeight;
    };
    bool showH = v.clientWidth < v.widestContent;
    std::int32_t perPage = pageRows(showH);
    std::int32_t range = rows - perPage;
    bool showV = range > 0;
    // The vertical bar takes width and can force the horizontal one, which in turn costs rows.
    // With client 200 by 200, content 190 wide, bars of 16, 30 rows of 18: 200 is wide enough, but
    // 184 is not, so the page drops from 11 rows to 10 and the range grows from 19 to 20.
    if (showV && !showH && v.clientWidth - v.verticalBarWidth < v.widestContent) {
        showH = true;
        perPage = pageRows(true);
        range = rows - perPage;
    }
    // Stored before the bars are touched, because changing a bar can call the scroll handlers,
    // which redraw from these values.
    v.horizontalShown = showH;
    v.verticalShown = showV;
    v.rowsPerPage = perPage;
    PlaceScrollBars();

    if (showH) {
        m_horizontal->setMaximum(v.widestContent + v.ReservedWidth() - v.clientWidth);
        m_horizontal->setPageStep(v.clientWidth);
    } else {
        m_horizontal->setValue(0);
    }
    if (showV) {
        // The largest top row: 30 rows at 10 per page give 20, which shows rows 20 to 29.
        m_vertical->setMaximum(range);
        m_vertical->setPageStep(std::max(perPage, 1));
    } else {
        // A hidden bar goes back to 0, so no rows stay scrolled out of reach.
        m_vertical->setValue(0);
    }
    m_horizontal->setVisible(showH);
    m_vertical->setVisible(showV);
}

void CKivTree::DrawCorner()
{
    const TreeView& v = m_view;
    if (!v.horizontalShown || !v.verticalShown)
        return;
    m_surface->FillRect({v.clientWidth - v.verticalBarWidth, v.clientHeight - v.horizontalBarHeight, v.clientWidth,
                         v.clientHeight},
                        m_faceColour);
}

void CKivTree::OnHorizontalScroll(int value)
{
    m_view.horizontalOffset = value;
    Redraw();
}

void CKivTree::OnVerticalScroll(int value)
{
    if (value == m_view.topRow)
        return;
    m_view.topRow = value;
    // Scrolling changes neither the number of rows nor the page size, so the bars are left alone.
    // This also keeps a value change made inside UpdateScrollBars from entering it again.
    Redraw(RedrawKeepScrollBars);
}

void CKivTree::DrawCurrentIcon(widgets::DrawSurface& target)
{
    if (!IsLiveNode(m_current))
        return;
    // Uses the selected image even during a drag, and leaves out the overlay for unavailable
    // nodes.
    m_images.Draw(Node(m_current).SelImage, target, 0, 0);
    target.Refresh();
}
