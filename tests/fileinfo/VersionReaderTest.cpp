// The version reader on built and real files: item lists, languages and character sets,
// the string-table walks (wide, narrow, damaged, beyond 32,767 bytes) and the single reads.
#include "../platform/VersionFixtures.h"

#include "fileinfo/modGFVI_3.h"
#include "platform/Drives.h"
#include "platform/MessageBox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace vfix;
using modGFVI_3::VersionItemList;

// Gives the tests a C: drive that is a temporary folder and collects the text of the message boxes
// shown, so that a test can write an image, read it by its Windows path and check whether the
// reader complained.
class VersionReader : public testing::Test {
protected:
    VersionReader() : m_env("VEXLOR_DRIVES", "C:=" + m_dir.path())
    {
        // The map must be read after m_env has set the variable, or C: would not lead to the
        // temporary folder.
        platform::ReloadDriveMap();
        // The lambda holds this, so the destructor has to put the former presenter back before the
        // fixture is gone.
        m_previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
            m_boxes.push_back(r.text);
            return platform::IDOK;
        });
    }
    ~VersionReader() override
    {
        platform::SetMessagePresenter(m_previous);
        platform::ReloadDriveMap();
    }

    // Writes an image and returns its Windows path.
    std::string file(const std::string& name, const std::string& bytes)
    {
        m_dir.writeFile(name, bytes);
        return "C:\\" + name;
    }
    // Packs the tree as a PE file with a single resource of type 16, the type Windows uses for
    // version information.
    std::string wide(const std::string& name, const Node& root)
    {
        return file(name, BuildPe({{16, 1, "", 0, BuildWide(root)}}));
    }

    VersionItemList read(const std::string& path, bool expected = true)
    {
        VersionItemList items;
        // A wrong result is recorded with the path and the test goes on, so callers that index the
        // lists must check their size first.
        EXPECT_EQ(modGFVI_3::GetVersionInfo(path, items), expected) << path;
        return items;
    }

    // Members are initialised in the order of declaration, and m_env is built from m_dir.path();
    // the folder must therefore stay ahead of it.
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    platform::MessagePresenter m_previous;
    std::vector<std::string> m_boxes;
};

// Four items, which land at the indexes 7 to 10 of the result in this order. The tab in the last
// value checks that control characters come through unchanged.
const std::vector<std::pair<std::string, std::string>> kItems = {{"CompanyName", "Acme"},
                                                                 {"FileDescription", "Tool"},
                                                                 {"FileVersion", "2.1.0.7"},
                                                                 {"Comments", "x\ty"}};

TEST_F(VersionReader, OneTableOneTranslation)
{
    Fixed fixed;
    fixed.fileMs = 0x00020001;
    fixed.fileLs = 0x00000007;
    fixed.type = 2;
    fixed.flags = 0x02;
    const Node root = Root(fixed, {StringFileInfo({Table("040904B0", {String("CompanyName", "Acme"),
                                                                      String("FileDescription", "Tool"),
                                                                      String("FileVersion", "2.1.0.7")})}),
                                   VarFileInfo({{0x0409, 0x04B0}})});
    const VersionItemList items = read(wide("lib.dll", root));
    // The layout that the other tests index into: five entries with empty names from the fixed
    // record (type, file version, product version, flags, system), then language at 5 and
    // character set at 6, then the string items from 7 on. Names and values run in parallel.
    const std::vector<std::string> names = {
        "", "", "", "", "", "Language", "Character Set", "CompanyName", "FileDescription", "FileVersion"};
    const std::vector<std::string> values = {
        "Dynamic link library",    "2.1.0.7", "5.6.7.8", "PreRelease. ", "Win32-API on Windows NT",
        "English (United States)", "Unicode", "Acme",    "Tool",         "2.1.0.7"};
    EXPECT_EQ(items.names, names);
    EXPECT_EQ(items.values, values);
    EXPECT_TRUE(m_boxes.empty());
}

// One layout of the version tree and what the reader must make of it. Only the listed indexes are
// compared, but the size is checked in full, so an item too many or too few still fails.
struct TableCase {
    const char* name;
    Node root;
    std::vector<std::pair<std::size_t, std::pair<std::string, std::string>>> expect; // index → (name, value)
    std::size_t size;                                                                // names.size()
};

// GoogleTest finds this overload by its name and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class VersionTables : public VersionReader, public testing::WithParamInterface<TableCase> {};

TEST_P(VersionTables, NamesAndValues)
{
    const VersionItemList items = read(wide("case.exe", GetParam().root));
    // Both sizes are asserted before the loop because the indexes in expect are used without a
    // further check.
    ASSERT_EQ(items.names.size(), GetParam().size);
    ASSERT_EQ(items.values.size(), GetParam().size);
    for (const auto& [index, pair] : GetParam().expect) {
        EXPECT_EQ(items.names[index], pair.first) << index;
        EXPECT_EQ(items.values[index], pair.second) << index;
    }
    EXPECT_TRUE(m_boxes.empty());
}

// Takes the tree by value and clears the type word on three levels: the root, its children and
// their children. The loops stop there, so the String nodes below the tables keep their own type.
Node WithContainersOfType0(Node root)
{
    root.typeWord = 0;
    for (Node& child : root.children) {
        child.typeWord = 0;
        for (Node& table : child.children)
            table.typeWord = 0;
    }
    return root;
}

std::vector<Node> Strings(const std::vector<std::pair<std::string, std::string>>& items)
{
    std::vector<Node> out;
    for (const auto& [k, v] : items)
        out.push_back(String(k, v));
    return out;
}

// Sizes are 7 fixed entries plus the strings: 11 for four items, 7 for an empty StringFileInfo,
// and 12 with a second table, whose key is listed as a name with an empty value. Values are looked
// up through the translation, so without one the names appear but their values stay empty. If the
// translation's table is missing, 040904E4 is tried; when that is found, the character set shown
// is the one of the fall-back, 04E4, and not the 04B0 of the translation. The key's case does not
// matter: 040904b0 is found as well.
INSTANTIATE_TEST_SUITE_P(
    Layouts, VersionTables,
    testing::Values(
        TableCase{"FallsBackTo040904E4",
                  Root(Fixed{},
                       {StringFileInfo({Table("040904E4", Strings(kItems))}), VarFileInfo({{0x0409, 0x04B0}})}),
                  {{5, {"Language", "English (United States)"}},
                   {6, {"Character Set", "Windows - Multilingual (U.S. Standard)"}},
                   {7, {"CompanyName", "Acme"}},
                   {10, {"Comments", "x\ty"}}},
                  11},
        TableCase{"TwoTranslations",
                  Root(Fixed{}, {StringFileInfo({Table("040904B0", Strings(kItems))}),
                                 VarFileInfo({{0x0409, 0x04B0}, {0x0407, 0x04E4}})}),
                  {{5, {"Languages", "English (United States), German (Germany)"}},
                   {6, {"Character Sets", "Unicode, Windows - Multilingual (U.S. Standard)"}},
                   {9, {"FileVersion", "2.1.0.7"}}},
                  11},
        TableCase{"NoTranslationTable",
                  Root(Fixed{}, {StringFileInfo({Table("040904B0", Strings(kItems))})}),
                  {{5, {"", ""}}, {6, {"", ""}}, {7, {"CompanyName", ""}}, {9, {"FileVersion", ""}}},
                  11},
        TableCase{"SecondTableIsOneMoreName",
                  Root(Fixed{}, {StringFileInfo({Table("040904B0", Strings(kItems)),
                                                 Table("040704B0", Strings({{"CompanyName", "Acme GmbH"}}))}),
                                 VarFileInfo({{0x0409, 0x04B0}})}),
                  {{10, {"Comments", "x\ty"}}, {11, {"040704B0", ""}}},
                  12},
        // Without any table the walk must not read the VarFileInfo node behind as an item.
        TableCase{"EmptyStringFileInfo",
                  Root(Fixed{}, {StringFileInfo({}), VarFileInfo({{0x0409, 0x04B0}})}),
                  {{5, {"Language", "English (United States)"}}},
                  7},
        TableCase{"CodePage65001",
                  Root(Fixed{},
                       {StringFileInfo({Table("0409FDE9", Strings(kItems))}), VarFileInfo({{0x0409, 0xFDE9}})}),
                  {{6, {"Character Set", "(unknown: FDE9)"}}, {7, {"CompanyName", "Acme"}}},
                  11},
        TableCase{"UnknownLanguage",
                  Root(Fixed{},
                       {StringFileInfo({Table("123404B0", Strings(kItems))}), VarFileInfo({{0x1234, 0x04B0}})}),
                  {{5, {"Language", "(unknown)"}}, {8, {"FileDescription", "Tool"}}},
                  11},
        TableCase{"LowerCaseTableKey",
                  Root(Fixed{},
                       {StringFileInfo({Table("040904b0", Strings(kItems))}), VarFileInfo({{0x0409, 0x04B0}})}),
                  {{7, {"CompanyName", "Acme"}}, {9, {"FileVersion", "2.1.0.7"}}},
                  11},
        // Resource compilers that write type 0 for every container: found by key, not by type.
        TableCase{
            "ContainersOfTypeZero",
            WithContainersOfType0(Root(Fixed{}, {VarFileInfo({{0x0409, 0x04B0}}),
                                                 StringFileInfo({Table("040904B0", Strings(kItems))})})),
            {{5, {"Language", "English (United States)"}}, {7, {"CompanyName", "Acme"}}, {10, {"Comments", "x\ty"}}},
            11}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST_F(VersionReader, NarrowBlockOfAnNeFile)
{
    // The accented letter is given as UTF-8 and must be UTF-8 again in the result, though the
    // strings of a narrow block are stored as single bytes of a code page.
    const Node root = Root(Fixed{}, {StringFileInfo({Table("040904E4", Strings({{"CompanyName", "Caf\xC3\xA9"},
                                                                                {"FileVersion", "3.10"}}))}),
                                     VarFileInfo({{0x0409, 0x04E4}})});
    const std::string path = file("old.exe", BuildNe({{16, 1, "", 0, BuildNarrow(root)}}));
    const VersionItemList items = read(path);
    // Seven leading entries and two strings.
    ASSERT_EQ(items.names.size(), 9u);
    EXPECT_EQ(items.values[6], "Windows - Multilingual (U.S. Standard)");
    EXPECT_EQ(items.names[7], "CompanyName");
    EXPECT_EQ(items.values[7], "Caf\xC3\xA9");
    EXPECT_EQ(items.names[8], "FileVersion");
    EXPECT_EQ(items.values[8], "3.10");
    EXPECT_EQ(items.values[1], "1.2.3.4");
}

TEST_F(VersionReader, BlockBeyond32767BytesIsWalkedToItsEnd)
{
    // The 40 characters of a value take 80 bytes in wide form, so 360 values fill 28,800 bytes;
    // headers, keys and padding carry the block past 32,767, where a signed 16-bit offset would
    // overflow.
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 360; ++i)
        many.push_back({"Item" + std::to_string(i), std::string(40, char('a' + i % 26))});
    const Node root = Root(Fixed{},
                           {StringFileInfo({Table("040904B0", Strings(many))}), VarFileInfo({{0x0409, 0x04B0}})});
    const std::string block = BuildWide(root);
    // Guards the test itself: with a smaller block the checks below would pass without reaching
    // the limit.
    ASSERT_GT(block.size(), 32767u);
    const VersionItemList items = read(file("big.dll", BuildPe({{16, 1, "", 0, block}})));
    // The exact count shows that the walk neither stopped early nor ran on; item i must be found
    // at 7 + i.
    ASSERT_EQ(items.names.size(), 7u + many.size());
    EXPECT_EQ(items.names.back(), "Item359");
    EXPECT_EQ(items.values.back(), many.back().second);
    EXPECT_EQ(items.names[7 + 300], "Item300");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(VersionReader, FirstVAtAnotherOffsetIsNoVersionInformation)
{
    std::string block = BuildWide(SimpleRoot(kItems));
    // Picks a size not below the present one whose low byte is 0x56, the letter V. A block of
    // 0x230 bytes grows to 0x256; one of 0x2A0 would shrink to 0x256, so it goes to 0x356 instead
    // and nothing is cut off.
    std::size_t target = (block.size() & ~std::size_t(0xFF)) | 0x56;
    if (target < block.size())
        target += 0x100;
    block.resize(target, '\0');
    // The length word comes first and is stored low byte first, so the block now begins with a V,
    // ahead of the one in its key. Setting it after the resize keeps the stated length equal to
    // the real one.
    PutU16(block, 0, std::uint16_t(target)); // the length word's low byte is 0x56
    read(file("odd.dll", BuildPe({{16, 1, "", 0, block}})), false);
}

TEST_F(VersionReader, DamagedWideTableShowsTheBoxAndKeepsEarlierNames)
{
    std::string block = BuildWide(SimpleRoot(kItems));
    // The second String node: find its key and zero the node's length word.
    const std::string key("F\0i\0l\0e\0D\0e\0s\0c", 16);
    const std::size_t at = block.find(key);
    ASSERT_NE(at, std::string::npos);
    // In a wide node three words stand before the key (length, value length, type), so the length
    // is 6 bytes back. A length of zero would keep a walk on the same node for ever; the reader
    // must notice and stop.
    PutU16(block, at - 6, 0);
    const VersionItemList items = read(file("bad.dll", BuildPe({{16, 1, "", 0, block}})));
    // At least the seven leading entries and the one string before the damage must be there; what
    // follows it is left open.
    ASSERT_GE(items.names.size(), 8u);
    EXPECT_EQ(items.names[7], "CompanyName");
    EXPECT_EQ(items.values[7], "Acme");
    ASSERT_EQ(m_boxes.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this tests the beginning
    // of the text and leaves the wording of the error free.
    EXPECT_EQ(m_boxes[0].rfind("Error in: BinaryReadNTError\r\n", 0), 0u) << m_boxes[0];
}

TEST_F(VersionReader, DamagedNarrowTableShowsItsBox)
{
    std::string block = BuildNarrow(SimpleRoot(kItems));
    const std::size_t at = block.find("FileDescription");
    ASSERT_NE(at, std::string::npos);
    // A narrow node has no type word: two words precede the key, so its length is 4 bytes back and
    // not 6 as in the wide form.
    PutU16(block, at - 4, 0);
    const VersionItemList items = read(file("bad16.exe", BuildNe({{16, 1, "", 0, block}})));
    ASSERT_GE(items.names.size(), 8u);
    EXPECT_EQ(items.names[7], "CompanyName");
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].rfind("Error in: BinaryRead95Error\r\n", 0), 0u) << m_boxes[0];
}

// A StringFileInfo that claims more bytes than the block holds cannot be walked to its end:
// the walk reports the fault and keeps the items it read.
TEST_F(VersionReader, TableRunningPastTheBlockShowsTheBox)
{
    // StringFileInfo is put last on purpose: with a sibling behind it, a length that is too large
    // would reach into that node before it reached the end of the block.
    const Node root = Root(Fixed{},
                           {VarFileInfo({{0x0409, 0x04B0}}), StringFileInfo({Table("040904B0", Strings(kItems))})});
    struct Layout {
        const char* what;
        std::string block;
        std::string key;   // the StringFileInfo key as stored
        std::size_t keyAt; // from the node's start to its key
        const char* where;
        bool ne;
    };
    // The two layouts differ in how the key is stored, how far it lies behind the node's start,
    // which walk reports the fault and which file format carries the block. "StringFile" in wide
    // form is enough to find the node, as VarFileInfo does not contain it.
    const Layout layouts[] = {
        {"wide", BuildWide(root), std::string("S\0t\0r\0i\0n\0g\0F\0i\0l\0e", 20), 6, "BinaryReadNTError", false},
        {"narrow", BuildNarrow(root), "StringFileInfo", 4, "BinaryRead95Error", true},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        std::string block = l.block;
        const std::size_t at = block.find(l.key);
        ASSERT_NE(at, std::string::npos);
        const std::size_t s = at - l.keyAt;
        // Confirms that the node ends exactly where the block does, by putting its length together
        // from two bytes, low one first. If a change of the fixtures moved the node, the next step
        // would no longer damage what it means to.
        ASSERT_EQ(s + (std::uint8_t(block[s]) | std::uint8_t(block[s + 1]) << 8), block.size()); // the last child
        // The node has block.size() - s bytes left and now claims 16 more.
        PutU16(block, s, std::uint16_t(block.size() - s + 16));
        const std::string image = l.ne ? BuildNe({{16, 1, "", 0, block}}) : BuildPe({{16, 1, "", 0, block}});
        // Emptied for each layout, so that the count of one below belongs to this read alone.
        m_boxes.clear();
        const VersionItemList items = read(file(std::string(l.what) + ".exe", image));
        // Seven leading entries and the four strings: the fault lies behind the last item, so none
        // may be lost.
        ASSERT_GE(items.names.size(), 11u);
        EXPECT_EQ(items.names[7], "CompanyName");
        EXPECT_EQ(items.names[10], "Comments");
        EXPECT_EQ(items.values[10], "x\ty");
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].rfind(std::string("Error in: ") + l.where + "\r\n", 0), 0u) << m_boxes[0];
    }
}

TEST_F(VersionReader, FilesWithoutUsableResources)
{
    VersionItemList none;
    EXPECT_FALSE(modGFVI_3::GetVersionInfo("", none));
    read("C:\\absent.exe", false);
    read(file("plain.txt", "just text"), false);
    // The file has resources, but its one entry is of type 3, not 16.
    read(file("noversion.exe", BuildPe({{3, 1, "", 0, std::string(40, 'i')}})), false);
    std::string damaged = BuildPe({{16, 1, "", 0, BuildWide(SimpleRoot(kItems))}});
    // In a resource directory the entries follow a header of 16 bytes, and an entry's second four
    // bytes are its offset, hence 20. The high bit marks a subdirectory and the rest, 0, is the
    // offset of the root, so a walk without a limit would go round in circles.
    PutU32(damaged, 0x200 + 20, 0x80000000u); // the type directory points back at the root
    read(file("loop.exe", damaged), false);
    // Cutting at 0x210 leaves 16 bytes of the directory: its header, but not the entry it
    // announces.
    read(file("cut.exe", damaged.substr(0, 0x210)), false);
    // These files are refused by the return value alone; a box is reserved for damaged string
    // tables.
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(VersionReader, SingleItemReads)
{
    const std::string withVersion = wide("a.exe", SimpleRoot(kItems));
    // An item that is present but empty is a case of its own: the prefix is still returned, while
    // a missing item or a file without version information gives an empty string.
    const std::string emptyVersion = wide("b.exe", SimpleRoot({{"CompanyName", "Acme"}, {"FileVersion", ""}}));
    const std::string noVersion = file("c.exe", BuildPe({{3, 1, "", 0, "icon"}}));
    using modGFVI_3::VersionSource;

    EXPECT_EQ(modGFVI_3::VersionSuffix(VersionSource::StringItem, withVersion, ", ver "), ", ver 2.1.0.7");
    EXPECT_EQ(modGFVI_3::VersionSuffix(VersionSource::Fixed, withVersion, ", ver "), ", ver 1.2.3.4");
    EXPECT_EQ(modGFVI_3::VersionSuffix(VersionSource::StringItem, emptyVersion, ", ver "), ", ver ");
    EXPECT_EQ(modGFVI_3::VersionSuffix(VersionSource::StringItem, noVersion, ", ver "), "");
    EXPECT_EQ(modGFVI_3::VersionSuffix(VersionSource::Fixed, noVersion, ", ver "), "");
    EXPECT_EQ(modGFVI_3::StringItemText(withVersion, "CompanyName", "> "), "> Acme");
    EXPECT_EQ(modGFVI_3::StringItemText(withVersion, "Missing", "> "), "");
    EXPECT_EQ(modGFVI_3::StringItemText("", "CompanyName", "> "), "");
    EXPECT_EQ(modGFVI_3::FixedVersionText(withVersion, ""), "1.2.3.4");
    EXPECT_EQ(modGFVI_3::FixedVersionText("C:\\absent.exe", "v"), "");
}

// Each reader keeps the block of its own last load: reading a second file with another reader,
// or a file without version information, leaves what the first one answers alone.
TEST_F(VersionReader, ReadersKeepTheirOwnLoads)
{
    const std::string acme = wide("a.exe", SimpleRoot({{"CompanyName", "Acme"}, {"FileVersion", "1.0"}}));
    const std::string other = wide("b.exe", SimpleRoot({{"CompanyName", "Other"}}));
    const std::string none = file("c.exe", BuildPe({{3, 1, "", 0, "icon"}}));

    modGFVI_3::VersionReader first;
    VersionItemList items;
    ASSERT_TRUE(first.GetVersionInfo(acme, items));
    modGFVI_3::VersionReader second;
    ASSERT_TRUE(second.GetVersionInfo(other, items));
    // The failed read and the text read below go through the free functions and come between
    // loading and querying the two readers, where shared state would do harm.
    EXPECT_FALSE(modGFVI_3::GetVersionInfo(none, items));
    EXPECT_EQ(modGFVI_3::StringItemText(other, "CompanyName", ""), "Other");

    std::string value;
    EXPECT_TRUE(first.QueryStringItem(0, "CompanyName", value));
    EXPECT_EQ(value, "Acme");
    EXPECT_TRUE(first.QueryStringItem(0, "FileVersion", value));
    EXPECT_EQ(value, "1.0");
    EXPECT_TRUE(second.QueryStringItem(0, "CompanyName", value));
    EXPECT_EQ(value, "Other");
    // The second file has no FileVersion; an answer here would have to come from the first
    // reader's block.
    EXPECT_FALSE(second.QueryStringItem(0, "FileVersion", value));
}

std::string ReadFixture(const std::string& name)
{
    // Binary mode keeps the image bytes as they are. A missing fixture gives an empty string and
    // no error here, so it shows up as a failed read in the calling test.
    std::ifstream in(std::string(VEXLOR_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The launcher's translation says 0409 04B0 but its table is 080904b0: neither that prefix nor
// the 040904E4 fall-back is found, so its items are listed with empty values.
TEST_F(VersionReader, RealLauncherWithMismatchedTranslation)
{
    const VersionItemList items = read(file("t32.exe", ReadFixture("t32.exe")));
    // Eight string items follow the seven leading entries, from CompanyName at 7 to ProductVersion
    // at 14.
    ASSERT_EQ(items.names.size(), 15u);
    EXPECT_EQ(items.values[0], "Application");
    EXPECT_EQ(items.values[1], "1.1.0.14");
    EXPECT_EQ(items.values[3], "(none)");
    EXPECT_EQ(items.values[4], "Win32-API on Windows NT");
    EXPECT_EQ(items.values[5], "English (United States)");
    // As the fall-back table is not found either, language and character set stay those of the
    // translation.
    EXPECT_EQ(items.values[6], "Unicode");
    EXPECT_EQ(items.names[7], "CompanyName");
    EXPECT_EQ(items.names[14], "ProductVersion");
    EXPECT_EQ(items.values[7], "");
}

// Wine's resource compiler writes type 0 for StringFileInfo and its tables: the items must
// still be found.
TEST_F(VersionReader, RealWineLibraryWithContainersOfTypeZero)
{
    const VersionItemList items = read(file("lz32.dll", ReadFixture("lz32.dll")));
    ASSERT_EQ(items.names.size(), 15u);
    EXPECT_EQ(items.values[0], "Dynamic link library");
    EXPECT_EQ(items.values[1], "5.1.2600.2180");
    EXPECT_EQ(items.names[8], "FileDescription");
    EXPECT_EQ(items.values[8], "Wine lz32");
    EXPECT_EQ(items.names[13], "ProductName");
    EXPECT_EQ(items.values[13], "Wine");
    // Looks the item up again by path, so the single read is checked on this layout as well as the
    // list.
    EXPECT_EQ(modGFVI_3::StringItemText("C:\\lz32.dll", "FileVersion", "ver "), "ver 5.1.2600.2180");
}

TEST(VersionNames, Hex4AndCharsets)
{
    // Four upper-case digits with leading zeros are the form used in a table key: 1033 and 1252
    // together give 040904E4.
    EXPECT_EQ(modGFVI_3::Hex4(1033), "0409");
    EXPECT_EQ(modGFVI_3::Hex4(1252), "04E4");
    EXPECT_EQ(modGFVI_3::Hex4(1200), "04B0");
    EXPECT_EQ(modGFVI_3::Hex4(0xFDE9), "FDE9");
    EXPECT_EQ(modGFVI_3::Hex4(0), "0000");
    EXPECT_EQ(modGFVI_3::CharsetName(0), "Seven-bit ASCII");
    EXPECT_EQ(modGFVI_3::CharsetName(1251), "Windows - Cyrillic");
    // The unknown code page is shown in hexadecimal without leading zeros: 850 is 0x352, where
    // Hex4 would give 0352.
    EXPECT_EQ(modGFVI_3::CharsetName(850), "(unknown: 352)");
    EXPECT_EQ(modGFVI_3::LanguageName(0x0809), "English (United Kingdom)");
    EXPECT_EQ(modGFVI_3::LanguageName(0x0BAD), "(unknown)");
}

} // namespace
