// DragDrop: the list as the source of a drag. The data object announces the file-list format
// and fills it from the list's selection when a receiver reads it; the cursor follows the
// tree's DropOp.
#include "DragDrop.h"

#include "listctl/CKivList.h"
#include "platform/DropFiles.h"
#include "treectl/CKivTree.h"
#include "widgets/DrawSurface.h"

#include <QDrag>
#include <QMimeData>

#include <functional>
#include <utility>

namespace app {

namespace {

class OnRequestFileList : public QMimeData {
public:
    explicit OnRequestFileList(std::function<std::vector<std::string>()> selected) : m_selected(std::move(selected)) {}

    QStringList formats() const override { return {QLatin1String(platform::kFileListFormat)}; }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        if (format == QLatin1String(platform::kFileListFormat)) {
            const std::vector<std::string> paths = m_selected();
            // The request fills the object itself, as the receiver asks for it.
            if (!paths.empty())
                SetDragFiles(paths, const_cast<OnRequestFileList&>(*this));
        }
        return QMimeData::retrieveData(format, type);
    }

private:
    std::function<std::vector<std::string>()> m_selected;
};

} // namespace

std::unique_ptr<QMimeData> DragDrop::ListDragData() const
{
    CKivList& list = m.list;
    return std::make_unique<OnRequestFileList>([&list] {
        std::vector<std::string> paths;
        list.GetSelectedPaths(paths, CursorFirst::No);
        return paths;
    });
}

void DragDrop::StartListDrag()
{
    m.picList.setAcceptDrops(false);
    auto* drag = new QDrag(&m.picList); // Qt deletes it once the drag is over
    drag->setMimeData(ListDragData().release());
    m_drag = drag;
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    m_drag = nullptr;
    m.picList.setAcceptDrops(true);
}

void DragDrop::GiveFeedback(QDrag& drag) const
{
    const int op = m.tree.DropOp();
    // Copy is the one effect the list allows, so its cursor is the one shown.
    drag.setDragCursor(op < 0 ? QPixmap() : picDragCur(op), Qt::CopyAction);
}

} // namespace app
