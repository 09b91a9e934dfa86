// The version library on real launchers and on built images: locating RT_VERSION in PE32,
// PE32+ and NE files, the sub-block queries, damaged images, and the language names.
#include "VersionFixtures.h"

#include "platform/VersionLibrary.h"
#include "platform/detail/ByteView.h"
#include "platform/detail/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using platform::VersionBlockBytes;

// Reads a whole file from the test data folder, in binary mode so that no byte is translated. A
// file that cannot be opened gives an empty string rather than an error, so callers have to check
// for that before they use the image.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(VEXLOR_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool BlockOf(const std::string& image, VersionBlockBytes& block)
{
    return platform::ReadVersionBlockFromImage(reinterpret_cast<const std::uint8_t*>(image.data()), image.size(),
                                               block);
}

VersionBlockBytes Bytes(const std::string& s) { return VersionBlockBytes(s.begin(), s.end()); }

// Asks for one text and cuts it at its first NUL. A failed query becomes "<missing>", so a test
// can compare a single string whether it expects a text, an empty text or no answer at all.
std::string Text(const VersionBlockBytes& block, const std::string& path)
{
    std::string value;
    std::uint32_t length = 0;
    if (!platform::VerQueryValue(block, path, value, length))
        return "<missing>";
    EXPECT_LE(length, value.size());
    return value.substr(0, value.find('\0'));
}

// Reads a number as the blocks store it, low byte first: the bytes 09 04 B0 04 give 0x04B00409.
std::uint32_t U32(const std::string& s, std::size_t at)
{
    platform::detail::ByteView v(s);
    std::uint32_t x = 0;
    v.u32(at, x);
    return x;
}

// Launchers shipped with pip: a PE32 and a PE32+ file whose version resource is number 102,
// stored after seven icons and a group; their only string table is written "080904b0" in
// lower case although the translation table announces 0409 04B0.
class RealLauncher : public testing::TestWithParam<const char*> {};

TEST_P(RealLauncher, ReadsTheVersionResourceAndItsLowerCaseTable)
{
    const std::string image = ReadFixture(GetParam());
    ASSERT_FALSE(image.empty());
    VersionBlockBytes block;
    ASSERT_TRUE(BlockOf(image, block));

    std::string fixed;
    std::uint32_t length = 0;
    ASSERT_TRUE(platform::VerQueryValue(block, "\\", fixed, length));
    ASSERT_EQ(length, 52u);
    EXPECT_EQ(U32(fixed, 0), 0xFEEF04BDu);
    EXPECT_EQ(U32(fixed, 8), 0x00010001u);
    EXPECT_EQ(U32(fixed, 12), 0x0000000Eu);

    std::string translation;
    ASSERT_TRUE(platform::VerQueryValue(block, "\\VarFileInfo\\Translation", translation, length));
    EXPECT_EQ(length, 4u);
    // A translation is a language followed by a code page, so in one little-endian number the
    // language 0409 is the low half and the code page 04B0 the high half.
    EXPECT_EQ(U32(translation, 0), 0x04B00409u);

    EXPECT_EQ(Text(block, "\\StringFileInfo\\080904B0\\FileVersion"), "1.1.0.14");
    EXPECT_EQ(Text(block, "\\StringFileInfo\\080904b0\\ProductName"), "Simple Launcher");
    // The query must not fall back to another table: a caller that builds the path from the
    // announced translation finds nothing here and has to try other tables itself.
    EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\FileVersion"), "<missing>");
}

INSTANTIATE_TEST_SUITE_P(PipLaunchers, RealLauncher, testing::Values("t32.exe", "w64.exe"));

// The tree behind most wide-layout tests. Three of its items declare a value length that disagrees
// with the text they hold (40, 0 and 2), so a reader passes only if it takes the text from the
// node's real extent and not from the declared length.
vfix::Node RichRoot()
{
    using namespace vfix;
    Node padded = String("Padded", "abc");
    padded.declaredValueLength = 40; // longer than the node
    Node zero = String("ZeroLength", "still here");
    zero.declaredValueLength = 0;
    Node shortLength = String("Short", "whole text");
    shortLength.declaredValueLength = 2;
    // The UTF-8 literal is split before "e" because a hex escape takes in every hex digit that
    // follows it; written together, \x9Fe would be one oversized escape.
    return Root(Fixed{}, {StringFileInfo({Table("040904B0", {String("CompanyName", "Acme & Co"), String("Empty", ""),
                                                             padded, zero, shortLength,
                                                             String("Unicode", "Gr\xC3\xBC\xC3\x9F"
                                                                               "e \xE2\x82\xAC")})}),
                          VarFileInfo({{0x0409, 0x04B0}, {0x0407, 0x04B0}})});
}

struct QueryCase {
    const char* name;
    const char* path;
    const char* text; // expected text, or "<missing>"
};

class WideQuery : public testing::TestWithParam<QueryCase> {};

TEST_P(WideQuery, AnswersSubBlockPaths)
{
    const VersionBlockBytes block = Bytes(vfix::BuildWide(RichRoot()));
    EXPECT_EQ(Text(block, GetParam().path), GetParam().text);
}

// Keys match without regard to case and one trailing backslash is ignored, but a path has to start
// at the root: a bare item name finds nothing. The empty item differs from a missing one, since
// its query succeeds and yields "".
INSTANTIATE_TEST_SUITE_P(
    Paths, WideQuery,
    testing::Values(QueryCase{"Item", "\\StringFileInfo\\040904B0\\CompanyName", "Acme & Co"},
                    QueryCase{"KeysIgnoreCase", "\\stringfileinfo\\040904b0\\companyname", "Acme & Co"},
                    QueryCase{"TrailingBackslash", "\\StringFileInfo\\040904B0\\CompanyName\\", "Acme & Co"},
                    QueryCase{"DeclaredLongerThanNode", "\\StringFileInfo\\040904B0\\Padded", "abc"},
                    QueryCase{"DeclaredZero", "\\StringFileInfo\\040904B0\\ZeroLength", "still here"},
                    QueryCase{"DeclaredTooShort", "\\StringFileInfo\\040904B0\\Short", "whole text"},
                    QueryCase{"EmptyValue", "\\StringFileInfo\\040904B0\\Empty", ""},
                    QueryCase{"WideToUtf8", "\\StringFileInfo\\040904B0\\Unicode",
                              "Gr\xC3\xBC\xC3\x9F"
                              "e \xE2\x82\xAC"},
                    QueryCase{"MissingItem", "\\StringFileInfo\\040904B0\\Nope", "<missing>"},
                    QueryCase{"MissingTable", "\\StringFileInfo\\040704B0\\CompanyName", "<missing>"},
                    QueryCase{"ItemWithoutPrefix", "CompanyName", "<missing>"}),
    [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

TEST(VerQueryValue, RootTablesAndBinaryValues)
{
    const VersionBlockBytes block = Bytes(vfix::BuildWide(RichRoot()));
    std::string value;
    std::uint32_t length = 0;
    // An empty path and a path of backslashes alone both name the root, whose value is the fixed
    // file info.
    for (const char* root : {"", "\\", "\\\\"}) {
        ASSERT_TRUE(platform::VerQueryValue(block, root, value, length)) << root;
        EXPECT_EQ(length, 52u);
        EXPECT_EQ(U32(value, 0), 0xFEEF04BDu);
    }
    // A string-table prefix names the table itself: found, with nothing in it.
    ASSERT_TRUE(platform::VerQueryValue(block, "\\StringFileInfo\\040904B0\\", value, length));
    EXPECT_EQ(length, 0u);
    ASSERT_TRUE(platform::VerQueryValue(block, "\\VarFileInfo\\Translation", value, length));
    ASSERT_EQ(length, 8u);
    EXPECT_EQ(U32(value, 4), 0x04B00407u);
    // A text's length counts its bytes and the closing NUL.
    ASSERT_TRUE(platform::VerQueryValue(block, "\\StringFileInfo\\040904B0\\Empty", value, length));
    EXPECT_EQ(length, 1u);
}

TEST(VerQueryValue, ContainersWithTypeZeroAsSomeCompilersWriteThem)
{
    // Containers get type 1 by default, so the type word is forced to 0 on the root, on both info
    // nodes and on the tables below them. The string items keep their text type. The search must
    // therefore descend by structure and key, not by the type word.
    vfix::Node root = RichRoot();
    root.typeWord = 0;
    for (vfix::Node& child : root.children) {
        child.typeWord = 0;
        for (vfix::Node& grandchild : child.children)
            grandchild.typeWord = 0;
    }
    const VersionBlockBytes block = Bytes(vfix::BuildWide(root));
    EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\CompanyName"), "Acme & Co");
}

TEST(VerQueryValue, NarrowBlockTextsInTheTablesCodePage)
{
    using namespace vfix;
    // Code page 04E4 is Windows-1252, where each accented letter is a single byte. The fixture is
    // given UTF-8 and the query has to return the same UTF-8, so the text is converted once in
    // each direction.
    const Node root = Root(Fixed{},
                           {StringFileInfo({Table("040904E4", {String("CompanyName", "Caf\xC3\xA9 \xC3\x9F")})}),
                            VarFileInfo({{0x0409, 0x04E4}})});
    const VersionBlockBytes block = Bytes(BuildNarrow(root));
    EXPECT_EQ(Text(block, "\\StringFileInfo\\040904E4\\CompanyName"), "Caf\xC3\xA9 \xC3\x9F");
    std::string value;
    std::uint32_t length = 0;
    ASSERT_TRUE(platform::VerQueryValue(block, "\\", value, length));
    EXPECT_EQ(length, 52u);
}

TEST(VerQueryValue, RejectsBlocksOfUnknownLayoutAndHostileLengths)
{
    std::string value;
    std::uint32_t length = 0;
    // Neither input has a root that can be recognised as wide or narrow: the first has no bytes at
    // all, the second only a run of one letter.
    EXPECT_FALSE(platform::VerQueryValue({}, "\\", value, length));
    EXPECT_FALSE(platform::VerQueryValue(Bytes(std::string(64, 'x')), "\\", value, length));

    // Every truncation of a good block: no crash, and every answer lies inside what is left.
    const std::string good = vfix::BuildWide(RichRoot());
    // The loop runs from no bytes up to and including the full size, so each field is cut at every
    // byte. A query may still succeed on a shortened block; what it may not do is report more
    // bytes than remain.
    for (std::size_t n = 0; n <= good.size(); ++n) {
        const VersionBlockBytes cut = Bytes(good.substr(0, n));
        for (const char* path : {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\040904B0\\CompanyName"}) {
            if (platform::VerQueryValue(cut, path, value, length)) {
                EXPECT_LE(length, n) << path << " at " << n;
            }
        }
    }
    // A child claiming a length of 0 or larger than its parent ends the search cleanly.
    std::string bad = good;
    // Offset 92 is the length word of the root's first child: 6 bytes of header, 32 for the wide
    // key "VS_VERSION_INFO" with its NUL, 2 of padding and 52 of fixed info. With a length of 0 a
    // walk over the children would never advance, so it has to stop there.
    vfix::PutU16(bad, 92, 0);
    EXPECT_EQ(Text(Bytes(bad), "\\StringFileInfo\\040904B0\\CompanyName"), "<missing>");
    bad = good;
    // This length runs far past the root, yet the item must still be found: an oversized child is
    // read as far as its parent reaches instead of being dropped.
    vfix::PutU16(bad, 92, 0xFFFF);
    EXPECT_EQ(Text(Bytes(bad), "\\StringFileInfo\\040904B0\\CompanyName"), "Acme & Co");
}

// The company name serves as a marker: reading it back tells which of several version resources
// was picked.
vfix::Resource VersionResource(std::uint16_t id, std::uint16_t language, const std::string& company)
{
    return vfix::Resource{16, id, "", language, vfix::BuildWide(vfix::SimpleRoot({{"CompanyName", company}}))};
}

std::string CompanyOf(const std::string& image)
{
    VersionBlockBytes block;
    if (!BlockOf(image, block))
        return "<none>";
    return Text(block, "\\StringFileInfo\\040904B0\\CompanyName");
}

TEST(VersionResource, FoundBehindOtherResourcesInPe32AndPe32Plus)
{
    // The two formats differ in the size of the optional header, so the data directories and the
    // section table stand at different offsets. A reader that assumes one layout fails on the
    // other.
    for (vfix::PeKind kind : {vfix::PeKind::Pe32, vfix::PeKind::Pe32Plus}) {
        const std::string image = vfix::BuildPe({{3, 1, "", 0, std::string(40, 'i')},
                                                 {24, 1, "", 1033, "<manifest/>"},
                                                 VersionResource(1, 0, "Acme")},
                                                kind);
        EXPECT_EQ(CompanyOf(image), "Acme");
    }
}

struct PickCase {
    const char* name;
    std::vector<vfix::Resource> resources;
    const char* company;
};

class VersionPick : public testing::TestWithParam<PickCase> {};

TEST_P(VersionPick, ChoosesNameAndLanguageAsTheLoaderDoes)
{
    EXPECT_EQ(CompanyOf(vfix::BuildPe(GetParam().resources)), GetParam().company);
}

// The name is chosen first: 1 wins wherever it is listed, otherwise the first name is taken, as
// with 7 and 9. Among that name's languages the order is neutral (0), then US English (1033), then
// the first one. In the last case 1031 is both the first and the lowest, so it does not tell these
// two rules apart.
INSTANTIATE_TEST_SUITE_P(
    Choices, VersionPick,
    testing::Values(
        PickCase{"NameOneBeforeOthers", {VersionResource(2, 0, "two"), VersionResource(1, 0, "one")}, "one"},
        PickCase{"FirstNameWithoutOne", {VersionResource(7, 0, "seven"), VersionResource(9, 0, "nine")}, "seven"},
        PickCase{"NeutralFirst", {VersionResource(1, 1031, "de"), VersionResource(1, 0, "neutral")}, "neutral"},
        PickCase{"UsEnglishNext", {VersionResource(1, 1031, "de"), VersionResource(1, 1033, "us")}, "us"},
        PickCase{"ElseTheFirst", {VersionResource(1, 1031, "de"), VersionResource(1, 1036, "fr")}, "de"}),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST(VersionResource, DamagedImagesGiveNoBlock)
{
    const std::string good = vfix::BuildPe({VersionResource(1, 0, "Acme")});
    ASSERT_EQ(CompanyOf(good), "Acme");
    // Every truncation: no crash; either no block or the right one.
    for (std::size_t n = 0; n < good.size(); n += 7) {
        const std::string company = CompanyOf(good.substr(0, n));
        // "<missing>" is accepted as well: a cut may leave a block that can be read but no longer
        // contains the item.
        EXPECT_TRUE(company == "<none>" || company == "Acme" || company == "<missing>") << n;
    }
    struct Damage {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        const char* company = "<none>";
    };
    // File offset of the resource directory. Each of its three levels (type, name, language) has a
    // 16-byte header and one 8-byte entry, so they start at 0, 24 and 48, with the data entry at
    // 72. An entry's second field, 20 bytes into its level, is an offset whose high bit marks a
    // directory; 0x80000000 thus leads back to the root and would make an unbounded descent go
    // round in circles.
    const std::size_t rsrc = 0x200;
    // The header offsets count from 0x44, just after the PE signature: 20 bytes of file header,
    // then the optional header, whose data directories begin at 96 with the resource entry 16
    // further on. The section table follows its 224 bytes, and the raw data pointer is 20 into a
    // section header. The entry count case puts 0 in the named count and 0xFFFF in the numbered
    // one; the real first entry must still be found before the bogus ones matter.
    for (const Damage& d : {Damage{"root type entry points at the root", rsrc + 20, 0x80000000u},
                            Damage{"name entry points at the root", rsrc + 24 + 20, 0x80000000u},
                            Damage{"language entry points at a directory", rsrc + 48 + 20, 0x80000000u},
                            Damage{"huge entry count behind a good entry", rsrc + 12, 0xFFFF0000u, "Acme"},
                            Damage{"e_lfanew beyond the file", 0x3C, 0x7FFFFFF0u},
                            Damage{"resource RVA outside every section", 0x44 + 20 + 96 + 16, 0x90000u},
                            Damage{"data entry RVA outside the section", rsrc + 72, 0x5000u},
                            Damage{"data entry size beyond the file", rsrc + 76, 0x7FFFFFFFu},
                            Damage{"section raw offset beyond the file", 0x44 + 20 + 224 + 20, 0x100000u}}) {
        // Damages a fresh copy each time, so that a case shows the effect of its own change alone.
        std::string bad = good;
        vfix::PutU32(bad, d.at, d.value);
        EXPECT_EQ(CompanyOf(bad), d.company) << d.what;
    }
}

TEST(VersionResource, NeBlockIsNarrowTrimmedAndAlignedFromItsOwnStart)
{
    using namespace vfix;
    const Node root = Root(Fixed{}, {StringFileInfo({Table("040904E4", {String("CompanyName", "Sixteen"),
                                                                        String("FileVersion", "3.10")})}),
                                     VarFileInfo({{0x0409, 0x04E4}})});
    const std::string narrow = BuildNarrow(root);
    // Shift 1 puts the block at a file offset of 2 modulo 4: node alignment must count from
    // the block's start for the items to be found.
    for (const auto& [shift, offset] : {std::pair<unsigned, std::uint32_t>{4, 0x200}, {1, 0x202}}) {
        const std::string image = BuildNe({{3, 1, "", 0, std::string(30, 'i')}, {16, 1, "", 0, narrow}}, shift, offset);
        VersionBlockBytes block;
        ASSERT_TRUE(BlockOf(image, block)) << shift;
        // NE files store a resource's length in units of 1 << shift, so with a shift of 4 the
        // stored size is rounded up to 16 bytes. Equal sizes show that the block was cut back to
        // its own length.
        EXPECT_EQ(block.size(), narrow.size());
        EXPECT_EQ(Text(block, "\\StringFileInfo\\040904E4\\FileVersion"), "3.10");
        EXPECT_EQ(Text(block, "\\StringFileInfo\\040904E4\\CompanyName"), "Sixteen");
    }
}

TEST(VerLanguageName, NamesLanguagesFromItsTable)
{
    struct Case {
        std::uint32_t id;
        const char* name;
    };
    for (const Case& c :
         {Case{1033, "English (United States)"}, Case{1031, "German (Germany)"}, Case{2057, "English (United Kingdom)"},
          Case{1036, "French (France)"}, Case{1041, "Japanese (Japan)"}, Case{2052, "Chinese (Simplified, PRC)"},
          Case{3082, "Spanish (Spain, International Sort)"}, Case{0, "Language Neutral"}})
        EXPECT_EQ(platform::VerLanguageName(c.id), c.name) << c.id;

    char buffer[128] = "untouched";
    EXPECT_EQ(platform::VerLanguageName(0x1234, buffer, sizeof buffer), 0u);
    // The low 16 bits are 0409, a known language, so cutting the id down to 16 bits would wrongly
    // find a name.
    EXPECT_EQ(platform::VerLanguageName(0x10409, buffer, sizeof buffer), 0u);
    char small[8];
    // Eight bytes hold seven characters and the NUL, so "English (United States)" is cut to
    // "English". The result counts the characters written, without the NUL.
    EXPECT_EQ(platform::VerLanguageName(1033, small, sizeof small), 7u);
    EXPECT_STREQ(small, "English");
}

// Only language and territory decide the id; a code set after "." or a modifier after "@" is
// ignored. "C", "POSIX" and unknown locales give 0, the neutral language.
TEST(VerLanguageName, LocaleNamesMapToLanguageIds)
{
    EXPECT_EQ(platform::LanguageIdForLocale("de_DE.UTF-8"), 1031);
    EXPECT_EQ(platform::LanguageIdForLocale("en_GB"), 2057);
    EXPECT_EQ(platform::LanguageIdForLocale("pt_BR.utf8@x"), 1046);
    EXPECT_EQ(platform::LanguageIdForLocale("C.UTF-8"), 0);
    EXPECT_EQ(platform::LanguageIdForLocale("POSIX"), 0);
    EXPECT_EQ(platform::LanguageIdForLocale("xx_YY"), 0);
}

} // namespace
