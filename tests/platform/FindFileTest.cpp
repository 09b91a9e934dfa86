/*
 * Tests directory searches with FindFile: First starts a search and fills the first record, Next
 * goes on until it returns false, and GetLastError then tells why. FindAll wraps that loop, while
 * Names and Named pick results out of its list. Each test builds its entries in the host folder
 * behind C: and searches for them by drive path, which covers matching without regard to case, dot
 * entries, links, raw name bytes and the error for each kind of failure.
 */
#include "DriveFixture.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// When error is given it receives the last error after the search: ERROR_NO_MORE_FILES after a
// normal end, or the cause if First already failed. In that case the list is empty.
std::vector<FindRecord> FindAll(const std::string& pattern, std::uint32_t* error = nullptr)
{
    std::vector<FindRecord> out;
    FindFile find;
    FindRecord rec;
    if (!find.First(pattern, rec)) {
        if (error)
            *error = GetLastError();
        return out;
    }
    // First has already filled rec, so it must be stored before Next overwrites it.
    do
        out.push_back(rec);
    while (find.Next(rec));
    if (error)
        *error = GetLastError();
    return out;
}

std::vector<std::string> Names(const std::vector<FindRecord>& records)
{
    std::vector<std::string> names;
    for (const auto& r : records)
        names.push_back(r.name);
    return names;
}

// The pointer leads into records, so it is valid only while that vector lives unchanged; pass a
// named variable, not a temporary. Null means no entry has exactly this name.
const FindRecord* Named(const std::vector<FindRecord>& records, const std::string& name)
{
    auto it = std::find_if(records.begin(), records.end(), [&](const FindRecord& r) { return r.name == name; });
    return it == records.end() ? nullptr : &*it;
}

} // namespace

TEST_F(DriveFixture, ListsDotsFirstThenEveryEntryOnce)
{
    writeOnC("dir/a.txt", "12345");
    writeOnC("dir/B.TXT");
    writeOnC("dir/Makefile");
    m_tmp.makeDir("c/dir/sub");
    std::uint32_t error = 0;
    // The pattern *.* also has to match names without a dot, such as Makefile and sub.
    const auto all = FindAll("C:\\dir\\*.*", &error);
    EXPECT_EQ(error, ERROR_NO_MORE_FILES);
    // Must stop the test here, because the lines below index the first two records and sort from
    // the third.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].name, ".");
    EXPECT_EQ(all[1].name, "..");
    EXPECT_EQ(all[0].attributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    auto names = Names(all);
    // The order after the two dot entries is left open. Sorting goes by byte value, which puts
    // capitals first.
    std::sort(names.begin() + 2, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "B.TXT", "Makefile", "a.txt", "sub"}));
    ASSERT_TRUE(Named(all, "a.txt"));
    EXPECT_EQ(Named(all, "a.txt")->size, 5u);
    EXPECT_EQ(Named(all, "sub")->size, 0u);
    EXPECT_EQ(Named(all, "sub")->attributes, FILE_ATTRIBUTE_DIRECTORY);

    auto txt = Names(FindAll("C:\\DIR\\*.txt"));
    std::sort(txt.begin(), txt.end());
    EXPECT_EQ(txt, (std::vector<std::string>{"B.TXT", "a.txt"})); // "." and ".." do not match
}

TEST_F(DriveFixture, DriveRootHasNoDotEntries)
{
    std::uint32_t error = 0;
    // With no dot entries First has nothing to return and fails, unlike in an empty subfolder,
    // where "." is still found.
    EXPECT_TRUE(FindAll("C:\\*.*", &error).empty()); // an empty root finds nothing at all
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    writeOnC("only.txt");
    EXPECT_EQ(Names(FindAll("C:\\*")), std::vector<std::string>{"only.txt"});
}

TEST_F(DriveFixture, SymbolicLinksAreListedOnceWithTheTargetsTypeAndSize)
{
    writeOnC("d/target.bin", std::string(1000, 'x'));
    m_tmp.makeDir("c/d/folder");
    // A link's text is resolved from the folder that holds the link, so the plain name reaches
    // d/target.bin.
    ASSERT_EQ(symlink("target.bin", onC("d/link.bin").c_str()), 0);
    ASSERT_EQ(symlink("folder", onC("d/dirlink").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", onC("d/dangling").c_str()), 0);
    const auto all = FindAll("C:\\d\\*");
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const FindRecord& r) { return r.name == "link.bin"; }), 1);
    const FindRecord* link = Named(all, "link.bin");
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->isLink);
    // The target's size; the link itself would measure 10 bytes, the length of "target.bin".
    EXPECT_EQ(link->size, 1000u);
    EXPECT_FALSE(link->attributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(Named(all, "target.bin")->isLink);
    ASSERT_TRUE(Named(all, "dirlink"));
    EXPECT_TRUE(Named(all, "dirlink")->isLink);
    EXPECT_TRUE(Named(all, "dirlink")->attributes & FILE_ATTRIBUTE_DIRECTORY);
    // A link without a target must still be listed, with size 0 and no directory attribute.
    const FindRecord* dangling = Named(all, "dangling");
    ASSERT_TRUE(dangling);
    EXPECT_TRUE(dangling->isLink);
    EXPECT_EQ(dangling->size, 0u);
    EXPECT_FALSE(dangling->attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(DriveFixture, ForeignBytesInNamesComeBackUnchanged)
{
    // Not valid UTF-8: 0xE9 would need continuation bytes but a space follows, and 0xFF never
    // occurs. Passing the name through a text conversion could change it.
    const std::string name = "caf\xE9 \xFF.txt";
    writeOnC("n/" + name);
    const auto all = FindAll("C:\\n\\*.txt");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name, name);
    FindRecord rec;
    FindFile exact;
    ASSERT_TRUE(exact.First("C:\\n\\" + name, rec));
    EXPECT_EQ(rec.name, name);
}

TEST_F(DriveFixture, AnExactNameFindsThatEntryInItsOwnSpelling)
{
    writeOnC("e/Notes.TXT", "abc");
    FindFile find;
    FindRecord rec;
    ASSERT_TRUE(find.First("C:\\E\\notes.txt", rec));
    // The record gives the spelling on disk, not the one asked for.
    EXPECT_EQ(rec.name, "Notes.TXT");
    EXPECT_EQ(rec.size, 3u);
    EXPECT_EQ(rec.attributes, FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_FALSE(find.Next(rec));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
}

TEST_F(DriveFixture, FailuresNameTheirCause)
{
    writeOnC("full/file.txt");
    m_tmp.makeDir("c/empty");
    // D: is mapped to a folder that this test does not create, so the drive is known but its root
    // is missing. That gives ERROR_NOT_READY, whereas the unmapped Q: gives ERROR_PATH_NOT_FOUND.
    mapDrives("D:=" + m_tmp.host("no-medium"));
    // What is missing decides the code: a missing folder, or a file used as one, is a path error,
    // while an existing folder without a match is a file error.
    const struct {
        const char* pattern;
        std::uint32_t error;
    } cases[] = {
        {"C:\\missing\\*.*", ERROR_PATH_NOT_FOUND},
        {"C:\\missing\\file.txt", ERROR_PATH_NOT_FOUND},
        {"C:\\full\\*.doc", ERROR_FILE_NOT_FOUND},
        {"C:\\full\\other.txt", ERROR_FILE_NOT_FOUND},
        {"C:\\full\\file.txt\\*", ERROR_PATH_NOT_FOUND},
        {"Q:\\*.*", ERROR_PATH_NOT_FOUND},
        {"D:\\*.*", ERROR_NOT_READY},
    };
    for (const auto& c : cases) {
        FindFile find;
        FindRecord rec;
        EXPECT_FALSE(find.First(c.pattern, rec)) << c.pattern;
        EXPECT_EQ(GetLastError(), c.error) << c.pattern;
    }
    FindFile find;
    FindRecord rec;
    EXPECT_FALSE(find.First("C:\\empty\\*.txt", rec));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // Reuses the object whose First has just failed; a failure must not stop it from starting a
    // new search.
    EXPECT_TRUE(find.First("C:\\empty\\*", rec)); // "." at least
}

TEST_F(DriveFixture, UnreadableFolderIsAccessDenied)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    m_tmp.makeDir("c/locked");
    ASSERT_EQ(chmod(onC("locked").c_str(), 0), 0);
    FindFile find;
    FindRecord rec;
    EXPECT_FALSE(find.First("C:\\locked\\*", rec));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // Gives the owner access again so that the folder can be removed. The checks above are
    // EXPECTs, which do not leave the test early, so this line is reached.
    chmod(onC("locked").c_str(), 0700);
}
