#include "WheelHook.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace app {

namespace {
constexpr int kPageScroll = 256;
constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep; // 120 eighths of a degree
} // namespace

int WheelLinesFromSetting(int desktopLines) { return desktopLines < 0 ? kPageScroll : desktopLines; }

void ScrollByWheel(QScrollBar& bar, int rows, int direction)
{
    if (!bar.isVisible())
        return;
    const int step = std::min(rows, bar.pageStep());
    bar.setValue(std::clamp(bar.value() + step * direction, bar.minimum(), bar.maximum()));
}

WheelHook::WheelHook(QWidget& window, std::function<void(int, QPoint)> route)
    : QObject(&window), m_window(window), m_route(std::move(route))
{
}

WheelHook::~WheelHook() { InstallWheelHook(false); }

void WheelHook::InstallWheelHook(bool on)
{
    if (on && !m_installed) {
        m_lines = WheelLinesFromSetting(QApplication::wheelScrollLines());
        if (m_lines == 0)
            return;
        // The application sees the event before the widget under the pointer, whichever child
        // of the window that is, and before the scroll bars' own wheel handling.
        qApp->installEventFilter(this);
        m_installed = true;
    } else if (!on && m_installed) {
        qApp->removeEventFilter(this);
        m_installed = false;
    }
}

int WheelHook::notchDirection(const QWheelEvent& event)
{
    const int delta = event.angleDelta().y();
    // A wheel that only turns sideways, or the start and end marks of a touchpad's gesture,
    // carry no vertical turn: they scroll nothing, not one step up.
    if (delta == 0)
        return 0;
    if (std::abs(delta) >= kNotch) {
        // One message of a notched wheel is one step, however far it turned.
        m_pending = 0;
        return delta > 0 ? -1 : 1;
    }
    if ((m_pending > 0) != (delta > 0))
        m_pending = 0;
    m_pending += delta;
    if (std::abs(m_pending) < kNotch)
        return 0;
    const int direction = m_pending > 0 ? -1 : 1;
    m_pending -= (m_pending > 0 ? kNotch : -kNotch);
    return direction;
}

bool WheelHook::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != &m_window)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int direction = notchDirection(*wheel);
    if (direction != 0 && m_route)
        m_route(direction, wheel->globalPosition().toPoint());
    return true;
}

} // namespace app
