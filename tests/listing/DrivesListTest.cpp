// The Drives job on drive maps of real temporary folders: which drives become rows, their type
// texts, sizes and volume data, the fixed-drive totals, and sorting by the hidden letter.
#include "listing/modBrowseList.h"

#include "platform/Drives.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <unistd.h>

using std::string;

namespace {

enum Col { Name = 0, Type = 1, Total = 2, Free = 3, PerCluster = 4, Serial = 5, FileSystem = 6 };

class DrivesList : public ::testing::Test {
protected:
    DrivesList()
        : m_config("XDG_CONFIG_HOME", m_dir.path() + "/config"), m_sysConfig("XDG_CONFIG_DIRS", m_dir.path() + "/none")
    {
        m_dir.makeDir("disk");
    }
    ~DrivesList() override
    {
        modBrowseList::SetSkipRemovableDrives(false);
        platform::ReloadDriveMap();
    }

    void SetUp() override
    {
        const char* titles[] = {"Name", "Type", "Total Size", "Free Space", "Per Cluster", "Vol Serial", "File System"};
        const char* formats[] = {"", "", "n12", "n10", "n8", "", ""};
        const int fields[] = {FieldName,       FieldType,      FieldTotalSize, FieldFreeSpace,
                              FieldPerCluster, FieldVolSerial, FieldFileSystem};
        list.SetLoader(&loader);
        list.ResetFieldMap();
        for (int c = 0; c < 7; ++c)
            list.AddColumn(titles[c], formats[c], 60, c >= Total && c <= PerCluster, list.FieldMapEntry(fields[c]));
        list.Events().StatusDisks = [this](double total, double free) { disks.emplace_back(total, free); };
    }

    // Each item "X:=suffix" maps drive X to the shared test folder, e.g. "C:=:fixed".
    void mapDrives(const std::vector<string>& items)
    {
        string spec;
        for (const string& item : items)
            spec += item.substr(0, 3) + m_dir.path() + "/disk" + item.substr(3) + ";";
        m_drives.emplace(spec);
        platform::ReloadDriveMap();
    }
    void setNoDrives(const string& value)
    {
        m_dir.writeFile("config/VexlorV3/policies.ini", "[Explorer]\nNoDrives=" + value + "\n");
    }
    bool load()
    {
        int flags = 0;
        return list.LoadJob(ListJob::Drives, string(), "*.*", AllDrives::No, flags);
    }
    // The drive roots of the rows in display order ("C:\").
    std::vector<string> shownRoots()
    {
        std::vector<string> roots;
        for (int p = 0; p < list.RowCount(); ++p)
            roots.push_back(list.GetPath(PathPart::Full, p));
        return roots;
    }
    // A number cell's stored text without the blanks that right-align it.
    string number(int column, int row) const
    {
        const string& text = list.CellText(column, row);
        return text.substr(std::min(text.find_first_not_of(' '), text.size()));
    }
    int rowOf(char letter) const
    {
        for (int r = 0; r < list.RowCount(); ++r)
            if (list.Name(r)[0] == letter)
                return r;
        return -1;
    }

    struct DriveEnv {
        explicit DriveEnv(const string& spec) : env("VEXLOR_DRIVES", spec) {}
        testsupport::ScopedEnv env;
    };

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_config;
    testsupport::ScopedEnv m_sysConfig;
    std::optional<DriveEnv> m_drives;
    modBrowseList::BrowseLoader loader;
    ListModel list;
    std::vector<std::pair<double, double>> disks;
};

TEST_F(DrivesList, NoDrivesBitTwoHidesDriveCWhateverTheCaseOfTheMap)
{
    for (const char* c : {"C:=", "c:="}) {
        mapDrives({c, "D:=:fixed", "E:=:remote"});
        setNoDrives("4");
        ASSERT_TRUE(load());
        EXPECT_EQ(shownRoots(), (std::vector<string>{"D:\\", "E:\\"})) << c;
        setNoDrives("0x18"); // D: and E:
        ASSERT_TRUE(load());
        EXPECT_EQ(shownRoots(), std::vector<string>{"C:\\"}) << c;
    }
}

TEST_F(DrivesList, SkippingRemovableDrivesKeepsCdRomDrives)
{
    mapDrives({"A:=:removable", "C:=:fixed", "F:=:removable", "G:=:cdrom"});
    ASSERT_TRUE(load());
    EXPECT_EQ(list.RowCount(), 4);
    modBrowseList::SetSkipRemovableDrives(true);
    ASSERT_TRUE(load());
    EXPECT_EQ(shownRoots(), (std::vector<string>{"C:\\", "G:\\"}));
}

struct TypeCase {
    const char* item;
    char letter;
    const char* type;
};

TEST_F(DrivesList, EachDriveTypeHasItsText)
{
    const TypeCase cases[] = {{"B:=:removable", 'B', "3\u00BD Inch Floppy Disk"},
                              {"C:=:fixed", 'C', "Local Disk"},
                              {"H:=:removable", 'H', "Removable Disk"},
                              {"N:=:remote", 'N', "Network Disk"},
                              {"R:=:cdrom", 'R', "CD-ROM Disk"},
                              {"S:=:ramdisk", 'S', "RAM Disk"}};
    std::vector<string> items;
    for (const TypeCase& c : cases)
        items.push_back(c.item);
    mapDrives(items);
    ASSERT_TRUE(load());
    for (const TypeCase& c : cases) {
        const int row = rowOf(c.letter);
        ASSERT_GE(row, 0) << c.item;
        EXPECT_EQ(list.CellText(Type, row), c.type) << c.item;
    }
}

TEST_F(DrivesList, AFloppyDriveShowsNoSizesAndNoVolumeData)
{
    mapDrives({"A:=:removable", "J:=:removable"});
    ASSERT_TRUE(load());
    const int floppy = rowOf('A');
    ASSERT_GE(floppy, 0);
    for (int c : {Total, Free, PerCluster, Serial, FileSystem})
        EXPECT_EQ(number(c, floppy), "") << c;
    // Any other removable drive is asked like a fixed one.
    const int stick = rowOf('J');
    ASSERT_GE(stick, 0);
    EXPECT_NE(number(Total, stick), "");
    EXPECT_NE(list.CellText(Serial, stick), "");
}

TEST_F(DrivesList, SizesArePlainBytesAndVolumeDataComesFromTheVolume)
{
    mapDrives({"C:=:fixed"});
    // Other tests write to and delete from the same file system meanwhile, so the free space
    // shown may lie a little outside what was free just before and just after the listing; it
    // is still a whole number of clusters and within 1 % of the disk of those readings.
    std::uint32_t sectors = 0, bytes = 0, freeBefore = 0, freeClusters = 0, clusters = 0;
    ASSERT_TRUE(platform::GetDiskFreeSpace("C:\\", sectors, bytes, freeBefore, clusters));
    ASSERT_TRUE(load());
    ASSERT_EQ(list.RowCount(), 1);
    ASSERT_TRUE(platform::GetDiskFreeSpace("C:\\", sectors, bytes, freeClusters, clusters));
    const double cluster = double(sectors) * bytes;
    EXPECT_EQ(number(Total, 0), std::to_string(std::uint64_t(cluster * clusters)));
    const std::uint64_t shownFree = std::stoull(number(Free, 0));
    const double slack = cluster * clusters / 100;
    EXPECT_GE(double(shownFree), cluster * std::min(freeBefore, freeClusters) - slack);
    EXPECT_LE(double(shownFree), cluster * std::max(freeBefore, freeClusters) + slack);
    EXPECT_EQ(shownFree % (std::uint64_t(sectors) * bytes), 0u) << "a whole number of clusters";
    EXPECT_EQ(number(PerCluster, 0), std::to_string(sectors * bytes));

    string label, fileSystem;
    std::uint32_t serial = 0;
    ASSERT_TRUE(platform::GetVolumeInformation("C:\\", label, serial, fileSystem));
    EXPECT_TRUE(std::regex_match(list.CellText(Serial, 0), std::regex("[0-9A-F]{4}-[0-9A-F]{4}")))
        << list.CellText(Serial, 0);
    EXPECT_EQ(list.CellText(Serial, 0), modBrowseList::SerialText(serial));
    EXPECT_EQ(list.CellText(FileSystem, 0), fileSystem);
}

TEST(DrivesSerial, EightUpperCaseHexDigitsWithADashAfterTheFourth)
{
    const std::pair<std::uint32_t, const char*> cases[] = {{0x1A2B3C4Du, "1A2B-3C4D"},
                                                           {0x00A1B2C3u, "00A1-B2C3"},
                                                           {0u, "0000-0000"},
                                                           {0xFFFFFFFFu, "FFFF-FFFF"},
                                                           {0xabcdef01u, "ABCD-EF01"}};
    for (const auto& [serial, text] : cases)
        EXPECT_EQ(modBrowseList::SerialText(serial), text);
}

TEST_F(DrivesList, TotalsCountFixedDrivesOnly)
{
    mapDrives({"C:=:fixed", "D:=:fixed", "N:=:remote", "R:=:cdrom", "U:=:removable", "M:=:ramdisk"});
    ASSERT_TRUE(load());
    ASSERT_EQ(list.RowCount(), 6);
    const int c = rowOf('C');
    const double total = std::stod(number(Total, c));
    const double free = std::stod(number(Free, c));
    ASSERT_GT(total, 0);
    // Every drive shows its own sizes; the sums hold the two fixed drives.
    for (char letter : {'N', 'R', 'U', 'M'})
        EXPECT_EQ(number(Total, rowOf(letter)), number(Total, c)) << letter;
    disks.clear();
    list.RaiseStatusBytes(-1);
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_DOUBLE_EQ(disks[0].first, 2 * total);
    EXPECT_NEAR(disks[0].second, 2 * free, 256.0 * 1024 * 1024); // free space moves under other work

    // A listing without fixed drives starts its sums again from zero.
    mapDrives({"N:=:remote"});
    ASSERT_TRUE(load());
    disks.clear();
    list.RaiseStatusBytes(-1);
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(disks[0], std::make_pair(0.0, 0.0));
}

TEST_F(DrivesList, SortingByNameOrdersByDriveLetterAndHidesIt)
{
    // By display name the CD drive would come first and the removable one before the network.
    mapDrives({"C:=:fixed", "D:=:cdrom", "M:=:fixed", "N:=:remote", "R:=:removable"});
    ASSERT_TRUE(load());
    list.SortBy(Type, SortToggle::Toggle);
    list.SortBy(Name, SortToggle::Toggle);
    EXPECT_EQ(shownRoots(), (std::vector<string>{"C:\\", "D:\\", "M:\\", "N:\\", "R:\\"}));
    const int row = list.RowAt(0);
    EXPECT_EQ(list.Name(row)[0], 'C');
    EXPECT_EQ(list.FormatCell(Name, row), list.Name(row).substr(1));
    EXPECT_EQ(list.FormatCell(Name, row).substr(list.FormatCell(Name, row).size() - 4), "(C:)");
}

TEST_F(DrivesList, ADriveThatStopsAnsweringIsListedWithItsFirstVolumeData)
{
    // Letters of their own: the volume data stays cached for the rest of the process.
    m_dir.makeDir("gone");
    const string gone = m_dir.path() + "/gone";
    m_drives.emplace("K:=" + gone + ":fixed;L:=" + m_dir.path() + "/never:fixed");
    platform::ReloadDriveMap();
    ASSERT_TRUE(load());
    const string serial = list.CellText(Serial, rowOf('K'));
    ASSERT_NE(serial, "");
    EXPECT_EQ(list.CellText(Serial, rowOf('L')), "");
    EXPECT_EQ(number(Total, rowOf('L')), "");

    ASSERT_EQ(rmdir(gone.c_str()), 0);
    ASSERT_TRUE(load());
    const int k = rowOf('K');
    ASSERT_GE(k, 0);
    EXPECT_EQ(number(Total, k), "");
    EXPECT_EQ(number(Free, k), "");
    EXPECT_EQ(list.CellText(Serial, k), serial);
    EXPECT_NE(list.CellText(FileSystem, k), "");
}

} // namespace
