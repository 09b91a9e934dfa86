// The View menu and the job column set-up on a real list over a real folder: column boxes and
// F5, column visibility, Show All, size/date/time formats, styles and font, sort marks, reset,
// and the menu bar itself.
#include "app/ViewMenus.h"
#include "app/MainMenus.h"
#include "app/RecentMenus.h"

#include "listctl/CKivList.h"
#include "listing/modBrowseList.h"
#include "listmodel/ListLoader.h"
#include "platform/Drives.h"
#include "platform/Locale.h"
#include "support/TempDir.h"
#include "treectl/CKivTree.h"

#include <QAction>
#include <QCheckBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <memory>

using std::string;

namespace {

// Menu items and check boxes are triggered as a user would do it, and the results are read back
// from the list's columns, the menu's check marks and the settings state, which have to agree. The
// Views fixture wires these parts together and ends in the Browse job. From there a size, style or
// visibility item acts at once, while a column box only marks its job until F5 or another job
// set-up builds the columns anew. Separate tests without the fixture cover the date formats by
// locale, the menu bar and the folder menus.
std::vector<string> Titles(const CKivList& list)
{
    std::vector<string> titles;
    for (const ListColumn& column : list.Columns())
        titles.push_back(column.title);
    return titles;
}

// The window's parts the View menu works on, as frmMain puts them together at start-up.
class Views : public ::testing::Test {
protected:
    Views()
        : m_env("VEXLOR_DRIVES", "C:=" + m_dir.path()),
          engine(settings::ScreenSize{1280, 1024}, m_dir.host("VexlorV3.ini"))
    {
        platform::ReloadDriveMap();
    }
    ~Views() override { platform::ReloadDriveMap(); }

    void SetUp() override
    {
        // These three entries are the rows that the tests count after a load. A test that adds a
        // file, as the F5 test does, expects four.
        m_dir.writeFile("a.txt", "hello");
        m_dir.writeFile("b.bin", string(3000, 'x'));
        m_dir.makeDir("sub");

        menus = std::make_unique<MainMenus>(window.menuBar(), &window);
        views = new ViewMenus(*menus, engine, &window);
        views->DefineJobColumns();
        views->BuildViewMenus();
        // No ini file has been written to the folder, so this load leaves the defaults that the
        // tests rely on, among them list style 23, tree style 7 and size style 1 for Browse.
        engine.LoadSettings(settings::LoadMode::Start);
        views->ApplyLoadedSettings();

        // The Settings tab's two frames with their box 0, as the panel builds them.
        frame = new QWidget(&window);
        browseBoxes.push_back(new QCheckBox(frame));
        browseBoxes[0]->setGeometry(8, 20, 100, 17);
        findBoxes.push_back(new QCheckBox(frame));
        findBoxes[0]->setGeometry(120, 20, 100, 17);
        // Only box 0 of each group exists up to here. The call adds the others to the two vectors,
        // one for each column of the job, so they hold 7 and 8 boxes afterwards.
        views->AttachJobBoxes(browseBoxes, findBoxes);

        list.SetLoader(&loader);
        views->AttachList(&list);
        // The list has not shown a job yet, so there is no outgoing layout or sort order to keep.
        views->SetJob(settings::JobBrowse, SaveLayout::No);
    }

    // The pattern *.* takes in the folder "sub" as well, although its name has no dot, so a fresh
    // load gives three rows.
    bool loadRoot()
    {
        int flags = 0;
        return list.LoadJob(ListJob::Browse, "C:\\", "*.*", AllDrives::No, flags);
    }
    settings::SettingsState& state() { return engine.State(); }
    // k is the position among the columns the list has now, not a fixed field: once Size is gone,
    // item 1 stands for Type.
    QAction* colVis(int k) { return menus->menColVis[static_cast<std::size_t>(k)]; }

    // Members are built in this order, and both the drive map entry and the ini path are taken
    // from m_dir, so it has to stay ahead of m_env and engine.
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    settings::SettingsEngine engine;
    QMainWindow window;
    std::unique_ptr<MainMenus> menus;
    ViewMenus* views = nullptr;
    QWidget* frame = nullptr;
    std::vector<QCheckBox*> browseBoxes, findBoxes;
    // The list is given this loader's address. Declared before the list, the loader is destroyed
    // after it.
    modBrowseList::BrowseLoader loader;
    CKivList list;
};

TEST_F(Views, BrowseJobSetsUpItsSevenColumnsWithMenusAndFormats)
{
    EXPECT_EQ(Titles(list), (std::vector<string>{"Name", "Size", "Type", "Created", "Modified", "Accessed", "Attr"}));
    EXPECT_TRUE(list.Column(1).rightAligned);
    // The number is the index of the checked Size item in the View menu, which is why
    // menSizeOpt[1] is expected to be checked below.
    EXPECT_EQ(list.Column(1).sizeFormat, 1); // Browse's default "KB rounded"
    EXPECT_TRUE(list.Column(5).dateOnly);    // "Don't show Accessed time" is on by default
    EXPECT_FALSE(list.Column(4).dateOnly);
    // The stored layout took over from the title widths.
    EXPECT_EQ(list.GetLayout(), "Name.100,Size.50,Type.80,Created.100,Modified.100,Accessed.64,Attr.43,");
    for (int k = 0; k < 7; ++k) {
        EXPECT_TRUE(colVis(k)->isVisible()) << k;
        EXPECT_TRUE(colVis(k)->isChecked()) << k;
        EXPECT_EQ(colVis(k)->text().toStdString(), list.Column(k).title);
        EXPECT_EQ(menus->menColSort[k]->text().toStdString(), list.Column(k).title);
    }
    // Find has eight columns, so an eighth item exists and is hidden in the Browse job.
    ASSERT_EQ(menus->menColVis.size(), 8u);
    EXPECT_FALSE(colVis(7)->isVisible());
    EXPECT_FALSE(menus->menColSort[7]->isVisible());
    EXPECT_TRUE(menus->menSizeOpt[1]->isChecked());
    EXPECT_TRUE(menus->menDateOpt[0]->isChecked());
    EXPECT_TRUE(menus->menTimeOpt[0]->isChecked());
}

TEST_F(Views, UncheckingTheSizeBoxTakesEffectAtF5AndTheOtherItemsStillToggleTheirOwnColumns)
{
    ASSERT_TRUE(loadRoot());
    ASSERT_EQ(list.RowCount(), 3);

    // The click writes the state at once and marks the job as dirty, but the list keeps its seven
    // columns. Changing them here would leave the loaded rows with columns they were not read for.
    browseBoxes[1]->click(); // "Size"
    EXPECT_EQ(state().chkJobB[1], 0);
    EXPECT_TRUE(views->IsDirty(settings::JobBrowse));
    EXPECT_EQ(list.ColumnCount(), 7) << "only marked; the columns change at the next refresh";

    menus->menRefresh->trigger();
    EXPECT_FALSE(views->IsDirty(settings::JobBrowse));
    EXPECT_EQ(Titles(list), (std::vector<string>{"Name", "Type", "Created", "Modified", "Accessed", "Attr"}));
    // FieldMap turns a field into its present column index and gives -1 for a field without a
    // column. Type has moved from 2 to 1.
    EXPECT_EQ(list.FieldMap(FieldSize), -1);
    EXPECT_EQ(list.FieldMap(FieldType), 1);
    EXPECT_EQ(list.RowCount(), 3) << "F5 reloads the folder with the new columns";
    EXPECT_FALSE(colVis(6)->isVisible());
    EXPECT_EQ(colVis(1)->text(), QStringLiteral("Type"));

    // Item 1 is now the Type column, also in the job's stored visibility.
    colVis(1)->trigger();
    EXPECT_FALSE(list.Column(1).visible);
    EXPECT_FALSE(state().jobs[settings::JobBrowse].columns[2].visible); // Type
    EXPECT_TRUE(state().jobs[settings::JobBrowse].columns[1].visible);  // Size keeps its own flag
    for (int k : {0, 2, 3, 4, 5})
        EXPECT_TRUE(list.Column(k).visible) << k;
    // The list and the stored job number their columns differently now: Accessed is column 4 in
    // the list but stays 5 in the job, which still counts Size. Using the list's index on the
    // stored columns would hide Modified instead.
    colVis(4)->trigger(); // Accessed
    EXPECT_FALSE(list.Column(4).visible);
    EXPECT_FALSE(state().jobs[settings::JobBrowse].columns[5].visible);
    // One digit for each stored column, in the order Name, Size, Type, Created, Modified,
    // Accessed, Attr. Type and Accessed are 0; Size is 1 although its box has removed it from the
    // list.
    EXPECT_EQ(settings::VisListOf(state().jobs[settings::JobBrowse]), "1101101");
}

// Regression: the stored sort order is a column index, so after a column box changed the list
// was sorted by whichever column took the old index.
TEST_F(Views, AColumnBoxChangeKeepsTheListSortedByTheSameField)
{
    struct Case {
        int sortBy;
        bool descending;
        std::int32_t expected;
    };
    // The indexes in sortBy count Size as column 1, those in expected are without it. So Created
    // goes from 3 to 2 and keeps its descending flag, while a sort by Size has no column left and
    // falls back to 0, ascending.
    const Case cases[] = {
        {2, false, 1},                  // Type moves from column 2 to 1
        {3, true, 2 | kSortDescending}, // Created, newest first
        {1, false, 0},                  // Size itself goes: back to the name
    };
    for (const Case& c : cases) {
        // The round before left Size switched off. It is put back and applied with F5 so that
        // sortBy means the same column in each round.
        if (browseBoxes[1]->isChecked() == false) {
            browseBoxes[1]->click();
            menus->menRefresh->trigger();
        }
        ASSERT_TRUE(loadRoot());
        // One number carries both parts of the order: the column index in the low bits and
        // kSortDescending as a flag on top.
        list.SortColumn(c.sortBy | (c.descending ? kSortDescending : 0));
        browseBoxes[1]->click(); // "Size" off
        menus->menRefresh->trigger();
        EXPECT_EQ(list.SortColumn(), c.expected) << c.sortBy;
        EXPECT_EQ(state().jobs[settings::JobBrowse].sortOrder, c.expected) << c.sortBy;
    }
}

TEST_F(Views, F5WithoutAChangeOnlyReloads)
{
    ASSERT_TRUE(loadRoot());
    // A layout may name only some columns; the others follow behind. The 18 characters compared
    // below are these two entries and the "S" of Size, the next column in line.
    list.SetLayout("Type.90,Name.120,");
    // The new file makes the reload visible: four rows show that the folder was read again, while
    // the kept layout shows that the columns were left alone.
    m_dir.writeFile("c.txt");
    menus->menRefresh->trigger();
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(list.GetLayout().substr(0, 18), "Type.90,Name.120,S") << "the job was not set up again";
}

TEST_F(Views, NameBoxesAreDisabledAndTheOthersFollowTheColumns)
{
    ASSERT_EQ(browseBoxes.size(), 7u);
    ASSERT_EQ(findBoxes.size(), 8u);
    const auto& browse = state().jobs[settings::JobBrowse].columns;
    for (std::size_t i = 0; i < browseBoxes.size(); ++i) {
        EXPECT_EQ(browseBoxes[i]->text().toStdString(), browse[i].title);
        // Name cannot be switched off in either job, and neither can Path, the last column of
        // Find.
        EXPECT_EQ(browseBoxes[i]->isEnabled(), i != 0) << i;
        EXPECT_TRUE(browseBoxes[i]->isChecked());
        EXPECT_EQ(browseBoxes[i]->parentWidget(), frame);
        EXPECT_EQ(browseBoxes[i]->x(), 8);
        // Boxes are stacked 18 pixels apart below box 0, which sets the left edge and the start:
        // box 6 is at 20 + 18 * 6 = 128.
        EXPECT_EQ(browseBoxes[i]->y(), 20 + 18 * static_cast<int>(i));
    }
    EXPECT_EQ(findBoxes[7]->text(), QStringLiteral("Path"));
    for (std::size_t i = 0; i < findBoxes.size(); ++i)
        EXPECT_EQ(findBoxes[i]->isEnabled(), i != 0 && i != 7) << i;
    EXPECT_EQ(findBoxes[3]->x(), 120);
}

TEST_F(Views, BoxesShowTheLoadedJobList)
{
    // The state is changed directly, as a load would do it. Entries 1 and 4 are 0, so the boxes
    // for Size and Modified lose their ticks, and the next job set-up leaves out these two
    // columns.
    state().chkJobB = {1, 0, 1, 1, 0, 1, 1};
    views->ApplyLoadedSettings();
    EXPECT_FALSE(browseBoxes[1]->isChecked());
    EXPECT_FALSE(browseBoxes[4]->isChecked());
    EXPECT_TRUE(browseBoxes[2]->isChecked());
    views->SetJob(settings::JobBrowse, SaveLayout::No);
    EXPECT_EQ(Titles(list), (std::vector<string>{"Name", "Type", "Created", "Accessed", "Attr"}));
}

TEST_F(Views, DrivesPerClusterStaysInBytesWhateverTheSizeFormat)
{
    views->SetJob(settings::JobDrives, SaveLayout::No);
    ASSERT_EQ(list.ColumnCount(), 7);
    const int total = list.FieldMap(FieldTotalSize);
    const int free = list.FieldMap(FieldFreeSpace);
    const int cluster = list.FieldMap(FieldPerCluster);
    ASSERT_GE(cluster, 0);
    EXPECT_EQ(list.Column(total).sizeFormat, 3); // the Drives default "MB"
    EXPECT_EQ(list.Column(cluster).sizeFormat, 0);

    struct Case {
        int item;
        int expectedOthers;
    };
    // The Drives default is 3, so starting with item 4 makes the first round a real change. Item 0
    // comes last and gives the other columns the same format as the cluster column.
    for (const Case c : {Case{4, 4}, Case{3, 3}, Case{7, 7}, Case{0, 0}}) {
        menus->menSizeOpt[c.item]->trigger();
        EXPECT_EQ(list.Column(total).sizeFormat, c.expectedOthers) << c.item;
        EXPECT_EQ(list.Column(free).sizeFormat, c.expectedOthers) << c.item;
        EXPECT_EQ(list.Column(cluster).sizeFormat, 0) << c.item;
        EXPECT_EQ(state().jobs[settings::JobDrives].sizeStyle, c.item);
        // The size items exclude one another: the chosen one is checked and the mark of the one
        // before has to go.
        for (std::size_t i = 0; i < menus->menSizeOpt.size(); ++i)
            EXPECT_EQ(menus->menSizeOpt[i]->isChecked(), static_cast<int>(i) == c.item);
    }
    // Browse keeps its own size style.
    EXPECT_EQ(state().jobs[settings::JobBrowse].sizeStyle, 1);
}

TEST_F(Views, ShowAllInTheDrivesJobShowsAllSevenColumns)
{
    views->SetJob(settings::JobDrives, SaveLayout::No);
    // Items 1, 4 and 6 are switched off, which gives 1011010. The column boxes belong to Browse
    // and Find alone, so in the Drives job an item's number is also the index of the stored
    // column.
    for (int k : {1, 4, 6})
        colVis(k)->trigger();
    EXPECT_FALSE(list.Column(4).visible);
    EXPECT_EQ(settings::VisListOf(state().jobs[settings::JobDrives]), "1011010");

    menus->menShowAll->trigger();
    for (int k = 0; k < 7; ++k) {
        EXPECT_TRUE(list.Column(k).visible) << k;
        EXPECT_TRUE(colVis(k)->isChecked()) << k;
    }
    EXPECT_EQ(settings::VisListOf(state().jobs[settings::JobDrives]), "1111111");
}

TEST_F(Views, SwitchingJobsKeepsTheOutgoingLayoutAndSortOrder)
{
    list.SetLayout("Size.77,Name.120,");
    list.SortColumn(2 | kSortDescending);
    // SaveLayout::Yes stores the list's layout and sort order in the job that is being left,
    // before the columns of Find replace its own. Without that step the return to Browse below
    // would bring back the old order.
    views->SetJob(settings::JobFind, SaveLayout::Yes);
    EXPECT_EQ(Titles(list).back(), "Path");
    EXPECT_EQ(list.BackColor(), static_cast<platform::Colour>(settings::kFindBackColor));
    EXPECT_EQ(state().jobs[settings::JobBrowse].posList.substr(0, 17), "Size.77,Name.120,");
    EXPECT_EQ(state().jobs[settings::JobBrowse].sortOrder, 2 | kSortDescending);
    views->SetJob(settings::JobBrowse, SaveLayout::Yes);
    EXPECT_EQ(list.GetLayout().substr(0, 17), "Size.77,Name.120,");
    EXPECT_EQ(list.SortColumn(), 2 | kSortDescending);
    EXPECT_TRUE(list.SortFoldersApart());
}

struct ShortDateCase {
    const char* locale;
    const char* entry1;
    const char* shown; // 31 December 1999 in entry 1
};

class DateFormatEntry : public ::testing::TestWithParam<ShortDateCase> {
protected:
    // The locale override is not tied to the test object, so it is cleared here; otherwise later
    // tests would format dates in the last locale used.
    void TearDown() override { platform::SetLocaleOverride({}); }
};

TEST_P(DateFormatEntry, FollowsTheKindOfShortDate)
{
    platform::SetLocaleOverride(GetParam().locale);
    QMainWindow window;
    MainMenus menus(window.menuBar(), &window);
    settings::SettingsEngine engine(settings::ScreenSize{1024, 768}, "/nonexistent/VexlorV3.ini");
    ViewMenus views(menus, engine, &window);
    views.BuildViewMenus();
    // Day 31 cannot be a month, so a mix-up of day and month shows in the text, and 1999 tells a
    // four-digit year from a two-digit one.
    platform::SystemTime newYearsEve;
    newYearsEve.year = 1999;
    newYearsEve.month = 12;
    newYearsEve.day = 31;
    views.InitDateTimeFormats(newYearsEve);
    ASSERT_EQ(views.DateTable().size(), 4u);
    EXPECT_EQ(views.DateTable()[1], GetParam().entry1);
    EXPECT_EQ(platform::FormatDate(newYearsEve, views.DateTable()[1]), GetParam().shown);

    // The menu shows today in each format when the View menu opens.
    views.InitDateTimeFormats();
    // The captions are written when the menu opens, so the handler has to run before the texts are
    // compared.
    views.onViewMenuOpening();
    const platform::SystemTime today = platform::LocalNow();
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(menus.menDateOpt[i]->text().toStdString(), platform::FormatDate(today, views.DateTable()[i]));
    EXPECT_EQ(menus.menDateOpt[1]->text().size(), 10) << "four-digit year";
}

INSTANTIATE_TEST_SUITE_P(Locales, DateFormatEntry,
                         ::testing::Values(ShortDateCase{"de_DE", "dd.mm.yyyy", "31.12.1999"},
                                           ShortDateCase{"en_US", "mm/dd/yyyy", "12/31/1999"}));

TEST_F(Views, TimeEntryThreeReadsNoneAndHidesTimes)
{
    views->onViewMenuOpening();
    EXPECT_EQ(menus->menTimeOpt[3]->text(), QStringLiteral("(none)"));
    EXPECT_NE(menus->menTimeOpt[1]->text(), QStringLiteral("(none)"));
    menus->menTimeOpt[3]->trigger();
    // The format for no time is a single blank, not an empty string.
    EXPECT_EQ(list.TimeFormat(), " ");
    EXPECT_EQ(state().jobs[settings::JobBrowse].timeStyle, 3);
    EXPECT_TRUE(menus->menTimeOpt[3]->isChecked());
    EXPECT_FALSE(menus->menTimeOpt[0]->isChecked());

    menus->menDateOpt[2]->trigger();
    EXPECT_EQ(list.DateFormat(), "Medium Date");
    EXPECT_EQ(state().jobs[settings::JobBrowse].dateStyle, 2);
}

TEST_F(Views, StoredListStyleHoldsExactlyTheCheckedItems)
{
    ASSERT_EQ(state().listStyle, 23);
    // 23 has bits 0, 1, 2 and the meaningless bit 4.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(menus->menStyleListOpt[i]->isChecked(), i < 3) << i;

    struct Case {
        int item;
        int stored;
    };
    // Each click flips one bit: 8 is added and taken away again, then 1 is taken away and added.
    // The first result is 15 and not 23 + 8 = 31, because the value is put together from the four
    // check marks, which drops bit 4.
    for (const Case c : {Case{3, 15}, Case{3, 7}, Case{0, 6}, Case{0, 7}}) {
        menus->menStyleListOpt[c.item]->trigger();
        EXPECT_EQ(state().listStyle, c.stored) << c.item;
        EXPECT_EQ(list.StyleBits(), c.stored) << c.item;
    }
    EXPECT_EQ(state().treeStyle, 7) << "the tree items were not touched";
}

TEST_F(Views, TreeStyleAndFontFollowTheirItems)
{
    CKivTree tree;
    views->AttachTree(&tree);
    EXPECT_EQ(tree.Style(), 7);
    EXPECT_EQ(menus->menFont->text(), QStringLiteral("Use Tahoma Font"));
    EXPECT_FALSE(menus->menFont->isChecked());

    // Item 2 stands for the bit of value 4, so 7 becomes 3. The default 7 has already reached the
    // tree through AttachTree.
    menus->menStyleTreeOpt[2]->trigger(); // Show Lines off
    EXPECT_EQ(tree.Style(), 3);
    EXPECT_EQ(state().treeStyle, 3);

    menus->menFont->trigger();
    EXPECT_TRUE(state().useAltFont);
    EXPECT_EQ(tree.FontName(), "Tahoma");
    EXPECT_EQ(list.FontName(), "Tahoma");
    menus->menFont->trigger();
    EXPECT_FALSE(state().useAltFont);
    EXPECT_EQ(tree.FontName(), "MS Sans Serif");
    EXPECT_EQ(list.FontName(), "MS Sans Serif");
    // The tree is local to this test and is destroyed before views, so views has to let go of its
    // pointer first.
    views->AttachTree(nullptr);
}

TEST_F(Views, SortMarksFollowTheListWhenTheMenuOpens)
{
    ASSERT_TRUE(loadRoot());
    menus->menColSort[2]->trigger();
    // The mask removes the direction flag, so only the column is compared. The click changes the
    // list's order; the check marks catch up when the menu opens.
    EXPECT_EQ(list.SortColumn() & 0x7FFFFFFF, 2);
    views->onViewMenuOpening();
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(menus->menColSort[k]->isChecked(), k == 2) << k;
    EXPECT_FALSE(menus->menColSortOrg->isChecked());

    menus->menColSortOrg->trigger();
    // -1 stands for the original order without a sort column. It is a value of its own, not a
    // column with the descending flag, and it has its own menu item.
    EXPECT_EQ(list.SortColumn(), -1);
    views->onViewMenuOpening();
    EXPECT_TRUE(menus->menColSortOrg->isChecked());
    EXPECT_FALSE(menus->menColSort[2]->isChecked());

    list.SortColumn(1 | kSortDescending); // descending still marks its column
    views->onViewMenuOpening();
    EXPECT_TRUE(menus->menColSort[1]->isChecked());
}

TEST_F(Views, DefaultOrderDropsTheLayout)
{
    list.SetLayout("Attr.43,Name.100,");
    menus->menDefOrder->trigger();
    // The numbers are column indexes in display order. With the layout set above, Attr (6) and
    // Name (0) would come first.
    EXPECT_EQ(list.ColumnOrder(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(Views, ResetAllRestoresTheShownJobsDefaults)
{
    ASSERT_TRUE(loadRoot());
    // Five separate things are changed before the reset: the size format, a list style, the
    // visibility of Type, the box of Attr and the layout. The box is only clicked, without F5, so
    // the reset also has to undo a change that is still pending.
    menus->menSizeOpt[4]->trigger();
    menus->menStyleListOpt[0]->trigger();
    colVis(2)->trigger();
    browseBoxes[6]->click();
    list.SetLayout("Attr.43,Name.100,");

    menus->menResetAll->trigger();
    EXPECT_EQ(list.ColumnCount(), 7);
    EXPECT_TRUE(list.Column(2).visible);
    EXPECT_EQ(list.Column(1).sizeFormat, 1);
    EXPECT_TRUE(menus->menSizeOpt[1]->isChecked());
    EXPECT_TRUE(browseBoxes[6]->isChecked());
    EXPECT_EQ(list.GetLayout(), "Name.100,Size.50,Type.80,Created.100,Modified.100,Accessed.64,Attr.43,");
    EXPECT_EQ(state().listStyle, 7) << "styles are applied from the default marks";
    EXPECT_TRUE(menus->menStyleListOpt[0]->isChecked());
    EXPECT_EQ(list.RowCount(), 3) << "and the list is refilled";
}

// The job set-up reads the Settings tab's two list boxes as they are now, not as they were read
// from the file at start.
TEST_F(Views, JobSetUpFollowsTheAccessedTimeAndFoldersApartBoxesAsTheyAreNow)
{
    auto* noTime = new QCheckBox(frame);
    auto* sortApart = new QCheckBox(frame);
    // Both boxes are ticked before they are attached, to match the defaults that the job was set
    // up with.
    noTime->setChecked(true);
    sortApart->setChecked(true);
    views->AttachSettingsBoxes(noTime, sortApart);
    ASSERT_TRUE(list.Column(5).dateOnly);
    ASSERT_TRUE(list.SortFoldersApart());

    noTime->click();
    sortApart->click();
    // The reset sets up the job again but leaves these two boxes as the user set them, so the list
    // follows the cleared boxes and not the defaults.
    menus->menResetAll->trigger();
    EXPECT_FALSE(list.Column(5).dateOnly);
    EXPECT_FALSE(list.SortFoldersApart());

    // The same has to hold for a plain job change. Only the time box is ticked again, so the two
    // values in the state differ and a mix-up between them would show.
    noTime->click();
    views->SetJob(settings::JobBrowse, SaveLayout::Yes);
    EXPECT_TRUE(list.Column(5).dateOnly);
    EXPECT_EQ(state().chkNoTime, 1) << "and the record the file is written from says the same";
    EXPECT_EQ(state().chkSortApart, 0);
}

TEST(MainMenuBar, HoldsTheFiveMenusWithTheirKeysAndNoPopUpOnlyMenus)
{
    QMainWindow window;
    MainMenus menus(window.menuBar(), &window);
    QStringList bar;
    // Only menus placed on the bar are collected. Menus such as menDrag and menRange exist as
    // well, but must not turn up here.
    for (QAction* action : window.menuBar()->actions())
        bar << action->text();
    EXPECT_EQ(bar, (QStringList{"&File", "E&dit", "&View", "&Go", "&Help"}));

    struct Key {
        QAction* item;
        const char* caption;
        const char* shortcut;
    };
    const Key keys[] = {
        {menus.menRepeatFind, "Repeat Last F&ind", "F3"},    {menus.menTreeRefresh, "&Refresh Folder", "F4"},
        {menus.menRefresh, "&Refresh File List", "F5"},      {menus.menPanel, "Show &Panel", "F12"},
        {menus.menSelectAll, "Select &All Files", "Ctrl+A"}, {menus.menExit, "E&xit", "Ctrl+Q"},
    };
    for (const Key& k : keys) {
        EXPECT_EQ(k.item->text(), QString::fromUtf8(k.caption));
        EXPECT_EQ(k.item->shortcut(), QKeySequence(QString::fromLatin1(k.shortcut))) << k.caption;
    }
    EXPECT_EQ(menus.menDrag->actions().size(), 4); // Move Here, Copy Here, separator, Cancel
    EXPECT_EQ(menus.menRange->title(), QStringLiteral("Time Range"));
    EXPECT_EQ(menus.menRangeOpt.size(), 9u);
    EXPECT_EQ(menus.menRangeOpt[8]->text(), QStringLiteral("&Unknown"));
    EXPECT_EQ(menus.menRange->actions().back(), menus.menLike);
    // Not built yet: present but inactive.
    EXPECT_FALSE(menus.menDelete->isEnabled());
    EXPECT_FALSE(menus.menAbout[0]->isEnabled());
}

TEST(RecentFolderMenus, FavoritesAreSortedAndItemZeroHidesWhenEmpty)
{
    QMainWindow window;
    MainMenus menus(window.menuBar(), &window);
    std::vector<string> favorites = {"D:\\Work\\", "c:\\apps\\", "C:\\Temp\\"};
    // The call sorts the caller's vector in place, ignoring case: a plain byte order would put
    // "c:\apps\" last, behind "D:\Work\". The items then have the same indexes as the vector.
    RebuildFavoritesMenu(menus, favorites);
    EXPECT_EQ(favorites, (std::vector<string>{"c:\\apps\\", "C:\\Temp\\", "D:\\Work\\"}));
    ASSERT_EQ(menus.menFavOpt.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(menus.menFavOpt[i]->text().toStdString(), favorites[i]);
        EXPECT_TRUE(menus.menFavOpt[i]->isVisible());
    }
    // Favourite items sit above the separator and the two commands.
    EXPECT_EQ(menus.menFavorites->actions().indexOf(menus.menFavOpt[2]) + 1,
              menus.menFavorites->actions().indexOf(menus.sepFav));

    favorites = {};
    RebuildFavoritesMenu(menus, favorites);
    // Item 0 is never removed, only hidden, so an empty list still leaves one item. The next
    // rebuild fills it and shows it again.
    ASSERT_EQ(menus.menFavOpt.size(), 1u);
    EXPECT_FALSE(menus.menFavOpt[0]->isVisible());
    favorites = {"E:\\"};
    RebuildFavoritesMenu(menus, favorites);
    EXPECT_TRUE(menus.menFavOpt[0]->isVisible());
    EXPECT_EQ(menus.menFavOpt[0]->text(), QStringLiteral("E:\\"));

    RebuildCopyToMenu(menus, {"C:\\A\\", "C:\\B\\"});
    ASSERT_EQ(menus.menCopyToOpt.size(), 2u);
    EXPECT_EQ(menus.menCopyToOpt[1]->text(), QStringLiteral("C:\\B\\"));
    // The two folders take positions 0 and 1, so the separator has to follow directly at 2.
    EXPECT_EQ(menus.menCopyTo->actions().indexOf(menus.sepCopyTo), 2);
    // Rebuilding Copy To leaves the Move To menu alone, so its first item still has the caption it
    // was built with.
    EXPECT_EQ(menus.menMoveToOpt[0]->text(), QStringLiteral("..."));
}

} // namespace
