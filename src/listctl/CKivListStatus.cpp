// CKivList: the status texts raised to the host.
#include "listctl/CKivList.h"

#include <cstdio>

// Builds the status texts: RaiseStatusBytes sends the selected count to the host if a handler is
// set, while StatusObjectsText only returns its text.
void CKivList::RaiseStatusBytes(int row)
{
    (void)row;
    const std::string text = std::to_string(m_selectedCount) + " object(s) selected";
    if (m_events.StatusBytes)
        m_events.StatusBytes(text, m_selectedCount);
}

std::string CKivList::StatusObjectsText() const
{
    return std::to_string(RowCount()) + (m_job == ListJob::Find ? " file(s) found" : " object(s)");
}
