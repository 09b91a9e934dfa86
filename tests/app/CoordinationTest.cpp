// The window between tree, list and information tabs, driven with real key and mouse events on
// picTree and picList: what a held key defers, what arrives during a listing, the keys and
// clicks the window acts on itself, and the refresh and Go commands.
#include "MainWindowFixture.h"

#include "fileinfo/Globals.h"
#include "listing/modBrowseList.h"
#include "treectl/CKivTree.h"
#include "treemodel/modBrowseTree.h"
#include "widgets/DrawSurface.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

// Drives one started window per test: each test begins with StartWithFolders, feeds synthetic
// events to the drawing surfaces or calls the coordinator directly, then compares the window's
// parts with globals such as KeyHeld, ListBusy and CurrentFile. Work put off by the browse delay
// needs the event loop, so a test waits 60 ms before it checks a deferred result, while menu
// commands and direct folder choices are checked at once. Loads are counted by a hook in the
// list's pointer event, so a test can tell one listing from several that end in the same picture.
class Coordination : public MainWindowTest {
protected:
    // Three folders with 1, 2 and 3 files, then the window on C:\.
    void StartWithFolders()
    {
        // Gives a/f0, then b/f0 and b/f1, then c/f0 to c/f2. The differing file counts let a row
        // count alone tell which folder was listed.
        for (int n = 1; n <= 3; ++n)
            for (int i = 0; i < n; ++i)
                m_drive.writeFile(std::string(1, static_cast<char>('a' + n - 1)) + "/f" + std::to_string(i));
        // The files must exist before the window starts, so that its first listing of the root
        // already holds the folders a, b and c.
        Start();
        // Hooked in only now because the window must exist, and so that the starting load is not
        // counted and loads is still 0 when the test begins.
        countLoads();
    }
    // Counts the loads started while none ran: each shows the busy pointer first (a sort
    // within a load shows it again, with the load running).
    void countLoads()
    {
        // The handler already installed is copied and called from the new one, so the pointer
        // still changes as usual. Calling this twice on one window would wrap the hook in itself
        // and count each load twice.
        auto pointer = window->List().Events().SetPointer;
        window->List().Events().SetPointer = [this, pointer](ListPointer shown) {
            // The order inside a load matters here: the busy pointer comes while ListBusy is still
            // false. Were the flag set first, nothing would ever be counted.
            if (shown == ListPointer::Busy && !ListBusy)
                ++loads;
            if (pointer)
                pointer(shown);
        };
    }
    QWidget& picTree() { return *window->Tree().Surface(); }
    QWidget& picList() { return *window->List().Surface(); }

    // A key as the keyboard sends it while held: a press, then repeated release/press pairs.
    static void send(QWidget& target, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
    {
        // Built by hand because the QTest key functions offer no way to set the auto-repeat flag,
        // which tells a held key from one pressed again. sendEvent delivers at once, so the event
        // may live on the stack.
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(&target, &event);
    }
    // The key is still down on return: the caller must send the last release, without the repeat
    // flag, to end the hold. With repeats = 2 the target sees three presses, spread over about 120
    // ms.
    static void holdKey(QWidget& target, Qt::Key key, int repeats, Qt::KeyboardModifiers modifiers = {})
    {
        send(target, QEvent::KeyPress, key, modifiers, false);
        for (int i = 0; i < repeats; ++i) {
            QTest::qWait(40); // longer than the delay: a tick would act now if it could
            send(target, QEvent::KeyRelease, key, modifiers, true);
            send(target, QEvent::KeyPress, key, modifiers, true);
        }
        QTest::qWait(40);
    }
    // A double click as the window system delivers it: the second press comes as the double
    // click event.
    void doubleClick(const QPoint& at)
    {
        QTest::mouseClick(&picList(), Qt::LeftButton, {}, at);
        // Takes the place of the second press, so the list receives press, release, double click,
        // release. Two plain clicks would reach it as two separate presses.
        QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), picList().mapToGlobal(QPointF(at)), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&picList(), &second);
        QTest::mouseRelease(&picList(), Qt::LeftButton, {}, at);
    }

    // Runs on through the whole test; a test that checks an exact count after earlier loads has to
    // set it back to 0 first.
    int loads = 0;
};

// Three presses pass through a and b before they reach c, so a listing made too early would show
// up as an extra load.
TEST_F(Coordination, HoldingDownInTheTreeListsOnlyTheLastFolderAfterRelease)
{
    StartWithFolders();
    ASSERT_EQ(window->Tree().NodePath(), "C:\\");
    picTree().setFocus();

    holdKey(picTree(), Qt::Key_Down, 2); // C:\a, C:\b, C:\c
    EXPECT_EQ(window->Tree().NodePath(), "C:\\c\\");
    EXPECT_TRUE(KeyHeld);
    EXPECT_EQ(loads, 0) << "nothing is listed while the key is held";
    EXPECT_EQ(window->List().ListedFolder(), "C:\\");
    // The delay timer keeps running during the hold although its ticks list nothing, so the folder
    // can be listed soon after the release without another key.
    EXPECT_TRUE(window->Coord().tmrBrowseDelay.isActive());

    // The real release, with the repeat flag off, ends the hold. It only clears KeyHeld; the
    // listing itself comes with a later tick, hence the wait.
    send(picTree(), QEvent::KeyRelease, Qt::Key_Down, {}, false);
    EXPECT_FALSE(KeyHeld);
    QTest::qWait(60);
    // One load for three folders passed: a and b were never listed, and the 3 rows below are the
    // files of c.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(window->List().ListedFolder(), "C:\\c\\");
    EXPECT_EQ(window->List().RowCount(), 3);
    EXPECT_FALSE(window->Coord().tmrBrowseDelay.isActive());
    // The title and the "look in" box follow the folder together with the listing.
    EXPECT_EQ(window->windowTitle().toStdString(), "VexlorV3 - C:\\c\\");
    EXPECT_EQ(window->Panel().find.cboLookIn->currentText().toStdString(), "C:\\c\\");
}

// A key released after the focus left tree or list never reaches them: the hold ends with the
// focus, or nothing would be listed again.
TEST_F(Coordination, AKeyHoldEndsWhenTheFocusLeaves)
{
    StartWithFolders();
    picTree().setFocus();
    // Only the press is sent. The missing release is the point of the test.
    send(picTree(), QEvent::KeyPress, Qt::Key_Down, {}, false);
    ASSERT_TRUE(KeyHeld);
    // Even a move of the focus from the tree to the list ends the hold, though both are places
    // where a key can be held.
    picList().setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(KeyHeld);
    QTest::qWait(60);
    // Compared with the tree's own path and not with a literal: the list has to catch up with
    // wherever the press took the tree.
    EXPECT_EQ(window->List().ListedFolder(), window->Tree().NodePath()) << "the deferred folder is listed";
}

TEST_F(Coordination, AKeyHeldOnTheListDefersTheInfoTabsUnlessCtrlIsHeld)
{
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        // Whether the tabs follow each file at once while the key is down, or keep what they
        // showed until it is released.
        bool shownWhileHeld;
    };
    // Only Ctrl by itself shows files at once. The Ctrl+Shift row is there so that a test for the
    // Ctrl bit alone, which would match it too, fails.
    const Case cases[] = {
        {"Ctrl", Qt::ControlModifier, true},
        {"Shift", Qt::ShiftModifier, false},
        {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier, false},
        {"no modifier", {}, false},
    };
    StartWithFolders();
    // What the tabs show before any file is chosen. ClearFileInfo at the end of each round has to
    // bring this value back, since the next case compares with it again.
    const std::string before = window->Panel().ShownFile();
    for (const Case& c : cases) {
        send(picList(), QEvent::KeyPress, Qt::Key_Down, c.modifiers, false);
        // Two items in a row, a file and then a folder: after the release the tabs must show the
        // second one, so the deferral has to keep the latest choice and not the first.
        for (const char* file : {"C:\\a.txt", "C:\\sub\\"}) {
            // What the list reports as its cursor moves on the held key.
            window->Coord().FileSelected(file);
            // CurrentFile changes at once in each case; only the display in the tabs is put off.
            // Commands that read it therefore do not lag behind the cursor.
            EXPECT_EQ(CurrentFile, file) << c.name;
            QTest::qWait(60);
            EXPECT_EQ(window->Panel().ShownFile(), c.shownWhileHeld ? file : before) << c.name;
        }
        // In the deferred cases this release is what lets the tabs catch up; in the Ctrl case they
        // already show the folder and it must stay.
        send(picList(), QEvent::KeyRelease, Qt::Key_Down, c.modifiers, false);
        QTest::qWait(60);
        EXPECT_EQ(window->Panel().ShownFile(), "C:\\sub\\") << c.name;
        window->Panel().ClearFileInfo();
    }
}

TEST_F(Coordination, ChoosingTheShownFolderAgainListsItOnlyAfterSearchResults)
{
    StartWithFolders();
    window->Coord().FolderSelected("C:\\");
    EXPECT_EQ(loads, 0) << "the Browse job already shows it";

    window->Coord().ShowJob(ListJob::Find);
    ASSERT_EQ(window->Coord().CurrentJob(), ListJob::Find);
    window->Coord().FolderSelected("C:\\");
    // The count runs on from the 0 above, so switching to the Find job and choosing the folder
    // cost one load together.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(window->Coord().CurrentJob(), ListJob::Browse);
    EXPECT_EQ(window->List().Job(), ListJob::Browse);
    // The folders a, b and c from StartWithFolders, plus sub and a.txt, which other tests here
    // find in the same root.
    EXPECT_EQ(window->List().RowCount(), 5);
}

// A listing lets input run; what arrives meanwhile stops it and is done once, afterwards.
TEST_F(Coordination, WhatArrivesDuringAListingIsDoneOnceItHasStopped)
{
    // The action runs inside the listing of C:\big\. The other fields say which folder is listed
    // at the end, how many rows it has, and how many loads it took in all; -1 rows means only that
    // the listing was cut short.
    struct Case {
        const char* name;
        std::function<void(frmMain&)> during;
        const char* listed;
        int rows;
        int loads;
    };
    const Case cases[] = {
        {"F5 three times",
         [](frmMain& w) {
             for (int i = 0; i < 3; ++i)
                 w.Menus().menRefresh->trigger();
         },
         "C:\\big\\", 1000, 2},
        {"a folder, then F5",
         [](frmMain& w) {
             w.Coord().FolderSelected("C:\\a\\");
             w.Menus().menRefresh->trigger();
         },
         "C:\\a\\", 1, 2},
        {"Ctrl+Q", [](frmMain& w) { w.Menus().menExit->trigger(); }, "C:\\big\\", -1, 1},
        {"Reset All to Defaults", [](frmMain& w) { w.Menus().menResetAll->trigger(); }, "C:\\big\\", 1000, 2},
    };
    // Enough files that progress is reported while the listing is still incomplete; in a tiny
    // folder there would be nothing left to interrupt.
    for (int i = 0; i < 1000; ++i)
        m_drive.writeFile("big/f" + std::to_string(i) + ".txt");
    StartWithFolders();
    for (const Case& c : cases) {
        // Each case must start away from C:\big\, because choosing the folder already shown lists
        // nothing. The trip back is itself a load, so the counter is cleared after it and not
        // before.
        window->Coord().FolderSelected("C:\\");
        loads = 0;
        int progress = 0;
        // Acts on the first report only. The repeated load reports progress too, and without the
        // counter it would be interrupted again by the same action.
        window->List().Events().LoadProgress = [&] {
            if (++progress == 1)
                c.during(*window);
        };
        // Returns only when the interrupted load and its repeat are both over, which is why the
        // checks below need no wait.
        window->Coord().FolderSelected("C:\\big\\");
        // The handler refers to progress and c, which end with this round, so it must be gone
        // before the next round's first load.
        window->List().Events().LoadProgress = nullptr;

        // The flag must be down again however the load ended; while it is up, the load counter of
        // this class ignores busy pointers too.
        EXPECT_FALSE(ListBusy) << c.name;
        EXPECT_TRUE(window->isVisible()) << c.name << ": a close during a listing is refused";
        EXPECT_EQ(window->List().ListedFolder(), c.listed) << c.name;
        if (c.rows >= 0)
            EXPECT_EQ(window->List().RowCount(), c.rows) << c.name;
        else
            EXPECT_LT(window->List().RowCount(), 1000) << c.name << ": stopped, not listed again";
        EXPECT_EQ(loads, c.loads) << c.name;
    }
}

TEST_F(Coordination, KeysWhileTheListIsClickedAreDiscarded)
{
    StartWithFolders();
    picTree().setFocus();
    // A point near the bottom edge, below the last row, so the press selects nothing and only
    // opens the click.
    const QPoint below(10, picList().height() - 20);
    // Press without release: the click stays open while the key below goes to the other control.
    QTest::mousePress(&picList(), Qt::LeftButton, {}, below);
    ASSERT_TRUE(window->Coord().MouseDownOnList());
    QTest::keyClick(&picTree(), Qt::Key_Down);
    EXPECT_EQ(window->Tree().NodePath(), "C:\\") << "the tree did not move";
    // A discarded press must not start a hold either. The tree dropped the press, so a hold begun
    // here would defer listings for no reason.
    EXPECT_FALSE(KeyHeld);

    // A button let go over the tree ends the click as well.
    QTest::mouseRelease(&picTree(), Qt::LeftButton, {}, QPoint(picTree().width() - 5, picTree().height() - 5));
    // The press went to the list and the release to the tree. Were only the list's own release
    // counted, keys would stay blocked from here on.
    EXPECT_FALSE(window->Coord().MouseDownOnList());
    // The same key as before now moves the tree to its first folder, so it was the open click that
    // blocked it and not the key or the focus.
    QTest::keyClick(&picTree(), Qt::Key_Down);
    EXPECT_EQ(window->Tree().NodePath(), "C:\\a\\");
}

TEST_F(Coordination, EnterOnTheListBrowsesIntoASelectedFolderOnly)
{
    // The cursor is on the folder in both rounds and only the selection differs, so the cursor
    // alone must not be enough to browse.
    for (bool selected : {false, true}) {
        StartWithFolders();
        CKivList& list = window->List();
        const int position = positionOf("sub");
        // positionOf gives -1 for a name that is not listed, which the calls below could not use.
        ASSERT_GE(position, 0);
        list.SetCursor(position);
        // Selection is kept by row and the cursor by position, so RowAt translates. It is set in
        // both rounds so that the outcome does not hang on what SetCursor does to the selection.
        list.SetSelected(list.RowAt(position), selected ? Selection::Set : Selection::Clear);
        picList().setFocus();
        QTest::keyClick(&picList(), Qt::Key_Return);
        QTest::qWait(60);
        EXPECT_EQ(window->Tree().NodePath(), selected ? "C:\\sub\\" : "C:\\") << selected;
        EXPECT_EQ(list.ListedFolder(), selected ? "C:\\sub\\" : "C:\\") << selected;
        // Ends this window before the next round starts another. The reference to its list is
        // scoped to the round and goes with it.
        window.reset();
    }
}

// A right click pops up the menu of what it hit: the column menu over the header, the Edit
// menu over empty space ("New" only in a folder listing outside a recycle bin), the items'
// own menu over a name.
TEST_F(Coordination, RightClickShowsTheMenuOfWhatItHit)
{
    enum Place { Header, Empty, Name };
    struct Case {
        const char* name;
        std::function<void(frmMain&)> setUp;
        Place place;
        // A pointer to member needs no object, so the table can be built before the window and its
        // menus exist; it is applied to the real menus in the check.
        QMenu* MainMenus::*menu; // null: neither the Edit nor the column menu
        // Checked only where the Edit menu is expected; in the other rows the value has no effect
        // on the result.
        bool newEnabled;
    };
    // Makes a setup step that browses to a fixed path. Only the pointer is captured, which is
    // enough because each call passes a string literal.
    const auto folder = [](const char* path) { return [path](frmMain& w) { w.Coord().BrowseToPath(path); }; };
    const Case cases[] = {
        {"empty space in a folder", folder("C:\\sub\\"), Empty, &MainMenus::menEdit, true},
        {"empty space in a recycle bin", folder("C:\\sub\\Recycled\\inner\\"), Empty, &MainMenus::menEdit, false},
        {"empty space in search results", [](frmMain& w) { w.Coord().ShowJob(ListJob::Find); }, Empty,
         &MainMenus::menEdit, false},
        {"empty space in the drives", [](frmMain& w) { w.Menus().menDrives->trigger(); }, Empty, &MainMenus::menEdit,
         false},
        {"the header", folder("C:\\"), Header, &MainMenus::menColumns, false},
        {"a name", folder("C:\\"), Name, nullptr, false},
    };
    // The case browses to a folder below Recycled and not to Recycled itself, so being anywhere
    // inside the bin has to be recognised.
    m_drive.makeDir("sub/Recycled/inner");
    StartWithFolders();
    MainMenus& menus = window->Menus();
    for (const Case& c : cases) {
        c.setUp(*window);
        CKivList& list = window->List();
        // The default point is empty space near the bottom; the header and name cases replace it.
        QPoint at(10, picList().height() - 20);
        if (c.place == Header)
            at = QPoint(10, list.HeaderHeight() / 2);
        if (c.place == Name) {
            const ListRect box = list.NameRectAt(positionOf("b"));
            at = QPoint(box.left + 2, box.top + 2);
        }
        QMenu* shown = nullptr;
        // Starts as the opposite of what is expected, so a menu that never opens cannot pass the
        // check with a leftover value.
        bool newEnabled = !c.newEnabled;
        std::vector<QMetaObject::Connection> watches;
        // Both menus are watched in each case, so the wrong one opening is noticed as well as the
        // right one staying away.
        for (QMenu* menu : {menus.menEdit, menus.menColumns})
            watches.push_back(QObject::connect(menu, &QMenu::aboutToShow, menu, [&, menu] {
                shown = menu;
                newEnabled = menus.menNew->menuAction()->isEnabled();
                // aboutToShow comes before the menu is on screen, so the close is queued and takes
                // effect once the menu is open and events run.
                QTimer::singleShot(0, menu, &QMenu::close);
            }));
        {
            const ClosePopups closer; // the items' own menu on a name
            QTest::mouseClick(&picList(), Qt::RightButton, {}, at);
        }
        // The handlers write to shown and newEnabled of this round, while the menus live on into
        // the next, so the links must be cut here.
        for (const auto& watch : watches)
            QObject::disconnect(watch);
        // For a name the expected value is null: neither of the two watched menus may open there.
        EXPECT_EQ(shown, c.menu ? menus.*c.menu : nullptr) << c.name;
        if (c.menu == &MainMenus::menEdit) {
            EXPECT_EQ(newEnabled, c.newEnabled) << c.name;
        }
        if (c.place == Name) {
            EXPECT_EQ(list.GetPath(PathPart::Full), "C:\\b") << "the row is selected before its menu";
        }
        EXPECT_TRUE(window->Coord().PopupShown()) << c.name;
        // The menu takes over after the press. If the click stayed open, later keys would be
        // discarded, as the test of keys during a click shows.
        EXPECT_FALSE(window->Coord().MouseDownOnList()) << c.name;
    }
}

TEST_F(Coordination, DoubleClickOnAFolderNameBrowsesIntoIt)
{
    StartWithFolders();
    picList().setFocus();
    const ListRect box = window->List().NameRectAt(positionOf("sub"));
    doubleClick(QPoint(box.left + 2, box.top + 2));
    // Time for the browse delay; the folder is chosen in the tree and its listing follows.
    QTest::qWait(60);
    EXPECT_EQ(window->Tree().NodePath(), "C:\\sub\\");
    EXPECT_EQ(window->List().ListedFolder(), "C:\\sub\\");
    EXPECT_FALSE(window->List().Editing()) << "the second click is no rename";

    // Beside the names a double click opens nothing.
    doubleClick(QPoint(picList().width() - 30, picList().height() - 30));
    QTest::qWait(60);
    EXPECT_EQ(window->List().ListedFolder(), "C:\\sub\\");
}

TEST_F(Coordination, PullingASelectedNameEndsTheListsClick)
{
    StartWithFolders();
    CKivList& list = window->List();
    picList().setFocus();
    const ListRect box = list.NameRectAt(positionOf("a.txt"));
    const QPoint press(box.left + 2, box.top + 2);
    QTest::mouseClick(&picList(), Qt::LeftButton, {}, press); // selects it
    QTest::qWait(400); // a second click on a selected name would open the rename editor
    // Makes sure no editor is open before the pull begins, whatever the first click led to.
    list.CancelEdit();
    QTest::mousePress(&picList(), Qt::LeftButton, {}, press);
    QTest::mouseMove(&picList(), press + QPoint(4, 0));
    EXPECT_TRUE(window->Coord().MouseDownOnList()) << "inside the 8-pixel zone";
    // States the left button as held and no button as the cause of the move, as in a real pull.
    // The offset of 12 pixels is past the zone of 8, where the 4 above were still inside.
    QMouseEvent away(QEvent::MouseMove, QPointF(press + QPoint(12, 0)),
                     picList().mapToGlobal(QPointF(press + QPoint(12, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&picList(), &away);
    EXPECT_FALSE(window->Coord().MouseDownOnList());
    EXPECT_FALSE(list.InMouseSequence());
    // Arrives after the click was ended, so the list must not take it as the second click on a
    // selected name.
    QTest::mouseRelease(&picList(), Qt::LeftButton, {}, press + QPoint(12, 0));
    // Gives a rename editor the time to open, so that the check below would catch one that opens
    // late.
    QTest::qWait(400);
    EXPECT_FALSE(list.Editing()) << "the drag took the release";
    EXPECT_EQ(list.GetPath(PathPart::Full), "C:\\a.txt");
}

TEST_F(Coordination, F2OnTheListEndsTheKeyHoldForTheRenameEditor)
{
    StartWithFolders();
    CKivList& list = window->List();
    list.SelectRow(positionOf("a.txt"));
    picList().setFocus();
    // Only a press is sent: the editor takes the focus, so the list may never see the release and
    // the hold has to end with the press itself.
    QTest::keyPress(&picList(), Qt::Key_F2);
    EXPECT_FALSE(KeyHeld);
    EXPECT_TRUE(list.Editing());
    list.CancelEdit();
}

TEST_F(Coordination, F5AfterASettingChangedSetsTheJobUpAgain)
{
    StartWithFolders();
    QCheckBox* sortApart = window->Panel().settings.chkSortApart;
    const bool was = window->List().SortFoldersApart();
    // Box and list must agree at the start, or the !was below would not prove that the refresh
    // applied the click.
    ASSERT_EQ(sortApart->isChecked(), was);
    sortApart->click();
    EXPECT_TRUE(window->Views().IsDirty(settings::JobBrowse));
    EXPECT_EQ(window->List().SortFoldersApart(), was) << "only marked until the refresh";

    // Applies the marked setting, clears the mark and lists once: the new setup and the refresh
    // must not cost a load each.
    window->Menus().menRefresh->trigger();
    EXPECT_FALSE(window->Views().IsDirty(settings::JobBrowse));
    EXPECT_EQ(window->List().SortFoldersApart(), !was);
    EXPECT_EQ(loads, 1);

    // "Don't list removable drives" also reloads the tree, at the folder shown.
    m_drive.makeDir("b/deep");
    // Visiting the new folder makes the tree load the nodes below b, and going back to a leaves
    // them loaded though no longer current. That surplus is what the node count shows to be gone
    // after the reload.
    window->Coord().BrowseToPath("C:\\b\\deep\\");
    window->Coord().BrowseToPath("C:\\a\\");
    const bool skipped = modBrowseTree::SkipRemovable();
    const std::int32_t nodes = window->Tree().NodeCount();
    window->Panel().settings.chkNoFloppies->click();
    EXPECT_TRUE(window->Views().IsDirty(settings::JobBrowse));
    EXPECT_EQ(modBrowseTree::SkipRemovable(), skipped) << "only marked until the refresh";
    window->Menus().menRefresh->trigger();
    // Tree and list each keep their own copy of this setting, so both are checked; with one left
    // behind they would disagree about the drives.
    EXPECT_EQ(modBrowseTree::SkipRemovable(), !skipped);
    EXPECT_EQ(modBrowseList::SkipRemovableDrives(), !skipped);
    EXPECT_LT(window->Tree().NodeCount(), nodes) << "loaded afresh: C:\\b\\deep is not loaded again";
    EXPECT_EQ(window->Tree().NodePath(), "C:\\a\\");
    EXPECT_EQ(window->List().ListedFolder(), "C:\\a\\");
}

TEST_F(Coordination, GoAndRefreshCommands)
{
    StartWithFolders();
    window->Menus().menDrives->trigger();
    EXPECT_EQ(window->Coord().CurrentJob(), ListJob::Drives);
    EXPECT_EQ(window->List().Job(), ListJob::Drives);
    EXPECT_EQ(window->windowTitle().toStdString(), "VexlorV3 - Computer");
    // The selection is compared with what was current before, since switching to the drives need
    // not leave it empty.
    const std::string shown = CurrentFile;
    window->Coord().FileSelected("C:\\");
    EXPECT_EQ(CurrentFile, shown) << "the drives are no files to show";

    // The Report folder beside the program, browsed to in the tree.
    ASSERT_FALSE(window->ReportFolder().empty());
    window->Menus().menReport->trigger();
    EXPECT_EQ(window->Tree().NodePath(), window->ReportFolder());
    EXPECT_EQ(window->List().ListedFolder(), window->ReportFolder());

    // F4 reads the current folder's subfolders again.
    window->Coord().BrowseToPath("C:\\a\\");
    ASSERT_EQ(window->List().ListedFolder(), "C:\\a\\");
    // Made only after the tree has read C:\a\, so the new folder is on disk but not yet in the
    // tree. Made earlier, it would already be counted in rows.
    m_drive.makeDir("a/new");
    const int rows = window->Tree().RowCount();
    window->Menus().menTreeRefresh->trigger();
    EXPECT_EQ(window->Tree().RowCount(), rows + 1);
    EXPECT_EQ(window->Tree().NodePath(), "C:\\a\\");
}

// A right button release on the tree: the folder's own menu over a caption, which it makes
// current first, the Favorites menu anywhere else.
TEST_F(Coordination, RightClickOnTheTreeShowsTheFavoritesBesideTheCaptions)
{
    StartWithFolders();
    CKivTree& tree = window->Tree();
    QMenu* favorites = window->Menus().menFavorites;
    struct Case {
        const char* name;
        bool onCaption;
    };
    for (const Case& c : {Case{"right of a caption", false}, Case{"on a caption", true}}) {
        const widgets::Rect caption = tree.GeometryOf(tree.FindNodeByPath("C:\\b\\").node).caption;
        // Both points lie at the same height in the same row, so only the distance from the
        // caption decides which menu comes.
        const QPoint at = c.onCaption ? QPoint(caption.left + 3, caption.top + 3)
                                      : QPoint(picTree().width() - 30, caption.top + 3);
        int shown = 0;
        const auto watch = QObject::connect(favorites, &QMenu::aboutToShow, favorites, [&] {
            ++shown;
            QTimer::singleShot(0, favorites, &QMenu::close);
        });
        {
            const ClosePopups closer; // the folder's own menu on a caption
            QTest::mouseClick(&picTree(), Qt::RightButton, {}, at);
        }
        QObject::disconnect(watch);
        EXPECT_EQ(shown, c.onCaption ? 0 : 1) << c.name;
        EXPECT_EQ(tree.NodePath(), c.onCaption ? "C:\\b\\" : "C:\\") << c.name;
    }
}

TEST_F(Coordination, EscapeStopsASearchOrReportOnlyWhileTheWindowPreviewsKeys)
{
    StartWithFolders();
    for (bool preview : {false, true}) {
        // Cleared in each round, so that a true afterwards can only come from this Escape.
        StopFind = false;
        StopReport = false;
        window->Coord().SetKeyPreview(preview);
        QTest::keyClick(&picList(), Qt::Key_Escape);
        EXPECT_EQ(StopFind, preview);
        EXPECT_EQ(StopReport, preview);
    }
    // The stop flags are globals and outlive this window; left set, they could reach the next test
    // in the same process.
    window->Coord().SetKeyPreview(false);
    StopFind = StopReport = false;
}

} // namespace
