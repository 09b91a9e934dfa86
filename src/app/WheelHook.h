#pragma once
// The mouse wheel for the owner-drawn tree and list. Their surfaces have separate scroll bars,
// so the wheel does not scroll them by itself: every notch that reaches the main window becomes
// one step of the vertical bar of the tree or of the list, whichever lies under the pointer.
// Elsewhere in the window (panel, status bar) the wheel does nothing.
#include <QObject>
#include <QPoint>

#include <functional>

class QScrollBar;
class QWheelEvent;
class QWidget;

namespace app {

// Rows per notch from the desktop's setting: a negative value (page scrolling) stands for 256,
// 0 means wheel scrolling is switched off.
int WheelLinesFromSetting(int desktopLines);

// One step of a bar, when it is visible: at most one page (the bar's page step) of rows in the
// direction (-1 up, 1 down), kept within the bar's range.
void ScrollByWheel(QScrollBar& bar, int rows, int direction);

class WheelHook : public QObject {
public:
    // route: RouteWheel of the host, given the direction and the pointer's screen position.
    WheelHook(QWidget& window, std::function<void(int direction, QPoint global)> route);
    ~WheelHook() override;

    // On: reads the rows per notch from the desktop and watches the window's wheel input, unless
    // wheel scrolling is off there (the input then goes its usual way). Off: stops watching.
    void InstallWheelHook(bool on);
    bool Installed() const { return m_installed; }
    int WheelScrollLines() const { return m_lines; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The direction of the notches completed by this event: -1 up, 1 down, 0 while a fine
    // scroll (a touchpad) has not yet made up a notch.
    int notchDirection(const QWheelEvent& event);

    QWidget& m_window;
    std::function<void(int, QPoint)> m_route;
    bool m_installed = false;
    int m_lines = 0;
    int m_pending = 0; // eighths of a degree of fine scrolling not yet turned into a notch
};

} // namespace app
