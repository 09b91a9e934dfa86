// What "F&ind Now" makes of the form before the search: the size bounds, the three refusals and
// their messages, the look-in history, the rewritten fields, the criteria the engine gets, the
// find specification and the time-range shortcuts.
#include "find/FindForm.h"

#include "fileinfo/Globals.h"
#include "listing/FindCriteria.h"
#include "platform/Drives.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace findform;
using std::string;

namespace {

TEST(FindFormSize, BoundsFromTheBoxesAndTheUnit)
{
    // Limits and rounding: 2048 MB and 2097152 KB are both 2147483648 bytes, one more than is
    // accepted, while 2047.999 MB gives 2147482599.4 and is rounded to 2147482599. Text is read as
    // far as it is a number: blanks are skipped, so " 1 0 kB" is 10, "12abc" is 12 and "abc" is 0.
    // An empty high box means no limit.
    struct Case {
        const char* low;
        const char* high;
        int unit;
        bool fits;
        std::int64_t minimum, maximum;
    } const cases[] = {
        {"", "", UnitKB, true, 0, modBrowseList::kNoSizeLimit},
        {" ", "", UnitBytes, true, 0, modBrowseList::kNoSizeLimit},
        {"1.5", "", UnitKB, true, 1536, modBrowseList::kNoSizeLimit},
        {"abc", "2047.999", UnitMB, true, 0, 2147482599},
        {"", "2048", UnitMB, false, 0, 0},
        {"2097152", "", UnitKB, false, 0, 0},
        {"", "2147483647", UnitBytes, true, 0, 2147483647},
        {" 1 0 kB", "1e3", UnitBytes, true, 10, 1000},
        {"2.5", "3.5", UnitBytes, true, 2, 4}, // halves to the even neighbour
        {"-1", "12abc", UnitBytes, true, -1, 12},
    };
    for (const Case& c : cases) {
        FindForm form;
        form.sizeText = {c.low, c.high};
        form.sizeUnit = c.unit;
        // -7 is no expected result, so a bound that was left unwritten would be noticed.
        std::int64_t minimum = -7, maximum = -7;
        ASSERT_EQ(SizeBounds(form, minimum, maximum), c.fits) << c.low << " / " << c.high;
        if (!c.fits)
            continue;
        EXPECT_EQ(minimum, c.minimum) << c.low;
        EXPECT_EQ(maximum, c.maximum) << c.high;
    }
}

TEST(FindFormText, SpecificationWithEverythingOffAndOn)
{
    FindForm form;
    form.named = "*.txt";
    form.lookIn = "C:\\data\\";
    EXPECT_EQ(FindSpecsText(form), "Name: *.txt\r\nLocation: C:\\data\\\r\nSubfolders incl.: True\r\n"
                                   "Size: ignored\r\nDate: ignored\r\nAttributes: ignored\r\n");
    form.includeSubfolders = false;
    form.watch = {true, true, true, false};
    // The empty high box is copied as it stands, which leaves two spaces in "at most  MB"; the
    // specification repeats the form and not the computed bounds.
    form.sizeText = {"1", ""};
    form.sizeUnit = UnitMB;
    form.dateKind = DateModified;
    form.dateText = {"a", "b"};
    form.rangeNot = true;
    // The two arrays are read together: position 3 is set in both and becomes "Not Directory",
    // while position 1 is set in the Not array alone and is left out.
    form.attrFind = {true, false, false, true, false};
    form.attrFindNot = {false, true, false, true, false};
    EXPECT_EQ(FindSpecsText(form), "Name: *.txt\r\nLocation: C:\\data\\\r\nSubfolders incl.: False\r\n"
                                   "Size: at least 1 MB, at most  MB\r\nDate: modified between a and b NOT\r\n"
                                   "Attributes: Read-only, Not Directory\r\n");
    // A null stands before the first entry and after every entry, so an empty list is a single
    // null. For the next line that makes 1 + 5 + 1 + 3 + 1 = 11 characters, and the length must be
    // given because of the nulls inside.
    EXPECT_EQ(JoinExcludeList({}), string(1, '\0'));
    EXPECT_EQ(JoinExcludeList({"C:\\a\\", "D:\\"}), string("\0C:\\a\\\0D:\\\0", 11));
}

TEST(FindFormText, TimeRangesAndTheNotBox)
{
    platform::SetLocaleOverride("en_US");
    platform::SystemTime now;
    // A fixed moment just after 29 February 2024 makes the results independent of the clock.
    now.year = 2024, now.month = 3, now.day = 2, now.hour = 10, now.minute = 30, now.second = 0;
    FindForm form;
    ApplyTimeRange(form, 7, now);
    EXPECT_TRUE(form.rangeNot);
    EXPECT_EQ(form.dateText[0], "3/3/23 10:30:00 AM"); // 365 days back over a leap day
    // Follows a range that ticked the Not box, to show that choosing another one clears it again.
    ApplyTimeRange(form, 3, now);
    EXPECT_FALSE(form.rangeNot);
    EXPECT_EQ(form.dateText[0], "3/1/24 10:30:00 AM");
    EXPECT_EQ(form.dateText[1], "3/2/24 10:30:00 AM");
    ApplyTimeRange(form, 0, now);
    EXPECT_EQ(form.dateText[0], "3/2/24 10:25:00 AM");
    ApplyTimeRange(form, 8, now);
    EXPECT_EQ(form.dateText[0], "(unknown)");
    EXPECT_EQ(form.dateText[1], "(unknown)");
    // The placeholder is not taken as a date: the call returns false and the boxes keep their
    // text.
    EXPECT_FALSE(ApplyLike(form, "(unknown)"));
    EXPECT_EQ(form.dateText[0], "(unknown)");
    platform::SetLocaleOverride("");
}

TEST(FindFormText, AddingAFolderInOtherCaseAddsNothing)
{
    FindForm form;
    // The result is the position of the new entry in the sorted list, or -1 if the folder is
    // already there; the spelling entered first is kept.
    EXPECT_EQ(AddExclusion(form, "C:\\Work\\"), 0);
    EXPECT_EQ(AddExclusion(form, "C:\\apps\\"), 0); // sorted in front
    EXPECT_EQ(AddExclusion(form, "c:\\WORK\\"), -1);
    EXPECT_EQ(form.excluded, (std::vector<string>{"C:\\apps\\", "C:\\Work\\"}));
}

// Holds a form, a command and a history of one folder, with T: mapped to an empty temporary
// folder, so that a test changes just the fields it is about and then calls prepare().
class FindFormCommand : public ::testing::Test {
protected:
    FindFormCommand() : m_env("VEXLOR_DRIVES", "T:=" + m_dir.path())
    {
        platform::ReloadDriveMap();
        m_old = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r);
            return platform::IDOK;
        });
        form.lookIn = "T:\\";
    }
    ~FindFormCommand() override
    {
        platform::SetMessagePresenter(m_old);
        platform::ReloadDriveMap();
    }

    FindRefusal prepare() { return command.Prepare(form, history, start); }

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    platform::MessagePresenter m_old;
    std::vector<platform::MessageBoxRequest> boxes;
    FindForm form;
    FindCommand command;
    FindStart start;
    std::vector<string> history = {"T:\\old\\"};
};

TEST_F(FindFormCommand, RefusalsShowTheirMessageAndTouchTheHistoryAsDocumented)
{
    // The refusals are provoked in the order of the checks: folder, dates, history update, size.
    // The first two must therefore leave the history alone, and the third finds it already
    // changed.
    form.lookIn = "T:\\missing";
    EXPECT_EQ(prepare(), FindRefusal::NotFound);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not found:\r\n\r\nT:\\missing");
    EXPECT_EQ(boxes[0].style, platform::MB_OK);

    form.lookIn = "T:\\";
    form.watch[WatchDate] = true;
    form.dateText = {"2024-01-01 10:00", "no date"};
    EXPECT_EQ(prepare(), FindRefusal::InvalidDate);
    EXPECT_EQ(boxes.back().text, "Invalid date(s)");
    EXPECT_EQ(boxes.back().style, platform::MB_OK | platform::MB_ICONINFORMATION);
    EXPECT_NE(form.dateText[0], "2024-01-01 10:00"); // the readable box got its standard text
    EXPECT_EQ(form.dateText[1], "no date");
    EXPECT_EQ(history, std::vector<string>{"T:\\old\\"});

    // The date page is switched off again, since its unreadable second box would otherwise stop
    // the command before it got to the size.
    form.watch[WatchDate] = false;
    form.watch[WatchSize] = true;
    form.sizeText = {"", "2048"};
    form.sizeUnit = UnitMB;
    EXPECT_EQ(prepare(), FindRefusal::TooLarge);
    EXPECT_EQ(boxes.back().text, kTooLargeMessage);
    EXPECT_EQ(history, (std::vector<string>{"T:\\", "T:\\old\\"})); // already updated
    EXPECT_EQ(boxes.size(), 3u);
}

TEST_F(FindFormCommand, AStartedSearchHandsTheFormToTheEngine)
{
    form.named = ".";
    form.watch = {true, true, true, true};
    form.sizeText = {"1", ""};
    // With "(unknown)" in the first box the second is not read: "anything" is no date, yet the
    // search starts, from 0 up to the bare widening value.
    form.dateText = {"(unknown)", "anything"};
    form.dateKind = DateAccessed;
    // Position 1 is asked for and becomes a required attribute; position 3 also has its Not set
    // and moves to the excluded mask.
    form.attrFind = {false, true, false, true, false};
    form.attrFindNot = {false, false, false, true, false};
    form.text = "needle";
    form.excludeOn = true;
    form.excluded = {"T:\\skip\\"};
    ASSERT_EQ(prepare(), FindRefusal::None);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form.named, "*.*");
    EXPECT_EQ(start.pattern, "*.*");
    EXPECT_FALSE(start.allDrives);
    // A reference to the live criteria: the checks after the second Prepare see the new values
    // through it without fetching it again.
    const auto& c = modBrowseList::CurrentFindCriteria();
    // The unit was left at its default, KB, so "1" becomes 1024 bytes.
    EXPECT_EQ(c.sizeMinimum, 1024);
    EXPECT_EQ(c.sizeMaximum, modBrowseList::kNoSizeLimit);
    EXPECT_EQ(c.dateFrom, 0u);
    EXPECT_EQ(c.dateTo, modBrowseList::kDateToWidening);
    EXPECT_EQ(c.dateKind, "a");
    EXPECT_EQ(c.attributesRequired, platform::FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(c.attributesExcluded, platform::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(c.sizeOn && c.dateOn && c.attributesOn && c.textOn && c.recurse && c.exclusionOn);
    EXPECT_EQ(c.text, "needle");
    EXPECT_EQ(c.exclusionList, string("\0T:\\skip\\\0", 10));

    // Pages switched off: zero bounds, no kind, the masks of the last search with attributes on.
    form.watch = {false, false, false, false};
    form.attrFind = {};
    form.lookIn = DrivesFolderName;
    ASSERT_EQ(prepare(), FindRefusal::None);
    EXPECT_TRUE(start.allDrives);
    EXPECT_EQ(c.sizeMaximum, 0);
    EXPECT_EQ(c.dateKind, "");
    EXPECT_EQ(c.attributesRequired, platform::FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(c.sizeOn || c.dateOn || c.attributesOn || c.textOn);
    EXPECT_EQ(history.front(), DrivesFolderName);
    // The three lines have 15, 15 and 21 characters with their line ends, 51 together; comparing
    // the tail skips the name and location above them.
    EXPECT_EQ(start.findSpecs.substr(start.findSpecs.size() - 51),
              "Size: ignored\r\nDate: ignored\r\nAttributes: ignored\r\n");
}

} // namespace
