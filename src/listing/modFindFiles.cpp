/*
 * Searches a folder, and its subfolders if asked, and adds a row for each entry that fits the
 * pattern and the tests switched on. The setters fill one shared set of criteria, from which
 * FindFiles builds a FileSearch per run. The search either reads folder by folder on the calling
 * thread, or has folders read and tested ahead while the calling thread takes the results and adds
 * the rows. Both ways keep the same row order for a given pattern. StopFind is only read here, so
 * it has to be false before a search starts.
 */
#include "listing/modFindFiles.h"

#include "fileinfo/Globals.h"
#include "listing/modBrowseList.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <atomic>
#include <thread>

namespace modBrowseList {

namespace {

// Kept between searches: a test switched off keeps its limits and uses them again when it is
// switched back on.
FindCriteria g_criteria;

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

// List entries and the folders asked about both pass through here, so case is ignored beyond ASCII
// too. Nothing else is evened out: SearchTree and CollectInto ask with a trailing "\", so an entry
// needs one to match a subfolder.
std::string FoldFolder(const std::string& folder) { return QString::fromUtf8(folder).toCaseFolded().toStdString(); }

// How long a walk may go without letting pending input run when it finds nothing.
constexpr auto kInputInterval = std::chrono::milliseconds(100);
constexpr unsigned kEntriesPerClockRead = 256;

SearchReadAhead g_readAhead = SearchReadAhead::On;

// A content file's host path: folder's host path and name.
std::string HostChild(const std::string& host, const std::string& name)
{
    std::string path = host;
    // "/home" and "a" give "/home/a"; the root "/" gives "/a" without a doubled slash.
    if (path.empty() || path.back() != '/')
        path += '/';
    return path.append(name);
}

} // namespace

void SetSearchReadAhead(SearchReadAhead mode) { g_readAhead = mode; }

void SetSizeCriteria(std::int64_t minimum, std::int64_t maximum)
{
    g_criteria.sizeMinimum = minimum;
    g_criteria.sizeMaximum = maximum;
}

void SetDateCriteria(platform::FileTime from, platform::FileTime to, const std::string& kind)
{
    g_criteria.dateFrom = from;
    // The stored end is later than the one passed in, so CurrentFindCriteria returns the widened
    // date, and passing that back would widen it again.
    g_criteria.dateTo = to + kDateToWidening;
    g_criteria.dateKind = kind;
}

void SetAttrCriteria(std::uint32_t required, std::uint32_t excluded)
{
    g_criteria.attributesRequired = required;
    g_criteria.attributesExcluded = excluded;
}

void SetContainsText(const std::string& text) { g_criteria.text = text; }
void SetSizeTest(bool on) { g_criteria.sizeOn = on; }
void SetDateTest(bool on) { g_criteria.dateOn = on; }
void SetAttrTest(bool on) { g_criteria.attributesOn = on; }
void SetTextTest(bool on) { g_criteria.textOn = on; }
void SetRecurse(bool on) { g_criteria.recurse = on; }
void SetDateNot(bool on) { g_criteria.dateNot = on; }
void SetExcludeOn(bool on) { g_criteria.exclusionOn = on; }
void SetExcludeList(const std::string& list) { g_criteria.exclusionList = list; }

const FindCriteria& CurrentFindCriteria() { return g_criteria; }

FileSearch::FileSearch(const FindCriteria& criteria) : m_criteria(criteria), m_readAhead(g_readAhead)
{
    // The NUL-joined list, split once; each walk asks once per folder.
    const std::string& list = m_criteria.exclusionList;
    // With the list "x", NUL, NUL, "y", the first pass inserts "x" and moves start to 2, the
    // second finds an empty stretch and skips it, and the third finds no NUL and takes "y" up to
    // the end.
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('\0', start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            m_excluded.insert(FoldFolder(list.substr(start, end - start)));
        start = end + 1;
    }
}

bool FileSearch::IsFolderIncluded(const std::string& folder) const
{
    // The empty check comes first because folding a path costs a conversion each time. A folder
    // found in the set is still included while the exclusion is switched off.
    if (m_excluded.empty() || !m_excluded.count(FoldFolder(folder)))
        return true;
    return !m_criteria.exclusionOn;
}

bool FileSearch::MatchesCriteria(const platform::FindRecord& record, const std::string& folder, const std::string& name)
{
    // The tests on the record need no file access, so they run first and spare opening files that
    // fail them.
    if (!PassesRecordTests(record))
        return false;
    if (!m_criteria.textOn)
        return true;
    return ContentPath(folder, name, m_fullPath) && m_content.FileContains(m_criteria.text, m_fullPath);
}

bool FileSearch::PassesRecordTests(const platform::FindRecord& record) const
{
    const FindCriteria& c = m_criteria;
    if (c.sizeOn) {
        // The size is capped at kNoSizeLimit before the signed comparison, so a maximum of
        // kNoSizeLimit lets still larger files through.
        const auto size = static_cast<std::int64_t>(std::min<std::uint64_t>(record.size, kNoSizeLimit));
        if (size < c.sizeMinimum || size > c.sizeMaximum)
            return false;
    }
    if (c.attributesOn) {
        // All required bits must be there and no excluded one. With 33 required, an entry with 32
        // fails, since 32 & 33 is 32 and not 33.
        if ((record.attributes & c.attributesRequired) != c.attributesRequired ||
            (record.attributes & c.attributesExcluded) != 0)
            return false;
    }
    if (c.dateOn) {
        platform::FileTime time = 0;
        // An unknown kind fails each entry, with or without dateNot, because it returns before the
        // range is looked at.
        if (c.dateKind == "c")
            time = record.creationTime;
        else if (c.dateKind == "m")
            time = record.lastWriteTime;
        else if (c.dateKind == "a")
            time = record.lastAccessTime;
        else
            return false;
        const bool inside = c.dateFrom <= time && time <= c.dateTo;
        // Both ends of the range count as inside. With dateNot off an entry outside is refused,
        // with dateNot on an entry inside is.
        if (inside == c.dateNot)
            return false;
    }
    return true;
}

bool FileSearch::ContentPath(const std::string& folder, const std::string& name, std::string& path)
{
    // A name with a backslash has no Windows path: its contents cannot be asked for.
    if (name.find('\\') != std::string::npos)
        return false;
    path.assign(folder).append(name);
    return true;
}

bool FileSearch::MayEnter(const platform::FindRecord& record, const std::string& name) const
{
    if (!(record.attributes & platform::FILE_ATTRIBUTE_DIRECTORY) || record.isLink)
        return false;
    // In a path the backslash would separate two folders, so such a name would lead somewhere
    // else.
    if (name.find('\\') != std::string::npos)
        return false;
    const FolderId id{record.volumeId, record.fileId};
    // m_path holds the ids of the folders from the start down to the current one. A folder that
    // turns up again below itself is refused, which keeps a loop from recursing without end; one
    // reached twice by separate branches is walked twice.
    return std::find(m_path.begin(), m_path.end(), id) == m_path.end();
}

// The list lets input run every few rows; a walk that finds nothing for a while must too, or
// the stop button and Escape could not reach it.
void FileSearch::KeepInterfaceAlive()
{
    if (++m_entriesSinceCheck < kEntriesPerClockRead)
        return;
    // The count restarts even if the interval is not over: with 40 ms gone at this check, the
    // clock is read again 256 entries later.
    m_entriesSinceCheck = 0;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastInput < kInputInterval)
        return;
    LetInputRun();
}

void FileSearch::LetInputRun()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    // Taken after the events have run, so the time their handlers need does not count towards the
    // next interval.
    m_lastInput = std::chrono::steady_clock::now();
}

void FileSearch::SearchTree(const std::string& folder, const std::string& pattern)
{
    // The find returns just the entries that fit the pattern, and subfolders are entered from
    // those alone. FindFiles therefore uses this walk for recursion only with "*.*"; with "*.txt"
    // a folder "docs" would never be seen.
    if (!IsFolderIncluded(folder))
        return;
    platform::FindFile find;
    platform::FindRecord record;
    if (!find.First(folder + pattern, record))
        return;
    const auto visit = [&](const platform::FindRecord& entry, bool matches) {
        if (matches)
            m_rows.AddFileRow(folder, entry.name, entry);
        // Input runs before the descent, so a stop pressed now already keeps the walk out of this
        // subfolder. The entries of folders already open are still walked to their end.
        KeepInterfaceAlive();
        if (m_criteria.recurse && !StopFind && MayEnter(entry, entry.name)) {
            // The push and pop enclose the recursion, so that MayEnter sees the chain of open
            // folders and not those already finished.
            m_path.push_back({entry.volumeId, entry.fileId});
            SearchTree(folder + entry.name + "\\", pattern);
            m_path.pop_back();
        }
    };
    do {
        if (!IsDotEntry(record.name))
            visit(record, MatchesCriteria(record, folder, record.name));
    } while (find.Next(record));
}

void FileSearch::CollectInto(const std::string& folder, std::vector<std::string>& folders)
{
    platform::SubfolderScan scan;
    if (!scan.Open(folder))
        return;
    platform::FindRecord record;
    while (scan.Next(record, platform::SubfolderScan::Detail::Record)) {
        if (!MayEnter(record, record.name))
            continue;
        std::string sub = folder + record.name + "\\";
        // An excluded folder is left out with everything below it, since the recursion never
        // reaches its children. SearchFolders can therefore take the list as it is.
        if (!IsFolderIncluded(sub))
            continue;
        folders.push_back(sub);
        m_path.push_back({record.volumeId, record.fileId});
        CollectInto(sub, folders);
        m_path.pop_back();
    }
}

std::vector<std::string> FileSearch::CollectFolders(const std::string& folder)
{
    std::vector<std::string> folders;
    if (!IsFolderIncluded(folder))
        return folders;
    folders.push_back(folder);
    CollectInto(folder, folders);
    return folders;
}

void FileSearch::SearchFolders(const std::vector<std::string>& folders, const std::string& pattern)
{
    for (const std::string& folder : folders) {
        platform::FindFile find;
        platform::FindRecord record;
        if (find.First(folder + pattern, record)) {
            const auto visit = [&](const platform::FindRecord& entry, bool matches) {
                if (matches)
                    m_rows.AddFileRow(folder, entry.name, entry);
                KeepInterfaceAlive();
            };
            do {
                if (!IsDotEntry(record.name))
                    visit(record, MatchesCriteria(record, folder, record.name));
            } while (find.Next(record));
        }
        find.Close();
        // Checked after a folder has been searched whole, so its remaining matches still get their
        // rows.
        if (StopFind)
            break;
    }
}

detail::SearchedFolder FileSearch::ReadFolder(platform::SearchFolder& folder,
                                              const platform::SearchFolderOptions& options) const
{
    detail::SearchedFolder result;
    result.read = platform::ReadSearchFolder(folder, options);
    const std::vector<platform::FindRecord>& entries = result.read.entries;
    result.passed.assign(entries.size(), 0);
    std::vector<std::size_t> candidates; // entries whose contents decide
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!PassesRecordTests(entries[i]))
            continue;
        // With a text test the entry stays at 0 until TestContents finds the text. A name with a
        // backslash is no candidate and stays at 0, as ContentPath refuses it in the direct walk.
        if (!m_criteria.textOn)
            result.passed[i] = 1;
        else if (entries[i].name.find('\\') == std::string::npos)
            candidates.push_back(i);
    }
    if (!candidates.empty())
        TestContents(folder.host, entries, candidates, result.passed);
    return result;
}

// The content tests of one folder's candidates, each file opened by its host path (the Windows
// path would be translated again for every file). A folder of many files is shared out among
// threads of its own, so that one large folder does not leave the other helpers idle.
void FileSearch::TestContents(const std::string& host, const std::vector<platform::FindRecord>& entries,
                              const std::vector<std::size_t>& candidates, std::vector<unsigned char>& passed) const
{
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // One block buffer per thread for the whole run.
        thread_local modFindString::ContentSearch content;
        // fetch_add hands each k to one thread only. Relaxed order is enough for that, as the
        // counter passes on no other data.
        for (std::size_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < candidates.size();) {
            const std::size_t i = candidates[k];
            // Threads write to different elements at the same time. That works with unsigned char,
            // but the packed bits of a vector<bool> would share memory and race.
            passed[i] = content.FileContains(m_criteria.text, HostChild(host, entries[i].name)) ? 1 : 0;
        }
    };
    const unsigned cores = std::thread::hardware_concurrency();
    // The calling thread works too, so 4 cores give at most 3 helpers. Fewer than
    // kFilesPerContentThread candidates give a quotient of 0, and an unknown core count of 0 also
    // leaves all the work to the calling thread.
    const std::size_t helpers = std::min<std::size_t>(
        {cores > 1 ? cores - 1 : 0, 7, candidates.size() / kFilesPerContentThread});
    // The jthreads join when this vector is destroyed. Declared last, it goes before work and
    // next, which the threads still use, and passed is complete on return.
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
}

void FileSearch::WalkAhead(const std::string& folder, const std::string& pattern)
{
    if (!IsFolderIncluded(folder))
        return;
    // The reading function below holds a reference to options, so options is declared before ahead
    // and outlives it.
    platform::SearchFolderOptions options;
    options.pattern = pattern;
    options.subfolders = m_criteria.recurse;
    options.included = [this](const std::string& sub) { return IsFolderIncluded(sub); };
    using Work = detail::SearchAhead::Work;
    detail::SearchAhead ahead(detail::SearchAhead::HelperCount(m_criteria.textOn ? Work::Contents : Work::Names),
                              [this, &options](platform::SearchFolder& f) { return ReadFolder(f, options); });
    platform::SearchFolder start;
    start.windows = folder;
    const detail::AheadFolder first = ahead.Start(std::move(start));
    // The same choice as in FindFiles, so that rows come in the same order with and without
    // reading ahead.
    if (pattern != "*.*" && m_criteria.recurse)
        SearchFoldersAhead(ahead, first);
    else
        SearchTreeAhead(ahead, first);
}

// SearchTree's order: each entry's row, then, for a folder, its contents at once.
void FileSearch::SearchTreeAhead(detail::SearchAhead& ahead, const detail::AheadFolder& folder)
{
    // Rows are added on this thread alone; ReadFolder touches neither m_rows nor m_path.
    const detail::SearchedFolder here = ahead.Take(folder, [this] { LetInputRun(); });
    const std::string& windows = here.read.folder;
    const std::vector<platform::FindRecord>& entries = here.read.entries;
    const std::vector<platform::SearchFolder>& subfolders = here.read.subfolders;
    std::size_t next = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (here.passed[i])
            m_rows.AddFileRow(windows, entries[i].name, entries[i]);
        KeepInterfaceAlive();
        // next moves through subfolders in step with the entries, which relies on ascending entry
        // indexes. With subfolders at entries 1 and 3, it waits at 0 until i is 1, then at 1 until
        // i is 3.
        if (next < subfolders.size() && subfolders[next].entry == static_cast<int>(i)) {
            if (!StopFind)
                SearchTreeAhead(ahead, here.next[next]);
            // Counted on after a stop as well, so that next stays paired with the entries.
            ++next;
        }
    }
}

// The order of CollectFolders then SearchFolders: the folders depth first, each searched whole
// before the next; a stop ends the search after the folder being searched.
bool FileSearch::SearchFoldersAhead(detail::SearchAhead& ahead, const detail::AheadFolder& folder)
{
    const detail::SearchedFolder here = ahead.Take(folder, [this] { LetInputRun(); });
    const std::string& windows = here.read.folder;
    const std::vector<platform::FindRecord>& entries = here.read.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (here.passed[i])
            m_rows.AddFileRow(windows, entries[i].name, entries[i]);
        KeepInterfaceAlive();
    }
    if (StopFind)
        return false;
    // The subfolders come from here.next and not from the entries, since the pattern may have
    // filtered the folders out. A false from any level ends all levels above it.
    for (const detail::AheadFolder& sub : here.next)
        if (!SearchFoldersAhead(ahead, sub))
            return false;
    return true;
}

void FileSearch::FindFiles(ListModel& list, const std::string& folder, const std::string& pattern)
{
    m_rows.Begin(list);
    m_lastInput = std::chrono::steady_clock::now();
    m_path.clear();
    platform::FindRecord start;
    // With the start folder in the chain, a way back to it from below is refused. If its record
    // cannot be read, the search goes on without that entry.
    if (platform::GetFindRecord(folder, start))
        m_path.push_back({start.volumeId, start.fileId});
    // A pattern without wildcards, such as "notes.txt", asks each folder for a single name, so it
    // takes the direct way even with reading ahead on.
    if (m_readAhead == SearchReadAhead::On && pattern.find_first_of("*?") != std::string::npos)
        WalkAhead(folder, pattern);
    else if (pattern != "*.*" && m_criteria.recurse)
        SearchFolders(CollectFolders(folder), pattern);
    else
        SearchTree(folder, pattern);
    m_path.clear();
}

void FindFiles(ListModel& list, const std::string& folder, const std::string& pattern)
{
    // The exclusion list is split when the search is built, so a SetExcludeList made by an input
    // handler during the walk changes the set of folders from the next search on.
    FileSearch search(g_criteria);
    search.FindFiles(list, folder, pattern);
}

} // namespace modBrowseList
