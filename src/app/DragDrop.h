#pragma once
// Drag and drop of files: the list's selected items leave as a file list, and file lists from
// the list itself, the desktop's file manager or any other program arrive on the list (copied
// into the shown folder) or on a tree folder (copied, moved or offered in the "Drag" menu, as
// the tree's DropOp decides). Every operation runs through FileCommands::FileOperation, which
// refreshes the list and the tree afterwards.
//
// Implementation: DragDrop.cpp (drops and the Drag menu), DragDropSource.cpp (the outgoing drag
// and its cursors), DragCursors.cpp (the four cursor pictures).
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CKivList;
class CKivTree;
class QDrag;
class QEvent;
class QMimeData;
class QWidget;
struct MainMenus;

namespace widgets {
class DrawSurface;
}

namespace app {

class Coordination;
class FileCommands;

// The number of local files a drop offers and, through files, their paths each followed by NUL
// (Windows paths; a host path no drive holds stays as it is). 0 and an empty text when the data
// offers no file list. Files whose names hold a backslash cannot be written as Windows paths:
// they are left out, and their host paths go to refused when it is given.
int GetDroppedFiles(const QMimeData* data, std::string& files, std::vector<std::string>* refused = nullptr);
// Clears the data's file list and puts the paths into it, in their order.
void SetDragFiles(const std::vector<std::string>& paths, QMimeData& data);
// The drag cursor picture of a tree drop state: 0 copy, 1 move, 2 ask, 3 refused.
QPixmap DragCursorPicture(int dropOp);

class DragDrop : public QObject {
public:
    struct Parts {
        QWidget& window;
        MainMenus& menus;
        CKivList& list;
        CKivTree& tree;
        Coordination& coord;
        FileCommands& files;
        widgets::DrawSurface& picList;
        widgets::DrawSurface& picTree;
    };
    DragDrop(QObject& owner, Parts parts);
    ~DragDrop() override;

    // ---- The list as drag source (DragDropSource.cpp) -----------------------------------------
    // Runs a drag of the list's selected items to its end. The list takes no drops meanwhile,
    // so it cannot receive its own items.
    void StartListDrag();
    // The data object of an outgoing drag: it announces the file-list format and asks the list
    // for its selected paths only when a receiver reads the data.
    std::unique_ptr<QMimeData> ListDragData() const;
    // The drag's cursor for the tree's DropOp: the platform's own for -1, else picDragCur(DropOp).
    void GiveFeedback(QDrag& drag) const;
    bool DragRunning() const { return !m_drag.isNull(); }
    const QPixmap& picDragCur(int index) const { return m_picDragCur.at(static_cast<std::size_t>(index)); }

    // ---- Drops (DragDrop.cpp) -----------------------------------------------------------------
    // A drag-over notification on the list with its held buttons (1 left, 2 right).
    void OnListDragOver(int button) { m_listButton = button; }
    // A drop on the list: copied into the shown folder, or the Drag menu after a drag with the
    // right button.
    void OnListDrop(const QMimeData* data);
    // The tree's Drop event: 0 copies, 1 moves, 2 offers the Drag menu, 3 does nothing.
    void OnTreeDrop(const std::string& folder, const QMimeData* data, int idxOp);
    // "&Move Here" (0) and "&Copy Here" (1) of the Drag menu, on the remembered drop.
    void menDragOpt_Click(int index);
    const std::string& DropTarget() const { return m_dropTarget; }
    const std::string& DropSources() const { return m_dropSources; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Remembers target and sources; false (and a message for names that cannot be written as
    // Windows paths) when the drop holds no file.
    bool takeDrop(const std::string& target, const QMimeData* data);
    void showDragMenu();
    bool onListEvent(QEvent* event);
    bool onTreeEvent(QEvent* event);

    Parts m;
    std::array<QPixmap, 4> m_picDragCur;
    QPointer<QDrag> m_drag;
    int m_listButton = 0;
    bool m_delivering = false;
    std::string m_dropTarget;
    std::string m_dropSources;
};

} // namespace app
