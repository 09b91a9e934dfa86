// The private-profile layer: what the classic functions read and write, atomic replacement,
// and the multi-line extension.
#include "platform/PrivateProfile.h"
#include "platform/WinTypes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::GetPrivateProfileString;
using platform::WritePrivateProfileString;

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
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"general", "winw", "640"},
        {"GENERAL", "WINW", "640"},
        {"General", "Quoted", "  a, b  "},
        {"General", "Single", " x "},
        {"General", "Unmatched", "\"abc"},
        {"General", "Inner", "a \"b\" c"},
        {"General", "Empty", ""},
        {"General", "NoEquals", "<none>"},
        {"General", "Orphan", "<none>"},
        {"General", "Missing", "<none>"},
        {"Nowhere", "WinW", "<none>"},
        {"Settings", "SaveSettingsOnExit", "0"},
        {"Settings", "Dup", "first"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get(c.section, c.key, file), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(Get("General", "Quoted", file, 4), "  a") << "the buffer holds size - 1 bytes";
    EXPECT_EQ(Get("General", "WinW", dir.host("missing.ini")), "<none>");
}

TEST_F(PrivateProfileTest, WritesKeepEveryOtherLine)
{
    dir.writeFile("VexlorV3.ini",
                  "; my notes\r\n"
                  "[General]\r\n"
                  "WinW = 640\r\n"
                  "Unknown=kept\r\n"
                  "\r\n"
                  "[Styles]\r\n"
                  "TreeStyle=7\r\n");
    EXPECT_TRUE(WritePrivateProfileString("general", "WINW", "800", file));
    EXPECT_TRUE(WritePrivateProfileString("General", "WinH", "600", file));
    EXPECT_TRUE(WritePrivateProfileString("Report", "TxtSep", "\", \"", file));
    EXPECT_EQ(ReadBytes(file),
              "; my notes\r\n"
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

    EXPECT_TRUE(WritePrivateProfileString("General", "Unknown", nullptr, file));
    EXPECT_TRUE(WritePrivateProfileString("styles", nullptr, nullptr, file));
    EXPECT_EQ(ReadBytes(file),
              "; my notes\r\n"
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
    EXPECT_EQ(FolderEntries(file), std::vector<std::string>{"inside"});
    EXPECT_FALSE(WritePrivateProfileString("General", "WinW", "800", dir.host("no/such/folder.ini")));
}

TEST_F(PrivateProfileTest, AFailedReplacementKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const std::string folder = dir.makeDir("locked");
    const std::string locked = folder + "/VexlorV3.ini";
    dir.writeFile("locked/VexlorV3.ini", "[General]\r\nWinW=640\r\n");
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    EXPECT_FALSE(WritePrivateProfileString("General", "WinW", "800", locked));
    EXPECT_NE(platform::GetLastError(), 0u);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(ReadBytes(locked), "[General]\r\nWinW=640\r\n");
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"VexlorV3.ini"});
}

TEST_F(PrivateProfileTest, MultiLineValuesReadBackWholeAndSingleLineValuesStayClassic)
{
    const std::string values[] = {
        "first\r\nsecond\r\n  third  ",
        "unix\nbreaks\n",
        "\r\nstarts with a break",
        "old mac\rbreak",
        "  \"quoted first line\"\r\nnext",
    };
    for (const std::string& value : values) {
        ASSERT_TRUE(WritePrivateProfileString("Find", "ContText", value.c_str(), file));
        ASSERT_TRUE(WritePrivateProfileString("Find", "DateFrom", "after", file));
        EXPECT_EQ(Get("Find", "ContText", file), value);
        EXPECT_EQ(Get("Find", "DateFrom", file), "after") << "the next key survives";
    }
    ASSERT_TRUE(WritePrivateProfileString("Find", "ContText", "one line", file));
    EXPECT_EQ(ReadBytes(file), "[Find]\r\nContText=one line\r\nDateFrom=after\r\n");
}

} // namespace
