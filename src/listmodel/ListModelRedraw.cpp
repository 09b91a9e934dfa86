// ListModel: Redraw's status events; the repaint itself is the view's (paint).
#include "listmodel/ListModel.h"

void ListModel::Redraw(int flags)
{
    paint(flags);

    // A report suppressed by a flag stays due until a Redraw without that flag, so a load whose
    // last periodic repaint fell on its final row still reports its byte total.
    const int count = RowCount();
    if (count != m_lastStatusCount || m_statusDirty) {
        m_objectsDue = true;
        m_bytesDue = true;
        m_lastStatusCount = count;
        m_statusDirty = false;
    }
    if (m_objectsDue && !(flags & RedrawNoStatusObjects)) {
        m_objectsDue = false;
        if (m_events.StatusObjects)
            m_events.StatusObjects(StatusObjectsText());
    }
    if (m_bytesDue && !(flags & RedrawNoStatusBytes)) {
        m_bytesDue = false;
        RaiseStatusBytes(-1);
    }
    m_repaintCounter = 0;
}
