/*
 * Sets up a scroll bar and connects its value to a callback; the bar is the connection's context,
 * so destroying it disconnects.
 */
#include "widgets/ScrollBarBinding.h"

#include <QScrollBar>

namespace widgets {

QMetaObject::Connection BindScrollBar(QScrollBar& bar, ScrollAxis axis, std::function<void(int)> onValue)
{
    const bool horizontal = axis == ScrollAxis::Horizontal;
    bar.setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
    bar.setSingleStep(horizontal ? 5 : 1);
    return QObject::connect(&bar, &QScrollBar::valueChanged, &bar, std::move(onValue));
}

} // namespace widgets
