#pragma once
// The Find job's search: every entry below a start folder whose name matches a wildcard
// pattern and that passes the criteria (FindCriteria.h) becomes a row of the target list, in
// the order of a depth-first walk. StopFind ends the walk: with the subfolders collected first
// (a pattern and recurse), after the folder being searched; otherwise no further folder is
// entered, while the folders already open are still read to their ends.
//
// Walks never follow a linked folder (the link itself may match and become a row), never
// enter a folder already on the walk's path (a bind mount of an ancestor) and never descend
// into a name that holds a backslash, which no Windows path can spell.
#include "listing/FindCriteria.h"
#include "listing/SearchAhead.h"
#include "listing/modBrowseList.h"
#include "listing/modFindString.h"

#include <chrono>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace platform {
class FindFile;
}

namespace modBrowseList {

// Whether a search reads its folders (and, for a content search, the files' contents) ahead on
// helper threads, each folder once (SearchAhead.h). The rows, their order, the events and the
// stop behaviour are those of the simple walk either way; Off is that walk itself, kept for
// comparing the two and for a pattern without wildcards. Applies to searches started afterwards.
enum class SearchReadAhead { Off, On };
void SetSearchReadAhead(SearchReadAhead mode);

class FileSearch {
public:
    explicit FileSearch(const FindCriteria& criteria);

    // One start folder (ending with "\") and one pattern ("." is the host's to turn into "*.*").
    void FindFiles(ListModel& list, const std::string& folder, const std::string& pattern);

    // False for a folder of the exclusion list (without regard to case, with its trailing
    // backslash) while exclusion is on; an excluded folder is not searched and not entered.
    // With exclusion off every folder is included.
    bool IsFolderIncluded(const std::string& folder) const;
    // Size, attributes, date, then content; the first failure decides.
    bool MatchesCriteria(const platform::FindRecord& record, const std::string& folder, const std::string& name);

    // The folders a patterned search looks in, depth first, the start folder first; empty
    // when the start folder is excluded.
    std::vector<std::string> CollectFolders(const std::string& folder);

private:
    // A folder's identity, for telling that the walk is already inside it.
    struct FolderId {
        std::uint64_t volume = 0, file = 0;
        bool operator==(const FolderId&) const = default;
    };

    void SearchTree(const std::string& folder, const std::string& pattern);
    void CollectInto(const std::string& folder, std::vector<std::string>& folders);
    void SearchFolders(const std::vector<std::string>& folders, const std::string& pattern);
    bool MayEnter(const platform::FindRecord& record, const std::string& name) const;
    // Size, attributes and date: what the record alone decides.
    bool PassesRecordTests(const platform::FindRecord& record) const;
    // The Windows path whose contents are searched; false for a name no such path can spell.
    static bool ContentPath(const std::string& folder, const std::string& name, std::string& path);
    // The walks with the folders read ahead, in the order of the two walks above.
    void WalkAhead(const std::string& folder, const std::string& pattern);
    void SearchTreeAhead(detail::SearchAhead& ahead, const detail::AheadFolder& folder);
    // False once the search was stopped.
    bool SearchFoldersAhead(detail::SearchAhead& ahead, const detail::AheadFolder& folder);
    // One folder and the criteria tests of its entries; runs on the helpers, so it reads only
    // the criteria and the file system.
    detail::SearchedFolder ReadFolder(platform::SearchFolder& folder,
                                      const platform::SearchFolderOptions& options) const;
    void TestContents(const std::string& host, const std::vector<platform::FindRecord>& entries,
                      const std::vector<std::size_t>& candidates, std::vector<unsigned char>& passed) const;
    // A folder's content tests get a thread of their own for every so many candidates.
    static constexpr std::size_t kFilesPerContentThread = 256;
    void KeepInterfaceAlive();
    void LetInputRun();

    FindCriteria m_criteria;
    SearchReadAhead m_readAhead;
    std::unordered_set<std::string> m_excluded; // folded folders of the exclusion list
    std::vector<FolderId> m_path;               // the folders the walk is inside
    modFindString::ContentSearch m_content;
    std::string m_fullPath; // scratch for the content test
    RowBuilder m_rows;
    std::chrono::steady_clock::time_point m_lastInput;
    unsigned m_entriesSinceCheck = 0;
};

// FindFiles with the criteria the setters gave (CurrentFindCriteria).
void FindFiles(ListModel& list, const std::string& folder, const std::string& pattern);

} // namespace modBrowseList
