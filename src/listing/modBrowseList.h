#pragma once
// modBrowseList: fills the list with rows. The Browse job (one folder's entries) and the row
// builder that Browse and Find share: from one find record it derives the row's name, icon,
// kind and every cell the current job shows.
#include "listmodel/ListLoader.h"
#include "listmodel/ListModel.h"
#include "platform/ShellInfo.h"
#include "platform/WinTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace modBrowseList {

// The Browse job: folder ends with "\", pattern is a file pattern ("*.*"). "." and ".." are
// skipped; StopListing ends the walk after the current entry. A folder that cannot be opened
// shows the system's message for the error.
void ListFolder(ListModel& list, const std::string& folder, const std::string& pattern);
// The Browse job of folder from records another thread reads ahead (ListFolder takes them from
// there itself for the folder read ahead at start): the same rows, the types as the helper
// looked them up.
class ListingAhead;
void ListFolder(ListModel& list, const std::string& folder, ListingAhead& ahead);
// Appends the row of one named entry (after a rename or a "New" command); a failure adds and
// shows nothing.
void AddSingleFile(ListModel& list, const std::string& folder, const std::string& name);

// Builds the rows of one listing from find records: the row's name, icon, kind and every cell
// the list's job shows. It keeps the one shell record and the texts a row is built in from row
// to row, so their storage is reused.
class RowBuilder {
public:
    // Rows go to list from now on; its system image list is captured again with the next row.
    void Begin(ListModel& list);
    // The list rows are added to; nullptr before Begin.
    ListModel* Target() const { return m_target; }
    // Appends the row of one entry to the list; nothing before Begin. type: the shell type of
    // the name looked up already (platform::ShellTypeOf of the name), or null to ask the shell.
    void AddFileRow(const std::string& folder, const std::string& name, const platform::FindRecord& record,
                    const platform::ShellFileType* type = nullptr);

private:
    struct ShellAnswer {
        std::string_view displayName;
        const std::string* typeName;
        int iconIndex;
        bool lasting; // typeName is the type cache's own text
    };
    ShellAnswer shellAnswer(const std::string& folder, const std::string& name, const platform::FindRecord& record,
                            const platform::ShellFileType* type);
    std::string_view rowName(const std::string& name, std::string_view display, std::uint16_t& drawStyle);

    ListModel* m_target = nullptr;
    bool m_imageListCaptured = false;
    platform::ShellFileInfo m_shellInfo;
    std::string m_queryPath;
    std::string m_displayScratch;
    std::string m_typeScratch;
    std::string m_rowNameScratch;
};

// Five letters (R, H, S, D, A) or "-" for each bit missing.
std::string AttributeText(const platform::FindRecord& record);
// The five attribute bits in table order (1, 2, 4, 16, 32).
void GetAttributeBits(std::array<std::uint32_t, 5>& bits);

// The Drives job: one row per logical drive the NoDrives policy does not hide, in the system's
// order. The row name is the drive letter followed by the shell's display name; the capacity
// and free totals of the fixed drives are handed to the list (SetDriveTotals).
void ListDrives(ListModel& list);
// A volume serial as Windows shows it: eight upper-case hexadecimal digits, "-" after the fourth.
std::string SerialText(std::uint32_t serial);

// "Don't list removable drives": the Drives job leaves removable drives out while it is set.
void SetSkipRemovableDrives(bool skip);
bool SkipRemovableDrives();

// The engine as the list's loader for the three jobs.
class BrowseLoader : public ListLoader {
public:
    void ListFolder(ListModel& list, const std::string& folder, const std::string& pattern) override;
    void FindFiles(ListModel& list, const std::string& folder, const std::string& pattern) override;
    void ListDrives(ListModel& list) override;
    void AddSingleFile(ListModel& list, const std::string& folder, const std::string& name) override;
    std::vector<std::string> FixedDrives() override;

    // Where the fixed drive roots come from (the tree's loader knows them); without it a search
    // of all drives finds nothing.
    void SetFixedDrivesSource(std::function<std::vector<std::string>()> source) { m_fixedDrives = std::move(source); }

private:
    std::function<std::vector<std::string>()> m_fixedDrives;
    RowBuilder m_rows;
};

} // namespace modBrowseList
