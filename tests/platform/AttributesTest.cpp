/*
 * Checks how the platform layer derives DOS attributes from a host file and stores them back on
 * it. Each test changes or reads a file by its drive path and looks at the same file by its host
 * path, where the write bits carry read-only and an extended attribute carries what the mode and
 * name cannot express. Tests that need that attribute first probe the file system and skip where
 * it is not supported; one test wants the opposite, a file system without it.
 */
#include "DriveFixture.h"
#include "platform/FileSystem.h"
#include "platform/detail/DosAttrib.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace platform;

namespace {

constexpr std::uint32_t R = FILE_ATTRIBUTE_READONLY, H = FILE_ATTRIBUTE_HIDDEN, S = FILE_ATTRIBUTE_SYSTEM,
                        D = FILE_ATTRIBUTE_DIRECTORY, A = FILE_ATTRIBUTE_ARCHIVE, N = FILE_ATTRIBUTE_NORMAL;

mode_t ModeOf(const std::string& host)
{
    // Zeroed, so a failed stat gives mode 0. The mask drops the file type: 0100644 becomes 0644.
    struct stat st {};
    stat(host.c_str(), &st);
    return st.st_mode & 07777;
}

// Probes with a harmless attribute on the very file under test, because support depends on the
// file system it lies on. The probe is removed again and leaves the file as it was.
bool XattrsWork(const std::string& host)
{
    if (setxattr(host.c_str(), "user.vexlor-probe", "1", 1, 0) != 0)
        return false;
    removexattr(host.c_str(), "user.vexlor-probe");
    return true;
}

} // namespace

TEST_F(DriveFixture, AttributesWithoutStoredDosBits)
{
    writeOnC("plain.txt");
    writeOnC(".profile");
    m_tmp.makeDir("c/folder");
    m_tmp.makeDir("c/.config");
    writeOnC("locked.txt");
    chmod(onC("locked.txt").c_str(), 0444);
    // With nothing stored, a leading dot gives hidden and missing write bits give read-only.
    const struct {
        const char* path;
        std::uint32_t attributes;
    } cases[] = {
        {"C:\\plain.txt", A}, // a file counts as archive
        {"C:\\.profile", H | A},
        {"C:\\folder", D}, // a folder does not
        {"C:\\.config", H | D},
        {"C:\\locked.txt", R | A},
        {"C:\\", D}, // a drive root is not dot-hidden by its host name
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileAttributes(c.path), c.attributes) << c.path;

    EXPECT_EQ(GetFileAttributes("C:\\nothing.txt"), INVALID_FILE_ATTRIBUTES);
    // The two errors differ: here only the last name is missing, below it is the folder that
    // should hold it. Each is read right after its call, before another can replace it.
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetFileAttributes("C:\\nowhere\\nothing.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(DriveFixture, ReadOnlyRoundTripTouchesOnlyWriteBits)
{
    const std::string host = writeOnC("ro.txt");
    chmod(host.c_str(), 0664);
    ASSERT_TRUE(SetFileAttributes("C:\\ro.txt", R | A));
    // 0664 without the three write bits is 0444. Clearing read-only adds just 0200, giving 0644,
    // so the group's write bit does not survive the round trip.
    EXPECT_EQ(ModeOf(host), 0444u); // every write bit removed
    EXPECT_EQ(GetFileAttributes("C:\\ro.txt"), R | A);
    ASSERT_TRUE(SetFileAttributes("C:\\ro.txt", A));
    EXPECT_EQ(ModeOf(host), 0644u); // only the owner's comes back
    EXPECT_EQ(GetFileAttributes("C:\\ro.txt"), A);
    std::string blob;
    // Read-only lives in the mode and archive is a file's default, which is why this test needs no
    // probe for extended attributes.
    EXPECT_FALSE(detail::ReadDosAttribBlob(host, blob)); // defaults need no stored attribute
}

TEST_F(DriveFixture, DosBitsRoundTripThroughTheExtendedAttribute)
{
    const std::string file = writeOnC("doc.txt");
    const std::string folder = m_tmp.makeDir("c/dir");
    if (!XattrsWork(file))
        GTEST_SKIP() << "the temporary folder's file system stores no user extended attributes";
    // The rows run in order on the same two items, each replacing what the last one set. Reading
    // differs from setting in two ways: a folder always reports its directory bit, and a file with
    // no bits reports NORMAL.
    const struct {
        const char* path;
        std::uint32_t set;
        std::uint32_t read;
    } cases[] = {
        {"C:\\doc.txt", H | S | A, H | S | A},
        {"C:\\doc.txt", 0, N}, // not archived: NORMAL alone
        {"C:\\doc.txt", N, N},
        {"C:\\doc.txt", R | H, R | H},
        {"C:\\doc.txt", A, A},
        {"C:\\dir", A | D, A | D},
        {"C:\\dir", H, H | D},
        {"C:\\dir", 0, D},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetFileAttributes(c.path, c.set)) << c.path << " " << c.set;
        EXPECT_EQ(GetFileAttributes(c.path), c.read) << c.path << " set " << c.set;
    }
    std::string blob;
    // The last file row set plain archive. That is the default, yet the attribute stored by the
    // earlier rows is still there and holds it.
    ASSERT_TRUE(detail::ReadDosAttribBlob(file, blob));
    detail::DosInfo info;
    ASSERT_TRUE(detail::DecodeDosAttrib(blob, info));
    EXPECT_EQ(info.attributes, A);

    // What enumeration reports comes from the same reader, by name and by pattern.
    ASSERT_TRUE(SetFileAttributes("C:\\doc.txt", H | S));
    FindFile exact;
    FindRecord rec;
    // Asked for in another case than the host name, so the exact lookup must ignore case as well.
    ASSERT_TRUE(exact.First("C:\\DOC.txt", rec));
    EXPECT_EQ(rec.attributes, H | S);
    FindFile pattern;
    ASSERT_TRUE(pattern.First("C:\\*.txt", rec));
    EXPECT_EQ(rec.name, "doc.txt");
    EXPECT_EQ(rec.attributes, H | S);
}

TEST_F(DriveFixture, StoredCreationTimeIsKeptWhenAttributesChange)
{
    const std::string file = writeOnC("kept.txt");
    if (!XattrsWork(file))
        GTEST_SKIP() << "the temporary folder's file system stores no user extended attributes";
    // Both halves are non-zero and different, so a lost or swapped half would show.
    const FileTime created = 0x01D00000'12345678ull;
    const std::string old = detail::EncodeDosAttrib({A, created});
    // Written past SetFileAttributes to plant a known creation time, which the next call must
    // carry over into the new value.
    ASSERT_EQ(setxattr(file.c_str(), detail::kDosAttribName, old.data(), old.size(), 0), 0);
    ASSERT_TRUE(SetFileAttributes("C:\\kept.txt", H | A));
    std::string blob;
    ASSERT_TRUE(detail::ReadDosAttribBlob(file, blob));
    detail::DosInfo info;
    ASSERT_TRUE(detail::DecodeDosAttrib(blob, info));
    EXPECT_EQ(info.attributes, H | A);
    EXPECT_EQ(info.creationTime, created);
}

TEST_F(DriveFixture, SambasHexTextIsRead)
{
    const std::string file = writeOnC("samba.txt");
    if (!XattrsWork(file))
        GTEST_SKIP() << "the temporary folder's file system stores no user extended attributes";
    // Three bytes, without a terminating zero. 0x6 is 2 + 4, hidden and system; archive is not
    // set, so it must not be reported.
    ASSERT_EQ(setxattr(file.c_str(), detail::kDosAttribName, "0x6", 3, 0), 0);
    EXPECT_EQ(GetFileAttributes("C:\\samba.txt"), H | S);
}

TEST_F(DriveFixture, WithoutExtendedAttributesNothingChanges)
{
    // /dev/shm is tmpfs, which keeps no user.* attributes on most kernels.
    const std::string shmFolder = "/dev/shm/vexlor-attr-" + std::to_string(getpid());
    mkdir(shmFolder.c_str(), 0700);
    const std::string file = shmFolder + "/f.txt";
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_TRUE(f);
    fclose(f);
    // Set explicitly, because the mode from fopen depends on the umask and 0644 is compared below.
    chmod(file.c_str(), 0644);
    // Its destructor also runs when the test skips or a later assertion returns early. The file
    // goes first, since rmdir removes only an empty folder.
    struct Cleanup {
        std::string file, folder;
        ~Cleanup()
        {
            unlink(file.c_str());
            rmdir(folder.c_str());
        }
    } cleanup{file, shmFolder};
    if (XattrsWork(file))
        GTEST_SKIP() << "tmpfs here stores user extended attributes";
    mapDrives("S:=" + shmFolder);
    // Hidden has nowhere to be stored here, so the call is refused as a whole, although read-only
    // alone could have been applied.
    EXPECT_FALSE(SetFileAttributes("S:\\f.txt", R | H | A));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(ModeOf(file), 0644u);                     // not even the write bits
    EXPECT_TRUE(SetFileAttributes("S:\\f.txt", R | A)); // nothing to store: fine
    EXPECT_EQ(ModeOf(file), 0444u);
}

TEST_F(DriveFixture, SetAttributesOnMissingFileFails)
{
    EXPECT_FALSE(SetFileAttributes("C:\\gone.txt", A));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}
