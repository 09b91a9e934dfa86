/*
 * Checks the name, type text, icon index and attributes reported for a path. Listing queries pass
 * SHGFI_USEFILEATTRIBUTES, so their answers come from the name and the given attributes. The tests
 * on ShellInfoOnDisk leave that flag out and work on a temporary folder mapped to drive letters.
 * SHGetFileInfo returns zero on failure, and otherwise fills the requested fields of the caller's
 * record and leaves the others alone. Some tests repeat their queries, because type names are
 * cached.
 */
#include "platform/ShellInfo.h"
#include "platform/Drives.h"
#include "platform/WinTypes.h"

#include "support/TempDir.h"

#include <QMimeDatabase>
#include <QMimeType>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// With SHGFI_USEFILEATTRIBUTES the paths below need not exist: the attributes argument decides
// between file and folder.
constexpr std::uint32_t kListingFlags = SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_DISPLAYNAME |
                                        SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON;

// Starts from a fresh record and drops the return value. Tests that need the result or a prefilled
// record call SHGetFileInfo themselves.
ShellFileInfo Query(const std::string& path, std::uint32_t attributes, std::uint32_t flags = kListingFlags)
{
    ShellFileInfo info;
    SHGetFileInfo(path, attributes, info, flags);
    return info;
}

// Builds the expected type text from a MIME comment by raising its first letter, for example
// "plain text" to "Plain text". The check for empty text guards the access to out[0].
std::string Capitalised(const QString& text)
{
    QString out = text;
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out.toStdString();
}

} // namespace

TEST(ShellInfo, DisplayNameHidesOnlyShortcutExtensions)
{
    // Extensions match without regard to case, so "Setup.PIF" shows as "Setup". The name ".lnk"
    // has nothing in front of the extension and stays whole, and a trailing backslash does not
    // count: the folder path ending in "sub\" shows "sub".
    const struct {
        const char* path;
        std::uint32_t attributes;
        const char* shown;
    } cases[] = {
        {"C:\\docs\\Readme.lnk", FILE_ATTRIBUTE_ARCHIVE, "Readme"},
        {"C:\\docs\\Setup.PIF", FILE_ATTRIBUTE_ARCHIVE, "Setup"},
        {"C:\\docs\\Home page.url", FILE_ATTRIBUTE_ARCHIVE, "Home page"},
        {"C:\\docs\\notes.txt", FILE_ATTRIBUTE_ARCHIVE, "notes.txt"},
        {"C:\\docs\\archive.tar.gz", 0, "archive.tar.gz"},
        {"C:\\docs\\.lnk", 0, ".lnk"},
        {"C:\\docs\\Links.lnk", FILE_ATTRIBUTE_DIRECTORY, "Links.lnk"}, // a folder keeps its name
        {"C:\\docs\\sub\\", FILE_ATTRIBUTE_DIRECTORY, "sub"},
        {"plain", 0, "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Query(c.path, c.attributes).displayName, c.shown) << c.path;
}

TEST(ShellInfo, TypeNames)
{
    EXPECT_EQ(Query("C:\\a\\Folder", FILE_ATTRIBUTE_DIRECTORY).typeName, "File folder");
    const std::string text = Query("C:\\a\\notes.txt", 0).typeName;
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(QChar(text[0]).isUpper()) << text;
    // No MIME type is expected for this suffix, so the text is built from the suffix in upper
    // case; without a suffix it is plain "File".
    EXPECT_EQ(Query("C:\\a\\data.zzqq", 0).typeName, "ZZQQ File");
    EXPECT_EQ(Query("C:\\a\\noextension", 0).typeName, "File");
    EXPECT_EQ(Query("C:\\a\\Desktop.lnk", 0).typeName, "Shortcut");
}

// Shortcut names are decided before the MIME database, whatever MIME packages are installed:
// shared-mime-info knows "*.url", KDE's packages "*.lnk", and "README*" claims "readme.lnk".
TEST(ShellInfo, ShortcutTypesWinOverMimeData)
{
    const struct {
        const char* name;
        const char* type;
    } cases[] = {
        {"Desktop.lnk", "Shortcut"},
        {"readme.lnk", "Shortcut"},
        {"README setup.LNK", "Shortcut"},
        {"Makefile.lnk", "Shortcut"},
        {"Setup.pif", "Shortcut to MS-DOS Program"},
        {"readme.PIF", "Shortcut to MS-DOS Program"},
        {"Home page.url", "Internet Shortcut"},
        {"README.url", "Internet Shortcut"},
        {"archive.tar.url", "Internet Shortcut"},
    };
    for (int round = 0; round < 2; ++round) { // the second round is answered from the caches
        for (const auto& c : cases) {
            const ShellFileInfo info = Query(std::string("C:\\a\\") + c.name, FILE_ATTRIBUTE_ARCHIVE);
            EXPECT_EQ(info.typeName, c.type) << c.name;
        }
    }
    EXPECT_EQ(Query("C:\\a\\Links.url", FILE_ATTRIBUTE_DIRECTORY).typeName, "File folder");
}

// The type cache answers by suffix; it must still agree with the MIME database for names
// whose type depends on more than the last suffix, or on the whole name.
TEST(ShellInfo, CachedTypesAgreeWithMimeDatabase)
{
    // Names each pattern's first or last character lets through or turns away, and a name
    // longer than any buffer a lookup keeps for its lower-cased copy.
    const std::string longName = std::string(300, 'N') + ".Tar.Gz";
    // Order matters in places: first.txt can fill the cache for "txt" before CMakeLists.txt asks
    // for its own type, and archive.tar.gz comes before single.gz. The suffixes of x.C and y.c
    // differ by case alone, and longName has 307 characters, 300 plus the 7 of ".Tar.Gz".
    const char* names[] = {longName.c_str(),
                           "notes,v",
                           "draft%",
                           "099.vdr",
                           "x.anim3",
                           "SConscript.local",
                           "gmon.out",
                           "first.txt",
                           "SHOUT.TXT",
                           "archive.tar.gz",
                           "single.gz",
                           "CMakeLists.txt",
                           "Makefile",
                           "Makefile.am",
                           "other.am",
                           "libz.so.1",
                           "page.1",
                           "README.md",
                           "a.b.c.png",
                           ".bashrc",
                           "backup.txt~",
                           "x.C",
                           "y.c",
                           "v1.2.txt",
                           "v1.3.TXT",
                           "my.backup.tar.gz",
                           "old.tar.GZ",
                           "ba._001468.dll",
                           "a.b.tar.bz2",
                           "x.tar.gz.part",
                           "notes.tar",
                           "README1.txt",
                           "readme2.TXT",
                           "README3.md",
                           "page.2",
                           "Makefile.old",
                           "makefile.in",
                           "libq.so.2",
                           "copy.txt~"};
    QMimeDatabase db;
    for (int round = 0; round < 2; ++round) { // the second round is answered from the cache
        for (const char* name : names) {
            // MatchExtension looks at the name alone, so it does not matter that these files are
            // missing.
            const QMimeType type = db.mimeTypeForFile(QString::fromUtf8(name), QMimeDatabase::MatchExtension);
            // The database knows no type for such a name, so there is no comment to compare with;
            // the type text then comes from the suffix, as with "ZZQQ File".
            if (type.isDefault())
                continue;
            EXPECT_EQ(Query(std::string("C:\\d\\") + name, 0).typeName, Capitalised(type.comment()))
                << name << " round " << round;
        }
    }
}

TEST(ShellInfo, IconIndicesAreSharedPerTypeAndStable)
{
    const int text1 = Query("C:\\a\\one.txt", 0).iconIndex;
    // Another folder, upper case and the read-only attribute must not lead to another icon.
    const int text2 = Query("C:\\b\\two.TXT", FILE_ATTRIBUTE_READONLY).iconIndex;
    const int image = Query("C:\\a\\photo.png", 0).iconIndex;
    const int folder = Query("C:\\a\\dir", FILE_ATTRIBUTE_DIRECTORY).iconIndex;
    const int open = Query("C:\\a\\dir", FILE_ATTRIBUTE_DIRECTORY, kListingFlags | SHGFI_OPENICON).iconIndex;
    EXPECT_EQ(text1, text2);
    EXPECT_NE(text1, image);
    EXPECT_NE(text1, folder);
    EXPECT_NE(folder, open);
    EXPECT_EQ(Query("C:\\z\\again.txt", 0).iconIndex, text1);
    EXPECT_EQ(Query("C:\\a\\dir", FILE_ATTRIBUTE_DIRECTORY, kListingFlags & ~SHGFI_SMALLICON).iconIndex,
              folder); // one index for both sizes
    EXPECT_EQ(Query("C:\\a\\unknown.zzqq", 0).iconIndex, 0);
    EXPECT_LT(image, ImageListCount(IconSize::Small));
}

TEST(ShellInfo, ReturnsTheListHandleOfTheRequestedSize)
{
    ShellFileInfo info;
    const auto small1 = SHGetFileInfo("C:\\a.txt", 0, info, kListingFlags);
    const auto small2 = SHGetFileInfo("C:\\b.png", 0, info, kListingFlags);
    // Clearing the small-icon flag selects the large list; the handle depends on the size and not
    // on the file asked about.
    const auto large = SHGetFileInfo("C:\\a.txt", 0, info, kListingFlags & ~SHGFI_SMALLICON);
    EXPECT_NE(small1, 0);
    EXPECT_EQ(small1, small2);
    EXPECT_NE(small1, large);
    EXPECT_EQ(small1, ImageListHandle(IconSize::Small));
    EXPECT_EQ(ImageListSize(large), IconSize::Large);
}

TEST(ShellInfo, AnswersForMissingFileFromNameAndAttributes)
{
    ShellFileInfo info;
    const auto result = SHGetFileInfo("Q:\\no\\such\\place\\report.txt", FILE_ATTRIBUTE_ARCHIVE, info, kListingFlags);
    EXPECT_NE(result, 0);
    EXPECT_EQ(info.displayName, "report.txt");
    EXPECT_FALSE(info.typeName.empty());
}

TEST(ShellInfo, FieldsNotAskedForKeepTheirContents)
{
    ShellFileInfo info;
    info.typeName = "kept";
    info.iconIndex = 77;
    SHGetFileInfo("C:\\a\\b.txt", 0, info, SHGFI_DISPLAYNAME | SHGFI_USEFILEATTRIBUTES);
    EXPECT_EQ(info.displayName, "b.txt");
    EXPECT_EQ(info.typeName, "kept");
    EXPECT_EQ(info.iconIndex, 77);
}

TEST(ShellInfo, DrivesFolderIsComputer)
{
    ShellFileInfo info;
    // SHGFI_PIDL makes the first argument an item list instead of a path. No small-icon flag is
    // given, hence the large list's handle.
    const auto result = SHGetFileInfo(DrivesFolderPidl, 0, info,
                                      SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_SYSICONINDEX);
    EXPECT_EQ(result, ImageListHandle(IconSize::Large));
    EXPECT_EQ(info.displayName, "Computer");
    EXPECT_EQ(info.typeName, "System Folder");
    EXPECT_NE(info.iconIndex, Query("C:\\x", FILE_ATTRIBUTE_DIRECTORY).iconIndex);
    EXPECT_EQ(SHGetFileInfo("not an item-id list", 0, info, SHGFI_PIDL | SHGFI_DISPLAYNAME), 0);
}

// Gives each test real files behind drive letters. SetUp creates the files, sets the variable and
// then reloads the drive map; TearDown restores the variable before its own reload, which would
// otherwise read the temporary mapping again.
class ShellInfoOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir.writeFile("notes.txt", "hello");
        m_dir.makeDir("Sub");
        // C: is the temporary folder, D: its Sub folder as a removable drive, and A: the same
        // folder as C: but removable, so C: and A: differ by kind and letter alone.
        m_drives = std::make_unique<testsupport::ScopedEnv>("VEXLOR_DRIVES",
                                                            "C:=" + m_dir.path() + ";D:=" + m_dir.host("Sub") +
                                                                ":removable;A:=" + m_dir.path() + ":removable");
        ReloadDriveMap();
    }
    void TearDown() override
    {
        m_drives.reset();
        ReloadDriveMap();
    }

    testsupport::TempDir m_dir;
    std::unique_ptr<testsupport::ScopedEnv> m_drives;
};

TEST_F(ShellInfoOnDisk, ReadsAttributesWhenNotGivenAndShowsStoredSpelling)
{
    ShellFileInfo info;
    // Without SHGFI_USEFILEATTRIBUTES the file itself is looked up, regardless of case, and its
    // stored spelling and real attributes are returned instead of the zero passed in.
    EXPECT_NE(SHGetFileInfo("C:\\NOTES.TXT", 0, info, SHGFI_DISPLAYNAME | SHGFI_ATTRIBUTES), 0);
    EXPECT_EQ(info.displayName, "notes.txt");
    EXPECT_EQ(info.attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_NE(SHGetFileInfo("C:\\Sub", 0, info, SHGFI_TYPENAME), 0);
    EXPECT_EQ(info.typeName, "File folder");
}

TEST_F(ShellInfoOnDisk, MissingFileFailsAndLeavesTheRecord)
{
    ShellFileInfo info;
    info.displayName = "before";
    EXPECT_EQ(SHGetFileInfo("C:\\absent.txt", 0, info, SHGFI_DISPLAYNAME), 0);
    EXPECT_EQ(info.displayName, "before");
}

TEST_F(ShellInfoOnDisk, DriveRootsShowKindAndLetter)
{
    ShellFileInfo removable;
    SHGetFileInfo("D:\\", 0, removable, SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_SYSICONINDEX);
    EXPECT_EQ(removable.typeName, "Removable Disk");
    EXPECT_TRUE(removable.displayName.ends_with(" (D:)")) << removable.displayName;
    ShellFileInfo fixed;
    // A drive is also accepted in lower case and without the backslash; the letter shows in upper
    // case.
    SHGetFileInfo("c:", 0, fixed, SHGFI_DISPLAYNAME | SHGFI_SYSICONINDEX);
    EXPECT_TRUE(fixed.displayName.ends_with(" (C:)")) << fixed.displayName;
    EXPECT_NE(fixed.iconIndex, removable.iconIndex);
    ShellFileInfo none;
    EXPECT_EQ(SHGetFileInfo("K:\\", 0, none, SHGFI_DISPLAYNAME), 0);
    ShellFileInfo floppy;
    SHGetFileInfo("a:\\", 0, floppy, SHGFI_DISPLAYNAME | SHGFI_TYPENAME);
    // A: gets the floppy name, while its type text is the same as for the removable D:.
    EXPECT_EQ(floppy.displayName, "3\u00BD Floppy (A:)");
    EXPECT_EQ(floppy.typeName, "Removable Disk");
}
