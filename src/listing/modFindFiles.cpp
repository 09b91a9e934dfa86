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

FindCriteria g_criteria;

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

std::string FoldFolder(const std::string& folder)
{
    return QString::fromUtf8(folder).toCaseFolded().toStdString();
}

// How long a walk may go without letting pending input run when it finds nothing.
constexpr auto kInputInterval = std::chrono::milliseconds(100);
constexpr unsigned kEntriesPerClockRead = 256;

ContentReadAhead g_readAhead = ContentReadAhead::On;

// Threads besides the caller that read file contents; 0 on a single core.
unsigned ContentHelpers()
{
    static const unsigned count = [] {
        const unsigned cores = std::thread::hardware_concurrency();
        return cores > 1 ? std::min(cores - 1, 7u) : 0u;
    }();
    return count;
}

// The content test of every path, on the helpers and the calling thread; found[i] for paths[i].
// Only platform file services run on the helpers, never the list or Qt.
void TestContents(const std::string& text, const std::vector<std::string>& paths, std::vector<unsigned char>& found)
{
    found.assign(paths.size(), 0);
    if (paths.empty())
        return;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        modFindString::ContentSearch search;
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < paths.size();)
            found[i] = search.FileContains(text, paths[i]) ? 1 : 0;
    };
    std::vector<std::jthread> helpers;
    const unsigned count = std::min<unsigned>(ContentHelpers(), static_cast<unsigned>(paths.size() - 1));
    for (unsigned k = 0; k < count; ++k)
        helpers.emplace_back(work);
    work();
}

} // namespace

void SetContentReadAhead(ContentReadAhead mode) { g_readAhead = mode; }

void SetSizeCriteria(std::int64_t minimum, std::int64_t maximum)
{
    g_criteria.sizeMinimum = minimum;
    g_criteria.sizeMaximum = maximum;
}

void SetDateCriteria(platform::FileTime from, platform::FileTime to, const std::string& kind)
{
    g_criteria.dateFrom = from;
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
    if (m_excluded.empty() || !m_excluded.count(FoldFolder(folder)))
        return true;
    return !m_criteria.exclusionOn;
}

bool FileSearch::MatchesCriteria(const platform::FindRecord& record, const std::string& folder,
                                 const std::string& name)
{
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
        const auto size = static_cast<std::int64_t>(std::min<std::uint64_t>(record.size, kNoSizeLimit));
        if (size < c.sizeMinimum || size > c.sizeMaximum)
            return false;
    }
    if (c.attributesOn) {
        if ((record.attributes & c.attributesRequired) != c.attributesRequired ||
            (record.attributes & c.attributesExcluded) != 0)
            return false;
    }
    if (c.dateOn) {
        platform::FileTime time = 0;
        if (c.dateKind == "c")
            time = record.creationTime;
        else if (c.dateKind == "m")
            time = record.lastWriteTime;
        else if (c.dateKind == "a")
            time = record.lastAccessTime;
        else
            return false;
        const bool inside = c.dateFrom <= time && time <= c.dateTo;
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
    if (name.find('\\') != std::string::npos)
        return false;
    const FolderId id{record.volumeId, record.fileId};
    return std::find(m_path.begin(), m_path.end(), id) == m_path.end();
}

// The list lets input run every few rows; a walk that finds nothing for a while must too, or
// the stop button and Escape could not reach it.
void FileSearch::KeepInterfaceAlive()
{
    if (++m_entriesSinceCheck < kEntriesPerClockRead)
        return;
    m_entriesSinceCheck = 0;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastInput < kInputInterval)
        return;
    m_lastInput = now;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    m_lastInput = std::chrono::steady_clock::now();
}

void FileSearch::SearchTree(const std::string& folder, const std::string& pattern)
{
    if (!IsFolderIncluded(folder))
        return;
    platform::FindFile find;
    platform::FindRecord record;
    if (!find.First(folder + pattern, record))
        return;
    const auto visit = [&](const platform::FindRecord& entry, bool matches) {
        if (matches)
            m_rows.AddFileRow(folder, entry.name, entry);
        KeepInterfaceAlive();
        if (m_criteria.recurse && !StopFind && MayEnter(entry, entry.name)) {
            m_path.push_back({entry.volumeId, entry.fileId});
            SearchTree(folder + entry.name + "\\", pattern);
            m_path.pop_back();
        }
    };
    if (ReadsContentsAhead()) {
        SearchBatches(find, record, folder, visit);
        return;
    }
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
            if (ReadsContentsAhead()) {
                SearchBatches(find, record, folder, visit);
            } else {
                do {
                    if (!IsDotEntry(record.name))
                        visit(record, MatchesCriteria(record, folder, record.name));
                } while (find.Next(record));
            }
        }
        find.Close();
        if (StopFind)
            break;
    }
}

bool FileSearch::ReadsContentsAhead() const
{
    return m_criteria.textOn && m_readAhead == ContentReadAhead::On && ContentHelpers() > 0;
}

// The entries of a folder in batches: the content tests of a batch's candidates run on helper
// threads (and this one), then the batch is visited in directory order, each entry with its
// result, exactly as the one-by-one walk would have visited it.
void FileSearch::SearchBatches(platform::FindFile& find, platform::FindRecord& record, const std::string& folder,
                               const std::function<void(const platform::FindRecord&, bool)>& visit)
{
    std::vector<platform::FindRecord> batch;
    std::vector<std::string> paths;
    std::vector<std::size_t> candidateOf; // batch index -> index into paths, or npos
    std::vector<unsigned char> found;
    bool more = true;
    while (more) {
        batch.clear();
        do {
            if (!IsDotEntry(record.name))
                batch.push_back(record);
        } while ((more = find.Next(record)) && batch.size() < kContentBatch);
        paths.clear();
        candidateOf.assign(batch.size(), std::string::npos);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            std::string path;
            if (PassesRecordTests(batch[i]) && ContentPath(folder, batch[i].name, path)) {
                candidateOf[i] = paths.size();
                paths.push_back(std::move(path));
            }
        }
        TestContents(m_criteria.text, paths, found);
        for (std::size_t i = 0; i < batch.size(); ++i)
            visit(batch[i], candidateOf[i] != std::string::npos && found[candidateOf[i]]);
    }
}

void FileSearch::FindFiles(CKivList& list, const std::string& folder, const std::string& pattern)
{
    m_rows.Begin(list);
    m_lastInput = std::chrono::steady_clock::now();
    m_path.clear();
    platform::FindRecord start;
    if (platform::GetFindRecord(folder, start))
        m_path.push_back({start.volumeId, start.fileId});
    if (pattern != "*.*" && m_criteria.recurse)
        SearchFolders(CollectFolders(folder), pattern);
    else
        SearchTree(folder, pattern);
    m_path.clear();
}

void FindFiles(CKivList& list, const std::string& folder, const std::string& pattern)
{
    FileSearch search(g_criteria);
    search.FindFiles(list, folder, pattern);
}

} // namespace modBrowseList
