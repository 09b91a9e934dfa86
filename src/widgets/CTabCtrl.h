#pragma once
// CTabCtrl: an owner-drawn row of tabs on a drawing surface, each tab bound to one frame widget.
// Clicking a tab shows its frame and hides the others. The frames are laid over the strip's body,
// two pixels inside its border; when the tabs are wider than the strip a small horizontal scroll
// bar at the top right shifts the row one tab at a time.
//
// Frames may be any QWidget: children of the surface, siblings of it, or anywhere else in the
// same window; their geometry is set in their own parent's coordinates.
#include "platform/Desktop.h"
#include "widgets/DrawSurface.h"

#include <QMetaObject>
#include <QPointer>
#include <QRect>

#include <optional>
#include <string>
#include <vector>

class QScrollBar;
class QWidget;

namespace widgets {

// Given to SetTabColor: the system button-text colour.
constexpr platform::Colour kDefaultTabColour = 0xFFFFFFFFu;

struct TabItem {
    Rect rect;        // in the strip's pixels, before scrolling
    int captionX = 0; // rect.left + caption margin
    platform::Colour captionColour = 0;
    std::string caption;
    QWidget* frame = nullptr;
};

class CTabCtrl {
public:
    static constexpr int kLineWidth = 1;
    static constexpr int kTabTop = 2;
    static constexpr int kFirstLeft = 2;
    static constexpr int kGap = kLineWidth;
    static constexpr int kCaptionMargin = 8;
    static constexpr int kFrameInset = 2;
    static constexpr int kMinimumSize = 48;

    CTabCtrl() = default;
    // Lets go of the surface's mouse hook and the bar's signal, so a strip may end before them.
    ~CTabCtrl();
    CTabCtrl(const CTabCtrl&) = delete;
    CTabCtrl& operator=(const CTabCtrl&) = delete;

    // Takes the surface's mouse-down and the bar's changes. The surface gets the button-face
    // back colour; the bar becomes a child of the surface at top 1 (its size is the host's to
    // set after Attach; it gets a small default).
    void Attach(DrawSurface& picture, QScrollBar& scroll);

    // caption empty: the frame's own caption (a QGroupBox's title, else its window title), else
    // "Tab " and the tab number. The frame loses its border and moves over the body.
    void AddTab(QWidget* frame, const std::string& caption = {});

    // number -1 selects by the click position (x, y): -1 for a click at or below the tabs'
    // bottom, 0 when the click hit no tab or the selected one (nothing changes then). Another
    // number outside the tabs selects tab 0. Returns the selected number.
    int SelectTab(int x, int y, int number);
    int SelectedTab() const { return m_selected; }

    // Caption colour of one tab (kDefaultTabColour: button text); reprints that caption only.
    void SetTabColor(int number, platform::Colour colour);

    // Omitted values keep the present ones; width and height are at least 48.
    void Move(std::optional<int> left, std::optional<int> top, std::optional<int> width, std::optional<int> height);

    // Shows or hides the strip with the selected tab's frame (hiding hides every frame).
    void SetPanelVisible(bool visible);
    bool PanelVisible() const { return m_panelVisible; }

    void DrawTabs();

    // Geometry, for the host and for tests.
    int LastTab() const { return static_cast<int>(m_tabs.size()) - 1; }
    const TabItem& Tab(int number) const { return m_tabs.at(static_cast<size_t>(number)); }
    int TabHeight() const { return m_tabHeight; }
    int TabsBottom() const { return kTabTop + m_tabHeight; }
    Rect BodyRect() const;
    // The frames' rectangle in the coordinates of frame's parent.
    QRect FrameRect(const QWidget* frame) const;
    int ScrollOffset() const { return m_scrollOffset; }
    int FirstShownTab() const { return m_firstShown; }

private:
    void onScroll(int value);
    void placeFrame(QWidget* frame) const;
    void drawBorder(const Rect& r);
    void drawCaption(int number);
    int captionTop(int number) const;
    // Button face where the caption's text lies, inside the tab's borders.
    void eraseCaption(int number);

    QPointer<DrawSurface> m_picture;
    QPointer<QScrollBar> m_scroll;
    QMetaObject::Connection m_scrollConnection;
    std::vector<TabItem> m_tabs;
    int m_selected = 0;
    int m_tabHeight = 18;
    int m_captionY = 5;
    int m_scrollOffset = 0;
    int m_firstShown = 0;
    bool m_panelVisible = true;
};

} // namespace widgets
