#pragma once
// The main window's geometry: tree and list side by side with the splitter lblSplit between
// them, the status bar under them and the panel of tabs along the bottom. Runs the resize
// handler, moves the splitter (by code and by dragging it with an inverted outline), and
// switches the panel ("Show &Panel", F12).
#include <QPointer>
#include <QRect>

#include <functional>

class CKivTree;
class QAction;
class QWidget;

namespace widgets {
class CTabCtrl;
class DrawSurface;
} // namespace widgets

namespace app {

class StatusBar;
class SplitterOutline;

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

struct LayoutParts {
    QWidget* client = nullptr; // the window's client area; everything lies in it
    widgets::DrawSurface* picTree = nullptr;
    widgets::DrawSurface* picList = nullptr;
    widgets::DrawSurface* lblSplit = nullptr;
    StatusBar* status = nullptr;
    widgets::CTabCtrl* tabs = nullptr; // the panel's strip
    QWidget* picTab = nullptr;         // its surface
};

class MainLayout {
public:
    explicit MainLayout(const LayoutParts& parts);
    ~MainLayout();
    MainLayout(const MainLayout&) = delete;
    MainLayout& operator=(const MainLayout&) = delete;

    // The tree, once it exists, is moved through its own Move so its rows and bars follow.
    void SetTree(CKivTree* tree) { m_tree = tree; }
    // How the list is moved (its surface's geometry until the list places itself).
    std::function<void(int left, int top, int width, int height)> moveList;
    // True while a mouse button is held down on the list: "Show &Panel" is ignored then. By
    // default the buttons pressed and released on the list's surface.
    std::function<bool()> listMouseDown;

    // Start-up, with the settings read: the splitter's left edge from the stored position,
    // clamped between the tree's left + 48 and the stored window width - 48 - the width the
    // window's frame takes; the list right of it, the tree left of it, both at the top.
    void InitialGeometry(int storedSplitPos, int storedWindowWidth, int frameWidth);

    // The resize handler: runs on every size or state change, when the window is first shown and
    // when the panel is switched. Does nothing while minimised, nor when a window comes back
    // from minimised to the state it had before.
    void Resize(WindowState state);
    // Moves the splitter by delta pixels; the tree grows and the list shrinks by as much.
    void MoveSplitter(int delta);

    // The splitter's mouse, in pixels of the splitter.
    void SplitterMouseMove(int x, int y);
    void SplitterMouseDown(int x, int y);
    void SplitterMouseUp(int x, int y);
    bool Dragging() const { return m_dragging; }
    // The dragged outline's two-pixel rectangle in the client's pixels (empty without a drag); a
    // second one is drawn 2 pixels right of it.
    QRect DragOutline() const;
    int SplitterMinimum() const { return m_splitMin; }
    int SplitterMaximum() const { return m_splitMax; }

    // "Show &Panel": shows or hides the strip with its frames and lays the window out again;
    // ignored (false) while a mouse button is held on the list. The window state is the one to
    // lay out for.
    bool ShowPanel(bool shown, WindowState state);
    // Connects the menu item (checkable, F12) to ShowPanel; the check mark goes back when the
    // switch was ignored.
    void ConnectPanelAction(QAction& menPanel, std::function<WindowState()> currentState);

    int SplitterLeft() const;
    int StatusTop() const { return m_statusTop; }

private:
    void moveTree(int left, int top, int width, int height);
    void drawOutline(bool shown);
    bool cursorIsCustom() const { return m_customCursor; }

    LayoutParts m_parts;
    CKivTree* m_tree = nullptr;
    WindowState m_lastState = WindowState::Normal;
    bool m_wasMinimized = false;
    bool m_laidOut = false;
    int m_splitMin = 48;
    int m_splitMax = 48;
    int m_statusTop = 0;

    bool m_customCursor = false;
    bool m_dragging = false;
    int m_pressX = 0;
    int m_offset = 0;
    QRect m_base;
    QRect m_outlineRect;
    QPointer<SplitterOutline> m_outline;
};

} // namespace app
