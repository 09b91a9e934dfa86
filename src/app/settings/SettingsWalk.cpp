/*
 * Moves the persisted settings between a SettingsState and a CProfile, with one walk serving both
 * reading and writing. WalkSettings calls one helper per section; each helper stores its section
 * name in the shared profile, then passes key names with references to the fields, and
 * ProfileActionRead decides which way the values go. The list sections branch on that flag,
 * because reading has to limit, filter and order entries that writing simply numbers. The
 * direction must therefore be set before the walk starts, and it must not change until the walk
 * ends.
 */
#include "SettingsWalk.h"

#include "fileinfo/modDFileInfo.h"

#include <algorithm>

namespace settings {

namespace {

// The section has to be set before the first key, since the calls below pass key names alone and
// would otherwise act on the section used last.
void WalkGeneral(CProfile& p, SettingsState& s)
{
    p.ProfileSection = "General";
    p.ProfileReadWrite("WinW", s.winW);
    p.ProfileReadWrite("WinH", s.winH);
    p.ProfileReadWrite("WinX", s.winX);
    p.ProfileReadWrite("WinY", s.winY);
    p.ProfileReadWrite("WinState", s.winState);
    p.ProfileReadWrite("SplitPos", s.splitPos);
    p.ProfileReadWrite("StartPath", s.startPath);
    p.ProfileReadWrite("TreeBackColor", s.treeBackColor);
    p.ProfileReadWrite("LastTab", s.lastTab);
    p.ProfileReadWrite("LastTabFind", s.lastTabFind);
    p.ProfileReadWrite("SelRowColor", s.selRowColor);
    p.ProfileReadWrite("PanelShow", s.panelShow);
}

void WalkSettingsTab(CProfile& p, SettingsState& s)
{
    p.ProfileSection = "Settings";
    p.ProfileReadWrite("NoAccessedTime", s.chkNoTime);
    p.ProfileReadWrite("NoFloppies", s.chkNoFloppies);
    p.ProfileReadWrite("SaveSettingsOnExit", s.chkSaveOnExit);
    p.ProfileReadWrite("SortFoldersApart", s.chkSortApart);
    p.ProfileReadWrite("FixedVer", s.chkFixedVer);
}

void WalkFind(CProfile& p, SettingsState& s)
{
    p.ProfileSection = "Find";
    p.ProfileReadWrite("InclSubs", s.chkInclSubs);
    p.ProfileReadWrite("ExcludeFolders", s.chkExcludePath);
    p.ProfileReadWrite("RangeNot", s.chkRangeNot);
    // The keys do not follow the array's order: WatchTime belongs to index 1 and WatchSize, third
    // here, to index 0. Pairing them with rising indexes would mix up the check boxes of existing
    // files.
    p.ProfileReadWrite("WatchTime", s.chkWatch[1]);
    p.ProfileReadWrite("WatchAttr", s.chkWatch[2]);
    p.ProfileReadWrite("WatchSize", s.chkWatch[0]);
    p.ProfileReadWrite("WatchString", s.chkWatch[3]);
    p.ProfileReadWrite("ContText", s.txtString);
    p.ProfileReadWrite("DateFrom", s.txtDate[0]);
    p.ProfileReadWrite("DateTo", s.txtDate[1]);
    p.ProfileReadWrite("SizeMin", s.txtSize[0]);
    p.ProfileReadWrite("SizeMax", s.txtSize[1]);
    p.ProfileReadWrite("SizeUnit", s.optSizeUnit);
    p.ProfileReadWrite("AttrFindCheck", s.attrFindCheck);
    p.ProfileReadWrite("AttrFindNotCheck", s.attrFindNotCheck);
}

void WalkReport(CProfile& p, SettingsState& s)
{
    p.ProfileSection = "Report";
    p.ProfileReadWrite("CopyRecurse", s.chkCopyRecurse);
    p.ProfileReadWrite("CopyTree", s.chkTree);
    p.ProfileReadWrite("CopyOnlySel", s.chkCopyOnlySel);
    p.ProfileReadWrite("InclDate", s.chkInclDate);
    p.ProfileReadWrite("IncludeHeaders", s.chkIncludeHeaders);
    p.ProfileReadWrite("InclSpecs", s.chkInclSpecs);
    p.ProfileReadWrite("optSepChoice", s.optSep);
    p.ProfileReadWrite("optReportFileChoice", s.optReportFile);
    // Quoted so that leading and trailing blanks survive; the reader removes the quotes.
    if (p.ProfileActionRead) {
        p.ProfileReadWrite("TxtSep", s.txtSep);
    } else {
        // The quotes go into a temporary so that the record keeps the bare text: a comma and a
        // blank are written as four characters. Quoting the field itself would add another pair
        // with each write.
        std::string quoted = "\"" + s.txtSep + "\"";
        p.ProfileReadWrite("TxtSep", quoted);
    }
}

void WalkStyles(CProfile& p, SettingsState& s)
{
    p.ProfileSection = "Styles";
    p.ProfileReadWrite("TreeStyle", s.treeStyle);
    p.ProfileReadWrite("ListStyle", s.listStyle);
    p.ProfileReadWrite("AltFont", s.altFont);
    p.ProfileReadWrite("UseAltFont", s.useAltFont);
}

// The job's name is part of the file format: a job named Browse uses the section ListBrowse, so
// renaming it would leave the stored section unread.
void WalkJob(CProfile& p, JobSettings& job)
{
    p.ProfileSection = "List" + job.name;
    p.ProfileReadWrite("BackColor", job.backColor);
    p.ProfileReadWrite("NumStyle", job.sizeStyle);
    p.ProfileReadWrite("DateStyle", job.dateStyle);
    p.ProfileReadWrite("TimeStyle", job.timeStyle);
    p.ProfileReadWrite("JobList", job.jobList);
    p.ProfileReadWrite("VisList", job.visList);
    p.ProfileReadWrite("PosList", job.posList);
    p.ProfileReadWrite("SortOrder", job.sortOrder);
}

// The number of keys a list section is read with. A hand-edited Count of millions would
// otherwise stall the start-up on lookups of keys that are not there.
std::int32_t ReadCount(CProfile& p)
{
    std::int32_t count = 0;
    p.ProfileReadWrite("Count", count);
    // A Count of -3 becomes 0 and the callers' loops do not run; 5000 becomes 1000, so keys 0 to
    // 999 are looked up.
    return std::clamp<std::int32_t>(count, 0, kMaxListKeys);
}

// The entry of key prefix + n, or "" when it is missing. An empty entry is never a
// destination, so callers skip it.
std::string ReadEntry(CProfile& p, const std::string& prefix, std::int32_t n)
{
    std::string entry;
    p.ProfileReadWrite(prefix + std::to_string(n), entry);
    return entry;
}

// Keys are numbered from 0, so two favorites give Count=2, Fav0 and Fav1. An empty list still
// writes Count=0.
void WriteEntries(CProfile& p, const std::string& prefix, std::vector<std::string>& entries)
{
    std::int32_t count = static_cast<std::int32_t>(entries.size());
    p.ProfileReadWrite("Count", count);
    for (std::size_t n = 0; n < entries.size(); ++n)
        p.ProfileReadWrite(prefix + std::to_string(n), entries[n]);
}

// CopyTo, MoveTo and Favorites: read from the last key to the first, each put at the front,
// so the list ends in file order; written only when the list was filled in this run.
void WalkRecent(CProfile& p, const std::string& section, const std::string& prefix, RecentList& list,
                std::size_t capacity)
{
    p.ProfileSection = section;
    if (!p.ProfileActionRead) {
        if (list.changed)
            WriteEntries(p, prefix, list.entries);
        return;
    }
    // With Count=3 the keys are read as 2, 1, 0, so the entry of key 0 is pushed last and ends up
    // first. A count of 0 starts n at -1 and skips the loop.
    for (std::int32_t n = ReadCount(p) - 1; n >= 0; --n) {
        const std::string entry = ReadEntry(p, prefix, n);
        if (entry.empty())
            continue;
        modDFileInfo::PushRecent(list.entries, entry, capacity, true);
        // Lets a later write put the list out again. A section without a usable entry leaves the
        // flag as it was.
        list.changed = true;
    }
}

// Reading adds to what folders already holds and drops no duplicates, so it needs an empty list to
// end with just the file's entries.
void WalkExcludeFolders(CProfile& p, std::vector<std::string>& folders)
{
    p.ProfileSection = "ExcludeFolders";
    if (!p.ProfileActionRead) {
        WriteEntries(p, "ExcludePath", folders);
        return;
    }
    const std::int32_t count = ReadCount(p);
    for (std::int32_t n = 0; n < count; ++n) {
        const std::string entry = ReadEntry(p, "ExcludePath", n);
        if (!entry.empty())
            folders.push_back(entry);
    }
    SortNoCase(folders);
}

} // namespace

void WalkLookIn(CProfile& p, std::vector<std::string>& lookIn)
{
    p.ProfileSection = "LookIn";
    if (!p.ProfileActionRead) {
        WriteEntries(p, "LookIn", lookIn);
        return;
    }
    const std::int32_t count = ReadCount(p);
    for (std::int32_t n = 0; n < count; ++n) {
        const std::string entry = ReadEntry(p, "LookIn", n);
        // The first of equal entries wins, and the comparison is exact, so C:\Data and c:\data are
        // both kept. Once the list is full, later keys are still read but dropped, which keeps the
        // lowest-numbered entries.
        if (entry.empty() || lookIn.size() >= modDFileInfo::kRecentLookIn ||
            std::find(lookIn.begin(), lookIn.end(), entry) != lookIn.end())
            continue;
        lookIn.push_back(entry);
    }
}

// No helper catches ProfileError, so one thrown midway leaves through here with the values read
// before it already in state.
void WalkSettings(CProfile& profile, SettingsState& state)
{
    WalkGeneral(profile, state);
    WalkSettingsTab(profile, state);
    WalkFind(profile, state);
    WalkReport(profile, state);
    WalkStyles(profile, state);
    for (JobSettings& job : state.jobs)
        WalkJob(profile, job);
    WalkRecent(profile, "CopyTo", "CopyTo", state.copyTo, modDFileInfo::kRecentDestinations);
    WalkRecent(profile, "MoveTo", "MoveTo", state.moveTo, modDFileInfo::kRecentDestinations);
    WalkRecent(profile, "Favorites", "Fav", state.favorites, modDFileInfo::kRecentFavorites);
    // WalkRecent leaves the favorites in file order, so they are sorted once the whole section is
    // in. A write skips this and keeps the order the list has.
    if (profile.ProfileActionRead && state.favorites.changed)
        SortNoCase(state.favorites.entries);
    WalkLookIn(profile, state.lookIn);
    WalkExcludeFolders(profile, state.excludeFolders);
}

} // namespace settings
