// Painted stand-ins for the theme icons, drawn on a 16-unit grid scaled to the icon size.
#include "platform/gui/IconTheme.h"

#include <QPainter>
#include <QPainterPath>

namespace platform::detail {

namespace {

const QColor kOutline(60, 60, 60);

// The outline cuts the top-right corner from (10, 1) to (13, 4); the polyline then adds the two
// inner edges of the fold, which drawPolyline leaves unfilled.
void PaintPage(QPainter& p, const QColor& fill)
{
    QPainterPath page;
    page.moveTo(3, 1);
    page.lineTo(10, 1);
    page.lineTo(13, 4);
    page.lineTo(13, 15);
    page.lineTo(3, 15);
    page.closeSubpath();
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(fill);
    p.drawPath(page);
    p.drawPolyline(QPolygonF({QPointF(10, 1), QPointF(10, 4), QPointF(13, 4)}));
}

// The back with its tab is painted first and the front over it, so only the back's upper part
// stays visible.
void PaintFolder(QPainter& p, bool open)
{
    p.setPen(QPen(QColor(150, 110, 20), 0.8));
    p.setBrush(QColor(230, 180, 60));
    QPainterPath back;
    back.moveTo(1, 3);
    back.lineTo(6, 3);
    back.lineTo(7.5, 4.5);
    back.lineTo(15, 4.5);
    back.lineTo(15, 14);
    back.lineTo(1, 14);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(250, 210, 90));
    // The open front leans: its top edge runs from 3 to 15.5 and its bottom edge from 1 to 13.5.
    // Half the 0.8 pen beyond 15.5 ends at 15.9, still inside the grid.
    if (open)
        p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(15.5, 7), QPointF(13.5, 14), QPointF(1, 14)}));
    else
        p.drawRect(QRectF(1, 6, 14, 8));
}

void PaintExecutable(QPainter& p)
{
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1, 3, 14, 11));
    p.setBrush(QColor(40, 90, 190));
    p.drawRect(QRectF(1, 3, 14, 3));
}

void PaintDrive(QPainter& p, const QColor& body, const QColor& light)
{
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1, 5, 14, 7), 1.5, 1.5);
    // The light has no outline. The painter is left without a pen, so whatever is drawn after this
    // method must set its own, as PaintNetwork does.
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(QRectF(11.5, 9, 2, 2));
}

void PaintOptical(QPainter& p)
{
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(210, 215, 225));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    // The hub is painted white over the disc rather than cut out, so the icon's centre is opaque.
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6, 6, 4, 4));
}

void PaintNetwork(QPainter& p)
{
    PaintDrive(p, QColor(190, 200, 215), QColor(40, 160, 60));
    p.setPen(QPen(kOutline, 1.2));
    // The cable starts at y = 12, the lower edge of the drive body (5 + 7), and ends on the
    // horizontal line at 15.
    p.drawLine(QPointF(8, 12), QPointF(8, 15));
    p.drawLine(QPointF(3, 15), QPointF(13, 15));
}

void PaintComputer(QPainter& p)
{
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(1, 2, 14, 10));
    p.setBrush(QColor(60, 120, 200));
    p.drawRect(QRectF(2.5, 3.5, 11, 7));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(5, 12, 6, 1.5));
    p.drawRect(QRectF(3, 13.5, 10, 1.5));
}

// Fills nearly the whole grid with an opaque white square, because DrawShortcutOverlay shrinks the
// picture to five eighths and lays it over another icon, which must not show through.
void PaintLinkEmblem(QPainter& p)
{
    p.setPen(QPen(kOutline, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath would fill even an open curve as if it were closed; without a brush only the stroke
    // is drawn.
    p.setBrush(Qt::NoBrush);
    QPainterPath curve;
    curve.moveTo(4, 13);
    curve.quadTo(4, 5, 11, 5);
    p.drawPath(curve);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The curve ends at (11, 5), inside this triangle and on its middle line, so the head covers
    // the round cap of the stroke.
    p.drawPolygon(QPolygonF({QPointF(9, 1.5), QPointF(14, 5), QPointF(9, 8.5)}));
}

} // namespace

QImage PaintFallbackIcon(FallbackShape shape, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Lets the painters above use grid units at any size: at 32 pixels a unit is 2 pixels and the
    // 0.8 pen 1.6. Dividing by 16.0 keeps fractions, so 24 pixels give 1.5.
    p.scale(size / 16.0, size / 16.0);
    switch (shape) {
    case FallbackShape::File: PaintPage(p, Qt::white); break;
    case FallbackShape::Folder: PaintFolder(p, false); break;
    case FallbackShape::FolderOpen: PaintFolder(p, true); break;
    case FallbackShape::Executable: PaintExecutable(p); break;
    case FallbackShape::HardDisk: PaintDrive(p, QColor(200, 200, 200), QColor(40, 160, 60)); break;
    case FallbackShape::Removable: PaintDrive(p, QColor(225, 225, 200), QColor(220, 120, 20)); break;
    case FallbackShape::Optical: PaintOptical(p); break;
    case FallbackShape::Network: PaintNetwork(p); break;
    case FallbackShape::Computer: PaintComputer(p); break;
    case FallbackShape::LinkEmblem: PaintLinkEmblem(p); break;
    }
    return image;
}

} // namespace platform::detail
