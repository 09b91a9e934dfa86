// The private-profile layer: what the classic functions read and write, atomic replacement,
// and the multi-line extension.
#include "platform/PrivateProfile.h"
#include "platform/WinTypes.h"
#include "support/TempDir.h"
#include "support/WithoutRoot.h"

#include <gtest/gtest.h>

#include <QString>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;

// Checks the private-profile functions by putting exact bytes on disk, calling the layer, and
// comparing the value read or the bytes left behind. Folder listings reveal leftover temporary
// files, and inode numbers tell a replaced file from one left alone or written in place. The layer
// caches file contents, so several tests flush the cache to make sure a value comes from disk.
// Steps that depend on a folder's or file's mode denying access run inside RunWithoutRoot, because
// mode bits do not hold root back.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Get(const std::string& section, const std::string& key, const std::string& file,
                std::uint32_t buffer = 1024)
{
    std::string value;
    GetPrivateProfileString(section, key, "<none>", value, buffer, file);
    return value;
}

// A folder that cannot be opened also gives an empty list. readdir promises no order, so the tests
// compare the result only with lists of one name or none.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

class PrivateProfileTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Needs dir, which is declared first and therefore initialised first. This is just the path;
    // the file does not exist until a test makes it.
    std::string file = dir.host("VexlorV3.ini");
};

TEST_F(PrivateProfileTest, ReadsAsTheClassicReaderDoes)
{
    dir.writeFile("VexlorV3.ini",
                  "; comment line\r\n"
                  "Orphan=before any section\r\n"
                  "[General]\r\n"
                  "  WinW = 640  \r\n"
                  "Quoted=\"  a, b  \"\r\n"
                  "Single=' x '\r\n"
                  "Unmatched=\"abc\r\n"
                  "Inner=a \"b\" c\r\n"
                  "Empty=\r\n"
                  "NoEquals\r\n"
                  "[ settings ]\n" // LF alone is a line end too
                  "SaveSettingsOnExit=0\n"
                  "Dup=first\n"
                  "[SETTINGS]\n"
                  "Dup=second section\n");
    // Section and key are matched without regard to case. One outer pair of matching quotes,
    // double or single, is removed and the spaces within it stay, while unmatched or inner quotes
    // are kept. A line without "=" is no key, a line ahead of the first section belongs to none,
    // and where a section appears twice the first one's value wins.
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"general", "winw", "640"},       {"GENERAL", "WINW", "640"},        {"General", "Quoted", "  a, b  "},
        {"General", "Single", " x "},     {"General", "Unmatched", "\"abc"}, {"General", "Inner", "a \"b\" c"},
        {"General", "Empty", ""},         {"General", "NoEquals", "<none>"}, {"General", "Orphan", "<none>"},
        {"General", "Missing", "<none>"}, {"Nowhere", "WinW", "<none>"},     {"Settings", "SaveSettingsOnExit", "0"},
        {"Settings", "Dup", "first"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get(c.section, c.key, file), c.expected) << c.section << "/" << c.key;
    // The quotes go before the cut: a size of 4 leaves 3 bytes, which are two spaces and the "a".
    EXPECT_EQ(Get("General", "Quoted", file, 4), "  a") << "the buffer holds size - 1 bytes";
    EXPECT_EQ(Get("General", "WinW", dir.host("missing.ini")), "<none>");
}

TEST_F(PrivateProfileTest, WritesKeepEveryOtherLine)
{
    dir.writeFile("VexlorV3.ini", "; my notes\r\n"
                                  "[General]\r\n"
                                  "WinW = 640\r\n"
                                  "Unknown=kept\r\n"
                                  "\r\n"
                                  "[Styles]\r\n"
                                  "TreeStyle=7\r\n");
    // Finds the line despite the other case, keeps the spelling WinW from the file and drops the
    // spaces around "=".
    EXPECT_TRUE(WritePrivateProfileString("general", "WINW", "800", file));
    // A new key goes after the section's last filled line, ahead of the blank line that separates
    // it from [Styles].
    EXPECT_TRUE(WritePrivateProfileString("General", "WinH", "600", file));
    // A new section is appended after a blank line. The value carries its own quotes, which
    // reading strips, so the space behind the comma survives.
    EXPECT_TRUE(WritePrivateProfileString("Report", "TxtSep", "\", \"", file));
    EXPECT_EQ(ReadBytes(file), "; my notes\r\n"
                               "[General]\r\n"
                               "WinW=800\r\n"
                               "Unknown=kept\r\n"
                               "WinH=600\r\n"
                               "\r\n"
                               "[Styles]\r\n"
                               "TreeStyle=7\r\n"
                               "\r\n"
                               "[Report]\r\n"
                               "TxtSep=\", \"\r\n");
    EXPECT_EQ(Get("Report", "TxtSep", file), ", ");

    // A null value deletes the key, and a null key deletes the whole section. One blank line is
    // left between the sections on either side.
    EXPECT_TRUE(WritePrivateProfileString("General", "Unknown", nullptr, file));
    EXPECT_TRUE(WritePrivateProfileString("styles", nullptr, nullptr, file));
    EXPECT_EQ(ReadBytes(file), "; my notes\r\n"
                               "[General]\r\n"
                               "WinW=800\r\n"
                               "WinH=600\r\n"
                               "\r\n"
                               "[Report]\r\n"
                               "TxtSep=\", \"\r\n");
}

TEST_F(PrivateProfileTest, CreatesTheFileAndLeavesAnUnchangedValueAlone)
{
    EXPECT_TRUE(WritePrivateProfileString("Settings", "SaveSettingsOnExit", "0", file));
    EXPECT_EQ(ReadBytes(file), "[Settings]\r\nSaveSettingsOnExit=0\r\n");

    // The spaces around "=" serve as a marker: a rewritten line would read "SaveSettingsOnExit=1".
    // Unchanged bytes and an unchanged inode together show that nothing was written.
    dir.writeFile("VexlorV3.ini", "[Settings]\r\nSaveSettingsOnExit = 1\r\n");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    EXPECT_TRUE(WritePrivateProfileString("SETTINGS", "savesettingsonexit", "1", file));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino) << "writing what the file says must not replace it";
    EXPECT_EQ(ReadBytes(file), "[Settings]\r\nSaveSettingsOnExit = 1\r\n");
}

TEST_F(PrivateProfileTest, EveryWriteReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(WritePrivateProfileString("List", ("Key" + std::to_string(i)).c_str(), "v", file));
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"VexlorV3.ini"});
    EXPECT_EQ(Get("List", "Key19", file), "v");

    // A change made behind the layer's back is seen (the cache follows the file).
    dir.writeFile("VexlorV3.ini", "[List]\r\nKey0=changed outside\r\n");
    EXPECT_EQ(Get("List", "Key0", file), "changed outside");
}

TEST_F(PrivateProfileTest, AReplacementThatCannotHappenLeavesNothingBehind)
{
    // Renaming over a folder fails after the temporary file was written: it must go again.
    dir.makeDir("VexlorV3.ini/inside");
    EXPECT_FALSE(WritePrivateProfileString("General", "WinW", "800", file));
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"VexlorV3.ini"});
    // The folder that stood in the way keeps its content.
    EXPECT_EQ(FolderEntries(file), std::vector<std::string>{"inside"});
    EXPECT_FALSE(WritePrivateProfileString("General", "WinW", "800", dir.host("no/such/folder.ini")));
}

TEST_F(PrivateProfileTest, AFolderThatTakesNoFileGetsNone)
{
    const std::string folder = testsupport::FolderWithoutRoot(dir, "locked");
    testsupport::RunWithoutRoot([&] {
        // Mode 0555 lets the folder be listed and entered but takes no new entries, so neither the
        // file nor a temporary one can be made in it.
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        EXPECT_FALSE(WritePrivateProfileString("General", "WinW", "800", folder + "/VexlorV3.ini"));
        EXPECT_EQ(platform::GetLastError(), platform::ERROR_ACCESS_DENIED);
        ::chmod(folder.c_str(), 0755);
        EXPECT_TRUE(FolderEntries(folder).empty());
    });
}

TEST_F(PrivateProfileTest, MultiLineValuesReadBackWholeAndSingleLineValuesStayClassic)
{
    // The values break lines in different ways: CR LF, LF alone, an empty first line and CR alone.
    // The last has a first line whose spaces and quotes the single-line rules would strip. Each
    // must come back byte for byte.
    const std::string values[] = {
        "first\r\nsecond\r\n  third  ",    "unix\nbreaks\n", "\r\nstarts with a break", "old mac\rbreak",
        "  \"quoted first line\"\r\nnext",
    };
    for (const std::string& value : values) {
        ASSERT_TRUE(WritePrivateProfileString("Find", "ContText", value.c_str(), file));
        // Written as a neighbour in the same section: a multi-line value read too far would
        // swallow it, and from the second round on, the old value's lines are replaced while it
        // stands in the file.
        ASSERT_TRUE(WritePrivateProfileString("Find", "DateFrom", "after", file));
        EXPECT_EQ(Get("Find", "ContText", file), value);
        EXPECT_EQ(Get("Find", "DateFrom", file), "after") << "the next key survives";
    }
    // Going back to one line must also remove the old continuation lines, so the bytes show just
    // the two keys.
    ASSERT_TRUE(WritePrivateProfileString("Find", "ContText", "one line", file));
    EXPECT_EQ(ReadBytes(file), "[Find]\r\nContText=one line\r\nDateFrom=after\r\n");
}

// The bytes of text in one of the forms a settings file comes in.
std::string InForm(const std::string& form, const std::string& utf8)
{
    if (form == "utf-8")
        return utf8;
    if (form == "utf-8 bom")
        return "\xEF\xBB\xBF" + utf8;
    // QString holds UTF-16 units, so a character beyond U+FFFF takes two turns of the loop: 𝄞
    // (U+1D11E) is written as D834 and then DD1E.
    const QString text = QString::fromUtf8(utf8);
    const bool big = form == "utf-16be";
    // The byte-order mark is U+FEFF in the form's own byte order.
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    for (const QChar c : text) {
        // Splits a unit into its two bytes: Ä (U+00C4) has low C4 and high 00, written C4 00 for
        // utf-16le and 00 C4 for utf-16be.
        const char low = static_cast<char>(c.unicode() & 0xFF), high = static_cast<char>(c.unicode() >> 8);
        out += big ? high : low;
        out += big ? low : high;
    }
    return out;
}

TEST_F(PrivateProfileTest, EveryFileFormIsReadAndWrittenBackInItsForm)
{
    const struct {
        const char* form;
        const char* lineEnd;
    } cases[] = {
        {"utf-8", "\r\n"},   {"utf-8", "\n"},      {"utf-8", "\r"},    {"utf-8 bom", "\r\n"},
        {"utf-8 bom", "\r"}, {"utf-16le", "\r\n"}, {"utf-16le", "\n"}, {"utf-16be", "\r\n"},
    };
    for (const auto& c : cases) {
        const std::string e = c.lineEnd;
        const std::string label = std::string(c.form) + (e == "\r" ? " CR" : e == "\n" ? " LF" : " CR LF");
        // A line starting with a tab and ">" continues the value above it, so ContText holds "a",
        // a break and "b".
        const std::string before = "[General]" + e + "WinW=640" + e + "Name=Äpfel 𝄞" + e + "[Find]" + e + "ContText=a" +
                                   e + "\t>b" + e;
        dir.writeFile("VexlorV3.ini", InForm(c.form, before));
        // The same path gets new bytes each round; dropping the cache makes the reads below start
        // from them.
        platform::FlushPrivateProfileCache();
        EXPECT_EQ(Get("general", "WinW", file), "640") << label;
        EXPECT_EQ(Get("General", "Name", file), "Äpfel 𝄞") << label;
        // The break reads as a plain "\n" here, whichever line end the file uses.
        EXPECT_EQ(Get("Find", "ContText", file), "a\nb") << label;
        // The continuation line must not be listed as a key of its own.
        EXPECT_EQ(platform::GetPrivateProfileKeyNames("Find", file), std::vector<std::string>{"ContText"}) << label;

        ASSERT_TRUE(WritePrivateProfileString("General", "WinH", "480", file)) << label;
        ASSERT_TRUE(WritePrivateProfileString("New", "Key", "Ü", file)) << label;
        // The added lines use the file's own line end. WinH lands at the end of [General],
        // directly ahead of [Find], and [New] follows a blank line at the end.
        const std::string after = "[General]" + e + "WinW=640" + e + "Name=Äpfel 𝄞" + e + "WinH=480" + e + "[Find]" +
                                  e + "ContText=a" + e + "\t>b" + e + e + "[New]" + e + "Key=Ü" + e;
        // InForm puts the mark in once at the front, so a lost mark, a doubled one or a change of
        // encoding all fail here.
        EXPECT_EQ(ReadBytes(file), InForm(c.form, after)) << label;
    }
}

TEST_F(PrivateProfileTest, AZeroWidthNoBreakSpaceIsPartOfANameAndAValue)
{
    // U+FEFF is the byte-order mark only at the start of the file; inside it is text.
    dir.writeFile("VexlorV3.ini", "[A]\r\nk=plain\r\n[\xEF\xBB\xBF"
                                  "A]\r\nk=marked\r\n");
    // If the character were ignored, both sections would be named A and the first one's "plain"
    // would come back.
    EXPECT_EQ(Get("\xEF\xBB\xBF"
                  "A",
                  "k", file),
              "marked");
    EXPECT_EQ(Get("a", "k", file), "plain");
    dir.writeFile("VexlorV3.ini", InForm("utf-16le", "[A]\r\n"));
    platform::FlushPrivateProfileCache();
    // In a UTF-16 file the character has the same bytes as the mark, so this value checks that
    // only the one at the very start is taken for it.
    ASSERT_TRUE(WritePrivateProfileString("A", "k",
                                          "\xEF\xBB\xBF"
                                          "value",
                                          file));
    // Forces the value to be decoded from the file again; the cache could return it without that
    // step.
    platform::FlushPrivateProfileCache();
    EXPECT_EQ(Get("A", "k", file), "\xEF\xBB\xBF"
                                   "value");
}

TEST_F(PrivateProfileTest, AFileThatCannotBeReadIsNeverReplaced)
{
    // The process's own memory reads as a file of size 0 whose first byte is not there: a
    // file that exists and cannot be read, for root as for anyone.
    ASSERT_EQ(::symlink("/proc/self/mem", file.c_str()), 0);
    EXPECT_EQ(platform::PrivateProfileStatus(file), platform::ERROR_READ_FAULT);
    EXPECT_EQ(Get("General", "WinW", file), "<none>");
    // Were the failed read taken for an empty file, this write would put a file with a single key
    // in place of contents nobody has seen.
    EXPECT_FALSE(WritePrivateProfileString("General", "WinW", "800", file));
    EXPECT_EQ(platform::GetLastError(), platform::ERROR_READ_FAULT);
    {
        platform::PrivateProfileBatch batch(file);
        // Inside a batch the write is refused at once, and Commit then fails as well.
        EXPECT_FALSE(WritePrivateProfileString("General", "WinW", "800", file));
        EXPECT_FALSE(batch.Commit());
    }
    struct stat st {};
    // lstat looks at the link itself; a replacement would have left a regular file under this
    // name.
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"VexlorV3.ini"});

    const std::string folder = testsupport::FolderWithoutRoot(dir, "own");
    testsupport::RunWithoutRoot([&] {
        const std::string locked = folder + "/VexlorV3.ini";
        dir.writeFile("own/VexlorV3.ini", "[Mine]\r\nKeep=1\r\n");
        // Writable but not readable: the old lines could not be carried over, so the write has to
        // be refused although the file would accept it.
        ASSERT_EQ(::chmod(locked.c_str(), 0200), 0);
        EXPECT_EQ(platform::PrivateProfileStatus(locked), platform::ERROR_ACCESS_DENIED);
        EXPECT_FALSE(WritePrivateProfileString("General", "WinW", "800", locked));
        ::chmod(locked.c_str(), 0644);
        EXPECT_EQ(ReadBytes(locked), "[Mine]\r\nKeep=1\r\n");
    });
}

TEST_F(PrivateProfileTest, NoPlainFileIsReadAndOnlyFilesAndTheNullDeviceAreWritten)
{
    // Each target exists but is no regular file, so for reading it counts as not found. Writing
    // differs: the null device accepts it, /dev/full reports a full disk, and the folder and the
    // FIFO deny access.
    const struct {
        const char* name;
        const char* target; // the link's target; nullptr: make a FIFO instead
        bool writes;
        std::uint32_t error;
    } cases[] = {
        {"null device", "/dev/null", true, 0},
        {"full device", "/dev/full", false, platform::ERROR_DISK_FULL},
        {"folder", ".", false, platform::ERROR_ACCESS_DENIED},
        {"fifo", nullptr, false, platform::ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        ::unlink(file.c_str());
        // symlink and mkfifo both return 0 on success, so one comparison serves either branch.
        ASSERT_EQ(c.target ? ::symlink(c.target, file.c_str()) : ::mkfifo(file.c_str(), 0644), 0) << c.name;
        EXPECT_EQ(platform::PrivateProfileStatus(file), platform::ERROR_FILE_NOT_FOUND) << c.name;
        // A plain open of a FIFO waits for the other end, so for that row it also counts that
        // these calls return at all.
        EXPECT_EQ(Get("General", "WinW", file), "<none>") << c.name;
        EXPECT_EQ(WritePrivateProfileString("General", "WinW", "800", file), c.writes) << c.name;
        if (!c.writes) {
            EXPECT_EQ(platform::GetLastError(), c.error) << c.name;
        }
        struct stat st {};
        ASSERT_EQ(::lstat(file.c_str(), &st), 0);
        // Renaming a new file onto this name would have put a regular file where the link was.
        EXPECT_EQ(S_ISLNK(st.st_mode), c.target != nullptr) << c.name << ": still what it was";
        EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"VexlorV3.ini"}) << c.name;
    }
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    // The device behind the link must not have been replaced either, which a process running as
    // root would be able to do.
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}

TEST_F(PrivateProfileTest, WritesGoThroughLinksToTheirTarget)
{
    dir.writeFile("real/target.ini", "[General]\r\nWinW=640\r\n");
    ::chmod(dir.host("real/target.ini").c_str(), 0600);
    ASSERT_EQ(::symlink("real/target.ini", file.c_str()), 0);
    // Makes two steps to follow, second.ini to VexlorV3.ini to real/target.ini. The targets are
    // relative, so each is resolved from the folder that holds the link.
    ASSERT_EQ(::symlink("VexlorV3.ini", dir.host("second.ini").c_str()), 0);
    EXPECT_TRUE(WritePrivateProfileString("General", "WinH", "480", dir.host("second.ini")));
    EXPECT_EQ(ReadBytes(dir.host("real/target.ini")), "[General]\r\nWinW=640\r\nWinH=480\r\n");
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type and leaves the permission bits. A new file put in the target's
    // place would have to be given 0600 as well.
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "the target keeps its permissions";
    EXPECT_EQ(FolderEntries(dir.host("real")), std::vector<std::string>{"target.ini"});

    // A link to a file that is not there yet: the write creates the target.
    ASSERT_EQ(::symlink("real/new.ini", dir.host("dangling.ini").c_str()), 0);
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "v", dir.host("dangling.ini")));
    EXPECT_EQ(ReadBytes(dir.host("real/new.ini")), "[S]\r\nK=v\r\n");
    ASSERT_EQ(::lstat(dir.host("dangling.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(PrivateProfileTest, AReadOnlyFileIsNotReplacedAndAFolderWithoutRoomIsWrittenInPlace)
{
    dir.writeFile("VexlorV3.ini", "[General]\r\nWinW=640\r\n");
    // Replacing a file by renaming needs write permission on the folder only, so the file's own
    // read-only mode has to be respected separately.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_FALSE(WritePrivateProfileString("General", "WinW", "800", file));
    EXPECT_EQ(platform::GetLastError(), platform::ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadBytes(file), "[General]\r\nWinW=640\r\n");

    const std::string folder = testsupport::FolderWithoutRoot(dir, "shut");
    testsupport::RunWithoutRoot([&] {
        const std::string inside = folder + "/VexlorV3.ini";
        // The long value makes the file shrink when it is deleted; written in place without
        // cutting, the old tail would remain behind the new text.
        dir.writeFile("shut/VexlorV3.ini", "[General]\r\nWinW=640\r\nLong=" + std::string(100, 'x') + "\r\n");
        struct stat before {};
        ASSERT_EQ(::stat(inside.c_str(), &before), 0);
        // No temporary file can be made here, but the file itself stays writable. The layer then
        // writes into it directly, which the unchanged inode shows.
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        EXPECT_TRUE(WritePrivateProfileString("General", "Long", nullptr, inside));
        EXPECT_TRUE(WritePrivateProfileString("General", "WinW", "800", inside));
        struct stat after {};
        ASSERT_EQ(::stat(inside.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(ReadBytes(inside), "[General]\r\nWinW=800\r\n") << "cut to its new length";
        ::chmod(folder.c_str(), 0755);
    });

    // Another name for the same file keeps sharing it.
    dir.writeFile("shared.ini", "[General]\r\nWinW=640\r\n");
    // Both names share one inode. A rename onto shared.ini would give it a new one and leave
    // other.ini at 640.
    ASSERT_EQ(::link(dir.host("shared.ini").c_str(), dir.host("other.ini").c_str()), 0);
    EXPECT_TRUE(WritePrivateProfileString("General", "WinW", "800", dir.host("shared.ini")));
    EXPECT_EQ(ReadBytes(dir.host("other.ini")), "[General]\r\nWinW=800\r\n");
}

TEST_F(PrivateProfileTest, ABatchWritesTheFileOnceAtCommit)
{
    dir.writeFile("VexlorV3.ini", "[General]\r\nWinW=640\r\n");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    {
        platform::PrivateProfileBatch batch(file);
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(WritePrivateProfileString("List", ("Key" + std::to_string(i)).c_str(), "v", file));
        // The value comes from the pending batch, since the file on disk still has no [List]
        // section.
        EXPECT_EQ(Get("List", "Key49", file), "v") << "reads see the batch";
        EXPECT_EQ(ReadBytes(file), "[General]\r\nWinW=640\r\n") << "nothing on disk yet";
        struct stat during {};
        ASSERT_EQ(::stat(file.c_str(), &during), 0);
        EXPECT_EQ(during.st_ino, before.st_ino);
        EXPECT_TRUE(batch.Commit());
    }
    // 34 bytes reach just into the first key: 11 for [General], 10 for WinW=640, 2 for the blank
    // line, 8 for [List] and 3 for "Key", line ends included.
    EXPECT_EQ(ReadBytes(file).substr(0, 34), "[General]\r\nWinW=640\r\n\r\n[List]\r\nKey");
    // Dropped so that the last key is read from the committed file and not from memory.
    platform::FlushPrivateProfileCache();
    EXPECT_EQ(Get("List", "Key49", file), "v");

    // A batch that changes nothing leaves the file alone; one that cannot be written says so
    // and leaves nothing behind.
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    {
        platform::PrivateProfileBatch batch(file);
        // 640 is already the value, so Commit succeeds with nothing to write and the inode stays.
        EXPECT_TRUE(WritePrivateProfileString("General", "WinW", "640", file));
        EXPECT_TRUE(batch.Commit());
    }
    struct stat same {};
    ASSERT_EQ(::stat(file.c_str(), &same), 0);
    EXPECT_EQ(same.st_ino, before.st_ino);
    const std::string folder = dir.makeDir("Folder.ini");
    platform::PrivateProfileBatch failing(folder);
    // Accepted, since a batch only collects changes; that the path is a folder comes out at
    // Commit.
    EXPECT_TRUE(WritePrivateProfileString("General", "WinW", "1", folder));
    EXPECT_FALSE(failing.Commit());
    EXPECT_EQ(platform::GetLastError(), platform::ERROR_ACCESS_DENIED);
    EXPECT_TRUE(FolderEntries(folder).empty());
}

} // namespace
