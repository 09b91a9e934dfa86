#pragma once
// The scroll bars the owner-drawn controls (list and tree) own and place themselves.
#include <QMetaObject>

#include <functional>

class QScrollBar;

namespace widgets {

enum class ScrollAxis { Horizontal, Vertical };

// Turns bar into the control's scroll bar along axis: its arrows move 5 pixels across or one
// row down, and onValue receives every new value, whether the user or the control set it.
// Returns the connection the control drops when it lets the bar go.
QMetaObject::Connection BindScrollBar(QScrollBar& bar, ScrollAxis axis, std::function<void(int)> onValue);

} // namespace widgets
