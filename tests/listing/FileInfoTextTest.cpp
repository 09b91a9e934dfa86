// The pieces of the file-information texts: field padding, file times, the extended text's
// lines for what the tabs show, and the names a list or a path give.
#include "listing/FileInfoText.h"

#include "platform/Locale.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace fileinfo;

// The suffix counts towards the width: "Legal Trademarks" has 16 characters, the colon makes 17,
// and three blanks fill it to 20. A text that reaches or passes the width gets no blanks and is
// never cut. Without padding the width is ignored and one tab follows.
TEST(PadField, SuffixThenBlanksOrATab)
{
    struct Case {
        std::string text;
        std::size_t width;
        bool pad;
        std::string suffix;
        std::string expected;
    } cases[] = {
        {"Name:", 20, true, "", "Name:               "},
        {"Name:", 20, false, "", "Name:\t"},
        {"Legal Trademarks", 20, true, ":", "Legal Trademarks:   "},
        {"Already:", 20, true, ":", "Already:            "}, // a suffix it ends with is not doubled
        {"Exactly twenty chars", 20, true, "", "Exactly twenty chars"},
        {"Twenty-one characters", 20, true, ":", "Twenty-one characters:"},
        {"Comments", 20, false, ":", "Comments:\t"},
        {"", 4, true, "", "    "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PadField(c.text, c.width, c.pad, c.suffix), c.expected) << c.text;
}

class FileTimes : public testing::Test {
protected:
    // The expected texts use English names and the 12-hour clock, so the locale is pinned instead
    // of taken from the machine.
    void SetUp() override { platform::SetLocaleOverride("en_US"); }
    void TearDown() override { platform::SetLocaleOverride({}); }
};

TEST_F(FileTimes, UnknownLongShortAndDateOnly)
{
    // The zone must be set before the locale is reloaded, otherwise the hour would depend on where
    // the test runs.
    testsupport::ScopedEnv tz("TZ", "UTC");
    platform::ReloadLocale();
    const platform::FileTime t = platform::UnixToFileTime(1709647629, 0); // 2024-03-05 14:07:09
    EXPECT_EQ(FormatFileTime(0, "Long date", "", false), "(unknown)");
    EXPECT_EQ(FormatFileTime(0xFFFFFFFFu, "Long date", "", false), "(unknown)") << "only the low half set";
    EXPECT_EQ(FormatFileTime(t, "Long date", "", false), "Tuesday, March 5, 2024 2:07:09 PM");
    EXPECT_EQ(FormatFileTime(t, "Long date", "", true), "Tuesday, March 5, 2024");
    EXPECT_EQ(FormatFileTime(t, "Short date", "", false), "3/5/24 2:07:09 PM");
    platform::FindRecord record;
    // Only the write time is set, so it must turn up at index 1 while its two neighbours stay
    // unknown.
    record.lastWriteTime = t;
    const auto times = ShortFileTimes(record);
    EXPECT_EQ(times[0], "(unknown)");
    EXPECT_EQ(times[1], "3/5/24 2:07:09 PM");
    EXPECT_EQ(times[2], "(unknown)");
    platform::ReloadLocale();
}

TEST(PathNames, NameFolderAndLikeCaption)
{
    EXPECT_EQ(NameOfPath("C:\\data\\A&B.txt"), "A&B.txt");
    EXPECT_EQ(FolderOfPath("C:\\data\\A&B.txt"), "C:\\data\\");
    // One trailing backslash is skipped before the name is split off; a drive root has nothing to
    // split and is its own name, with an empty folder.
    EXPECT_EQ(NameOfPath("C:\\data\\sub\\"), "sub");
    EXPECT_EQ(FolderOfPath("C:\\data\\sub\\"), "C:\\data\\");
    EXPECT_EQ(NameOfPath("C:\\"), "C:\\");
    EXPECT_EQ(FolderOfPath("C:\\"), "");
    // Each ampersand is doubled, so one becomes two and two become four, because a single one in a
    // caption would mark a shortcut key.
    EXPECT_EQ(LikeCaption("A&B&&C.txt"), "Like 'A&&B&&&&C.txt'");
    EXPECT_EQ(NotFoundText("C:\\x"), "Not found:\r\n\r\nC:\\x");
}

ShownInfo Shown(bool version)
{
    ShownInfo shown;
    for (int k = 0; k < kInfoLabelCount; ++k) {
        shown.keys[static_cast<std::size_t>(k)] = kInfoKeys[static_cast<std::size_t>(k)];
        // Every value carries its own index, so an expected text shows which slot each line was
        // taken from.
        shown.values[static_cast<std::size_t>(k)] = "v" + std::to_string(k);
    }
    // These bits are the read-only, hidden and archive names expected on the attributes line.
    shown.checkedAttributes = 0x01 | 0x02 | 0x20;
    shown.hasVersionInfo = version;
    if (version)
        shown.listed = {{"Comments", "c"}, {"Legal Trademarks", "tm"}};
    return shown;
}

TEST(ExtendedText, LinesOfBothTabs)
{
    ShownInfo shown = Shown(true);
    shown.displayNameShown = true;
    // Slots 15 and 16 come first although their indexes are the highest, and the listed version
    // strings stand between slots 9 and 10. A blank line parts the groups, and no line break
    // follows the last line.
    EXPECT_EQ(ExtendedInfoText(shown, false),
              "Name:\tv15\r\nDisplay name:\tv16\r\nType:\tv0\r\nLocation:\tv1\r\nSize:\tv2\r\nDOS name:\tv3\r\n"
              "Created:\tv4\r\nModified:\tv5\r\nAccessed:\tv6\r\nAttributes:\tRead-only, Hidden, Archive\r\n\r\n"
              "File version:\tv7\r\nDescription:\tv8\r\nCopyright:\tv9\r\nComments:\tc\r\nLegal Trademarks:\ttm\r\n\r\n"
              "Type:\tv10\r\nFile version:\tv11\r\nProd. version:\tv12\r\nFile flags:\tv13\r\nTarget OS:\tv14");
    // Without version information the attributes line ends the text; a hidden display name
    // row has no line.
    EXPECT_EQ(ExtendedInfoText(Shown(false), false),
              "Name:\tv15\r\nType:\tv0\r\nLocation:\tv1\r\nSize:\tv2\r\nDOS name:\tv3\r\n"
              "Created:\tv4\r\nModified:\tv5\r\nAccessed:\tv6\r\nAttributes:\tRead-only, Hidden, Archive");
}

} // namespace
