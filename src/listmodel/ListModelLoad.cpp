// ListModel: the loading cycle (LoadJob, Reload).
#include "listmodel/ListModel.h"

#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "platform/Drives.h"

// Runs one load from start to finish: check the folder, switch job and clear the rows, let the
// loader append new ones, sort again if asked, then place the cursor and repaint. Reload repeats
// it with the remembered folder and pattern.
bool ListModel::LoadJob(ListJob job, const std::string& folder, const std::string& pattern, AllDrives allDrives,
                        int& redrawFlags)
{
    std::string listed = folder;
    if (job == ListJob::Browse || job == ListJob::Find) {
        const bool isFolder = modDFileInfo::IsFolder(folder);
        // This test comes before any member is changed, which is what lets a failed load leave the
        // list intact.
        if (!isFolder && (job == ListJob::Browse || allDrives == AllDrives::No))
            return false; // rows, job and sort stay as they were; no event
        if (isFolder) {
            listed = modDFileInfo::AddBackslash(folder);
            measureClusterSize(listed);
        }
    }

    setPointer(ListPointer::Busy);
    ListBusy = true;

    if (job != m_job)
        redrawFlags |= RedrawHeader;
    m_job = job;
    m_folder = job == ListJob::Drives ? std::string() : listed;

    // With KeepSort off this also resets the sort column to -1, so the sort after the listing is
    // skipped.
    ClearRows(Repaint::No);

    const std::string usedPattern = pattern == "." ? std::string("*.*") : pattern;
    m_lastFolder = listed;
    m_lastPattern = usedPattern;

    runListing(job, listed, usedPattern, allDrives);

    if (m_keepSort && m_sortColumn != -1) {
        // The mask strips the direction bit to leave a plain column index; KeepDirection retains
        // the current direction.
        SortBy(m_sortColumn & 0x7FFFFFFF, SortToggle::KeepDirection);
        redrawFlags |= RedrawHeader;
    }
    SetCursor(0);

    Redraw(redrawFlags);
    setPointer(ListPointer::Normal);
    ListBusy = false;
    return true;
}

bool ListModel::Reload()
{
    const bool keep = m_keepSort;
    // Forced on so that ClearRows keeps the sort column; the caller's setting is put back below
    // even when the load fails.
    m_keepSort = true;
    int flags = RedrawHeader;
    const bool loaded = LoadJob(m_job, m_lastFolder, m_lastPattern, AllDrives::No, flags);
    m_keepSort = keep;
    return loaded;
}

void ListModel::runListing(ListJob job, const std::string& folder, const std::string& pattern, AllDrives allDrives)
{
    if (!m_loader)
        return;
    switch (job) {
    case ListJob::Browse: m_loader->ListFolder(*this, folder, pattern); break;
    case ListJob::Find:
        if (allDrives == AllDrives::No) {
            m_loader->FindFiles(*this, folder, pattern);
        } else {
            // The folder is ignored here: each fixed drive's root is searched in turn and the rows
            // accumulate in one list.
            for (const std::string& root : m_loader->FixedDrives())
                m_loader->FindFiles(*this, root, pattern);
        }
        break;
    case ListJob::Drives: m_loader->ListDrives(*this); break;
    }
}

void ListModel::measureClusterSize(const std::string& folder)
{
    std::uint32_t sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    // The first three characters name the drive, so "C:\Data\" is measured as "C:\"; 8 sectors of
    // 512 bytes give 4096.
    if (platform::GetDiskFreeSpace(folder.substr(0, 3), sectorsPerCluster, bytesPerSector, freeClusters, totalClusters))
        m_clusterSize = sectorsPerCluster * bytesPerSector;
    else
        m_clusterSize = 0;
}
