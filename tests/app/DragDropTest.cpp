// Drag and drop of files in the started window, on real files: the list's selection as the data
// an outgoing drag offers, drops of it on tree folders (moved, copied or refused as the tree
// decides), the Drag menu of the right button, files from another program dropped on the list,
// data that holds no file, and the cursor each tree state shows.
#include "MainWindowFixture.h"

#include "app/DragDrop.h"
#include "app/FindCommands.h"
#include "app/MainMenus.h"
#include "fileinfo/Globals.h"
#include "platform/MessageBox.h"
#include "support/ScriptedResponder.h"
#include "treectl/CKivTree.h"
#include "widgets/DrawSurface.h"
#include "widgets/VirtualKeys.h"

#include <QAction>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

namespace {

// Replays drags as hand-made Qt events sent to the two drawing surfaces, so no pointer or second
// program is needed. A drag is built from enter, over and drop in that order, and the outcome is
// read from the files on disk, the list and the tree. In these tests C: is m_drive and D: is
// m_homeDir, which gives a move on one drive and a copy between two. Questions and message boxes
// are recorded, so a test can also prove that none appeared.
class DragDropTest : public MainWindowTest {
protected:
    // Set while the fixture is constructed, before SetUp starts the window, so code that follows
    // the XDG rules keeps its data in the test's folder and not in the home directory of the user
    // who runs it. Only the path is formed here; SetUp makes the folder.
    DragDropTest() : m_xdg("XDG_DATA_HOME", m_drive.host("xdg")) {}
    // The files come before the start, so the first listing and the tree already hold them and no
    // test has to refresh.
    void SetUp() override
    {
        m_drive.makeDir("xdg");
        m_drive.writeFile("b.txt", "bee");
        m_drive.makeDir("sub/inner");
        StartAtRoot();
    }

    QWidget& picTree() { return *window->Tree().Surface(); }
    QWidget& picList() { return *window->List().Surface(); }
    // Asks the disk with a host path, not a drive-letter path. lstat does not follow links, so a
    // link counts as present even when its target is gone.
    static bool exists(const std::string& hostPath)
    {
        struct stat st {};
        return ::lstat(hostPath.c_str(), &st) == 0;
    }
    // Only these names selected, in list order.
    void select(std::initializer_list<const char*> names)
    {
        CKivList& list = window->List();
        list.ClearSelection();
        bool first = true;
        for (const char* name : names) {
            // The first name is taken like a plain click and the others with Ctrl, which adds to
            // the selection where a plain move would replace it. The names must be in the list, as
            // positionOf gives -1 otherwise.
            list.MoveCursor(positionOf(name), first ? 0 : widgets::CtrlMask, 0, 1, RaiseEvents::Yes);
            first = false;
        }
    }
    static std::unique_ptr<QMimeData> filesFrom(const std::vector<std::string>& hostPaths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const std::string& path : hostPaths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        data->setUrls(urls); // what another Qt program or a file manager sends
        return data;
    }
    // The middle of a tree node's row.
    QPoint rowPoint(const std::string& folder)
    {
        CKivTree& tree = window->Tree();
        // The root stands for no real path that could be looked up, so node 0 is taken directly.
        const std::int32_t node = folder == DrivesFolderName ? 0 : tree.FindNodeByPath(folder).node;
        const int rowHeight = tree.Metrics().rowHeight;
        // Rows count from the top of the tree and the point from the top of the view. With row 3,
        // top row 1 and a row height of 18, y is 2 * 18 + 9 = 45.
        return {40, (tree.NodeRow(node) - tree.View().topRow) * rowHeight + rowHeight / 2};
    }
    // Qt sends an enter followed by a move at the same point.
    static void enter(QWidget& target, QPoint at, const QMimeData& data, Qt::MouseButtons buttons)
    {
        QDragEnterEvent e(at, Qt::CopyAction | Qt::MoveAction, &data, buttons, Qt::NoModifier);
        QApplication::sendEvent(&target, &e);
        // A fatal check in a helper leaves only the helper: the move below is skipped, but the
        // calling test goes on.
        ASSERT_TRUE(e.isAccepted());
        over(target, at, data, buttons);
    }
    static void over(QWidget& target, QPoint at, const QMimeData& data, Qt::MouseButtons buttons)
    {
        QDragMoveEvent e(at, Qt::CopyAction | Qt::MoveAction, &data, buttons, Qt::NoModifier);
        QApplication::sendEvent(&target, &e);
        // Checked for each move sent here, including those over folders that the tree refuses. A
        // refusal therefore has to show in the cursor and in the tree's state, not in this action.
        EXPECT_EQ(e.dropAction(), Qt::CopyAction); // the source never removes its files
    }
    static void drop(QWidget& target, QPoint at, const QMimeData& data)
    {
        // The button is already up when a drop arrives, so the event names none. Whether it was a
        // right-button drag must be remembered from the enter and move events before it.
        QDropEvent e(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &e);
    }
    // A whole drag from the start folder's row to a tree folder.
    void dropOnTree(const std::string& folder, const QMimeData& data, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // Starts on the current folder, as a drag entering the tree there would, so that the step
        // to the target is a change of folder.
        enter(picTree(), rowPoint(window->Tree().NodePath()), data, buttons);
        over(picTree(), rowPoint(folder), data, buttons);
        drop(picTree(), rowPoint(folder), data);
    }
    void dropOnList(const QMimeData& data, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        const QPoint at(picList().width() / 2, picList().height() / 2);
        enter(picList(), at, data, buttons);
        drop(picList(), at, data);
    }
    // Presses a list row's name and pulls it past the 8-pixel zone, which starts a drag.
    void pullRow(const char* name)
    {
        const ListRect box = window->List().NameRectAt(positionOf(name));
        const QPoint press(box.left + 2, box.top + 2);
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(press), picList().mapToGlobal(QPointF(press)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&picList(), &down);
        const QPoint away = press + QPoint(12, 0);
        QMouseEvent move(QEvent::MouseMove, QPointF(away), picList().mapToGlobal(QPointF(away)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&picList(), &move);
    }
    // Answers the next Drag menu with an item (null: closes it); the captions shown are kept.
    void answerDragMenu(QAction* choice)
    {
        QMenu* menu = window->Menus().menDrag;
        QObject::connect(
            menu, &QMenu::aboutToShow, menu,
            [this, menu, choice] {
                // Captions are appended, so a test that opens the menu several times clears
                // menuShown in between.
                for (QAction* item : menu->actions())
                    menuShown.push_back(item->isSeparator() ? "-" : item->text().toStdString());
                menuDefault = menu->defaultAction() ? menu->defaultAction()->text().toStdString() : "";
                // Queued, because at aboutToShow the menu is not open yet and could not be closed.
                QTimer::singleShot(0, menu, [menu, choice] {
                    if (choice)
                        choice->trigger();
                    // Needed after a choice too: triggering an action from code does not close the
                    // menu it belongs to.
                    menu->close();
                });
            },
            Qt::SingleShotConnection);
    }

    testsupport::ScopedEnv m_xdg;
    testsupport::ScriptedResponder answers;
    RecordedBoxes m_recorded;
    // Short name for the vector inside m_recorded; it has to be declared after that member, which
    // must exist when the reference is bound.
    std::vector<platform::MessageBoxRequest>& boxes = m_recorded.boxes;
    std::vector<std::string> menuShown;
    std::string menuDefault;
};

TEST_F(DragDropTest, TheListsDragDataHoldsTheSelectionAsItIsWhenRead)
{
    select({"a.txt", "b.txt", "sub"});
    std::unique_ptr<QMimeData> data = window->Drags().ListDragData();
    // Files are offered as a URI list and in no other format, so other programs can read them too.
    EXPECT_EQ(data->formats(), QStringList{"text/uri-list"});
    // Only a receiver's reading asks the list; the paths come in list order (folders first).
    select({"b.txt", "sub"});
    // The names were selected as b.txt, then sub. This makes sure that the list's order really
    // differs, so the check of the result's order means something.
    ASSERT_LT(positionOf("sub"), positionOf("b.txt"));
    std::string files;
    EXPECT_EQ(app::GetDroppedFiles(data.get(), files), 2);
    // Each path ends in a zero byte: 6 + 1 for C:\sub and 8 + 1 for C:\b.txt make 16. The length
    // is given because a string built from the bare literal would stop at the first zero.
    EXPECT_EQ(files, std::string("C:\\sub\0C:\\b.txt\0", 16));
    // Other programs get the same two items in the same order, but as host paths.
    EXPECT_EQ(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(m_drive.host("sub"))),
                                         QUrl::fromLocalFile(QString::fromStdString(m_drive.host("b.txt")))}));
    // Nothing selected: the format is announced, but the list holds no file.
    window->List().ClearSelection();
    data = window->Drags().ListDragData();
    EXPECT_TRUE(data->hasFormat("text/uri-list"));
    EXPECT_EQ(app::GetDroppedFiles(data.get(), files), 0);
    // files still held the 16 bytes from above, so reading data without files has to empty it.
    EXPECT_EQ(files, "");
}

TEST_F(DragDropTest, SelectedItemsDroppedOnTreeFoldersAreMovedCopiedOrRefused)
{
    const struct {
        const char* name;
        const char* file;
        const char* folder;
        const char* arrives; // null: nothing happens
        bool sourceStays;
    } cases[] = {
        {"same drive: moved", "a.txt", "C:\\sub\\", "sub/a.txt", false},
        {"another drive: copied", "b.txt", "D:\\", nullptr, true},
        {"the shown folder: refused", "b.txt", "C:\\", nullptr, true},
        {"the root: refused", "b.txt", "Computer", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // a.txt is gone after the first case, which is why the others use b.txt; that one stays in
        // place throughout, since it is copied once and refused twice.
        select({c.file});
        std::unique_ptr<QMimeData> data = window->Drags().ListDragData();
        // Sent step by step and not through dropOnTree, so that the list can be checked while the
        // drag is still over the target.
        enter(picTree(), rowPoint("C:\\"), *data, Qt::LeftButton);
        over(picTree(), rowPoint(c.folder), *data, Qt::LeftButton);
        // The provisional folder is no choice: the list still shows the start folder.
        EXPECT_EQ(window->List().ListedFolder(), "C:\\");
        drop(picTree(), rowPoint(c.folder), *data);
        if (c.arrives) {
            EXPECT_TRUE(exists(m_drive.host(c.arrives)));
        }
        EXPECT_EQ(exists(m_drive.host(c.file)), c.sourceStays);
        EXPECT_EQ(positionOf(c.file) != -1, c.sourceStays) << "the list follows a move";
        // The tree shows the target only for the time of the drag; after the drop it is back on
        // its start folder, whether the files went or not.
        EXPECT_EQ(window->Tree().NodePath(), "C:\\");
        // -1 means that no drag is over the tree; a value left standing would let the next drag
        // start with an old decision.
        EXPECT_EQ(window->Tree().DropOp(), -1);
    }
    EXPECT_TRUE(exists(m_homeDir.host("b.txt")));
    // A refusal is silent: it neither asks nor tells, and none of these drops meets an existing
    // file.
    EXPECT_TRUE(answers.questions.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DragDropTest, TheRightButtonAsksWithTheDragMenu)
{
    MainMenus& menus = window->Menus();
    const struct {
        const char* name;
        QAction* choice;
        bool onTree;
        // True when the file arrives at the target, so it holds for Move Here as well; sourceStays
        // tells the two apart.
        bool copied;
        bool sourceStays;
    } cases[] = {
        {"tree, Cancel", menus.menDragCancel, true, false, true},
        {"tree, closed", nullptr, true, false, true},
        {"tree, Copy Here", menus.menDragOpt[1], true, true, true},
        {"list, Move Here", menus.menDragOpt[0], false, true, false},
    };
    // Lies on D:, so the list case is a move between drives, which a left-button drop would have
    // copied.
    const std::string from = m_homeDir.writeFile("from/c.txt", "sea");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        menuShown.clear();
        answerDragMenu(c.choice);
        if (c.onTree) {
            select({"a.txt"});
            // The temporary drag data lives until the end of this statement and so covers the
            // whole drag, including the menu.
            dropOnTree("C:\\sub\\", *window->Drags().ListDragData(), Qt::RightButton);
            EXPECT_EQ(exists(m_drive.host("sub/a.txt")), c.copied);
            EXPECT_EQ(exists(m_drive.host("a.txt")), c.sourceStays);
            ::unlink(m_drive.host("sub/a.txt").c_str());
            // The target is recorded in drive terms and is kept even when the menu was cancelled
            // or closed.
            EXPECT_EQ(window->Drags().DropTarget(), "C:\\sub\\");
        } else {
            dropOnList(*filesFrom({from}), Qt::RightButton);
            EXPECT_EQ(exists(m_drive.host("c.txt")), c.copied);
            EXPECT_EQ(exists(from), c.sourceStays);
            // A drop on the list goes to the folder it shows, wherever on the list it lands.
            EXPECT_EQ(window->Drags().DropTarget(), "C:\\");
        }
        // The menu is the same for tree and list, whatever is chosen afterwards.
        EXPECT_EQ(menuShown, (std::vector<std::string>{"&Move Here", "&Copy Here", "-", "Cancel"}));
        EXPECT_EQ(menuDefault, "&Copy Here");
    }
    EXPECT_NE(positionOf("c.txt"), -1) << "moved into the shown folder: the list shows it";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DragDropTest, FilesFromAnotherProgramDroppedOnTheListAreCopiedIntoTheShownFolder)
{
    testsupport::TempDir elsewhere; // on no drive of the test's map
    const std::string outside = elsewhere.writeFile("outside.txt", "out");
    const std::string onD = m_homeDir.writeFile("ond.txt", "dee");
    // One drop mixes a file outside the mapped drives with one on D:, and both have to arrive.
    dropOnList(*filesFrom({outside, onD}));
    EXPECT_TRUE(exists(m_drive.host("outside.txt")));
    EXPECT_TRUE(exists(m_drive.host("ond.txt")));
    EXPECT_TRUE(exists(outside));
    EXPECT_NE(positionOf("outside.txt"), -1);
    EXPECT_NE(positionOf("ond.txt"), -1);
    // A name holding a backslash cannot be named in Windows terms: it is told and left out.
    const std::string slashed = elsewhere.writeFile("one\\two.txt", "x");
    dropOnList(*filesFrom({slashed}));
    // The boxes are not cleared in between, so a count of 1 also proves that the first drop showed
    // none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(slashed), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(exists(m_drive.host("one\\two.txt")));
}

TEST_F(DragDropTest, DataThatHoldsNoFileDoesNothing)
{
    // A selection that an operation without sources would take instead.
    select({"a.txt"});
    QMimeData text;
    // It looks like the path of a real file, but plain text is no file list and must not be taken
    // for one.
    text.setText("C:\\a.txt");
    std::unique_ptr<QMimeData> web = filesFrom({});
    // Has the right format, a URI list, but its address is no local file. A check of the format
    // alone would let it through.
    web->setUrls({QUrl("https://example.com/a.txt")});
    int menus = 0;
    // Counts the menus and closes each at once, so one that opens wrongly fails the test instead
    // of holding it up.
    QObject::connect(window->Menus().menDrag, &QMenu::aboutToShow, window->Menus().menDrag, [&menus, this] {
        ++menus;
        window->Menus().menDrag->close();
    });
    for (const QMimeData* data : {static_cast<const QMimeData*>(&text), static_cast<const QMimeData*>(web.get())}) {
        SCOPED_TRACE(data->formats().join(',').toStdString());
        // Filled beforehand, so that the check for an empty result proves that it was cleared.
        std::string files = "old";
        EXPECT_EQ(app::GetDroppedFiles(data, files), 0);
        EXPECT_EQ(files, "");
        dropOnList(*data);
        dropOnList(*data, Qt::RightButton);
        // The targets cover what would be a move, a copy and a question if a.txt, which is
        // selected, were taken in place of the missing files.
        dropOnTree("C:\\sub\\", *data);
        dropOnTree("D:\\", *data);
        dropOnTree("C:\\sub\\", *data, Qt::RightButton);
    }
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(exists(m_drive.host("a.txt")));
    EXPECT_FALSE(exists(m_drive.host("sub/a.txt")));
    EXPECT_FALSE(exists(m_homeDir.host("a.txt")));
    EXPECT_TRUE(answers.questions.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DragDropTest, TheCursorShowsTheTreesDecision)
{
    const app::DragDrop& drags = window->Drags();
    // Compares the 6 pairs of the 4 cursors by their pixels, so no two decisions can look alike.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(drags.picDragCur(a).toImage(), drags.picDragCur(b).toImage()) << a << " " << b;
    // Never started, only used to receive cursors. The mime data is not handed to it, because
    // QDrag would take ownership of what data already owns.
    QDrag drag(&picList());
    select({"a.txt"});
    std::unique_ptr<QMimeData> data = window->Drags().ListDragData();
    const struct {
        const char* folder;
        Qt::MouseButtons buttons;
        // What the tree decides, here also the index of the cursor: 0 copies, 1 moves, 2 asks with
        // the menu, 3 refuses.
        int op;
    } cases[] = {{"D:\\", Qt::LeftButton, 0},
                 {"C:\\sub\\", Qt::LeftButton, 1},
                 {"C:\\sub\\", Qt::RightButton, 2},
                 {"C:\\", Qt::LeftButton, 3}};
    enter(picTree(), rowPoint("C:\\"), *data, Qt::LeftButton);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        over(picTree(), rowPoint(c.folder), *data, c.buttons);
        // Fatal, because the decision picks the cursor compared below.
        ASSERT_EQ(window->Tree().DropOp(), c.op);
        drags.GiveFeedback(drag);
        // Equal cache keys mean the same pixmap and not merely one with equal pixels.
        EXPECT_EQ(drag.dragCursor(Qt::CopyAction).cacheKey(), drags.picDragCur(c.op).cacheKey());
    }
    // With the drag gone from the tree there is no decision to show, so the next feedback has to
    // take the last cursor away again.
    QDragLeaveEvent leave;
    QApplication::sendEvent(&picTree(), &leave);
    drags.GiveFeedback(drag);
    EXPECT_TRUE(drag.dragCursor(Qt::CopyAction).isNull()) << "the platform's own cursors";
}

TEST_F(DragDropTest, AListDragRunsWithTheFlagSetAndEndsWithTheListTakingDropsAgain)
{
    bool runningInside = false;
    // A copy of the window's own handler, so the replacement below can look at the flag and then
    // run the real drag.
    const std::function<void()> drag = window->Coord().ListDrag;
    window->Coord().ListDrag = [&] {
        runningInside = window->Coord().ListDragRunning();
        drag(); // the offscreen platform ends a drag at once
    };
    select({"a.txt"});
    // The drag runs inside this call and is over when it returns, so the flags below are read
    // after its end.
    pullRow("a.txt");
    EXPECT_TRUE(runningInside);
    EXPECT_FALSE(window->Coord().ListDragRunning());
    EXPECT_FALSE(window->Drags().DragRunning());
    // The list must not stay closed to drops once its own drag is over, or files from other
    // programs could no longer be dropped on it.
    EXPECT_TRUE(picList().acceptDrops());
}

TEST_F(DragDropTest, SearchResultsDraggedOverTheTreeAndBackStayShown)
{
    window->Panel().find.cboNamed->setEditText(QStringLiteral("*.txt"));
    window->Panel().find.cboLookIn->setEditText(QStringLiteral("C:\\"));
    window->Find().cmdFind_Click();
    ASSERT_EQ(window->Coord().CurrentJob(), ListJob::Find);
    const int found = window->List().RowCount();
    // At least a.txt and b.txt match. With fewer rows than that, the comparison at the end would
    // say little.
    ASSERT_GE(found, 2);
    // The drag loop: over a folder and out again, which reports the start folder once more.
    window->Coord().ListDrag = [this] {
        std::unique_ptr<QMimeData> data = window->Drags().ListDragData();
        enter(picTree(), rowPoint("C:\\"), *data, Qt::LeftButton);
        over(picTree(), rowPoint("C:\\sub\\"), *data, Qt::LeftButton);
        QDragLeaveEvent leave;
        QApplication::sendEvent(&picTree(), &leave);
    };
    window->List().SelectRow(positionOf("a.txt"));
    pullRow("a.txt");
    // Leaving the tree undoes the provisional step to C:\sub\.
    EXPECT_EQ(window->Tree().NodePath(), "C:\\");
    EXPECT_EQ(window->Coord().CurrentJob(), ListJob::Find) << "a drag passing by is no folder choice";
    EXPECT_EQ(window->List().RowCount(), found);
    // Choosing the folder itself brings its listing back.
    window->Coord().FolderSelected("C:\\");
    EXPECT_EQ(window->Coord().CurrentJob(), ListJob::Browse);
}

} // namespace
