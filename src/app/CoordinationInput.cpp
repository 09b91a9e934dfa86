// Coordination: the events of picTree and picList that concern the window. They reach this
// filter before the controls see them, so the key-held flag is set when the tree or the list
// reports the move the key makes, and a key can be discarded; a mouse-up on the list is handed
// to the list first, since its selection decides which menu the release pops up.
#include "Coordination.h"

#include "MainMenus.h"
#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "treectl/CKivTree.h"
#include "widgets/DrawSurface.h"
#include "widgets/VirtualKeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace app {

namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

// Sees every key of the window before the control with the focus does.
class Coordination::EscapeWatch : public QObject {
public:
    EscapeWatch(QWidget& window, QObject* owner) : QObject(owner), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == &m_window || m_window.isAncestorOf(widget))) {
            StopReport = true;
            StopFind = true;
        }
        return false; // the control still gets the key
    }

private:
    QWidget& m_window;
};

void Coordination::SetKeyPreview(bool on)
{
    if (on == KeyPreview())
        return;
    if (on) {
        m_escapeWatch = new EscapeWatch(m_window, this);
        QCoreApplication::instance()->installEventFilter(m_escapeWatch);
    } else {
        delete m_escapeWatch; // a filter that goes is taken off the application
        m_escapeWatch = nullptr;
    }
}

bool Coordination::eventFilter(QObject* watched, QEvent* event)
{
    const bool onList = m_picList && watched == m_picList;
    const bool onTree = m_picTree && watched == m_picTree;
    if (!onList && !onTree)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        return onList ? onListKeyDown(key) : onTreeKeyDown(key);
    }
    case QEvent::KeyRelease: onKeyUp(static_cast<QKeyEvent*>(event)); return false;
    case QEvent::FocusOut:
        // A key released after the focus went elsewhere never comes back here; without this the
        // list and the information tabs would wait for it for ever.
        KeyHeld = false;
        return false;
    case QEvent::MouseButtonPress:
        if (onList)
            onListMouseDown(static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseMove:
        if (onList)
            onListMouseMove(static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseButtonDblClick:
        if (onList)
            onListDoubleClick();
        return false;
    case QEvent::MouseButtonRelease:
        if (onTree) {
            m_mouseDownOnList = false;
            return false;
        }
        if (m_deliveringMouseUp)
            return false;
        if (m_pressPending) {
            // The release of the press still waiting: it comes after the press, not inside it.
            QCoreApplication::postEvent(m_picList, static_cast<QMouseEvent*>(event)->clone());
            return true;
        }
        if (deliverToList(event))
            onListMouseUp(static_cast<QMouseEvent*>(event));
        return true;
    default: return false;
    }
}

bool Coordination::deliverToList(QEvent* event)
{
    QPointer<QObject> surface(m_picList.data());
    m_deliveringMouseUp = true;
    static_cast<QObject*>(surface.data())->event(event); // through this filter again, untouched
    m_deliveringMouseUp = false;
    return surface && m_list;
}

// ---- Keys ---------------------------------------------------------------------------------

bool Coordination::onTreeKeyDown(QKeyEvent*)
{
    if (m_mouseDownOnList)
        return true; // a key while the list is being clicked is discarded
    KeyHeld = true;
    return false;
}

bool Coordination::onListKeyDown(QKeyEvent* event)
{
    if (m_mouseDownOnList)
        return true;
    KeyHeld = true;
    m_shiftState = widgets::ShiftStateOf(event->modifiers());
    const int key = event->key();
    if (key == Qt::Key_F2) {
        // The list opens its rename editor, which takes the key-up.
        KeyHeld = false;
    } else if (IsEnter(key)) {
        if (m_list->IsCurrentSelected())
            openCurrentFile();
    } else if (key == Qt::Key_Delete) {
        // The entry is hidden in the menu bar, where Qt reports it disabled whatever it was
        // given; it takes the state the File menu would give it now (a file is shown).
        if (CurrentJob() != ListJob::Drives && !CurrentFile.empty()) {
            m_menus.menDelete->setEnabled(true);
            m_menus.menDelete->trigger();
        }
    }
    return false;
}

void Coordination::onKeyUp(QKeyEvent* event)
{
    // A held key repeats as pairs of releases and presses; only the last release counts.
    if (event->isAutoRepeat())
        return;
    KeyHeld = false;
}

void Coordination::openCurrentFile()
{
    const std::string file = m_list->GetPath(PathPart::Full);
    if (file.empty())
        return;
    const bool folder = modDFileInfo::IsFolder(file);
    // Search results are opened where they are, in a window of their own.
    if (modDFileInfo::IsPlainFile(file) || (folder && CurrentJob() == ListJob::Find))
        ShellOpenFile(file, m_currentFolder);
    else if (folder)
        BrowseToPath(file);
}

// ---- Mouse --------------------------------------------------------------------------------

void Coordination::onListMouseDown(QMouseEvent*)
{
    m_mouseDownOnList = true;
    if (m_popupShown) {
        // Let the closing pop-up's own events finish before the list acts on this click, but not
        // this click's own release: a tap brings it along, and handled inside the press it would
        // open the menu for the rows selected before, then leave the list's press unfinished.
        m_pressPending = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_pressPending = false;
        m_popupShown = false;
    }
}

void Coordination::onListMouseMove(QMouseEvent* event)
{
    if (CurrentJob() == ListJob::Drives || !m_mouseDownOnList || m_popupShown)
        return;
    const QPoint at = event->position().toPoint();
    if (!m_list->IsDragStart(at.x(), at.y()))
        return;
    startListDrag();
    // The drag took the button-up with it.
    m_list->EndMouse();
    m_mouseDownOnList = false;
}

void Coordination::startListDrag()
{
    m_listDragRunning = true;
    if (ListDrag)
        ListDrag();
    m_listDragRunning = false;
}

void Coordination::onListMouseUp(QMouseEvent* event)
{
    m_mouseDownOnList = false;
    // Only a right button release over a list at rest asks for a menu: not one that ends a
    // rubber band, a column drag or a header press.
    if (event->button() != Qt::RightButton || !m_list->IsIdle())
        return;
    m_popupShown = true;
    showListPopup(event->position().toPoint(), event->globalPosition().toPoint());
}

void Coordination::onListDoubleClick()
{
    if (!m_list->isFullHit)
        return;
    m_list->fDblClick = true; // a rename waiting for the second click does not open
    openCurrentFile();
}

} // namespace app
