// Size texts in the eight formats, the flexible size text, the time text of a date cell and the
// View menu's format tables.
#include "listmodel/CellFormat.h"
#include "listmodel/FormatTables.h"
#include "platform/Locale.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace listctl;

namespace {

class EnglishLocale : public ::testing::Test {
protected:
    void SetUp() override { platform::SetLocaleOverride("en_US"); }
    // Also re-reads the time zone a test may have set.
    void TearDown() override { platform::SetLocaleOverride({}); }
};

struct SizeCase {
    const char* text; // the stored number text, right-aligned as the cell keeps it
    int format;
    std::uint32_t clusterSize;
    const char* number; // FormatSize
    const char* unit;   // the column's unit text for the format
};

class SizeFormatTest : public EnglishLocale, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeFormatTest, NumberAndUnit)
{
    const SizeCase& c = GetParam();
    EXPECT_EQ(FormatSize(c.text, c.format, c.clusterSize), c.number) << "text '" << c.text << "' format " << c.format;
    EXPECT_STREQ(SizeUnitText(c.format), c.unit);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeFormatTest,
    ::testing::Values(
        // a file of 1,536 bytes in every format (512-byte clusters)
        SizeCase{"      1536", SizeBytes, 512, "1,536", " bytes"},
        SizeCase{"      1536", SizeKBRounded, 512, "2", "KB"}, SizeCase{"      1536", SizeKB, 512, "1.50", "KB"},
        SizeCase{"      1536", SizeMB, 512, "0.00", "MB"}, SizeCase{"      1536", SizeGB, 512, "0.00", "GB"},
        SizeCase{"      1536", SizeFlexible, 512, "1.50KB", ""},
        SizeCase{"      1536", SizeFlexibleRounded, 512, "2KB", ""},
        SizeCase{"      1536", SizeClusters, 512, "3", " clusters"},
        // 0 bytes: no started kilobyte or cluster
        SizeCase{"         0", SizeKBRounded, 512, "0", "KB"},
        SizeCase{"         0", SizeClusters, 4096, "0", " clusters"},
        // exactly one unit is not rounded up
        SizeCase{"      1024", SizeKBRounded, 512, "1", "KB"},
        SizeCase{"      4096", SizeClusters, 4096, "1", " clusters"},
        SizeCase{"      4097", SizeClusters, 4096, "2", " clusters"},
        // a failed cluster measurement (0) counts as one byte per cluster
        SizeCase{"      1536", SizeClusters, 0, "1,536", " clusters"},
        SizeCase{"3221225472", SizeGB, 512, "3.00", "GB"}, SizeCase{"   3355443", SizeMB, 512, "3.20", "MB"},
        // sizes beyond 53 bits keep every digit
        SizeCase{"18446744073709551615", SizeBytes, 512, "18,446,744,073,709,551,615", " bytes"},
        // a text that is not a plain number is read as far as it is one
        SizeCase{"  12.5", SizeBytes, 512, "12", " bytes"}, SizeCase{"abc", SizeBytes, 512, "0", " bytes"},
        SizeCase{"   -1536", SizeKBRounded, 512, "-2", "KB"}));

TEST_F(EnglishLocale, FlexibleSizeText)
{
    struct {
        double bytes;
        WholeKB whole;
        WithBytes with;
        const char* expected;
    } cases[] = {
        {0, WholeKB::No, WithBytes::Yes, "0 bytes"},
        {512, WholeKB::No, WithBytes::No, "512 bytes"},
        {1023, WholeKB::No, WithBytes::Yes, "1023 bytes"}, // below 1 KB: no separators, no repeat
        {1536, WholeKB::No, WithBytes::Yes, "1.50KB (1,536 bytes) "},
        {1536, WholeKB::Yes, WithBytes::No, "2KB"},
        {1048575, WholeKB::Yes, WithBytes::No, "1,024KB"},
        {1048576, WholeKB::No, WithBytes::No, "1.00MB"},
        {1073741824.0 * 1.5, WholeKB::No, WithBytes::Yes, "1.50GB (1,610,612,736 bytes) "},
        {1099511627776.0 * 2, WholeKB::No, WithBytes::No, "2,048.00GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFileSize(c.bytes, c.whole, c.with), c.expected) << c.bytes;
}

TEST_F(EnglishLocale, FlexibleSizeFollowsTheLocaleSeparators)
{
    platform::SetLocaleOverride("de_DE");
    EXPECT_EQ(FormatFileSize(1536, WholeKB::No, WithBytes::Yes), "1,50KB (1.536 bytes) ");
    EXPECT_EQ(FormatSize("   1536", SizeBytes, 512), "1.536");
}

TEST_F(EnglishLocale, TimeTextOfADateCell)
{
    // An upper half of 0 means the file system keeps no such time, whatever the patterns say.
    EXPECT_EQ(FormatTimeText(0, "", "", DateOnly::No), "(unknown)");
    EXPECT_EQ(FormatTimeText(0x00000000FFFFFFFFULL, "Long Date", "Short Time", DateOnly::Yes), "(unknown)");

    testsupport::ScopedEnv tz("TZ", "UTC");
    platform::ReloadLocale();
    // 1999-12-31 23:05:09 UTC
    const platform::FileTime t = (946681509ULL + 11644473600ULL) * 10000000ULL;
    EXPECT_EQ(FormatTimeText(t, "", "", DateOnly::No), "12/31/99 11:05:09 PM");
    EXPECT_EQ(FormatTimeText(t, "dd.mm.yyyy", "Short Time", DateOnly::No), "31.12.1999 23:05");
    EXPECT_EQ(FormatTimeText(t, "Medium Date", "hh:mm am/pm", DateOnly::No), "31-Dec-99 11:05 pm");
    // date-only: the date alone, no trailing blank
    EXPECT_EQ(FormatTimeText(t, "mm/dd/yyyy", "Short Time", DateOnly::Yes), "12/31/1999");
    // the blank time format leaves the separating blank and one more
    EXPECT_EQ(FormatTimeText(t, "mm/dd/yyyy", " ", DateOnly::No), "12/31/1999  ");
}

TEST_F(EnglishLocale, ObjectCounts)
{
    EXPECT_EQ(ObjectCountText(1234, CountWording::FilesFound), "1,234 file(s) found");
    EXPECT_EQ(ObjectCountText(0, CountWording::Objects), "0 object(s)");
}

TEST_F(EnglishLocale, DateTableChoosesTheDayFirstEntryByTheShortDate)
{
    platform::SystemTime today;
    today.year = 1999;
    today.month = 12;
    today.day = 31;
    today.dayOfWeek = 5;
    platform::SetLocaleOverride("de_DE"); // short date 31.12.99
    auto table = DateFormatTable(today);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[1], "dd.mm.yyyy");
    EXPECT_EQ(platform::FormatDate(today, table[1]), "31.12.1999");
    platform::SetLocaleOverride("en_US"); // short date 12/31/99
    table = DateFormatTable(today);
    EXPECT_EQ(table[1], "mm/dd/yyyy");
    EXPECT_EQ(platform::FormatDate(today, table[1]), "12/31/1999");
    EXPECT_EQ(table[0], "");
    EXPECT_EQ(table[2], "Medium Date");
    EXPECT_EQ(table[3], "Long Date");
    EXPECT_EQ(TimeFormatTable(), (std::vector<std::string>{"", "Short Time", "hh:mm am/pm", " "}));
    EXPECT_EQ(TimeFormatAt(7), "");
    EXPECT_EQ(SizeFormatCaptions().at(5), "[Flexible]");
}

} // namespace
