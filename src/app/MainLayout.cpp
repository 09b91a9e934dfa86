#include "MainLayout.h"

#include "StatusBar.h"
#include "fileinfo/modDFileInfo.h"
#include "treectl/CKivTree.h"
#include "widgets/CTabCtrl.h"
#include "widgets/DrawSurface.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <optional>

using modDFileInfo::ClampLong;
using modDFileInfo::MaxLong;

namespace app {

// The splitter's drag outline: two dotted rectangles drawn by inverting what lies under them,
// on a widget over the whole client area that lets the mouse through. Erasing is repainting
// without them, which gives back exactly the pixels an inverted outline drawn twice would.
class SplitterOutline : public QWidget {
public:
    explicit SplitterOutline(QWidget* client) : QWidget(client)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(client->rect());
        hide();
    }
    void showAt(const QRect& rect)
    {
        const QRect old = m_rect;
        m_rect = rect;
        if (parentWidget())
            setGeometry(parentWidget()->rect());
        raise();
        show();
        update(old.adjusted(-1, -1, 4, 1));
        update(rect.adjusted(-1, -1, 4, 1));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_rect.isEmpty())
            return;
        QPainter painter(this);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        for (int shift : {0, 2})
            dottedOutline(painter, m_rect.translated(shift, 0));
    }

private:
    // DrawFocusRect's pattern: every second pixel of the outline.
    static void dottedOutline(QPainter& painter, const QRect& r)
    {
        const int left = r.left(), top = r.top(), right = r.left() + r.width() - 1, bottom = r.top() + r.height() - 1;
        auto dot = [&](int x, int y) {
            if (((x + y) & 1) == 0)
                painter.fillRect(x, y, 1, 1, Qt::black);
        };
        for (int x = left; x <= right; ++x) {
            dot(x, top);
            if (bottom != top)
                dot(x, bottom);
        }
        for (int y = top + 1; y < bottom; ++y) {
            dot(left, y);
            if (right != left)
                dot(right, y);
        }
    }

    QRect m_rect;
};

// Watches the list's surface for mouse buttons going down and up, so the window knows while a
// button is held on the list without taking the list's own mouse handling away.
class ListButtonWatch : public QObject {
public:
    explicit ListButtonWatch(QWidget* list) : QObject(list) { list->installEventFilter(this); }
    bool held() const { return m_held; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_held = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_held = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
        return false;
    }

private:
    bool m_held = false;
};

MainLayout::MainLayout(const LayoutParts& parts) : m_parts(parts)
{
    moveList = [this](int left, int top, int width, int height) {
        m_parts.picList->setGeometry(left, top, std::max(0, width), std::max(0, height));
    };
    auto* watch = new ListButtonWatch(m_parts.picList);
    listMouseDown = [watch = QPointer<ListButtonWatch>(watch)] { return watch && watch->held(); };
    widgets::DrawSurface* split = m_parts.lblSplit;
    split->SetBackColor(platform::GetSysColor(platform::COLOR_BTNFACE));
    split->Cls();
    split->setMouseTracking(true);
    // The splitter shows its resize pointer from the start.
    split->setCursor(Qt::SplitHCursor);
    m_customCursor = true;
    split->hooks().mouseMove = [this](QMouseEvent* e) {
        const QPoint at = e->position().toPoint();
        SplitterMouseMove(at.x(), at.y());
    };
    split->hooks().mouseDown = [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton)
            SplitterMouseDown(e->position().toPoint().x(), e->position().toPoint().y());
    };
    split->hooks().mouseUp = [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton)
            SplitterMouseUp(e->position().toPoint().x(), e->position().toPoint().y());
    };
}

MainLayout::~MainLayout()
{
    if (m_parts.lblSplit) {
        m_parts.lblSplit->hooks().mouseMove = nullptr;
        m_parts.lblSplit->hooks().mouseDown = nullptr;
        m_parts.lblSplit->hooks().mouseUp = nullptr;
    }
}

int MainLayout::SplitterLeft() const { return m_parts.lblSplit->x(); }

void MainLayout::InitialGeometry(int storedSplitPos, int storedWindowWidth, int frameWidth)
{
    const int treeLeft = 0;
    const int left = ClampLong(treeLeft + 48, storedSplitPos, storedWindowWidth - 48 - frameWidth);
    m_parts.lblSplit->move(left, m_parts.lblSplit->y());
    QWidget* list = m_parts.picList;
    moveList(left + 3, 0, list->width(), list->height());
    moveTree(0, 0, left, m_parts.picTree->height());
    m_parts.lblSplit->resize(3, m_parts.lblSplit->height());
}

void MainLayout::moveTree(int left, int top, int width, int height)
{
    if (m_tree)
        m_tree->Move(left, top, width, height, TreeRedraw::Yes);
    else
        m_parts.picTree->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void MainLayout::Resize(WindowState state)
{
    const bool minimized = state == WindowState::Minimized;
    const bool wasMinimized = m_wasMinimized;
    const WindowState stateBefore = m_lastState;
    m_wasMinimized = minimized;
    if (minimized)
        return;
    m_lastState = state;
    // Back as before: nothing changed in size. A window that started minimised has never been
    // laid out, though, so its first restore always lays it out.
    if (wasMinimized && state == stateBefore && m_laidOut)
        return;
    QWidget* client = m_parts.client;
    // A state set before the window is first shown arrives while the client still has the size
    // of a widget nobody placed (100 x 30): laying out on it would squeeze the tree to that
    // width. The showing lays the window out with the client's real size.
    if (!client->testAttribute(Qt::WA_Resized))
        return;
    m_laidOut = true;

    const int clientWidth = client->width();
    const int clientHeight = client->height();
    StatusBar& status = *m_parts.status;

    if (m_parts.tabs && m_parts.tabs->PanelVisible()) {
        const int tabHeight = m_parts.picTab->height();
        m_parts.tabs->Move(2, clientHeight - tabHeight - 2, clientWidth - 4, std::nullopt);
        m_statusTop = m_parts.picTab->y() - status.Height();
    } else {
        // The bar's bottom 4 pixels lie outside the client area: its lower border is cut off.
        m_statusTop = clientHeight - status.Height() + 4;
    }
    status.Layout(m_statusTop, clientWidth);

    QWidget* tree = m_parts.picTree;
    QWidget* list = m_parts.picList;
    if (clientWidth >= tree->width())
        moveList(list->x(), list->y(), clientWidth - list->x(), m_statusTop - list->y());
    else
        MoveSplitter(clientWidth - tree->width()); // the tree shrinks to the client width
    moveTree(tree->x(), tree->y(), tree->width(), m_statusTop - tree->y());

    const int treeRight = tree->x() + tree->width();
    m_parts.lblSplit->setGeometry(treeRight, tree->y() + 2, std::max(0, list->x() - treeRight),
                                  std::max(0, tree->height() - 4));
    m_splitMin = tree->x() + 48;
    m_splitMax = list->x() + list->width() - 48;
}

void MainLayout::MoveSplitter(int delta)
{
    QWidget* split = m_parts.lblSplit;
    QWidget* tree = m_parts.picTree;
    QWidget* list = m_parts.picList;
    split->setGeometry(split->x() + delta, split->y(), split->width(),
                       std::max(0, MaxLong(tree->height() - 4, list->height() - 4)));
    moveTree(tree->x(), tree->y(), tree->width() + delta, tree->height());
    moveList(list->x() + delta, list->y(), list->width() - delta, list->height());
}

void MainLayout::SplitterMouseMove(int x, int y)
{
    (void)y;
    if (!m_dragging) {
        m_parts.lblSplit->setCursor(Qt::SplitHCursor);
        m_customCursor = true;
        return;
    }
    const int splitLeft = SplitterLeft();
    const int offset = ClampLong(m_splitMin - splitLeft, x, m_splitMax - splitLeft);
    if (offset == m_offset)
        return;
    m_offset = offset;
    m_outlineRect = m_base.translated(offset - m_pressX, 0);
    drawOutline(true);
}

void MainLayout::SplitterMouseDown(int x, int y)
{
    (void)y;
    if (!cursorIsCustom())
        return;
    QWidget* split = m_parts.lblSplit;
    // The splitter's rectangle narrowed to 2 pixels, moved under the pointer.
    m_base = QRect(split->x() + x - 1, split->y(), 2, split->height());
    m_outlineRect = m_base;
    m_dragging = true;
    m_pressX = x;
    drawOutline(true);
}

void MainLayout::SplitterMouseUp(int x, int y)
{
    if (!m_dragging)
        return;
    drawOutline(false);
    const int offset = m_offset;
    m_dragging = false;
    m_offset = 0;
    // A click without moving leaves the splitter where it is.
    if (offset != 0)
        MoveSplitter(offset - m_pressX);
    QWidget* split = m_parts.lblSplit;
    if (!(x == 0 && y >= 0 && y < split->height())) {
        split->setCursor(Qt::ArrowCursor);
        m_customCursor = false;
    }
}

QRect MainLayout::DragOutline() const { return m_dragging ? m_outlineRect : QRect(); }

void MainLayout::drawOutline(bool shown)
{
    if (!m_outline)
        m_outline = new SplitterOutline(m_parts.client);
    if (shown)
        m_outline->showAt(DragOutline());
    else {
        m_outline->showAt(QRect());
        m_outline->hide();
    }
}

bool MainLayout::ShowPanel(bool shown, WindowState state)
{
    if (listMouseDown && listMouseDown())
        return false;
    if (m_parts.tabs)
        m_parts.tabs->SetPanelVisible(shown);
    Resize(state);
    return true;
}

void MainLayout::ConnectPanelAction(QAction& menPanel, std::function<WindowState()> currentState)
{
    menPanel.setCheckable(true);
    QObject::connect(&menPanel, &QAction::triggered, m_parts.client,
                     [this, action = &menPanel, currentState](bool checked) {
                         if (!ShowPanel(checked, currentState()))
                             action->setChecked(!checked);
                     });
}

} // namespace app
