#pragma once
// A started main window over drives of the test's own: C: is a temporary folder with a few
// entries, the settings file lives in a VEXLOR_HOME folder of its own. Restart() closes the
// window (which saves the settings as at exit) and starts a new one on the same folders.
#include "app/SettingsBinding.h"
#include "app/frmMain.h"
#include "platform/Drives.h"
#include "platform/MessageBox.h"
#include "support/TempDir.h"
#include "treectl/CKivTree.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// While it lives, any popup menu that opens is closed at once, so a click that shows a menu the
// test does not look at returns.
class ClosePopups {
public:
    ClosePopups()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        m_timer.start(5);
    }

private:
    QTimer m_timer;
};

// While it lives, every message box is answered OK and kept for the test to read.
class RecordedBoxes {
public:
    RecordedBoxes()
        : m_previous(platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
              boxes.push_back(r);
              return platform::IDOK;
          }))
    {
    }
    ~RecordedBoxes() { platform::SetMessagePresenter(m_previous); }
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;

    std::vector<platform::MessageBoxRequest> boxes;

private:
    platform::MessagePresenter m_previous;
};

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
        // The settings folder lies on a drive of its own, so the program reaches it by a Windows
        // path as it reaches the folder beside its executable.
        : m_drives("VEXLOR_DRIVES", "C:=" + m_drive.path() + ";D:=" + m_homeDir.path()),
          m_home("VEXLOR_HOME", m_homeDir.path())
    {
        platform::ReloadDriveMap();
        m_drive.writeFile("a.txt", "hello");
        m_drive.makeDir("sub");
    }
    ~MainWindowTest() override
    {
        window.reset();
        platform::ReloadDriveMap();
    }

    void Start()
    {
        window = std::make_unique<frmMain>(std::string());
        ASSERT_TRUE(window->Form_Load());
        settle();
    }
    // Started with the drive's root shown in the tree and the list.
    void StartAtRoot()
    {
        Start();
        window->Tree().BrowseToPath("C:\\", true, true);
        settle();
    }
    // Closes as the user does (the settings are written), then starts again.
    void Restart()
    {
        window->close();
        window.reset();
        Start();
    }
    // Lets the window system deliver the resize and state changes asked for.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    void ResizeClient(int width, int height)
    {
        // The resize event runs the window's resize handler.
        window->resize(width, height + (window->height() - window->centralWidget()->height()));
        settle();
    }
    QWidget& client() { return *window->centralWidget(); }
    // Display position of the list row with that name; -1 when none has it.
    int positionOf(const std::string& name)
    {
        CKivList& list = window->List();
        for (int position = 0; position < list.RowCount(); ++position)
            if (list.Name(list.RowAt(position)) == name)
                return position;
        return -1;
    }

    std::string SettingsPath() const { return m_homeDir.host("VexlorV3.ini"); }
    std::string SettingsText() const
    {
        std::ifstream in(SettingsPath(), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    void WriteSettings(const std::string& text) const { m_homeDir.writeFile("VexlorV3.ini", text); }

    testsupport::TempDir m_drive;
    testsupport::TempDir m_homeDir;
    testsupport::ScopedEnv m_drives;
    testsupport::ScopedEnv m_home;
    std::unique_ptr<frmMain> window;
};
