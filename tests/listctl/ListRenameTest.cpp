// The in-place rename on a shown list over real files: the editor's opening (F2, the delayed
// click, not after a double click), the renamed row in the old row's place, names that change
// nothing, invalid names and renames the file system refuses.
#include "ListInputFixture.h"

#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

using std::string;

namespace {

// Drives a whole rename with the key events a user would cause, so opening, typing and committing
// all run through the list's own handlers. It borrows the list and the editor and owns neither;
// the tests make one as a temporary for a single rename. The ASSERT in type() leaves type() and
// not the calling test, which then goes on to its own checks.
struct Rename {
    CKivList& list;
    QLineEdit* edit;
    // F2 on the cursor row, the text typed over the selected name, Enter.
    void type(const string& text)
    {
        // The key goes to the surface, and the row renamed is the one under the cursor, so a test
        // with several rows clicks its row first.
        QTest::keyClick(list.Surface(), Qt::Key_F2);
        ASSERT_TRUE(list.Editing());
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(text));
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

} // namespace

TEST_F(ListInputTest, F2OpensTheEditorOnTheCursorNameWithAllOfItSelected)
{
    files({"a.txt", "readme.txt", "z.txt"});
    show();
    click(onName(positionOf("readme.txt")));
    key(Qt::Key_F2);
    ASSERT_TRUE(list.Editing());
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text().toStdString(), "readme.txt");
    EXPECT_EQ(edit->selectedText(), edit->text());
    const ListRect box = list.NameRectAt(list.CursorPos());
    // The paint tests give a name box that fits its column the text's width + 8, so with 10 more
    // the editor opens at text + 18, the same sum that sizes it while typing.
    EXPECT_EQ(edit->geometry(), QRect(box.left, box.top, box.right - box.left + 10, box.bottom - box.top));

    // Typing sizes the box to its text, never below 39 pixels.
    QTest::keyClicks(edit, "x");
    // The letter replaces the whole selected name. One x plus 18 is less than the floor, so the
    // width stops at 39.
    EXPECT_EQ(edit->width(), 39);
    QTest::keyClicks(edit, "a much longer name than before.txt");
    EXPECT_EQ(edit->width(), surface->TextWidth(edit->text().toStdString()) + 18);

    // Escape must also hand the focus back, or the next key would miss the list.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(list.Editing());
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(list.HasFocus());
    EXPECT_EQ(positionOf("readme.txt"), list.CursorPos());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ListInputTest, RenameReplacesTheRowInPlaceWithCellsReadFromDisk)
{
    files({"a.txt", "readme.txt", "z.txt"});
    show();
    const int position = positionOf("readme.txt");
    click(onName(position));
    // The file grows after it was listed: the new row must show what the disk says now.
    dir.writeFile("readme.txt", "twenty-two bytes long.");
    // The click has already reported a path. With the record emptied, whatever is found in it
    // below was reported during the rename.
    selected.clear();
    // The blanks on both sides are dropped before the file is renamed: row and file are both found
    // as "notes.txt".
    Rename{list, edit}.type("  notes.txt ");

    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(list.Editing());
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(positionOf("notes.txt"), position);
    EXPECT_EQ(positionOf("readme.txt"), -1);
    EXPECT_EQ(list.CursorPos(), position);
    EXPECT_EQ(list.SelectedCount(), 1);
    EXPECT_TRUE(list.IsCurrentSelected());
    // The new text is 22 bytes long. When it was listed, the file held its own name, 10 bytes, so
    // a size carried over from the old row would show here.
    EXPECT_EQ(list.NumberValue(Size, list.RowAt(position)), 22u);
    EXPECT_EQ(readFile(dir.host("notes.txt")), "twenty-two bytes long.");
    EXPECT_NE(access(dir.host("readme.txt").c_str(), F_OK), 0);
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), "T:\\notes.txt");
}

TEST_F(ListInputTest, RenameToTheSameNameOrToBlanksChangesNothing)
{
    files({"readme.txt"});
    show();
    // The same name, the same name once its blanks are dropped, and a text of which nothing is
    // left after that. No pass renames anything, so each starts from the same row.
    for (const char* text : {"readme.txt", "  readme.txt  ", "   "}) {
        Rename{list, edit}.type(text);
        EXPECT_FALSE(list.Editing()) << '"' << text << '"';
        EXPECT_TRUE(boxes.empty()) << '"' << text << '"';
        EXPECT_EQ(nameAt(0), "readme.txt");
        // The files are filled with their own names, so the content tells which file lies under a
        // name.
        EXPECT_EQ(readFile(dir.host("readme.txt")), "readme.txt");
    }
    // An emptied box commits nothing either.
    key(Qt::Key_F2);
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(nameAt(0), "readme.txt");
}

TEST_F(ListInputTest, RenameToAnInvalidNameShowsTheMessageAndKeepsTheName)
{
    files({"readme.txt"});
    show();
    // Eight texts cover the nine characters the message lists; "<tag>" brings two of them.
    for (const char* text : {"a:b.txt", "what?", "x\\y", "<tag>", "pipe|d", "star*", "q\"uote", "s/lash"}) {
        // Emptied on each pass, so that the count of one below stands for this text alone.
        boxes.clear();
        Rename{list, edit}.type(text);
        ASSERT_EQ(boxes.size(), 1u) << text;
        EXPECT_EQ(boxes[0].title, "Rename");
        EXPECT_EQ(boxes[0].text,
                  "A filename cannot contain any of the following characters:\r\n\t \\ / : * ? \" < > |");
        // The mask cuts the icon out of the style, which leaves the button bits out of the
        // comparison.
        EXPECT_EQ(boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
        EXPECT_FALSE(list.Editing());
        EXPECT_EQ(nameAt(0), "readme.txt");
        EXPECT_EQ(readFile(dir.host("readme.txt")), "readme.txt");
    }
}

TEST_F(ListInputTest, RenameToATakenNameShowsTheErrorAndChangesNothing)
{
    files({"readme.txt", "taken.txt"});
    show();
    click(onName(positionOf("readme.txt")));
    Rename{list, edit}.type("taken.txt");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    // The message has to mention the file being renamed; the rest of its wording is left open.
    EXPECT_NE(boxes[0].text.find("readme.txt"), string::npos);
    EXPECT_FALSE(list.Editing());
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_GE(positionOf("readme.txt"), 0);
    EXPECT_GE(positionOf("taken.txt"), 0);
    EXPECT_EQ(readFile(dir.host("readme.txt")), "readme.txt");
    // Had the rename replaced the other file, "readme.txt" would be read here.
    EXPECT_EQ(readFile(dir.host("taken.txt")), "taken.txt");
}

TEST_F(ListInputTest, RenameInAReadOnlyFolderShowsTheErrorAndChangesNothing)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only folder";
    dir.writeFile("locked/readme.txt", "keep");
    show();
    int flags = 0;
    ASSERT_TRUE(list.LoadJob(ListJob::Browse, "T:\\locked\\", "*.*", AllDrives::No, flags));
    // The folder is listed first and locked afterwards. Mode 0555 still lets it be read and
    // entered, but a rename changes the folder's entries and needs write permission on it.
    ASSERT_EQ(::chmod(dir.host("locked").c_str(), 0555), 0);
    // No check between the two chmod calls can end the test, since a failed ASSERT in type()
    // returns just from there. The folder is therefore writable again before the checks that can.
    Rename{list, edit}.type("notes.txt");
    ::chmod(dir.host("locked").c_str(), 0755);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Access is denied"), string::npos);
    EXPECT_EQ(nameAt(0), "readme.txt");
    EXPECT_EQ(readFile(dir.host("locked/readme.txt")), "keep");
    EXPECT_NE(access(dir.host("locked/notes.txt").c_str(), F_OK), 0);
}

TEST_F(ListInputTest, RenamingAFolderTellsTheTree)
{
    files({"a.txt"});
    dir.makeDir("sub");
    show();
    string oldPath, newName;
    // The event carries the old full path but the bare new name. Both arrive as references, so
    // they are copied for the checks after the call.
    list.Events().RenameTreeFolder = [&](const string& path, const string& name) {
        oldPath = path;
        newName = name;
    };
    click(onName(positionOf("sub")));
    Rename{list, edit}.type("renamed");
    EXPECT_EQ(oldPath, "T:\\sub");
    EXPECT_EQ(newName, "renamed");
    EXPECT_GE(positionOf("renamed"), 0);
    struct stat st {};
    EXPECT_EQ(::stat(dir.host("renamed").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(ListInputTest, ClickOnASelectedNameOpensTheEditorUnlessADoubleClickFollows)
{
    files({"a.txt", "b.txt"});
    show();
    click(onName(1));
    ASSERT_FALSE(list.Editing());
    // The wait runs inside the release while events are still handled, so click() returns when the
    // matter is decided and the result can be checked at once.
    click(onName(1)); // the button-up waits 300 ms, then opens
    EXPECT_TRUE(list.Editing());
    EXPECT_EQ(edit->text().toStdString(), nameAt(1));
    QTest::keyClick(edit, Qt::Key_Escape);

    // The host sees a double click while the click waits: nothing opens.
    int doubleClicks = 0;
    {
        // Plays the host, whose part is to set fDblClick when it sees the double click; the
        // waiting click then gives up. The filter ends with this block and takes no part in the
        // last case.
        HostFilter host(surface, QEvent::MouseButtonDblClick, [&] {
            ++doubleClicks;
            list.fDblClick = true;
        });
        // Started before the click, because click() does not return until the wait is over; 50 ms
        // falls well inside the 300.
        QTimer::singleShot(50, surface, [&] { QTest::mouseDClick(surface, Qt::LeftButton, {}, onName(1)); });
        click(onName(1));
    }
    // Without this count the test would also pass if no double click had arrived.
    EXPECT_GE(doubleClicks, 1);
    EXPECT_FALSE(list.Editing());

    // Nor when the user clicks another row meanwhile.
    QTimer::singleShot(50, surface, [&] { click(onName(0)); });
    click(onName(1));
    EXPECT_FALSE(list.Editing());
    // The inner click moved the cursor to row 0, and the outer one, finishing later, must not pull
    // it back to row 1.
    EXPECT_EQ(list.CursorPos(), 0);
}

TEST_F(ListInputTest, TheEditorCommitsWhenItLosesTheFocus)
{
    files({"readme.txt"});
    show();
    key(Qt::Key_F2);
    ASSERT_TRUE(list.Editing());
    edit->setText("notes.txt");
    other->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(list.Editing());
    EXPECT_EQ(nameAt(0), "notes.txt");
    // The old content under the new name: the file was moved, not written anew.
    EXPECT_EQ(readFile(dir.host("notes.txt")), "readme.txt");
}

TEST_F(ListInputTest, TheDrivesJobHasNoRenameEditor)
{
    files({"readme.txt"});
    show();
    int flags = 0;
    ASSERT_TRUE(list.LoadJob(ListJob::Drives, "", "", AllDrives::No, flags));
    // Gives F2 a row to act on, so that the refusal comes from the job and not from an empty list.
    list.AddRow("TLocal Disk (T:)", 0, 0); // as the drives listing adds a drive
    list.Redraw(0);
    key(Qt::Key_F2);
    EXPECT_FALSE(list.Editing());
    EXPECT_FALSE(edit->isVisible());
}

TEST_F(ListInputTest, ScrollingOrRepaintingTheHeaderClosesTheEditorWithoutRenaming)
{
    numberedFiles(20);
    show(8);
    for (int step = 0; step < 2; ++step) {
        key(Qt::Key_F2);
        ASSERT_TRUE(list.Editing());
        const std::string name = nameAt(list.CursorPos());
        // A pending change makes the difference visible: if closing committed it, "other.txt"
        // would exist on disk.
        edit->setText("other.txt");
        if (step == 0)
            vbar->setValue(3);
        else
            list.Redraw(RedrawHeader);
        EXPECT_FALSE(list.Editing()) << step;
        EXPECT_FALSE(edit->isVisible()) << step;
        EXPECT_EQ(nameAt(list.CursorPos()), name) << step;
        EXPECT_NE(access(dir.host("other.txt").c_str(), F_OK), 0) << step;
        // Closed for good: a later click is a click again.
        click(onName(list.View().topRow + 1 + step));
        // Adding the step picks another row on the second pass, 4 and then 5 with the top row at
        // 3. A second click on the row already selected would open the editor after its wait.
        EXPECT_EQ(list.CursorPos(), list.View().topRow + 1 + step) << step;
        EXPECT_FALSE(list.Editing()) << step;
    }
    EXPECT_TRUE(boxes.empty());
}
