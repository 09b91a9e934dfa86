// The General File Info and Version tabs in the started window: files chosen with real clicks
// on the list fill both tabs and the status bar's file pane; the attribute boxes write to the
// file; the icon viewer, the item list's remembered entry and the clipboard copies.
#include "MainWindowFixture.h"

#include "../platform/VersionFixtures.h"

#include "fileinfo/Globals.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "widgets/DrawSurface.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {

// Reads a whole file from the test data folder in binary, so bytes such as CR LF come through
// unchanged. If the file can't be opened the result is an empty string, without an error here; the
// mistake shows only later, when a test checks that file's type or version.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(VEXLOR_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Gives opaque colours that differ only in red: 20 * i + 10, so i = 0 is 0xFF0A0000 and i = 2 is
// 0xFF320000 (red 50). They stay distinct up to i = 12 (red 250); from i = 13 the sum no longer
// fits in the red byte.
std::uint32_t IconColour(int i) { return 0xFF000000u | static_cast<std::uint32_t>(20 * i + 10) << 16; }

// A library whose icon groups 1..count each show one 32 x 32 icon of its own colour.
std::string IconLibrary(int count)
{
    std::vector<vfix::Resource> resources;
    for (int i = 0; i < count; ++i) {
        // Each pass adds two resources under one id: the image itself (type 3) and the group (type
        // 14) that names the image by that id and states its size in bytes. Ids start at 1, so
        // icon i has id i + 1.
        const std::string dib = vfix::Dib32(32, 32, IconColour(i));
        const auto id = static_cast<std::uint16_t>(i + 1);
        resources.push_back({3, id, "", 0, dib});
        resources.push_back({14, id, "", 0, vfix::GroupIcon({{32, 32, 32, id, std::uint32_t(dib.size())}})});
    }
    return vfix::BuildPe(resources);
}

class FileInfoTabs : public MainWindowTest {
protected:
    // All files are written before Start(), so the window's first listing already holds the rows
    // that choose() clicks. A file added later needs a Restart(), as in the icon library test.
    void SetUp() override
    {
        m_drive.writeFile("t32.exe", Fixture("t32.exe"));
        m_drive.writeFile("lz32.dll", Fixture("lz32.dll"));
        // The two sizes lie on either side of the step to kilobytes, 1024 and 1023 bytes, and the
        // ampersand in the name tests the doubling of menu texts.
        m_drive.writeFile("A&B.txt", std::string(1024, 'x'));
        m_drive.writeFile("odd.txt", std::string(1023, 'x'));
        m_drive.writeFile("README", "no dot");
        m_drive.writeFile("Readme.lnk", "shortcut");
        ASSERT_EQ(::mkfifo(m_drive.host("pipe").c_str(), 0644), 0);
        m_drive.writeFile("comments.exe",
                          vfix::BuildPe({{16, 1, "", 0, vfix::BuildWide(vfix::SimpleRoot({{"Comments", "only"}}))}}));
        Start();
        // From here on message boxes are collected in boxes and answered with OK, so no test waits
        // for a user. The presenter holds a pointer to this fixture, which is why TearDown must
        // put the previous one back before the fixture is destroyed.
        m_previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r);
            return platform::IDOK;
        });
    }
    void TearDown() override { platform::SetMessagePresenter(m_previous); }

    app::InfoPanel& panel() { return window->Panel(); }
    // A row's value and its caption share one index, so key(2) and value(2) are the caption and
    // the text of the size row.
    QLabel& value(int i) { return *panel().labels.lblValue[static_cast<std::size_t>(i)]; }
    QLabel& key(int i) { return *panel().labels.lblKey[static_cast<std::size_t>(i)]; }
    std::string text(int i) { return value(i).text().toStdString(); }

    // A click on the row's name, as the user chooses a file.
    void choose(const std::string& name)
    {
        const int position = positionOf(name);
        // A failed ASSERT in this helper only leaves the helper, and the calling test goes on. The
        // row name in the message tells which choice failed first.
        ASSERT_GE(position, 0) << name;
        const ListRect box = window->List().NameRectAt(position);
        QWidget& picList = *window->List().Surface();
        QTest::mouseClick(&picList, Qt::LeftButton, {}, QPoint(box.left + 2, box.top + 2));
        QTest::qWait(30); // past the version delay of a held key
        settle();
        // The expected path is built from the drive's root, so this helper works only while the
        // list shows C:\.
        ASSERT_EQ(CurrentFile, "C:\\" + name);
    }
    // The point near the corner lies inside even a small label, and in the item list it falls on
    // the first row.
    static void doubleClick(QWidget& widget) { QTest::mouseDClick(&widget, Qt::LeftButton, {}, QPoint(2, 2)); }

    platform::MessagePresenter m_previous;
    std::vector<platform::MessageBoxRequest> boxes;
};

TEST_F(FileInfoTabs, APeFileFillsBothTabsAndTheStatusPane)
{
    choose("lz32.dll");
    EXPECT_EQ(text(15), "lz32.dll");
    EXPECT_EQ(text(0), "DLL File");
    EXPECT_EQ(text(1), "C:\\");
    EXPECT_EQ(text(2), "12.00KB (12,288 bytes) ");
    // isHidden() is asked rather than isVisible(), because it tells whether the widget itself was
    // hidden, even when its tab is not the one in front.
    EXPECT_FALSE(key(2).isHidden());
    EXPECT_EQ(text(3), "LZ32.DLL");
    EXPECT_TRUE(key(16).isHidden()) << "the display name is the listed name";
    EXPECT_NE(text(4).find(", 20"), std::string::npos) << "the long date: " << text(4);
    EXPECT_EQ(text(6).find(':'), std::string::npos) << "accessed shows the date alone: " << text(6);
    EXPECT_TRUE(panel().general.chkAttr[4]->isChecked());
    EXPECT_FALSE(panel().general.chkAttr[0]->isChecked());
    EXPECT_TRUE(panel().fraTab(0).isEnabled());

    EXPECT_EQ(text(7), "5.1.2600.2180");
    EXPECT_EQ(text(8), "Wine lz32");
    EXPECT_EQ(text(10), "Dynamic link library");
    EXPECT_EQ(text(12), "5.1.2600.2180");
    QListWidget& items = *panel().version.lstInfo;
    ASSERT_EQ(items.count(), 7);
    EXPECT_EQ(items.item(0)->text(), "Character Set");
    EXPECT_EQ(items.item(6)->text(), "Product Version");
    EXPECT_EQ(items.currentRow(), 0);
    EXPECT_EQ(panel().version.txtInfoVal->toPlainText(), "Unicode");
    // The copyright is wider than its label: its tool tip shows it whole; the others have none.
    EXPECT_EQ(value(9).toolTip(), value(9).text());
    EXPECT_EQ(value(10).toolTip(), "");
    EXPECT_EQ(value(15).toolTip(), "lz32.dll");

    EXPECT_EQ(window->Status().lblSelFile->text(), "lz32.dll [5.1.2600.2180]");
    // Both pictures are cut to the same 16 x 16 pixels, so a difference in buffer size doesn't
    // count, only what is drawn.
    EXPECT_EQ(window->Status().picIcon3->buffer().copy(0, 0, 16, 16),
              panel().general.picIcon[1]->buffer().copy(0, 0, 16, 16));
    EXPECT_TRUE(boxes.empty());

    // Without a string "FileVersion" the pane shows the name alone.
    choose("t32.exe");
    // Row 7 is empty although row 11 does have a version. The pane must therefore leave out the
    // brackets and not fall back on row 11.
    EXPECT_EQ(text(7), "");
    EXPECT_EQ(text(11), "1.1.0.14");
    EXPECT_EQ(window->Status().lblSelFile->text(), "t32.exe");
    EXPECT_EQ(panel().IconCount(), 1);
    EXPECT_TRUE(panel().general.scrollIcon->isHidden());
    // A picture left blank would have the same colour in its centre and its corner, so a
    // difference proves that something was drawn.
    EXPECT_NE(panel().general.picIcon[2]->buffer().pixel(16, 16), panel().general.picIcon[2]->buffer().pixel(0, 0))
        << "the launcher's own icon is drawn";
}

TEST_F(FileInfoTabs, PlainFilesAndAFolder)
{
    // 1024 bytes gives "1.00KB" with the exact count in brackets, while 1023 stays a bare count
    // without a thousands comma. The menu text doubles the ampersand, since a single one would
    // mark a shortcut letter and vanish from the shown name.
    struct Case {
        const char* name;
        const char* size;
        const char* dosName;
        const char* like;
    } cases[] = {
        {"A&B.txt", "1.00KB (1,024 bytes) ", "A&B.TXT", "Like 'A&&B.txt'"},
        {"odd.txt", "1023 bytes", "ODD.TXT", "Like 'odd.txt'"},
    };
    for (const Case& c : cases) {
        choose(c.name);
        EXPECT_EQ(text(2), c.size);
        EXPECT_EQ(text(3), c.dosName);
        EXPECT_EQ(window->Menus().menLike->text().toStdString(), c.like);
        EXPECT_EQ(panel().version.lstInfo->count(), 0);
        EXPECT_EQ(text(10), "");
        EXPECT_EQ(panel().IconCount(), 0);
        EXPECT_EQ(panel().ShortFileTimes()[1].find(", "), std::string::npos) << "a short date";
    }

    // The shell hides a shortcut's extension: the display name row appears.
    choose("Readme.lnk");
    EXPECT_FALSE(key(16).isHidden());
    EXPECT_FALSE(value(16).isHidden());
    EXPECT_EQ(text(16), "Readme");
    EXPECT_EQ(text(0), "Shortcut");

    // With "Don't show Accessed time" off, the accessed time has its time of day too.
    panel().settings.chkNoTime->setChecked(false);
    choose("odd.txt");
    EXPECT_NE(text(6).find(':'), std::string::npos) << text(6);

    // A folder has no size, so the row loses its caption as well as its value. Its directory box
    // is checked but disabled, for the user can't change that bit.
    choose("sub");
    EXPECT_TRUE(key(16).isHidden());
    EXPECT_EQ(text(0), "File folder");
    EXPECT_EQ(text(2), "");
    EXPECT_TRUE(key(2).isHidden());
    EXPECT_TRUE(panel().general.chkAttr[3]->isChecked());
    EXPECT_FALSE(panel().general.chkAttr[3]->isEnabled());
    EXPECT_TRUE(panel().general.scrollIcon->isHidden());
    EXPECT_EQ(window->Status().lblSelFile->text(), "sub");
}

TEST_F(FileInfoTabs, AnIconLibraryStepsThroughItsIcons)
{
    m_drive.writeFile("icons.dll", IconLibrary(12));
    // The library was written after SetUp had started the window, so the window is started again
    // to list it.
    Restart();
    choose("icons.dll");
    auto& tab = panel().general;
    EXPECT_EQ(panel().IconCount(), 12);
    EXPECT_EQ(tab.lblIcon->text(), "1/12");
    EXPECT_FALSE(tab.scrollIcon->isHidden());
    // The scroll bar counts from 0 and the label from 1: twelve icons give a maximum of 11, and
    // position 2 shows "3/12" with the colour of IconColour(2).
    EXPECT_EQ(tab.scrollIcon->maximum(), 11);
    EXPECT_EQ(tab.picIcon[2]->buffer().pixel(5, 5), IconColour(0));
    tab.scrollIcon->setValue(2);
    EXPECT_EQ(tab.lblIcon->text(), "3/12");
    EXPECT_EQ(tab.picIcon[2]->buffer().pixel(5, 5), IconColour(2));
    // The next file starts at its first icon again.
    choose("t32.exe");
    EXPECT_EQ(tab.lblIcon->text(), "");
    EXPECT_TRUE(tab.scrollIcon->isHidden());
}

TEST_F(FileInfoTabs, TheChosenItemIsKeptFromFileToFile)
{
    choose("lz32.dll");
    QListWidget& items = *panel().version.lstInfo;
    const QList<QListWidgetItem*> found = items.findItems("Product Version", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // The click goes to the viewport, because that is the widget that receives the list's mouse
    // events and the one whose coordinates visualItemRect() uses.
    QTest::mouseClick(items.viewport(), Qt::LeftButton, {}, items.visualItemRect(found[0]).center());
    EXPECT_EQ(panel().version.txtInfoVal->toPlainText(), "5.1.2600.2180");
    EXPECT_EQ(panel().LastVersionItem(), "Product Version");

    choose("comments.exe"); // no such item: the first entry, and the choice is kept
    ASSERT_GT(items.count(), 0);
    EXPECT_EQ(items.currentRow(), 0);
    EXPECT_EQ(panel().LastVersionItem(), "Product Version");

    // This file has the item again. Finding it selected shows that the fallback to the first entry
    // in comments.exe was not taken for a choice of the user.
    choose("t32.exe");
    ASSERT_NE(items.currentItem(), nullptr);
    EXPECT_EQ(items.currentItem()->text(), "Product Version");

    // Clearing the tabs keeps the choice too.
    panel().ClearFileInfo();
    EXPECT_EQ(items.count(), 0);
    EXPECT_EQ(panel().LastVersionItem(), "Product Version");

    // Clicking the entry chosen for the user makes it the user's choice.
    choose("comments.exe");
    ASSERT_EQ(items.currentRow(), 0);
    // The row is already current, so this click changes no selection. The choice must be taken
    // from the click itself, not from a change of row.
    QTest::mouseClick(items.viewport(), Qt::LeftButton, {}, items.visualItemRect(items.item(0)).center());
    EXPECT_EQ(panel().LastVersionItem(), items.item(0)->text().toStdString());
    choose("lz32.dll");
    // In this file "Product Version" is the last row, so standing on the first one proves that the
    // old choice was replaced.
    EXPECT_EQ(items.currentItem()->text(), items.item(0)->text());
}

TEST_F(FileInfoTabs, AttributeBoxesWriteToTheFileOnApply)
{
    choose("A&B.txt");
    auto& tab = panel().general;
    EXPECT_TRUE(tab.cmdSaveAttr->isHidden());
    tab.chkAttr[0]->setFocus();
    settle();
    EXPECT_FALSE(tab.cmdSaveAttr->isHidden()) << "shown when a box gets the focus";
    QTest::mouseClick(tab.chkAttr[0], Qt::LeftButton);
    EXPECT_EQ(platform::GetFileAttributes("C:\\A&B.txt") & platform::FILE_ATTRIBUTE_READONLY, 0u)
        << "checking alone changes nothing";
    // A disabled box checked behind the user's back: the directory bit is never written.
    tab.chkAttr[3]->setChecked(true);
    QTest::mouseClick(tab.cmdSaveAttr, Qt::LeftButton);
    std::uint32_t attributes = platform::GetFileAttributes("C:\\A&B.txt");
    EXPECT_NE(attributes & platform::FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(attributes & platform::FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_TRUE(boxes.empty());
    // A widget can have the focus only in an active window. The second half lets the check pass
    // where the platform doesn't activate the test window.
    EXPECT_TRUE(window->List().Surface()->hasFocus() || !window->isActiveWindow());

    // Going to another file and back makes the tabs read the attributes from the file again, so
    // the checked box below shows what was stored and not what was clicked.
    choose("odd.txt");
    choose("A&B.txt");
    EXPECT_TRUE(tab.chkAttr[0]->isChecked());
    EXPECT_TRUE(tab.cmdSaveAttr->isHidden());
    tab.chkAttr[0]->setChecked(false);
    // The handler is called directly, since the button is hidden until a box gets the focus.
    panel().cmdSaveAttr_Click();
    EXPECT_EQ(platform::GetFileAttributes("C:\\A&B.txt") & platform::FILE_ATTRIBUTE_READONLY, 0u);

    // Hidden on a name without a dot is kept in the file's extended attributes; where the
    // file system has none, an error box tells it (see the pipe below) and nothing changes.
    choose("README");
    const std::uint32_t before = platform::GetFileAttributes("C:\\README");
    tab.chkAttr[1]->setChecked(true);
    panel().cmdSaveAttr_Click();
    attributes = platform::GetFileAttributes("C:\\README");
    // This choice relies on no box having been shown earlier in the test; one left from a previous
    // step would lead to the wrong branch.
    if (boxes.empty())
        EXPECT_NE(attributes & platform::FILE_ATTRIBUTE_HIDDEN, 0u);
    else
        EXPECT_EQ(attributes, before) << boxes[0].text;
}

TEST_F(FileInfoTabs, AFolderKeepsItsDirectoryBitAndAFailureIsShown)
{
    choose("sub");
    auto& tab = panel().general;
    // Some other attribute is changed so that Apply has something to write. The directory bit must
    // come through that write unharmed.
    tab.chkAttr[4]->setChecked(true);
    panel().cmdSaveAttr_Click();
    EXPECT_NE(platform::GetFileAttributes("C:\\sub") & platform::FILE_ATTRIBUTE_DIRECTORY, 0u);

    // A pipe takes no extended attributes, so its hidden bit cannot be stored (even by root):
    // the error box tells it with the description alone, and nothing changes.
    choose("pipe");
    const std::uint32_t before = platform::GetFileAttributes("C:\\pipe");
    tab.chkAttr[1]->setChecked(true);
    panel().cmdSaveAttr_Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_EQ(boxes[0].text.find("Error in:"), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(boxes[0].text.empty());
    EXPECT_EQ(platform::GetFileAttributes("C:\\pipe"), before);
}

TEST_F(FileInfoTabs, AFileGoneIsToldAndTheTabsKeepTheirContent)
{
    choose("odd.txt");
    // The file is removed behind the window's back, so its row and its tabs are still there when
    // the information is asked for again.
    std::remove(m_drive.host("odd.txt").c_str());
    panel().ShowFileInfo("C:\\odd.txt");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not found:\r\n\r\nC:\\odd.txt");
    // The whole style is compared, not just the icon bits as for the pipe, so this box must have
    // no icon flag or other extra.
    EXPECT_EQ(boxes[0].style, platform::MB_OK);
    EXPECT_EQ(text(15), "odd.txt");
    // Its copies put nothing on the clipboard.
    platform::SetClipboardText("before");
    QTest::mouseClick(panel().general.cmdCopyVer[1], Qt::LeftButton);
    EXPECT_EQ(platform::GetClipboardText(), "before");

    panel().ClearFileInfo();
    EXPECT_EQ(CurrentFile, "");
    EXPECT_FALSE(panel().fraTab(0).isEnabled());
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(text(i), "") << i;
    EXPECT_FALSE(panel().general.chkAttr[4]->isChecked());
}

TEST_F(FileInfoTabs, CopiesPutTheShownTextsOnTheClipboard)
{
    choose("lz32.dll");
    QTest::mouseClick(panel().general.cmdCopyVer[1], Qt::LeftButton);
    const std::string extended = platform::GetClipboardText();
    EXPECT_TRUE(extended.starts_with("Name:\tlz32.dll\r\nType:\tDLL File\r\nLocation:\tC:\\\r\n")) << extended;
    EXPECT_TRUE(extended.ends_with("\r\nTarget OS:\tUndefinded or unknown")) << extended;
    // "Product Version" is the last of the version items, so the blank line after it marks the end
    // of that block.
    EXPECT_NE(extended.find("\r\nProduct Version:\t5.1.2600.2180\r\n\r\n"), std::string::npos);

    // The other separator option pads the captions with spaces in place of the tab, which the same
    // extended copy then shows.
    panel().report.optSep[1]->setChecked(true);
    window->Menus().menFileInfo[1]->trigger();
    EXPECT_TRUE(platform::GetClipboardText().starts_with("Name:               lz32.dll\r\n"));
    window->Menus().menFileInfo[0]->trigger();
    const std::string compact = platform::GetClipboardText();
    EXPECT_TRUE(compact.starts_with("lz32.dll, 12,288 bytes, ")) << compact;
    EXPECT_TRUE(compact.ends_with(", ver 5.1.2600.2180")) << compact;

    // A value label copies its text alone, while a caption copies "caption: value". The item list
    // and the value box follow the same pattern: the list gives the item with its value, the box
    // only the value.
    struct Case {
        QWidget* control;
        std::string copied;
    } cases[] = {
        {&value(3), "LZ32.DLL"},
        {&key(0), "Type: DLL File"},
        {&key(10), "Type: Dynamic link library"},
        {panel().version.lstInfo->viewport(), "Character Set: Unicode"},
        {panel().version.txtInfoVal->viewport(), "Unicode"},
        {window->Status().lblSelFile, "lz32.dll [5.1.2600.2180]"},
        {window->Status().lblBytes, window->Status().lblBytes->text().toStdString()},
    };
    for (const Case& c : cases) {
        // The clipboard is reset before each double click, so one that copies nothing can't pass
        // on the text left by the case before.
        platform::SetClipboardText("-");
        doubleClick(*c.control);
        EXPECT_EQ(platform::GetClipboardText(), c.copied);
    }

    doubleClick(*panel().general.picIcon[0]);
    // Image comparison also looks at the pixel format, and the clipboard may return another one,
    // so both sides are brought to the same format first.
    EXPECT_EQ(platform::GetClipboardImage().convertToFormat(QImage::Format_RGB32),
              panel().general.picIcon[0]->buffer().convertToFormat(QImage::Format_RGB32));
}

} // namespace
