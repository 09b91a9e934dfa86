// The four drag cursors of the tree's drop states, drawn here: an arrow with a badge for copy
// (+), move (a right arrow), ask (?) and refused (a red no-entry sign). A cursor made from a
// picture takes its centre as hot spot, so the arrow's tip sits in the middle.
#include "DragDrop.h"

#include <QPainter>
#include <QPolygon>

namespace app {

namespace {

constexpr int kSize = 48;
constexpr int kTip = kSize / 2;

void DrawArrow(QPainter& p)
{
    const QPolygon arrow({{0, 0}, {0, 16}, {4, 12}, {7, 18}, {9, 17}, {6, 11}, {11, 11}});
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(arrow.translated(kTip, kTip));
}

void DrawBadge(QPainter& p, int dropOp)
{
    const QRect box(kTip + 11, kTip + 11, 12, 12);
    if (dropOp == 3) {
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(box);
        p.drawLine(box.left() + 3, box.bottom() - 2, box.right() - 2, box.top() + 3);
        return;
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    const QPoint c = box.center();
    if (dropOp == 0) {
        p.drawLine(c.x() - 3, c.y(), c.x() + 3, c.y());
        p.drawLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
    } else if (dropOp == 1) {
        p.drawLine(c.x() - 3, c.y(), c.x() + 3, c.y());
        p.drawLine(c.x() + 1, c.y() - 2, c.x() + 3, c.y());
        p.drawLine(c.x() + 1, c.y() + 2, c.x() + 3, c.y());
    } else {
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
    }
}

} // namespace

QPixmap DragCursorPicture(int dropOp)
{
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    DrawArrow(p);
    DrawBadge(p, dropOp);
    return picture;
}

} // namespace app
