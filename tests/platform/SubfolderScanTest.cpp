// SubfolderScan: the subfolders of a folder from the entry types the directory reports, with
// the same answers as the folders a full FindFile walk finds.
#include "DriveFixture.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace platform;
namespace fs = std::filesystem;

namespace {

using Types = SubfolderScan::EntryTypes;
using Detail = SubfolderScan::Detail;

// The host's own order of a folder's entries, "." and ".." left out.
std::vector<std::string> DirectoryOrder(const std::string& hostFolder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(hostFolder.c_str());
    while (const dirent* e = dir ? readdir(dir) : nullptr)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            names.push_back(e->d_name);
    if (dir)
        closedir(dir);
    return names;
}

// Whether this file system reports entry types at all (it may not: then both ways look up).
bool ReportsTypes(const std::string& hostFolder)
{
    bool known = true;
    DIR* dir = opendir(hostFolder.c_str());
    while (const dirent* e = dir ? readdir(dir) : nullptr)
        known = known && e->d_type != DT_UNKNOWN;
    if (dir)
        closedir(dir);
    return known;
}

struct Scanned {
    std::vector<FindRecord> records;
    std::size_t lookups = 0;
};

Scanned ScanAll(const std::string& folder, Types types, Detail detail)
{
    Scanned out;
    SubfolderScan scan(types);
    EXPECT_TRUE(scan.Open(folder)) << folder;
    FindRecord record;
    while (scan.Next(record, detail))
        out.records.push_back(record);
    out.lookups = scan.Lookups();
    return out;
}

std::vector<std::string> SortedNames(const std::vector<FindRecord>& records)
{
    std::vector<std::string> names;
    for (const FindRecord& r : records)
        names.push_back(r.name);
    std::sort(names.begin(), names.end());
    return names;
}

class SubfolderScanTest : public DriveFixture {};

TEST_F(SubfolderScanTest, FindsTheFoldersAFullWalkFindsEitherWay)
{
    m_tmp.makeDir("c/mixed/plain");
    m_tmp.makeDir("c/mixed/.hidden");
    m_tmp.makeDir("c/mixed/target");
    writeOnC("mixed/file.txt", "x");
    writeOnC("mixed/.dotfile", "x");
    fs::create_directory_symlink(onC("mixed/target"), onC("mixed/folder link"));
    fs::create_symlink(onC("mixed/file.txt"), onC("mixed/file link"));
    fs::create_symlink(onC("mixed/gone"), onC("mixed/dangling"));
    ASSERT_EQ(mkfifo(onC("mixed/fifo").c_str(), 0600), 0);

    // What FindFile reports, folders only.
    std::vector<FindRecord> expected;
    FindFile find;
    FindRecord record;
    ASSERT_TRUE(find.First("C:\\mixed\\*.*", record));
    do {
        if ((record.attributes & FILE_ATTRIBUTE_DIRECTORY) && record.name != "." && record.name != "..")
            expected.push_back(record);
    } while (find.Next(record));
    ASSERT_EQ(SortedNames(expected), (std::vector<std::string>{".hidden", "folder link", "plain", "target"}));

    for (Types types : {Types::FromDirectory, Types::LookedUp}) {
        SCOPED_TRACE(types == Types::FromDirectory ? "types from the directory" : "every entry looked up");
        EXPECT_EQ(SortedNames(ScanAll("C:\\mixed\\", types, Detail::Name).records), SortedNames(expected));
        // With the record, every field is the one FindFile gives.
        for (const FindRecord& r : ScanAll("C:\\mixed\\", types, Detail::Record).records) {
            auto same = std::find_if(expected.begin(), expected.end(),
                                     [&](const FindRecord& e) { return e.name == r.name; });
            ASSERT_NE(same, expected.end()) << r.name;
            EXPECT_EQ(r.attributes, same->attributes) << r.name;
            EXPECT_EQ(r.isLink, same->isLink) << r.name;
            EXPECT_EQ(r.lastWriteTime, same->lastWriteTime) << r.name;
            EXPECT_EQ(r.size, same->size) << r.name;
        }
    }
}

TEST_F(SubfolderScanTest, FilesAreNeverLookedUpAndTheOnlySubfolderIsFoundLast)
{
    // Two hundred files, then the one subfolder in the last place of the directory's order:
    // the last entry is replaced by a folder of the same name, which keeps its place both where
    // entries come in hash order and where they come in creation order.
    for (int i = 0; i < 200; ++i)
        writeOnC("big/file" + std::to_string(i) + ".dat", "x");
    const std::string last = DirectoryOrder(onC("big")).back();
    fs::remove(onC("big/" + last));
    m_tmp.makeDir("c/big/" + last);
    if (DirectoryOrder(onC("big")).back() != last)
        GTEST_SKIP() << "this file system does not keep the replaced entry's place";

    for (Types types : {Types::FromDirectory, Types::LookedUp}) {
        SCOPED_TRACE(types == Types::FromDirectory ? "types from the directory" : "every entry looked up");
        Scanned probe = ScanAll("C:\\big\\", types, Detail::Name);
        ASSERT_EQ(probe.records.size(), 1u);
        EXPECT_EQ(probe.records[0].name, last);
        Scanned full = ScanAll("C:\\big\\", types, Detail::Record);
        ASSERT_EQ(full.records.size(), 1u);
        EXPECT_EQ(full.records[0].attributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
        if (types == Types::LookedUp) {
            EXPECT_EQ(probe.lookups, 200u);
        } else if (ReportsTypes(onC("big"))) {
            EXPECT_EQ(probe.lookups, 0u); // a folder's type is enough
            EXPECT_EQ(full.lookups, 1u);  // only the folder is read for its attributes
        }
    }
}

TEST_F(SubfolderScanTest, AFolderWithABackslashInItsNameIsLeftOut)
{
    // "dir\with" would be written C:\dir\with, which is another folder's path.
    m_tmp.makeDir("c/dir\\with");
    m_tmp.makeDir("c/dir/with");
    m_tmp.makeDir("c/only/a\\b");
    for (Detail detail : {Detail::Name, Detail::Record}) {
        EXPECT_EQ(SortedNames(ScanAll("C:\\", Types::FromDirectory, detail).records),
                  (std::vector<std::string>{"dir", "only"}));
        EXPECT_TRUE(ScanAll("C:\\only\\", Types::FromDirectory, detail).records.empty());
    }
}

// The probe for a plus box, relative to the folder being read: the same rules as Next, without
// ever entering a link, and through as many reads as a large folder takes.
TEST_F(SubfolderScanTest, ChildHasSubfolderAnswersByTheRulesOfTheScan)
{
    m_tmp.makeDir("c/top/withsub/sub");
    m_tmp.makeDir("c/top/empty");
    writeOnC("top/filesonly/a.txt", "x");
    fs::create_symlink(onC("top/filesonly/a.txt"), onC("top/filesonly/file link"));
    fs::create_symlink(onC("top/gone"), onC("top/filesonly/dangling"));
    m_tmp.makeDir("c/top/linkinside");
    fs::create_directory_symlink(onC("top/withsub"), onC("top/linkinside/folder link"));
    m_tmp.makeDir("c/top/backslash/a\\b");
    fs::create_directory_symlink(onC("top/withsub"), onC("top/linked"));
    // Far more names than one small read holds, the only subfolder in the last place of the
    // directory's order (the last entry replaced by a folder of its name, as above).
    for (int i = 0; i < 300; ++i)
        writeOnC("top/many/a file with a long name, number " + std::to_string(i) + ".dat", "x");
    const std::string last = DirectoryOrder(onC("top/many")).back();
    fs::remove(onC("top/many/" + last));
    m_tmp.makeDir("c/top/many/" + last);
    writeOnC("top/plain.txt", "x");

    const struct Case {
        const char* name;
        bool hasSubfolder;
    } cases[] = {
        {"withsub", true}, {"empty", false},  {"filesonly", false}, {"linkinside", true}, {"backslash", false},
        {"many", true},    {"linked", false}, {"missing", false},   {"plain.txt", false},
    };
    for (Types types : {Types::FromDirectory, Types::LookedUp}) {
        SCOPED_TRACE(types == Types::FromDirectory ? "types from the directory" : "every entry looked up");
        SubfolderScan scan(types);
        ASSERT_TRUE(scan.Open("C:\\top\\"));
        for (const Case& c : cases)
            EXPECT_EQ(scan.ChildHasSubfolder(c.name), c.hasSubfolder) << c.name;
        // The answers agree with a scan of each folder of its own.
        for (const char* name : {"withsub", "filesonly", "linkinside", "many"})
            EXPECT_EQ(scan.ChildHasSubfolder(name),
                      !ScanAll(std::string("C:\\top\\") + name + "\\", types, Detail::Name).records.empty())
                << name;
    }
    SubfolderScan unopened;
    EXPECT_FALSE(unopened.ChildHasSubfolder("withsub"));
}

TEST_F(SubfolderScanTest, FoldersThatCannotBeScanned)
{
    writeOnC("file.txt", "x");
    m_tmp.makeDir("c/empty");
    struct Case {
        const char* folder;
        std::uint32_t error;
    } cases[] = {
        {"C:\\missing\\", ERROR_PATH_NOT_FOUND},
        {"C:\\file.txt\\", ERROR_PATH_NOT_FOUND},
        {"Q:\\", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SubfolderScan scan;
        SetLastError(0);
        EXPECT_FALSE(scan.Open(c.folder)) << c.folder;
        EXPECT_EQ(GetLastError(), c.error) << c.folder;
        FindRecord record;
        EXPECT_FALSE(scan.Next(record, Detail::Name));
    }
    // An empty folder is no error: it opens and has nothing.
    SubfolderScan scan;
    EXPECT_TRUE(scan.Open("C:\\empty\\"));
    FindRecord record;
    EXPECT_FALSE(scan.Next(record, Detail::Record));

    if (geteuid() != 0) {
        m_tmp.makeDir("c/closed");
        fs::permissions(onC("closed"), fs::perms::none);
        SubfolderScan closed;
        EXPECT_FALSE(closed.Open("C:\\closed\\"));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        fs::permissions(onC("closed"), fs::perms::owner_all);
    }
}

} // namespace
