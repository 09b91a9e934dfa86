// The items' context menu over real files of a test drive, with one application registered for
// text files in a data folder of the test's own: what the menu holds in the list, the Drives view
// and the tree, what a chosen desktop verb comes to, and in the window the own commands chosen in
// it (Rename, Delete, a copy destination, a copy to the clipboard) and the help line.
#include "../app/MainWindowFixture.h"

#include "app/MainMenus.h"
#include "app/RecentFolders.h"
#include "app/ShellMenuCommands.h"
#include "app/StatusBar.h"
#include "fileinfo/Globals.h"
#include "platform/ContextMenu.h"
#include "platform/FileOperationUi.h"
#include "platform/MessageBox.h"
#include "shellmenu/mcmMenuDefs.h"
#include "support/ScriptedResponder.h"
#include "treectl/CKivTree.h"
#include "widgets/DrawSurface.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

namespace {

using namespace mcmMenuDefs;

class ShellMenu : public ::testing::Test {
protected:
    ShellMenu()
        : m_drives("VEXLOR_DRIVES", "C:=" + m_drive.path()), m_dataHome("XDG_DATA_HOME", m_data.path()),
          m_dataDirs("XDG_DATA_DIRS", m_data.path() + "/none")
    {
        platform::ReloadDriveMap();
        m_drive.writeFile("a.txt", "hello");
        m_drive.makeDir("sub");
        m_data.writeFile("applications/editor.desktop",
                         "[Desktop Entry]\nType=Application\nName=Plain Editor\nExec=true %F\nMimeType=text/plain;\n");
        m_data.writeFile("applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=editor.desktop;\n");
        // The system's applications stay out, its type database is still found.
        std::filesystem::create_directory_symlink("/usr/share/mime", m_data.host("mime"));
        own.clipFiles = {"&Name", "N&ame, bytes", "Na&me, path"};
        own.path = "Filename with &Path";
        own.fileInfo = {"&Compact File Info", "&Extended File Info"};
        own.copyItems = {"&Selected Row(s)", "All &Rows"};
        own.copyTo = {"..."};
        own.moveTo = {"D:\\x\\"};
    }
    ~ShellMenu() override { platform::ReloadDriveMap(); }

    // The captions of a menu's entries, "-" for a separator.
    static std::vector<std::string> Texts(const QMenu& menu)
    {
        std::vector<std::string> texts;
        for (const QAction* item : menu.actions())
            texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        return texts;
    }
    static QMenu* Sub(const QMenu& menu, int index) { return menu.actions()[index]->menu(); }
    // The number of the entry with that caption; 0 when there is none.
    static int Number(const QMenu& menu, const std::string& text)
    {
        for (const QAction* item : menu.actions())
            if (item->text().toStdString() == text)
                return CommandNumber(*item);
        return 0;
    }

    testsupport::TempDir m_drive;
    testsupport::TempDir m_data;
    testsupport::ScopedEnv m_drives;
    testsupport::ScopedEnv m_dataHome;
    testsupport::ScopedEnv m_dataDirs;
    OwnCaptions own;
};

TEST_F(ShellMenu, TheListsMenuHasTheOwnPartFirstAndNoCutCopyPasteOrDoubledSeparators)
{
    platform::ItemContextMenu shell;
    ASSERT_TRUE(shell.QueryContextMenu({"C:\\a.txt"}, true));
    QMenu menu;
    BuildShellMenu(menu, shell, "list", own);
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{"&Info To Clipboard", "-", "&Copy To", "&Move To", "-", "&Open",
                                                     "Open with Plain Editor", "-", "Create &Link", "&Delete",
                                                     "Rena&me", "-", "P&roperties"}));
    EXPECT_EQ(Texts(*Sub(menu, 0)),
              (std::vector<std::string>{"&Name", "N&ame, bytes", "Na&me, path", "-", "Filename with &Path",
                                        "&Compact File Info", "&Extended File Info", "-", "&Selected Row(s)",
                                        "All &Rows"}));
    EXPECT_EQ(Number(*Sub(menu, 0), "Filename with &Path"), cmdPath);
    EXPECT_EQ(Number(*Sub(menu, 0), "All &Rows"), cmdCopyItems + 1);
    EXPECT_EQ(Texts(*Sub(menu, 2)), (std::vector<std::string>{"...", "-", "Browse..."}));
    EXPECT_EQ(Number(*Sub(menu, 2), "Browse..."), cmdCopyToBrowse);
    EXPECT_EQ(Number(*Sub(menu, 3), "D:\\x\\"), cmdMoveTo);
    EXPECT_EQ(Number(*Sub(menu, 3), "Browse..."), cmdMoveToBrowse);
    // The desktop's entries keep their own numbers, with their verbs and help texts.
    const int rename = Number(menu, "Rena&me");
    ASSERT_GT(rename, 0);
    ASSERT_LT(rename, 1000);
    EXPECT_EQ(CommandString(shell, rename, CommandText::Verb), "rename");
    EXPECT_FALSE(CommandString(shell, rename, CommandText::HelpText).empty());
    EXPECT_EQ(CommandString(shell, cmdPath, CommandText::HelpText), "");
}

TEST_F(ShellMenu, TheDrivesViewHasOnlyTheRowCopiesAndTheTreeNoOwnPart)
{
    platform::ItemContextMenu shell;
    ASSERT_TRUE(shell.QueryContextMenu({"C:\\"}, true));
    QMenu drives;
    BuildShellMenu(drives, shell, "d", own);
    ASSERT_GE(drives.actions().size(), 3);
    EXPECT_EQ(drives.actions()[0]->text(), QStringLiteral("&Info To Clipboard"));
    EXPECT_EQ(Texts(*Sub(drives, 0)), (std::vector<std::string>{"&Selected Row(s)", "All &Rows"}));
    EXPECT_TRUE(drives.actions()[1]->isSeparator());
    EXPECT_EQ(drives.actions()[2]->text(), QStringLiteral("&Open"));
    // A drive as a whole is not linked beside itself, trashed, cut or renamed; the tree's menu
    // for a drive node holds no Delete that would take the whole drive's folder away.
    for (const char* kind : {"d", "tree"}) {
        QMenu menu;
        BuildShellMenu(menu, shell, kind, own);
        const std::vector<std::string> texts = Texts(menu);
        for (const char* absent : {"Create &Link", "&Delete", "Rena&me"})
            EXPECT_EQ(std::count(texts.begin(), texts.end(), absent), 0) << kind << ' ' << absent;
        EXPECT_EQ(texts.back(), "P&roperties") << kind;
    }

    platform::ItemContextMenu folder;
    ASSERT_TRUE(folder.QueryContextMenu({"C:\\sub"}, false));
    QMenu tree;
    BuildShellMenu(tree, folder, "tree", own);
    EXPECT_EQ(Texts(tree), (std::vector<std::string>{"&Open", "-", "Create &Link", "&Delete", "-", "P&roperties"}));
}

TEST_F(ShellMenu, DeleteAndRenameAreTakenOverAndLinkIsMadeThenRefreshed)
{
    platform::ItemContextMenu shell;
    ASSERT_TRUE(shell.QueryContextMenu({"C:\\a.txt"}, true));
    QMenu menu;
    BuildShellMenu(menu, shell, "list", own);
    EXPECT_EQ(DispatchShellChoice(shell, "list", Number(menu, "&Delete")), cmdDelete);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(m_drive.host("a.txt"))));
    EXPECT_EQ(DispatchShellChoice(shell, "d", Number(menu, "&Delete")), 0);
    EXPECT_EQ(DispatchShellChoice(shell, "list", Number(menu, "Rena&me")), cmdRename);
    EXPECT_EQ(DispatchShellChoice(shell, "list", cmdCopyTo + 1), cmdCopyTo + 1);

    EXPECT_EQ(DispatchShellChoice(shell, "list", Number(menu, "Create &Link")), cmdLinkMade);
    const QFileInfo link(QString::fromStdString(m_drive.host("Link to a.txt")));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.canonicalFilePath(), QFileInfo(QString::fromStdString(m_drive.host("a.txt"))).canonicalFilePath());
    // The next one keeps the extension last, so it shows the type of its target.
    const std::string folder = m_drive.path() + "/";
    EXPECT_EQ(platform::FreeLinkName(folder, "a.txt"), "Link to a (2).txt");
    m_drive.writeFile("Link to a (2).txt", "");
    EXPECT_EQ(platform::FreeLinkName(folder, "a.txt"), "Link to a (3).txt");
    m_drive.writeFile("Link to sub", "");
    m_drive.writeFile("Link to .profile", "");
    EXPECT_EQ(platform::FreeLinkName(folder, "sub"), "Link to sub (2)");
    EXPECT_EQ(platform::FreeLinkName(folder, ".profile"), "Link to .profile (2)");
    EXPECT_EQ(platform::FreeLinkName(folder, "new.tar.gz"), "Link to new.tar.gz");
}

TEST_F(ShellMenu, AFirstItemThatIsGoneGivesNoMenu)
{
    platform::ItemContextMenu shell;
    EXPECT_FALSE(shell.QueryContextMenu({"C:\\missing.txt"}, true));
    EXPECT_FALSE(shell.QueryContextMenu({"Q:\\a.txt"}, true));
    // The menu is the first item's: without it there is none, another one gone is left out.
    EXPECT_FALSE(shell.QueryContextMenu({"C:\\missing.txt", "C:\\a.txt"}, true));
    ASSERT_TRUE(shell.QueryContextMenu({"C:\\a.txt", "C:\\missing.txt"}, true));
    platform::ItemContextMenu one;
    ASSERT_TRUE(one.QueryContextMenu({"C:\\a.txt"}, true));
    EXPECT_EQ(shell.Entries().size(), one.Entries().size());
}

class ShellMenuWindow : public MainWindowTest {
protected:
    // Deleting goes to a trash of the test's own.
    ShellMenuWindow() : m_dataHome("XDG_DATA_HOME", m_data.path()) {}

    // The next menu that opens has the entry with that caption (at its top level) chosen, as
    // the user does with the arrow keys and Return.
    static void ChooseInNextMenu(const QString& caption)
    {
        QTimer::singleShot(0, [caption] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return ChooseInNextMenu(caption);
            for (QAction* item : menu->actions())
                if (item->text() == caption)
                    menu->setActiveAction(item);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    }
    // Puts the cursor on a.txt as a click does, so the tabs and the File menu's state follow it.
    void SelectTextFile()
    {
        // Folders come first, the cursor starts on the first row.
        const int position = positionOf("a.txt");
        ASSERT_GT(position, 0);
        for (int i = 0; i < position; ++i)
            QTest::keyClick(window->List().Surface(), Qt::Key_Down);
        QTest::qWait(100);
        ASSERT_EQ(CurrentFile, "C:\\a.txt");
    }

    testsupport::TempDir m_data;
    testsupport::ScopedEnv m_dataHome;
};

TEST_F(ShellMenuWindow, TheDesktopsDeleteAndRenameInTheListAreTheOwnCommands)
{
    Start();
    SelectTextFile();
    // The File menu last shown in the Drives view leaves its entries disabled; the items' menu
    // still carries its commands out.
    window->Coord().BrowseToPath(DrivesFolderName);
    settle();
    emit window->Menus().menFile->aboutToShow();
    window->Coord().BrowseToPath("C:\\");
    settle();
    SelectTextFile();
    window->ShellMenus().RunOwnCommand(0, cmdPath);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("C:\\a.txt"));

    ChooseInNextMenu(QStringLiteral("Rena&me"));
    window->ShellMenus().ShowShellContextMenu({"C:\\a.txt"}, QPoint(100, 100), "list");
    ASSERT_TRUE(window->List().Editing());
    EXPECT_EQ(window->List().EditBox()->text(), QStringLiteral("a.txt"));
    QTest::keyClick(window->List().EditBox(), Qt::Key_Escape);
    EXPECT_FALSE(window->List().Editing());

    testsupport::ScriptedResponder answers;
    answers.fallback = platform::FileAnswer::Yes;
    ChooseInNextMenu(QStringLiteral("&Delete"));
    window->ShellMenus().ShowShellContextMenu({"C:\\a.txt"}, QPoint(100, 100), "list");
    // The own Delete: asked once, to the trash, and the list follows.
    ASSERT_EQ(answers.questions.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m_drive.host("a.txt"))));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(m_data.host("Trash/files/a.txt"))));
    EXPECT_EQ(positionOf("a.txt"), -1);
}

TEST_F(ShellMenuWindow, ACopyToEntryCopiesTheSelectionThere)
{
    m_drive.makeDir("target");
    Start();
    SelectTextFile();
    window->Recent().PutDestination(app::Destination::Copy, "C:\\target");
    testsupport::ScriptedResponder answers;
    window->ShellMenus().RunOwnCommand(0, cmdCopyTo);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(m_drive.host("target/a.txt"))));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(m_drive.host("a.txt"))));
}

TEST_F(ShellMenuWindow, AnItemTheDesktopCannotReachGetsTheListsFileMenu)
{
    Start();
    MainMenus& menus = window->Menus();
    QWidget* shown = nullptr;
    bool openShown = false, exitShown = true;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = popup;
            openShown = menus.menOpen->isVisible();
            exitShown = menus.menExit->isVisible();
            popup->close();
        }
    });
    closer.start(5);
    window->ShellMenus().ShowShellContextMenu({"C:\\gone.txt"}, QPoint(100, 100), "list");
    EXPECT_EQ(shown, menus.menFile);
    // As the list's pop-up: Open in, Exit out, and the window's File menu as before afterwards.
    EXPECT_TRUE(openShown);
    EXPECT_FALSE(exitShown);
    EXPECT_TRUE(menus.menExit->isVisible());
}

TEST_F(ShellMenuWindow, AQuickRightClickRightAfterAMenuIsForTheRowClicked)
{
    Start();
    SelectTextFile();
    CKivList& list = window->List();
    auto nameAt = [&](const std::string& name) {
        const ListRect box = list.NameRectAt(positionOf(name));
        return QPoint(box.left + 2, box.top + 2);
    };
    testsupport::ScriptedResponder answers;
    answers.fallback = platform::FileAnswer::No;
    ChooseInNextMenu(QStringLiteral("&Delete"));
    QTest::mouseClick(list.Surface(), Qt::RightButton, {}, nameAt("a.txt"));
    ASSERT_EQ(answers.questions.size(), 1u);

    // A tap on a touchpad brings the release with the press: it waits while the press is handled.
    answers.fallback = platform::FileAnswer::Yes;
    ChooseInNextMenu(QStringLiteral("&Delete"));
    const QPoint sub = nameAt("sub");
    QCoreApplication::postEvent(list.Surface(), new QMouseEvent(QEvent::MouseButtonRelease, QPointF(sub),
                                                                list.Surface()->mapToGlobal(QPointF(sub)),
                                                                Qt::RightButton, Qt::NoButton, Qt::NoModifier));
    QTest::mousePress(list.Surface(), Qt::RightButton, {}, sub);
    QTest::qWait(50);
    EXPECT_EQ(answers.questions.size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m_drive.host("sub"))));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(m_drive.host("a.txt"))));
    EXPECT_FALSE(list.InMouseSequence());
}

TEST_F(ShellMenuWindow, HighlightingFilenameWithPathShowsTheCurrentFilesNameInPlaceOfTheStatusBar)
{
    Start();
    // Folders come first: the cursor moves from "sub" to "a.txt", whose tabs follow once the key
    // is up.
    ASSERT_EQ(positionOf("a.txt"), 1);
    QTest::keyClick(window->List().Surface(), Qt::Key_Down);
    QTest::qWait(100);
    app::ShellMenuCommands& commands = window->ShellMenus();
    commands.ShowMenuHelp(cmdPath, "");
    EXPECT_TRUE(window->Status().picStatus->isHidden());
    EXPECT_FALSE(window->Status().lblHelp->isHidden());
    EXPECT_EQ(window->Status().lblHelp->text(), QStringLiteral("... of a.txt"));
    commands.ShowMenuHelp(cmdClipFiles + 1, "");
    EXPECT_EQ(window->Status().lblHelp->text(), QStringLiteral("... of all selected files"));
    commands.ShowMenuHelp(3, "Opens the item with its application.");
    EXPECT_EQ(window->Status().lblHelp->text(), QStringLiteral("Opens the item with its application."));
}

TEST_F(ShellMenuWindow, TheHelpLineGoesWithTheMenuBeforeADesktopCommandRuns)
{
    Start();
    SelectTextFile();
    bool statusShown = false;
    std::string box;
    const platform::MessagePresenter previous = platform::SetMessagePresenter(
        [&](const platform::MessageBoxRequest& request) {
            statusShown = !window->Status().picStatus->isHidden();
            box = request.text;
            return platform::IDOK;
        });
    ChooseInNextMenu(QStringLiteral("P&roperties"));
    window->ShellMenus().ShowShellContextMenu({"C:\\a.txt"}, QPoint(100, 100), "list");
    platform::SetMessagePresenter(previous);
    EXPECT_NE(box.find("a.txt"), std::string::npos);
    EXPECT_TRUE(statusShown);
    EXPECT_TRUE(window->Status().lblHelp->isHidden());
}

TEST_F(ShellMenuWindow, AFolderDeletedFromTheTreeLeavesItsParentSelected)
{
    Start();
    window->Coord().BrowseToPath("C:\\sub");
    settle();
    ASSERT_EQ(window->Tree().NodePath(), "C:\\sub\\");
    std::filesystem::remove_all(m_drive.host("sub"));
    window->ShellMenus().RunOwnCommand(0, cmdTreeDeleted);
    settle();
    EXPECT_EQ(window->Tree().NodePath(), "C:\\");
}

} // namespace
