// Opening from the started window on a desktop of the test's own: Enter and "&Open" start the
// file's application in the shown folder, a folder is browsed into except in search results,
// where it is opened, and a file no application takes gets the real Open With dialog.
#include "MainWindowFixture.h"

#include "app/FindCommands.h"
#include "app/InfoPanel.h"
#include "app/MainMenus.h"
#include "fileinfo/Globals.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "support/FakeDesktop.h"
#include "treectl/CKivTree.h"
#include "widgets/DrawSurface.h"
#include "widgets/OpenWithDialog.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using Args = std::vector<std::string>;

// Starts real windows against fake desktop applications and checks which one ran, in which folder
// and with which arguments. SetUp writes the files, registers three applications and binds types
// to two of them before the window starts. A test then selects an entry, presses Enter or triggers
// the menu item, and compares the record the application left, whose first element is the working
// folder. Message boxes are collected in boxes, so a test can demand that none appeared. onDialog
// has to be called before the action that opens the dialog, because its timer must be running by
// then.
class OpenCommand : public MainWindowTest {
protected:
    void SetUp() override
    {
        m_drive.writeFile("sub/inner.txt", "x");
        m_drive.writeFile("photo.png", "not really");
        desktop.addApplication("editor", "Editor", "%F", "text/plain;");
        desktop.addApplication("files", "Files", "%U", "inode/directory;");
        // Neither file written here has this type, so the picker starts only when it is chosen in
        // the dialog. The fixed --from-dialog argument turns up in its record and marks that run.
        desktop.addApplication("picker", "Picker", "--from-dialog %f", "application/x-nothing;");
        // No image type is bound, so photo.png has no application and reaches the dialog.
        desktop.writeCache("text/plain=editor.desktop;\ninode/directory=files.desktop;\n");
        // Requests are recorded and answered with IDOK, so no real box can hold up the run. The
        // presenter in place before is kept for TearDown.
        m_previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r);
            return platform::IDOK;
        });
        widgets::InstallQtOpenWithPresenter();
        // Comes last, so the window starts with the files, applications and presenters already in
        // place.
        Start();
    }
    void TearDown() override
    {
        platform::SetOpenWithPresenter({});
        // The presenter set in SetUp captures this fixture, so it must be out of use before the
        // fixture is destroyed.
        platform::SetMessagePresenter(m_previous);
    }
    void select(const std::string& path)
    {
        // Takes what follows the last backslash: "C:\photo.png" gives "photo.png". Without a
        // backslash npos + 1 wraps to 0 and the whole string is used.
        const std::string name = path.substr(path.find_last_of('\\') + 1);
        window->List().SelectRow(positionOf(name));
        window->Coord().FileSelected(path);
    }
    void pressEnter()
    {
        QTest::keyPress(window->List().Surface(), Qt::Key_Return);
        QTest::keyRelease(window->List().Surface(), Qt::Key_Return);
    }
    // Runs work on the Open With dialog once it is shown modally.
    void onDialog(std::function<void(widgets::OpenWithDialog&)> work)
    {
        // Owned by the window, so a timer whose dialog never appears goes away with it.
        auto* poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, [poll, work] {
            if (auto* dialog = qobject_cast<widgets::OpenWithDialog*>(QApplication::activeModalWidget())) {
                // Stopped before work runs: clicks in work can process events while the dialog is
                // still open, and another tick would run work a second time.
                poll->stop();
                poll->deleteLater();
                work(*dialog);
            }
        });
        poll->start(10);
    }

    testsupport::FakeDesktop desktop;
    platform::MessagePresenter m_previous;
    std::vector<platform::MessageBoxRequest> boxes;
};

TEST_F(OpenCommand, EnterAndOpenStartTheFilesApplicationInTheShownFolder)
{
    window->Coord().BrowseToPath("C:\\sub");
    settle();
    select("C:\\sub\\inner.txt");
    pressEnter();
    EXPECT_EQ(desktop.waitForRun("editor"), (Args{m_drive.host("sub"), m_drive.host("sub/inner.txt")}));

    // Clears the record of the Enter run, so the next one found has to come from the menu item.
    std::filesystem::remove(desktop.folder().host("runs/editor"));
    window->Menus().menOpen->trigger();
    EXPECT_EQ(desktop.waitForRun("editor"), (Args{m_drive.host("sub"), m_drive.host("sub/inner.txt")}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(OpenCommand, AFolderIsBrowsedIntoButOpenedFromSearchResults)
{
    select("C:\\sub");
    pressEnter();
    settle();
    EXPECT_EQ(window->Tree().NodePath(), "C:\\sub\\");
    EXPECT_FALSE(desktop.ran("files"));

    window->Coord().BrowseToPath("C:\\");
    settle();
    panel::FindTab& find = window->Panel().find;
    find.cboNamed->setEditText(QStringLiteral("sub"));
    find.cboLookIn->setEditText(QStringLiteral("C:\\"));
    QTest::mouseClick(find.cmdFind, Qt::LeftButton);
    // Both checks must hold before row 0 is used: the list shows results, and the folder is the
    // only match.
    ASSERT_EQ(window->List().Job(), ListJob::Find);
    ASSERT_EQ(window->List().RowCount(), 1);
    window->List().SelectRow(0);
    window->Coord().FileSelected("C:\\sub");
    pressEnter();
    EXPECT_EQ(desktop.waitForRun("files"), (Args{m_drive.path(), m_drive.host("sub")}));
    // Opening the folder left the results in place; browsing into it would have replaced them.
    EXPECT_EQ(window->List().Job(), ListJob::Find);
}

TEST_F(OpenCommand, WithoutAnApplicationTheOpenWithDialogChoosesOne)
{
    select("C:\\photo.png");
    onDialog([](widgets::OpenWithDialog& dialog) {
        QListWidget& list = *dialog.Applications();
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        const QList<QListWidgetItem*> found = list.findItems(QStringLiteral("Picker"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found[0]).center());
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        // Typing a command takes the list's choice away, and clearing it leaves nothing to start.
        QTest::keyClicks(dialog.Command(), QStringLiteral("x"));
        EXPECT_TRUE(list.selectedItems().isEmpty());
        QTest::keyClick(dialog.Command(), Qt::Key_Backspace);
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        // Typing took the selection away, so Picker has to be clicked again before OK can start
        // it.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found[0]).center());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    window->Menus().menOpen->trigger();
    EXPECT_EQ(desktop.waitForRun("picker"), (Args{m_drive.path(), "--from-dialog", m_drive.host("photo.png")}));

    // Cancelled: nothing starts.
    std::filesystem::remove(desktop.folder().host("runs/picker"));
    onDialog([](widgets::OpenWithDialog& dialog) { dialog.reject(); });
    window->Menus().menOpen->trigger();
    settle();
    EXPECT_FALSE(desktop.ran("picker"));
    EXPECT_TRUE(boxes.empty());
}

} // namespace
