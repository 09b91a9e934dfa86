// The status bar's texts: the drive space of the file pane, the Drives job's total, their
// percentages, and the handlers that fill the panes.
#include "MainWindowFixture.h"

#include "app/StatusBar.h"

#include <QLabel>

namespace {

// Fixed byte counts go through the text functions first, so their exact output can be compared;
// the later tests start a whole window and read its panes. A real drive's figures change between
// runs, so only the form of its text is compared there, while StatusDisks is handed fixed totals
// and can be compared in full. The constant is a double, which allows fractions such as 1.5 *
// kGigabyte.
constexpr double kGigabyte = 1024.0 * 1024.0 * 1024.0;

TEST(DiskSpaceText, UsedAndFreeInMegabytesWithThePercentageFree)
{
    EXPECT_EQ(app::DiskSpaceTextOf("C:", 1.5 * kGigabyte, 0.5 * kGigabyte),
              " (C:) 1,536.00MB used, 512.00MB free (25%)");
    EXPECT_EQ(app::DiskSpaceTextOf("D:", 0, 0), " (D:) 0.00MB used, 0.00MB free (0%)");
    // The first argument here is the total, while DiskSpaceTextOf takes the used space: 2048 with
    // 512 free gives 1,536 used, and 512 / 2048 is 25%.
    EXPECT_EQ(app::AllDisksText(2048, 512), " All local disks:  1,536 used, 512 free (25%)");
    EXPECT_EQ(app::AllDisksText(0, 0), " All local disks:  0 used, 0 free (0%)");
}

TEST(DiskSpaceText, PercentagesRoundHalvesToTheEvenNeighbour)
{
    // 1 of 8 is 12.5% and goes down to 12, 27 of 200 is 13.5% and goes up to 14. A whole of 0
    // gives 0%, as for a drive without figures.
    struct Case {
        double share, whole;
        long long percent;
    } cases[] = {{1, 8, 12}, {27, 200, 14}, {1, 3, 33}, {2, 3, 67}, {5, 0, 0}, {0, 10, 0}, {10, 10, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(app::PercentOf(c.share, c.whole), c.percent) << c.share << " / " << c.whole;
}

class StatusTexts : public MainWindowTest {
protected:
    void SetUp() override { Start(); }
};

TEST_F(StatusTexts, RealDriveGivesItsSpaceAndAnUnknownDriveNothing)
{
    const std::string text = app::DiskSpaceText("C:\\sub");
    EXPECT_EQ(text.rfind(" (C:) ", 0), 0u) << text;
    EXPECT_NE(text.find("MB used, "), std::string::npos) << text;
    EXPECT_EQ(app::DiskSpaceText("Q:\\nothing"), "");
}

TEST_F(StatusTexts, ListingAFolderFillsTheObjectsBytesAndFilePanes)
{
    app::StatusBar& bar = window->Status();
    EXPECT_FALSE(bar.lblObjects->text().isEmpty());
    EXPECT_FALSE(bar.lblBytes->text().isEmpty());
    // The drive is a real one that others write to, so only the form of its space text is fixed.
    const std::string space = bar.lblSelFile->text().toStdString();
    EXPECT_EQ(space.rfind(" (C:) ", 0), 0u) << space;
    EXPECT_NE(space.find("MB free ("), std::string::npos) << space;
    EXPECT_EQ(bar.lblMode->text(), "Browse");

    int cleared = 0;
    bar.clearFileInfo = [&] { ++cleared; };
    bar.StatusBytes(bar.lblBytes->text().toStdString(), 0, "C:\\");
    EXPECT_EQ(cleared, 0) << "the same text for the same folder changes nothing";
    bar.StatusBytes("1 object(s) selected", 1, "C:\\");
    EXPECT_EQ(cleared, 0) << "a selection keeps the information tabs";
    EXPECT_EQ(bar.lblBytes->text(), "1 object(s) selected");

    // 4 GB in all less 1 GB free leaves 3 * 1,073,741,824 = 3,221,225,472 bytes used.
    bar.StatusDisks(4 * kGigabyte, kGigabyte, nullptr);
    EXPECT_EQ(bar.lblSelFile->text(), " All local disks:  3,221,225,472 used, 1,073,741,824 free (25%)");
}

} // namespace
