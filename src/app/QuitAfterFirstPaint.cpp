#include "QuitAfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace app {

namespace {

// Lets the paint happen, then quits from the event loop, so that the window closes as the user
// would close it (the settings are saved as at any exit).
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void QuitAfterFirstPaint(QWidget& surface) { surface.installEventFilter(new FirstPaintWatch(&surface)); }

} // namespace app
