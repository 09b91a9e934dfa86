#pragma once
// The drawing surface of the owner-drawn controls: a widget that keeps a persistent back buffer
// (a QImage in pixel units) and offers the GDI-style drawing operations the list, the tree and
// the tab strip paint with. paintEvent only copies the buffer to the screen, so a control can
// paint whenever its state changes and the screen never waits for it.
//
// Coordinates are pixels of the buffer, origin top left. A Rect is a Windows RECT: right and
// bottom are exclusive. Colours are platform::Colour (0x00BBGGRR).
#include "platform/Desktop.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class QPainter;
class QMouseEvent;
class QKeyEvent;
class QWheelEvent;
class QFocusEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDragLeaveEvent;
class QDropEvent;

namespace widgets {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

// DrawText flags, with the values DrawTextA gives them.
enum DrawTextFlag : std::uint32_t {
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004, // only with DT_SINGLELINE
    DT_BOTTOM = 0x0008,  // only with DT_SINGLELINE
    DT_SINGLELINE = 0x0020,
    DT_NOCLIP = 0x0100,
    DT_CALCRECT = 0x0400, // measure only: right and bottom of the rectangle are set, nothing drawn
    DT_NOPREFIX = 0x0800,
    DT_END_ELLIPSIS = 0x8000,
};

// DrawEdge border and flag bits, with the values DrawEdge gives them.
enum EdgeBorder : std::uint32_t {
    BDR_RAISEDOUTER = 0x0001,
    BDR_SUNKENOUTER = 0x0002,
    BDR_RAISEDINNER = 0x0004,
    BDR_SUNKENINNER = 0x0008,
    BDR_OUTER = 0x0003,
    BDR_INNER = 0x000C,
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
    EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
    EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER,
    EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
};
enum EdgeFlag : std::uint32_t {
    BF_LEFT = 0x0001,
    BF_TOP = 0x0002,
    BF_RIGHT = 0x0004,
    BF_BOTTOM = 0x0008,
    BF_RECT = 0x000F,
    BF_MIDDLE = 0x0800, // fill the inside with button face
    BF_SOFT = 0x1000,   // soft (button) look instead of the tile look
    BF_ADJUST = 0x2000, // shrink the given rectangle by the drawn border
    BF_FLAT = 0x4000,   // flat: button shadow outside, button face inside
    BF_MONO = 0x8000,
};

// How lines and rectangle outlines combine with the buffer (SetROP2).
enum class DrawMode {
    CopyPen,   // R2_COPYPEN: the pen colour replaces the pixel
    NotXorPen, // R2_NOTXORPEN: pixel = NOT (pen XOR pixel); drawing twice restores the pixels
};

// What a surface's owner hears from it. Every hook may be empty.
struct SurfaceHooks {
    std::function<void(QMouseEvent*)> mouseDown;
    std::function<void(QMouseEvent*)> mouseMove;
    std::function<void(QMouseEvent*)> mouseUp;
    std::function<void(QMouseEvent*)> doubleClick;
    std::function<void()> mouseLeave;
    std::function<void(QWheelEvent*)> wheel;
    std::function<void(QKeyEvent*)> keyDown;
    std::function<void(QKeyEvent*)> keyUp;
    std::function<void(QFocusEvent*)> focusIn;
    std::function<void(QFocusEvent*)> focusOut;
    // Called after the back buffer has taken the new size (old contents kept at the top left).
    std::function<void(int width, int height)> resized;
    // Drag and drop; the owner calls setAcceptDrops(true) to receive them.
    std::function<void(QDragEnterEvent*)> dragEnter;
    std::function<void(QDragMoveEvent*)> dragMove;
    std::function<void(QDragLeaveEvent*)> dragLeave;
    std::function<void(QDropEvent*)> drop;
};

// Maps a Windows face name ("MS Sans Serif", "Courier New", ...) to a font of the same kind
// installed here; an empty name means "MS Sans Serif". pointSize 8 is the Windows default; the
// size is turned into pixels at the screen's density, so every device measures alike.
QFont FontForFace(const std::string& faceName, double pointSize = 8.0);

class DrawSurface : public QWidget {
    Q_OBJECT
public:
    explicit DrawSurface(QWidget* parent = nullptr);
    ~DrawSurface() override;

    SurfaceHooks& hooks() { return m_hooks; }

    // The back buffer (Format_RGB32). Its size follows the widget's; growing keeps the old
    // contents at the top left and fills the new area with the back colour.
    QImage& buffer();
    const QImage& buffer() const { return m_buffer; }
    // The inner size in pixels (the widget's size; the buffer follows it on the next drawing).
    int ScaleWidth() const { return width() < 1 ? 1 : width(); }
    int ScaleHeight() const { return height() < 1 ? 1 : height(); }
    // Grows with every access that may change the buffer's pixels or size, so an owner can tell
    // that nobody drew on the surface since its own last paint.
    std::uint64_t Revision() const { return m_revision; }
    // Sets the buffer size without a window system (tests, hidden scratch surfaces).
    void SetBufferSize(int width, int height);

    // Colours. The back colour fills Cls and newly exposed buffer area (setting it does not clear
    // the buffer: owners repaint after changing it); the fore colour is the
    // default text colour. SetForeColor also sets the text colour, SetBackColor the text
    // background colour (used by DrawFocusRect), as a picture box's device context has them.
    platform::Colour BackColor() const { return m_backColour; }
    void SetBackColor(platform::Colour colour);
    platform::Colour ForeColor() const { return m_foreColour; }
    void SetForeColor(platform::Colour colour);
    // SetTextColor / SetBkColor of the device context; each returns the previous colour.
    platform::Colour TextColor() const { return m_textColour; }
    platform::Colour SetTextColor(platform::Colour colour);
    platform::Colour BkColor() const { return m_bkColour; }
    platform::Colour SetBkColor(platform::Colour colour);

    // Font. The face name is kept as given (the Windows name) and mapped by FontForFace.
    const std::string& FontName() const { return m_fontName; }
    void SetFontName(const std::string& faceName);
    double FontSize() const { return m_fontSize; }
    void SetFontSize(double pointSize);
    void SetFontBold(bool bold);
    const QFont& DrawFont() const { return m_font; }

    // Text measurement in the current font (no prefix processing).
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text = "Ag") const;

    // Fills the whole buffer with the back colour (VB Cls).
    void Cls();
    // FillRect: right and bottom exclusive.
    void FillRect(const Rect& rect, platform::Colour colour);
    // Filled box with both corners included (VB Line BF); corners in any order.
    void FillBox(int x1, int y1, int x2, int y2, platform::Colour colour);
    // Outline of a box with both corners included (VB Line B); uses the draw mode.
    void FrameBox(int x1, int y1, int x2, int y2, platform::Colour colour);
    // Inverts every pixel of the rectangle (InvertRect).
    void InvertRect(const Rect& rect);

    // A one-pixel line from (x1, y1) to (x2, y2); the end point is not drawn (MoveTo/LineTo).
    // Uses the draw mode and the pen width.
    void DrawLine(int x1, int y1, int x2, int y2, platform::Colour colour);
    DrawMode Mode() const { return m_mode; }
    void SetDrawMode(DrawMode mode) { m_mode = mode; }
    int PenWidth() const { return m_penWidth; }
    void SetPenWidth(int width) { m_penWidth = width < 1 ? 1 : width; }

    // SetPixelV / GetPixel; points outside the buffer are ignored (GetPixel gives 0xFFFFFFFF).
    void SetPixel(int x, int y, platform::Colour colour);
    platform::Colour GetPixel(int x, int y) const;

    // DrawTextA. Text is UTF-8. Drawn in the text colour without background. Returns the width
    // of the text as drawn (after prefix removal and ellipsis); with DT_CALCRECT nothing is
    // drawn and the rectangle's right and bottom are set to the measured text.
    int DrawText(const std::string& text, Rect& rect, std::uint32_t flags);
    int DrawText(const std::string& text, const Rect& rect, std::uint32_t flags);
    // Prints text with its top-left corner at (x, y) in the text colour (VB Print at CurrentX/Y).
    void PrintText(int x, int y, const std::string& text);

    // DrawEdge with the BDR_/EDGE_ and BF_ values above, in the system 3-D colours.
    void DrawEdge(Rect& rect, std::uint32_t edge, std::uint32_t flags);
    void DrawEdge(const Rect& rect, std::uint32_t edge, std::uint32_t flags);

    // DrawFocusRect: every second pixel of the outline is XORed with (text colour XOR text
    // background colour); with the default black on white that inverts it. Drawing the same
    // rectangle twice restores the pixels.
    void DrawFocusRect(const Rect& rect);

    // Scrolls the pixels of rect by (dx, dy), clipped to rect (ScrollDC). The exposed strip keeps
    // its old pixels; the caller paints it. The screen is refreshed at once.
    void ScrollRect(const Rect& rect, int dx, int dy);

    // Images and icons.
    void DrawImage(int x, int y, const QImage& image);
    // ImageList_Draw of a shared system image list onto the buffer (styles of ShellInfo.h); the
    // blended looks use the system highlight colour.
    void DrawSystemIcon(std::intptr_t list, int index, int x, int y, std::uint32_t style);

    // A painter on the back buffer for drawing that has no operation here (the screen is
    // updated). Valid until the next operation that touches pixels directly, the next buffer()
    // or the next resize; never keep it.
    QPainter& Painter();

    // Shows the buffer on screen now when the widget is visible (VB Refresh / UpdateWindow).
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void resizeBuffer(int width, int height);
    void endPainting();
    void changed();
    void drawLinePixels(int x1, int y1, int x2, int y2, platform::Colour colour);
    void plot(int x, int y, QRgb pen);

    QImage m_buffer;
    std::uint64_t m_revision = 1;
    std::unique_ptr<QPainter> m_painter;
    SurfaceHooks m_hooks;
    platform::Colour m_backColour;
    platform::Colour m_foreColour;
    platform::Colour m_textColour;
    platform::Colour m_bkColour;
    std::string m_fontName;
    double m_fontSize = 8.0;
    bool m_fontBold = false;
    QFont m_font;
    QFontMetrics m_metrics{QFont()};
    // Widths of texts measured in the current font; list pages measure the same names and cells
    // on every repaint.
    mutable QHash<QString, int> m_widths;
    int cachedWidth(const QString& text) const;
    // Laid-out lines, so repainting a page does not shape its texts again.
    QHash<QString, QStaticText> m_laidOut;
    const QStaticText& laidOut(const QString& line);
    // Lines cut to a width with "...": a narrow date column cuts the same texts on every repaint,
    // and finding the cut shapes the whole line.
    QHash<std::pair<QString, int>, QString> m_cut;
    const QString& cutToWidth(const QString& line, int width);
    DrawMode m_mode = DrawMode::CopyPen;
    int m_penWidth = 1;
};

// Accepts a drag notification or a drop as a copy when the source allows one, else as the
// source proposes. The receiver copies or moves the files itself, so the source is never told
// that its files were moved away and never removes them.
void AcceptDropAsCopy(QDropEvent& event);

// The shared helper: scrolls that rectangle of the surface by dx, dy and repaints at once.
void ScrollArea(DrawSurface& surface, const Rect& rect, int dx, int dy);

// 0x00BBGGRR <-> Qt. Every colour the surface paints with passes here, so a system colour
// reference (a stored "button face") is resolved at paint time and follows the palette.
inline QRgb RgbOf(platform::Colour c)
{
    if (platform::IsSystemColour(c))
        c = platform::ResolveColour(c);
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}
inline platform::Colour ColourOf(QRgb rgb)
{
    return static_cast<platform::Colour>(qRed(rgb)) | (static_cast<platform::Colour>(qGreen(rgb)) << 8) |
           (static_cast<platform::Colour>(qBlue(rgb)) << 16);
}

} // namespace widgets
