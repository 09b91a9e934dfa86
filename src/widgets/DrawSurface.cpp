// The surface widget itself: the back buffer, its colours and font, input forwarding and the
// pixel-level operations (fills, lines, pixels, focus rectangles, scrolling).
#include "widgets/DrawSurface.h"

#include "platform/ShellInfo.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace widgets {

// Holds a widget's picture in a 32-bit back buffer: drawing changes the buffer, and paintEvent
// copies it to the screen. Pixel routines work through buffer(), which closes any open QPainter,
// while image drawing uses Painter(), which opens one on demand and keeps it for later calls. Both
// raise m_revision, and changes request a repaint. Resizing swaps in a new buffer holding the old
// pixels, and input events are passed on to the owner's hooks.
DrawSurface::DrawSurface(QWidget* parent)
    : QWidget(parent), m_backColour(platform::GetSysColor(platform::COLOR_WINDOW)),
      m_foreColour(platform::GetSysColor(platform::COLOR_WINDOWTEXT)), m_textColour(m_foreColour),
      m_bkColour(m_backColour)
{
    // paintEvent copies the buffer over the exposed area, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports mouse moves only while a button is held.
    setMouseTracking(true);
    // The empty name selects the default face and sets up font and metrics before anything is
    // measured.
    SetFontName("");
    resizeBuffer(std::max(width(), 1), std::max(height(), 1));
}

// An open painter refers to m_buffer, so it is ended before the members are destroyed.
DrawSurface::~DrawSurface() { endPainting(); }

QImage& DrawSurface::buffer()
{
    // The caller may write through the returned reference, so the revision rises even if it only
    // reads. No repaint is requested here; pixel routines call changed() when done. Row pointers
    // taken from the image do not survive a resize.
    ++m_revision;
    endPainting();
    // Qt holds back the resize event of a hidden widget until it is shown, so the buffer can lag
    // behind the widget's size; it catches up here.
    if (m_buffer.size() != size())
        resizeBuffer(width(), height());
    return m_buffer;
}

void DrawSurface::SetBufferSize(int width, int height)
{
    resize(width, height);
    // Needed for hidden widgets, whose resize event comes later. If the event has already arrived,
    // the size matches and this call changes nothing.
    resizeBuffer(width, height);
}

void DrawSurface::resizeBuffer(int width, int height)
{
    ++m_revision;
    // The painter has to let go of the old image before it is replaced at the end.
    endPainting();
    // A widget may be 0 wide or high, but an image of that size would be null and could not be
    // painted on.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (m_buffer.width() == width && m_buffer.height() == height)
        return;
    QImage grown(width, height, QImage::Format_RGB32);
    // A size no memory can hold (a stored window size of 100000 pixels square): the old buffer
    // stays and painting goes on, clipped to it, rather than writing to an image that is not there.
    if (grown.isNull())
        return;
    // Text is measured and drawn at the screen's density, as on the Windows desktop.
    const int dotsPerMeter = static_cast<int>(platform::ScreenDpiX() / 0.0254 + 0.5);
    // At 96 dots per inch, 96 / 0.0254 + 0.5 is about 3780.03, which truncates to 3780.
    grown.setDotsPerMeterX(dotsPerMeter);
    grown.setDotsPerMeterY(dotsPerMeter);
    // The back colour goes down first, so the area gained by growing shows it once the old pixels
    // are copied over the rest.
    grown.fill(RgbOf(m_backColour));
    if (!m_buffer.isNull()) {
        // Copies the shared top left part: going from 100 by 50 to 120 by 40 moves 40 rows of 400
        // bytes. What a smaller size cuts off is gone, even if the surface grows again.
        const int rows = std::min(height, m_buffer.height());
        const int bytes = std::min(width, m_buffer.width()) * 4;
        for (int y = 0; y < rows; ++y)
            std::memcpy(grown.scanLine(y), m_buffer.constScanLine(y), static_cast<size_t>(bytes));
    }
    m_buffer = std::move(grown);
}

void DrawSurface::endPainting()
{
    // Does nothing when no painter is open, so callers need not check.
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

QPainter& DrawSurface::Painter()
{
    // The painter stays open over several calls and is closed by the next buffer(), resize, paint
    // or Refresh(). A caller must therefore not keep the returned reference across such calls.
    if (!m_painter) {
        if (m_buffer.size() != size())
            resizeBuffer(width(), height());
        m_painter = std::make_unique<QPainter>(&m_buffer);
        // A new painter starts without the surface's font; SetFontName takes care of one that is
        // already open.
        m_painter->setFont(m_font);
    }
    ++m_revision;
    // Requesting the repaint before the caller has drawn is fine, because update() only schedules
    // it.
    update();
    return *m_painter;
}

void DrawSurface::changed()
{
    ++m_revision;
    update();
}

void DrawSurface::Refresh()
{
    endPainting();
    // repaint() paints before it returns, unlike update(), so the buffer's state is on screen at
    // once. A hidden widget has nothing to show.
    if (isVisible())
        repaint();
}

// ---- colours and font ----

void DrawSurface::SetBackColor(platform::Colour colour)
{
    // Existing pixels stay as they are; the colour shows at the next Cls or where the buffer
    // grows. It also overwrites any colour set by SetBkColor, so that call has to come after this
    // one.
    m_backColour = colour;
    m_bkColour = colour;
}

void DrawSurface::SetForeColor(platform::Colour colour)
{
    m_foreColour = colour;
    m_textColour = colour;
}

// The old colour is returned so that callers can restore it, as CTabCtrl::drawCaption does.
platform::Colour DrawSurface::SetTextColor(platform::Colour colour) { return std::exchange(m_textColour, colour); }

platform::Colour DrawSurface::SetBkColor(platform::Colour colour) { return std::exchange(m_bkColour, colour); }

void DrawSurface::SetFontName(const std::string& faceName)
{
    m_fontName = faceName.empty() ? std::string("MS Sans Serif") : faceName;
    // Size and bold changes come through here too, so font, metrics and an open painter are
    // renewed together.
    m_font = FontForFace(m_fontName, m_fontSize);
    m_font.setBold(m_fontBold);
    m_metrics = QFontMetrics(m_font);
    // Whatever these three hold from the previous font is dropped, as it would not match the new
    // metrics.
    m_widths.clear();
    m_laidOut.clear();
    m_cut.clear();
    if (m_painter)
        m_painter->setFont(m_font);
}

void DrawSurface::SetFontSize(double pointSize)
{
    // Zero and negative sizes fall back to 8 points.
    m_fontSize = pointSize > 0 ? pointSize : 8.0;
    SetFontName(m_fontName);
}

void DrawSurface::SetFontBold(bool bold)
{
    m_fontBold = bold;
    SetFontName(m_fontName);
}

// ---- fills, lines and pixels ----

static Rect clipped(const Rect& r, int width, int height)
{
    // A rectangle wholly outside comes back inverted: left 120 and right 130 on a width of 100
    // give left 120 and right 100. Callers rely on isEmpty or on loops that then do not run.
    return Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
}

void DrawSurface::Cls()
{
    buffer().fill(RgbOf(m_backColour));
    changed();
}

// Right and bottom are exclusive, so 0 to 10 fills ten columns. The draw mode has no influence
// here.
void DrawSurface::FillRect(const Rect& rect, platform::Colour colour)
{
    QImage& image = buffer();
    const Rect r = clipped(rect, image.width(), image.height());
    if (r.isEmpty())
        return;
    const QRgb rgb = RgbOf(colour);
    for (int y = r.top; y < r.bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + r.left, line + r.right, rgb);
    }
    changed();
}

void DrawSurface::FillBox(int x1, int y1, int x2, int y2, platform::Colour colour)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Both corners belong to the box, hence the + 1: x from 0 to 10 fills eleven columns. Only the
    // plain pen can take this faster route, since FillRect overwrites pixels.
    if (m_mode == DrawMode::CopyPen) {
        FillRect(Rect{x1, y1, x2 + 1, y2 + 1}, colour);
        return;
    }
    // Called for its side effects: it ends an open painter and matches the buffer to the widget
    // before plot writes to m_buffer directly.
    buffer();
    const QRgb pen = RgbOf(colour);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            plot(x, y, pen);
    changed();
}

void DrawSurface::FrameBox(int x1, int y1, int x2, int y2, platform::Colour colour)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    buffer();
    const QRgb pen = RgbOf(colour);
    // Each ring visits every pixel once, so the inverting pen stays reversible.
    for (int ring = 0; ring < m_penWidth && x1 + ring <= x2 - ring && y1 + ring <= y2 - ring; ++ring) {
        // Each ring lies one pixel further in. A box from (0, 0) to (4, 4) with pen width 3 ends
        // in the single pixel (2, 2), where the tests for b != t and r != l prevent a second
        // visit.
        const int l = x1 + ring, t = y1 + ring, r = x2 - ring, b = y2 - ring;
        for (int x = l; x <= r; ++x) {
            plot(x, t, pen);
            if (b != t)
                plot(x, b, pen);
        }
        // The corners were already drawn by the horizontal loop, so the sides start and end one
        // pixel inside.
        for (int y = t + 1; y < b; ++y) {
            plot(l, y, pen);
            if (r != l)
                plot(r, y, pen);
        }
    }
    changed();
}

void DrawSurface::InvertRect(const Rect& rect)
{
    QImage& image = buffer();
    const Rect r = clipped(rect, image.width(), image.height());
    for (int y = r.top; y < r.bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Flips the colour bits and leaves alpha alone, so inverting the same rectangle twice
        // restores it.
        for (int x = r.left; x < r.right; ++x)
            line[x] ^= 0x00FFFFFFu;
    }
    changed();
}

void DrawSurface::plot(int x, int y, QRgb pen)
{
    // Clips each pixel by itself, so shapes may reach outside the buffer without their callers
    // cutting them first.
    if (x < 0 || y < 0 || x >= m_buffer.width() || y >= m_buffer.height())
        return;
    auto* pixel = reinterpret_cast<QRgb*>(m_buffer.scanLine(y)) + x;
    // In the other mode a black pen inverts the pixel (0xFF8040 becomes 0x007FBF) and a white pen
    // leaves it alone. Drawing the same pixel twice with the same pen brings the old colour back.
    if (m_mode == DrawMode::CopyPen)
        *pixel = pen;
    else
        *pixel = 0xFF000000u | (~(pen ^ *pixel) & 0x00FFFFFFu);
}

void DrawSurface::drawLinePixels(int x1, int y1, int x2, int y2, platform::Colour colour)
{
    const QRgb pen = RgbOf(colour);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const bool mostlyHorizontal = dx >= dy;
    // The error term decides when to step sideways. From (0, 0) to (3, 1) it starts at 2, and the
    // pixels set are (0, 0), (1, 0) and (2, 1). A line whose ends coincide sets nothing.
    int err = dx - dy;
    int x = x1, y = y1;
    // Bresenham without the end point; a wider pen adds pixels across the main direction.
    while (x != x2 || y != y2) {
        // The extra width goes down or to the right of the line; it is not centred on it.
        for (int k = 0; k < m_penWidth; ++k) {
            if (mostlyHorizontal)
                plot(x, y + k, pen);
            else
                plot(x + k, y, pen);
        }
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

void DrawSurface::DrawLine(int x1, int y1, int x2, int y2, platform::Colour colour)
{
    // drawLinePixels neither closes the painter nor marks a change, so both are done around it
    // here.
    buffer();
    drawLinePixels(x1, y1, x2, y2, colour);
    changed();
}

void DrawSurface::SetPixel(int x, int y, platform::Colour colour)
{
    QImage& image = buffer();
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = RgbOf(colour);
    changed();
}

platform::Colour DrawSurface::GetPixel(int x, int y) const
{
    // Reads the buffer as it is, without matching it to the widget's size or raising the revision.
    // Positions outside return 0xFFFFFFFF.
    if (x < 0 || y < 0 || x >= m_buffer.width() || y >= m_buffer.height())
        return 0xFFFFFFFFu;
    return ColourOf(m_buffer.pixel(x, y));
}

void DrawSurface::DrawFocusRect(const Rect& rect)
{
    QImage& image = buffer();
    if (rect.isEmpty())
        return;
    // A pixel in the background colour turns into the text colour, and the reverse. If the two
    // colours are equal, the mask is 0 and nothing shows.
    const QRgb mask = (RgbOf(m_textColour) ^ RgbOf(m_bkColour)) & 0x00FFFFFFu;
    const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    auto flip = [&](int x, int y) {
        // Every second pixel is skipped, counted from the rectangle's own corner, so the dots look
        // the same wherever it lies and the corner itself is set.
        if (((x - l) + (y - t)) % 2 != 0)
            return;
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return;
        reinterpret_cast<QRgb*>(image.scanLine(y))[x] ^= mask;
    };
    // Every outline pixel exactly once, so a second call restores the buffer.
    for (int x = l; x <= r; ++x) {
        flip(x, t);
        if (b != t)
            flip(x, b);
    }
    for (int y = t + 1; y < b; ++y) {
        flip(l, y);
        if (r != l)
            flip(r, y);
    }
    changed();
}

void DrawSurface::ScrollRect(const Rect& rect, int dx, int dy)
{
    QImage& image = buffer();
    const Rect area = clipped(rect, image.width(), image.height());
    // The pixels that stay inside the area after the move.
    const Rect source = clipped(Rect{area.left - dx, area.top - dy, area.right - dx, area.bottom - dy}, image.width(),
                                image.height());
    // Keeps only pixels that start and end inside the area. On an image of 100 by 50 scrolled
    // whole by dy = -10, rows 10 to 49 move to rows 0 to 39. Rows 40 to 49 keep their old pixels,
    // which the caller has to redraw.
    const Rect from{std::max(source.left, area.left), std::max(source.top, area.top),
                    std::min(source.right, area.right), std::min(source.bottom, area.bottom)};
    if (!from.isEmpty() && (dx != 0 || dy != 0)) {
        const size_t bytes = static_cast<size_t>(from.width()) * 4;
        auto copyRow = [&](int y) {
            const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + from.left;
            auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y + dy)) + from.left + dx;
            // memmove rather than memcpy, because source and target overlap when a row moves
            // sideways within itself.
            std::memmove(dst, src, bytes);
        };
        // Moving down starts with the lowest row and moving up with the highest, so no row is
        // overwritten before it has been copied.
        if (dy > 0)
            for (int y = from.bottom - 1; y >= from.top; --y)
                copyRow(y);
        else
            for (int y = from.top; y < from.bottom; ++y)
                copyRow(y);
    }
    changed();
    // Shows the moved pixels before returning instead of waiting for the event loop.
    Refresh();
}

void ScrollArea(DrawSurface& surface, const Rect& rect, int dx, int dy) { surface.ScrollRect(rect, dx, dy); }

// ---- images ----

void DrawSurface::DrawImage(int x, int y, const QImage& image)
{
    Painter().drawImage(x, y, image);
    changed();
}

void DrawSurface::DrawSystemIcon(std::intptr_t list, int index, int x, int y, std::uint32_t style)
{
    const QColor highlight(RgbOf(platform::GetSysColor(platform::COLOR_HIGHLIGHT)));
    platform::ImageListDraw(list, index, Painter(), x, y, style, highlight);
    changed();
}

// ---- the widget ----

void DrawSurface::paintEvent(QPaintEvent* event)
{
    // Showing the buffer changes none of its pixels, so it leaves the revision as it is.
    endPainting();
    // Catches a size change that no resize event has reported yet.
    if (m_buffer.size() != size())
        resizeBuffer(width(), height());
    QPainter screen(this);
    const QRect r = event->rect();
    // Source and target use the same rectangle, so just the exposed part is copied, unscaled.
    screen.drawImage(r.topLeft(), m_buffer, r);
}

void DrawSurface::resizeEvent(QResizeEvent* event)
{
    resizeBuffer(event->size().width(), event->size().height());
    // Runs after the buffer has its new size, so the owner can redraw at once. It receives the
    // buffer's size, which stays the old one if the larger image could not be allocated.
    if (m_hooks.resized)
        m_hooks.resized(m_buffer.width(), m_buffer.height());
}

// A hook that is set replaces the default handling entirely, including the choice to accept or
// ignore the event. Without one, QWidget's handler decides, which lets unhandled mouse and key
// events travel on to the parent.
#define VX_FORWARD(handler, hook, Type)    \
    void DrawSurface::handler(Type* event) \
    {                                      \
        if (m_hooks.hook)                  \
            m_hooks.hook(event);           \
        else                               \
            QWidget::handler(event);       \
    }

VX_FORWARD(mousePressEvent, mouseDown, QMouseEvent)
VX_FORWARD(mouseMoveEvent, mouseMove, QMouseEvent)
VX_FORWARD(mouseReleaseEvent, mouseUp, QMouseEvent)
VX_FORWARD(mouseDoubleClickEvent, doubleClick, QMouseEvent)
VX_FORWARD(wheelEvent, wheel, QWheelEvent)
VX_FORWARD(keyPressEvent, keyDown, QKeyEvent)
VX_FORWARD(keyReleaseEvent, keyUp, QKeyEvent)
VX_FORWARD(dragEnterEvent, dragEnter, QDragEnterEvent)
VX_FORWARD(dragMoveEvent, dragMove, QDragMoveEvent)
VX_FORWARD(dragLeaveEvent, dragLeave, QDragLeaveEvent)
VX_FORWARD(dropEvent, drop, QDropEvent)
#undef VX_FORWARD

void AcceptDropAsCopy(QDropEvent& event)
{
    // Copy is chosen whenever the source allows it, even if it proposes a move; otherwise the
    // proposal stands. Drag enter and drag move events derive from QDropEvent, so they can be
    // passed here too.
    if (event.possibleActions() & Qt::CopyAction) {
        event.setDropAction(Qt::CopyAction);
        event.accept();
    } else {
        event.acceptProposedAction();
    }
}

void DrawSurface::focusInEvent(QFocusEvent* event)
{
    // No default handling: Qt would repaint, and the owner decides what focus looks like.
    if (m_hooks.focusIn)
        m_hooks.focusIn(event);
}

void DrawSurface::focusOutEvent(QFocusEvent* event)
{
    // Like focusInEvent, this leaves out the base class, so losing focus causes no repaint by
    // itself.
    if (m_hooks.focusOut)
        m_hooks.focusOut(event);
}

void DrawSurface::leaveEvent(QEvent* event)
{
    // Unlike the forwarded events, the hook comes in addition to the default handling and receives
    // no event.
    if (m_hooks.mouseLeave)
        m_hooks.mouseLeave();
    QWidget::leaveEvent(event);
}

} // namespace widgets
