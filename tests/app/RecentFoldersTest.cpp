// The recent-folder lists behind Go > "&Favorites", "&Copy To" and "&Move To": what is kept and in
// which order, what the menus show, the question for a favourite that is gone, and (on the real
// window) browsing to a favourite and keeping a removal over a restart.
#include "MainWindowFixture.h"

#include "app/MainMenus.h"
#include "app/RecentFolders.h"
#include "app/settings/SettingsState.h"
#include "fileinfo/Globals.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace {

// Exercises RecentFolders on a bare QMainWindow with its own menus and settings state, then checks
// favourites once more on the started window. The fixture hands it two callbacks: one returns
// current as the shown folder, the other records in browsed where it wants to go. Questions land
// in asked and get the preset answer. Results are read from the state as well as from the menu
// items, since both have to agree.
class RecentLists : public ::testing::Test {
protected:
    RecentLists()
        : m_drives("VEXLOR_DRIVES", "C:=" + m_drive.path()),
          recent(window, menus, state,
                 {[this] { return current; }, [this](const std::string& f) { browsed.push_back(f); }})
    {
        // m_drives has set the variable by now, so the reloaded map finds C: in the temporary
        // folder.
        platform::ReloadDriveMap();
        m_previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& request) {
            asked.push_back(request);
            return answer;
        });
    }
    ~RecentLists() override
    {
        // The presenter captures this fixture and must not outlive it.
        platform::SetMessagePresenter(m_previous);
        platform::ReloadDriveMap();
    }

    // onFavAdd takes the folder from the callback, so current is set first. It stays set, and an
    // onFavRemove right after removes the same folder.
    void AddFavorite(const std::string& folder)
    {
        current = folder;
        recent.onFavAdd();
    }
    // The captions of the visible favourite items, top to bottom.
    std::vector<std::string> Shown() const
    {
        // Removing a favourite can leave its menu item behind hidden, so only visible items count
        // as entries.
        std::vector<std::string> captions;
        for (QAction* item : menus.menFavOpt)
            if (item->isVisible())
                captions.push_back(item->text().toStdString());
        return captions;
    }
    std::vector<std::string>& favorites() { return state.favorites.entries; }

    // The order of these members matters: m_drives needs the path of m_drive, and recent is built
    // from window, menus and state, so they must stay ahead of it.
    testsupport::TempDir m_drive;
    testsupport::ScopedEnv m_drives;
    QMainWindow window;
    MainMenus menus{window.menuBar(), &window};
    settings::SettingsState state;
    std::string current;
    std::vector<std::string> browsed;
    std::vector<platform::MessageBoxRequest> asked;
    int answer = platform::IDNO;
    app::RecentFolders recent;
    platform::MessagePresenter m_previous;
};

TEST_F(RecentLists, FavouritesCompareExactlyWhenAddedAndWithoutCaseWhenRemoved)
{
    AddFavorite("C:\\Temp\\");
    AddFavorite("C:\\Temp\\");
    AddFavorite("c:\\temp\\");
    AddFavorite("C:\\apps\\");
    EXPECT_TRUE(state.favorites.changed);
    // Sorted without regard to case; of the two that differ only in case, both are kept.
    const std::vector<std::string> shown = Shown();
    // Four were added and three remain: the second "C:\Temp\" is an exact duplicate and is
    // dropped.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "C:\\apps\\");
    // The sort sees these two as equal, so either order is accepted.
    EXPECT_TRUE((shown[1] == "C:\\Temp\\" && shown[2] == "c:\\temp\\") ||
                (shown[1] == "c:\\temp\\" && shown[2] == "C:\\Temp\\"));
    // Removing with a third spelling takes the first of them only.
    current = "C:\\TEMP\\";
    recent.onFavRemove();
    // shown[1] was the first match and is gone, while shown[2] differs from it only in case and
    // stays.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"C:\\apps\\", shown[2]}));
}

TEST_F(RecentLists, RemovingTheOnlyFavouriteHidesItsItemAndTheNextOneIsShownAlone)
{
    AddFavorite("C:\\one\\");
    recent.onFavRemove();
    EXPECT_TRUE(favorites().empty());
    EXPECT_TRUE(Shown().empty());
    // The item is hidden and not deleted, and the next favourite takes it over, so the count is
    // still 1 afterwards.
    ASSERT_EQ(menus.menFavOpt.size(), 1u);
    AddFavorite("C:\\two\\");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"C:\\two\\"}));
    EXPECT_EQ(menus.menFavOpt.size(), 1u);
}

TEST_F(RecentLists, AFullFavouritesListDropsTheOneThatSortsLast)
{
    // Fills the list with f10 to f41; two digits throughout keep text order and number order the
    // same. Adding "C:\a\" makes 33, it sorts first, and f41 falls off the end, leaving f40 last.
    for (int i = 0; i < 32; ++i)
        AddFavorite("C:\\f" + std::to_string(10 + i) + "\\");
    AddFavorite("C:\\a\\");
    ASSERT_EQ(favorites().size(), 32u);
    EXPECT_EQ(favorites().front(), "C:\\a\\");
    EXPECT_EQ(favorites().back(), "C:\\f40\\");
    EXPECT_EQ(Shown().size(), 32u);
}

TEST_F(RecentLists, AFavouriteGoneFromDiskIsOfferedForRemoval)
{
    // Only this folder exists on the mapped drive; "C:\gone\" is added without ever being made.
    m_drive.makeDir("here");
    AddFavorite("C:\\gone\\");
    AddFavorite("C:\\here\\");
    AddFavorite(DrivesFolderName);

    answer = platform::IDNO;
    recent.onFavOpt(0); // sorted: C:\gone\, C:\here\, Computer
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "C:\\gone\\\r\nnot found, remove it from Favorites?");
    EXPECT_EQ(asked[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(favorites().size(), 3u);
    answer = platform::IDYES;
    // Yes removes the entry without browsing to it, so index 0 is "C:\here\" from here on.
    recent.onFavOpt(0);
    EXPECT_EQ(favorites(), (std::vector<std::string>{"C:\\here\\", DrivesFolderName}));
    EXPECT_TRUE(browsed.empty());

    // The tree's root and an existing folder are browsed to without a question.
    recent.onFavOpt(0);
    recent.onFavOpt(1);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(browsed, (std::vector<std::string>{"C:\\here\\", DrivesFolderName}));
}

TEST_F(RecentLists, DestinationsKeepFourMostRecentFirstWithABackslash)
{
    std::vector<std::pair<app::Destination, std::string>> chosen;
    recent.DestinationChosen = [&](app::Destination which, const std::string& folder) {
        chosen.emplace_back(which, folder);
    };
    for (const char* folder : {"C:\\1", "C:\\2\\", "C:\\3", "C:\\4"})
        recent.PutDestination(app::Destination::Copy, folder);
    recent.PutDestination(app::Destination::Copy, "C:\\2\\"); // picked again: the order stays
    EXPECT_EQ(state.copyTo.entries, (std::vector<std::string>{"C:\\4\\", "C:\\3\\", "C:\\2\\", "C:\\1\\"}));
    // A fifth folder goes to the front and pushes out the oldest, "C:\1\".
    recent.PutDestination(app::Destination::Copy, "C:\\5");
    EXPECT_EQ(state.copyTo.entries, (std::vector<std::string>{"C:\\5\\", "C:\\4\\", "C:\\3\\", "C:\\2\\"}));
    EXPECT_TRUE(state.copyTo.changed);
    EXPECT_TRUE(state.moveTo.entries.empty());
    ASSERT_GE(menus.menCopyToOpt.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(menus.menCopyToOpt[i]->text().toStdString(), state.copyTo.entries[i]);

    recent.PutDestination(app::Destination::Move, "D:\\m");
    EXPECT_EQ(menus.menMoveToOpt[0]->text(), QStringLiteral("D:\\m\\"));
    // trigger() does nothing on a disabled action, so the item is enabled first.
    menus.menCopyToOpt[1]->setEnabled(true);
    menus.menCopyToOpt[1]->trigger();
    menus.menMoveToOpt[0]->setEnabled(true);
    menus.menMoveToOpt[0]->trigger();
    ASSERT_EQ(chosen.size(), 2u);
    // Index 1 is the second most recent folder: the list starts with "C:\5\", "C:\4\".
    EXPECT_EQ(chosen[0], std::make_pair(app::Destination::Copy, std::string("C:\\4\\")));
    EXPECT_EQ(chosen[1], std::make_pair(app::Destination::Move, std::string("D:\\m\\")));
    // Choosing an entry does not reorder the list.
    EXPECT_EQ(state.copyTo.entries.front(), "C:\\5\\");
}

class FavoritesWindow : public MainWindowTest {};

TEST_F(FavoritesWindow, ChoosingAFavouriteBrowsesThereAndARemovalOutlastsARestart)
{
    Start();
    MainMenus& menus = window->Menus();
    window->Coord().BrowseToPath("C:\\sub");
    settle();
    // Taken from the window, so the later comparisons use its own spelling of the folder.
    const std::string sub = window->Coord().CurrentFolder();
    menus.menFavAdd[0]->trigger();
    window->Coord().BrowseToPath("C:\\");
    settle();
    // Without having left the folder, arriving there through the favourite would prove nothing.
    ASSERT_NE(window->Coord().CurrentFolder(), sub);
    menus.menFavOpt[0]->trigger();
    settle();
    EXPECT_EQ(window->Coord().CurrentFolder(), sub);
    EXPECT_EQ(positionOf("a.txt"), -1);

    Restart();
    ASSERT_EQ(window->Menus().menFavOpt[0]->text().toStdString(), sub);
    window->Coord().BrowseToPath(sub);
    settle();
    // Item 1 removes the current folder from the favourites where item 0 adds it, so the window
    // has to be in that folder first.
    window->Menus().menFavAdd[1]->trigger();
    Restart();
    // The first item still exists after the restart, but with no favourite to show it stays
    // hidden.
    EXPECT_FALSE(window->Menus().menFavOpt[0]->isVisible());
}

} // namespace
