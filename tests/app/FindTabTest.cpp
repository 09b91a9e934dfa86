// The Find Files tab in the running window: a search started with the button fills the list
// with the Find job, the window is locked while it runs and unlocked after, Escape stops it with
// the rows found so far, and the tab's fields behave as the form says.
#include "MainWindowFixture.h"

#include "app/FindCommands.h"
#include "app/MainMenus.h"
#include "fileinfo/Globals.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

class FindTab : public MainWindowTest {
protected:
    void SetUp() override
    {
        m_old = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return platform::IDOK;
        });
        for (int i = 0; i < 150; ++i)
            m_drive.writeFile("many/f" + std::to_string(i) + ".txt", "x");
        m_drive.writeFile("sub/deep/b.txt", "hello");
        Start();
    }
    void TearDown() override { platform::SetMessagePresenter(m_old); }

    panel::FindTab& tab() { return window->Panel().find; }
    void fill(const char* named, const char* lookIn)
    {
        tab().cboNamed->setEditText(QString::fromUtf8(named));
        tab().cboLookIn->setEditText(QString::fromUtf8(lookIn));
    }
    std::vector<std::string> rows()
    {
        std::vector<std::string> found;
        CKivList& list = window->List();
        for (int p = 0; p < list.RowCount(); ++p)
            found.push_back(list.GetPath(PathPart::Full, p));
        std::sort(found.begin(), found.end());
        return found;
    }

    platform::MessagePresenter m_old;
    std::vector<std::string> boxes;
};

TEST_F(FindTab, FindNowFillsTheFindJobAndUnlocksTheWindowAfter)
{
    fill("*.TXT", "C:\\sub");
    tab().chkWatch[3]->setChecked(true);
    window->Panel().find.txtString->setPlainText("hello");
    QTest::mouseClick(tab().cmdFind, Qt::LeftButton);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window->List().Job(), ListJob::Find);
    EXPECT_EQ(rows(), (std::vector<std::string>{"C:\\sub\\deep\\b.txt"}));
    EXPECT_TRUE(tab().cmdFind->isEnabled());
    EXPECT_FALSE(tab().cmdFindStop->isEnabled());
    EXPECT_TRUE(window->List().RepaintEvery() == 256);
    EXPECT_FALSE(window->Coord().KeyPreview());
    EXPECT_TRUE(window->Menus().menEdit->menuAction()->isEnabled());
    EXPECT_EQ(tab().cboLookIn->itemText(0).toStdString(), "C:\\sub");
    EXPECT_NE(window->Find().FindSpecs().find("Name: *.TXT\r\n"), std::string::npos);

    // Enter in the Named box runs the form again as it stands now.
    tab().chkWatch[3]->setChecked(false);
    tab().cboNamed->setEditText(QStringLiteral("."));
    QTest::keyClick(tab().cboNamed->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(tab().cboNamed->currentText().toStdString(), "*.*");
    EXPECT_EQ(rows(), (std::vector<std::string>{"C:\\sub\\deep", "C:\\sub\\deep\\b.txt"}));
}

TEST_F(FindTab, WhileRunningTheWindowIsLockedAndEscapeStopsWithTheRowsFound)
{
    fill("*.*", "C:\\");
    bool lockedSeen = false;
    // Runs at the search's first pause for input, as a user's key press would arrive.
    QMetaObject::invokeMethod(
        window.get(),
        [&] {
            lockedSeen = !tab().cmdFind->isEnabled() && tab().cmdFindStop->isEnabled() &&
                         !window->Menus().menEdit->menuAction()->isEnabled() && window->Coord().KeyPreview() &&
                         window->List().RepaintEvery() == 64;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(window.get(), &press);
        },
        Qt::QueuedConnection);
    window->Find().cmdFind_Click();
    EXPECT_TRUE(lockedSeen);
    EXPECT_TRUE(StopFind);
    // The folder being read when Escape came is read to its end; nothing below it is entered
    // afterwards, and the rows found stay.
    const std::vector<std::string> found = rows();
    EXPECT_GE(found.size(), 64u);
    EXPECT_LT(found.size(), 150u + 5u);
    EXPECT_EQ(window->List().Job(), ListJob::Find);
    EXPECT_TRUE(tab().cmdFind->isEnabled());
}

// Find Now while a folder listing runs: the listing stops, and the form as it stood at the press
// is searched once it has ended; the list ends with the search's rows.
TEST_F(FindTab, FindNowDuringAListingStopsItAndSearchesAfter)
{
    for (int i = 0; i < 700; ++i)
        m_drive.writeFile("big/g" + std::to_string(i) + ".log");
    fill("*.txt", "C:\\sub");
    int listingPauses = 0;
    window->List().Events().LoadProgress = [&] {
        if (window->List().Job() != ListJob::Browse)
            return;
        if (++listingPauses == 1)
            QTest::mouseClick(tab().cmdFind, Qt::LeftButton);
    };
    window->Coord().FolderSelected("C:\\big\\");
    window->List().Events().LoadProgress = nullptr;

    EXPECT_EQ(listingPauses, 1) << "the listing went on after the press";
    EXPECT_FALSE(ListBusy);
    EXPECT_EQ(window->List().Job(), ListJob::Find);
    EXPECT_EQ(rows(), (std::vector<std::string>{"C:\\sub\\deep\\b.txt"}));
    EXPECT_EQ(tab().cboLookIn->currentText().toStdString(), "C:\\sub");
    EXPECT_TRUE(tab().cmdFind->isEnabled());
    EXPECT_TRUE(boxes.empty());

    // A listing the window's coordination did not start (the reload after a file command): the
    // search follows once it has ended, too.
    window->Coord().FolderSelected("C:\\big\\");
    ASSERT_EQ(window->List().Job(), ListJob::Browse);
    fill("*.txt", "C:\\sub");
    listingPauses = 0;
    window->List().Events().LoadProgress = [&] {
        if (window->List().Job() == ListJob::Browse && ++listingPauses == 1)
            QTest::mouseClick(tab().cmdFind, Qt::LeftButton);
    };
    window->List().Reload();
    window->List().Events().LoadProgress = nullptr;
    EXPECT_EQ(listingPauses, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->List().Job() == ListJob::Find; }));
    EXPECT_EQ(rows(), (std::vector<std::string>{"C:\\sub\\deep\\b.txt"}));
}

TEST_F(FindTab, RefusalsShowTheirMessageAndStartNothing)
{
    fill("*.*", "C:\\nowhere");
    QTest::mouseClick(tab().cmdFind, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Not found:\r\n\r\nC:\\nowhere");
    EXPECT_EQ(window->List().Job(), ListJob::Browse);

    fill("*.*", "C:\\");
    tab().chkWatch[0]->setChecked(true);
    tab().optSizeUnit[2]->setChecked(true);
    tab().txtSize[1]->setText(QStringLiteral("2048"));
    QTest::mouseClick(tab().cmdFind, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].find("No more than 2GB"), std::string::npos);
    EXPECT_EQ(window->List().Job(), ListJob::Browse);
    EXPECT_EQ(tab().lblSizeUnit[0]->text().toStdString(), "MB");
    EXPECT_EQ(tab().lblSizeUnit[1]->text().toStdString(), "MB");
}

// What the user types into the two boxes is searched as typed: an entry of the box's list that
// begins with the same letters is not put in its place, and Enter adds nothing to the list.
TEST_F(FindTab, TypedTextIsSearchedAsTyped)
{
    fill("*.txt", "C:\\sub");
    QTest::mouseClick(tab().cmdFind, Qt::LeftButton);
    ASSERT_EQ(tab().cboLookIn->itemText(0).toStdString(), "C:\\sub");
    const int patterns = tab().cboNamed->count();

    struct Case {
        QComboBox* box;
        const char* typed;
    };
    const Case cases[] = {
        {tab().cboNamed, "*.t"},    // the list holds "*.tmp"
        {tab().cboLookIn, "C:\\s"}, // the history holds "C:\sub"
    };
    for (const Case& c : cases) {
        fill("*.*", "C:\\sub");
        c.box->setEditText(QString());
        c.box->setFocus();
        // Keys go to the box, as the window delivers them, and the box hands them to its editor.
        QTest::keyClicks(c.box, QString::fromUtf8(c.typed));
        QTest::keyClick(c.box, Qt::Key_Return);
        EXPECT_EQ(c.box->currentText().toStdString(), c.typed);
    }
    EXPECT_NE(window->Find().FindSpecs().find("Name: *.t\r\n"), std::string::npos);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Not found:\r\n\r\nC:\\s");
    EXPECT_EQ(tab().cboNamed->count(), patterns);
}

// Any mouse button pressed on the clock pops up the "Time Range" menu, and the clock looks normal
// again once the menu is gone.
TEST_F(FindTab, EitherButtonOnTheClockPopsUpTheTimeRangeMenu)
{
    int shown = 0;
    QObject::connect(window->Menus().menRange, &QMenu::aboutToShow, [&] { ++shown; });
    const ClosePopups closer;
    QToolButton* clock = tab().imTimer[0];
    int expected = 0;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mousePress(clock, button);
        QTest::mouseRelease(clock, button);
        EXPECT_EQ(shown, ++expected) << "button " << button;
        EXPECT_FALSE(clock->isDown());
    }
}

TEST_F(FindTab, FieldBehaviour)
{
    // A Not box is usable exactly while its attribute is checked, and keeps its mark.
    tab().chkAttrFindNot[1]->setEnabled(false);
    tab().chkAttrFind[1]->setChecked(true);
    EXPECT_TRUE(tab().chkAttrFindNot[1]->isEnabled());
    tab().chkAttrFindNot[1]->setChecked(true);
    tab().chkAttrFind[1]->setChecked(false);
    EXPECT_FALSE(tab().chkAttrFindNot[1]->isEnabled());
    EXPECT_TRUE(tab().chkAttrFindNot[1]->isChecked());

    // "More than a Year Ago" checks n&ot and paints the options dark red; "Previous Day" undoes it.
    window->Menus().menRangeOpt[7]->trigger();
    EXPECT_TRUE(tab().chkRangeNot->isChecked());
    EXPECT_EQ(tab().optDate[0]->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    window->Menus().menRangeOpt[3]->trigger();
    EXPECT_FALSE(tab().chkRangeNot->isChecked());
    EXPECT_NE(tab().optDate[0]->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_FALSE(tab().txtDate[0]->text().isEmpty());
    window->Menus().menRangeOpt[8]->trigger();
    EXPECT_EQ(tab().txtDate[1]->text().toStdString(), "(unknown)");

    // Add takes the current folder once, whatever its case; Remove selects the first left.
    QTest::mouseClick(tab().cmdExcludeAdd, Qt::LeftButton);
    QTest::mouseClick(tab().cmdExcludeAdd, Qt::LeftButton);
    EXPECT_EQ(tab().cbxXclude->count(), 1);
    QTest::mouseClick(tab().cmdExcludeRemove, Qt::LeftButton);
    EXPECT_EQ(tab().cbxXclude->count(), 0);
    EXPECT_EQ(tab().cbxXclude->currentIndex(), -1);
}

} // namespace
