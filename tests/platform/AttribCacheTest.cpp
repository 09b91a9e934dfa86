// The cache of which chunks of a large folder hold no stored DOS attribute: a listing that uses
// it gives the same records as one that reads every attribute, sees attributes set since, and
// survives a damaged cache file.
#include "platform/detail/AttribCache.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <unistd.h>

using namespace platform;
using platform::detail::AttribCache;

namespace {

constexpr int kFiles = 1200; // ten chunks: enough for a cache file of its own

std::vector<FindRecord> ListAll(const std::string& pattern)
{
    std::vector<FindRecord> out;
    FindFile find;
    FindRecord record;
    if (!find.First(pattern, record))
        return out;
    do
        out.push_back(record);
    while (find.Next(record));
    return out;
}

std::string Describe(const FindRecord& r)
{
    return r.name + " " + std::to_string(r.attributes) + " " + std::to_string(r.size) + " " +
           std::to_string(r.lastWriteTime) + " " + std::to_string(r.creationTime) + " " + std::to_string(r.fileId);
}

std::vector<std::string> Describe(const std::vector<FindRecord>& records)
{
    std::vector<std::string> out;
    for (const FindRecord& r : records)
        out.push_back(Describe(r));
    return out;
}

const FindRecord* Named(const std::vector<FindRecord>& records, const std::string& name)
{
    for (const FindRecord& r : records)
        if (r.name == name)
            return &r;
    return nullptr;
}

std::vector<std::filesystem::path> CacheFiles(const std::string& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        files.push_back(entry.path());
    return files;
}

// One folder of files old enough to be remembered, made once: a change time counts only a few
// seconds after the change.
class AttribCacheTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<testsupport::TempDir>();
        s_folder->makeDir("c");
        for (int i = 0; i < kFiles; ++i)
            s_folder->writeFile("c/file" + std::to_string(i) + ".txt",
                                std::string(static_cast<std::size_t>(i % 7), 'x'));
        s_folder->writeFile("c/small/one.txt");
        std::this_thread::sleep_for(std::chrono::seconds(AttribCache::kSettleSeconds + 1));
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    void SetUp() override
    {
        m_drives = std::make_unique<testsupport::ScopedEnv>("VEXLOR_DRIVES", "C:=" + s_folder->host("c"));
        m_cacheHome = std::make_unique<testsupport::ScopedEnv>("XDG_CACHE_HOME", m_cache.path());
        ReloadDriveMap();
        const int fd = ::open(s_folder->host("c").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool cached = fd >= 0 && AttribCache::Open(fd) != nullptr;
        if (fd >= 0)
            ::close(fd);
        if (!cached)
            GTEST_SKIP() << "the temporary folder's file system gets no attribute cache";
    }
    void TearDown() override
    {
        m_drives.reset();
        ReloadDriveMap();
    }

    std::string cacheFolder() const { return detail::AttribCacheFolder(); }

    static std::unique_ptr<testsupport::TempDir> s_folder;
    testsupport::TempDir m_cache;
    std::unique_ptr<testsupport::ScopedEnv> m_drives, m_cacheHome;
};

std::unique_ptr<testsupport::TempDir> AttribCacheTest::s_folder;

} // namespace

TEST_F(AttribCacheTest, ListsTheSameRecordsFromItsCache)
{
    const auto first = ListAll("C:\\*.*");
    ASSERT_EQ(first.size(), static_cast<std::size_t>(kFiles) + 1); // a drive root has no dots
    ASSERT_EQ(CacheFiles(cacheFolder()).size(), 1u);

    const std::uint64_t servedBefore = AttribCache::ChunksServed();
    const auto second = ListAll("C:\\*.*");
    // Every chunk but one another test may have changed a moment ago.
    EXPECT_GE(AttribCache::ChunksServed() - servedBefore, 8u);
    EXPECT_EQ(Describe(second), Describe(first));
}

TEST_F(AttribCacheTest, SeesAttributesStoredSinceTheLastListing)
{
    ListAll("C:\\*.*");
    ASSERT_TRUE(SetFileAttributes("C:\\file500.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    const auto stored = ListAll("C:\\*.*");
    ASSERT_TRUE(Named(stored, "file500.txt"));
    EXPECT_EQ(Named(stored, "file500.txt")->attributes, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(Named(stored, "file501.txt")->attributes, FILE_ATTRIBUTE_ARCHIVE);

    ASSERT_TRUE(SetFileAttributes("C:\\file500.txt", FILE_ATTRIBUTE_ARCHIVE));
    const auto cleared = ListAll("C:\\*.*");
    EXPECT_EQ(Named(cleared, "file500.txt")->attributes, FILE_ATTRIBUTE_ARCHIVE);
}

TEST_F(AttribCacheTest, ADamagedCacheFileCountsAsNone)
{
    const auto first = ListAll("C:\\*.*");
    const auto files = CacheFiles(cacheFolder());
    ASSERT_EQ(files.size(), 1u);
    const auto size = std::filesystem::file_size(files[0]);
    // Same length, other keys; then too short for its count.
    for (const std::string& damage : {std::string(size, '\x5a'), std::string("VXATTR1\n")}) {
        std::ofstream(files[0], std::ios::binary | std::ios::trunc) << damage;
        const std::uint64_t servedBefore = AttribCache::ChunksServed();
        EXPECT_EQ(Describe(ListAll("C:\\*.*")), Describe(first));
        EXPECT_EQ(AttribCache::ChunksServed(), servedBefore);
        EXPECT_EQ(std::filesystem::file_size(files[0]), size); // written anew
    }
}

TEST_F(AttribCacheTest, OnlyWholeListingsOfLargeSettledFoldersAreKept)
{
    EXPECT_EQ(ListAll("C:\\small\\*.*").size(), 3u);
    // A pattern's subset would replace the cache with chunks a whole listing never forms.
    EXPECT_EQ(ListAll("C:\\*.txt").size(), static_cast<std::size_t>(kFiles));
    EXPECT_TRUE(CacheFiles(cacheFolder()).empty());

    // Files changed a moment ago may change again within the same tick of a coarse clock.
    testsupport::TempDir fresh;
    for (int i = 0; i < kFiles; ++i)
        fresh.writeFile("f" + std::to_string(i));
    const testsupport::ScopedEnv drives("VEXLOR_DRIVES", "C:=" + s_folder->host("c") + ";D:=" + fresh.path());
    ReloadDriveMap();
    EXPECT_EQ(ListAll("D:\\*.*").size(), static_cast<std::size_t>(kFiles));
    EXPECT_TRUE(CacheFiles(cacheFolder()).empty());
}

TEST_F(AttribCacheTest, TheCacheFolderKeepsTheNewestFiles)
{
    // Files of other folders, written an hour ago and later one by one.
    std::filesystem::create_directories(cacheFolder());
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (std::size_t i = 0; i < AttribCache::kMostFiles + 4; ++i) {
        const std::filesystem::path other = cacheFolder() + "/other" + std::to_string(i);
        std::ofstream(other) << "x";
        std::filesystem::last_write_time(other, anHourAgo + std::chrono::seconds(i));
    }
    ListAll("C:\\*.*");
    const auto files = CacheFiles(cacheFolder());
    EXPECT_EQ(files.size(), AttribCache::kMostFiles);
    const auto has = [&](const std::string& name) {
        return std::find(files.begin(), files.end(), std::filesystem::path(cacheFolder() + "/" + name)) != files.end();
    };
    EXPECT_FALSE(has("other0"));
    EXPECT_FALSE(has("other4"));
    EXPECT_TRUE(has("other5"));
    EXPECT_TRUE(has("other" + std::to_string(AttribCache::kMostFiles + 3)));
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const std::filesystem::path& p) {
                                return p.filename().string().rfind("other", 0) != 0;
                            }),
              1); // the listed folder's own
}
