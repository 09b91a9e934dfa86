// CKivList: Redraw's non-painting part (status events); painting itself is in CKivListPaint.cpp.
#include "listctl/CKivList.h"

void CKivList::Redraw(int flags)
{
    // Reached from the input that a Redraw lets run after a cursor jump: the outer Redraw
    // paints and reports for both, so this one does nothing at all.
    if (m_inPendingInput)
        return;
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
