// CKivList: the control's own state around the model, and what it does on the model's behalf.
#include "listctl/CKivList.h"

#include "listctl/detail/ListInputState.h"

#include <QObject>

CKivList::CKivList() : m_input(std::make_unique<listctl::detail::ListInputState>()) {}

CKivList::~CKivList() = default;

void CKivList::Redraw(int flags)
{
    // Reached from the input that a Redraw lets run after a cursor jump: the outer Redraw
    // paints and reports for both, so this one does nothing at all.
    if (m_inPendingInput)
        return;
    ListModel::Redraw(flags);
}

void CKivList::rowsCleared()
{
    isFullHit = false;
    fDblClick = false;
    // A pending rename or a range of the old rows must not act on the new ones.
    ++m_input->serial;
    m_input->rangeActive = false;
    m_input->toggledRow = false;
    m_input->keptSelection = false;
}
