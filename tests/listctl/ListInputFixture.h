#pragma once
// A shown list over a folder of real files on drive T:, in a window with one more focusable
// widget, driven by QTest mouse and key events on its surface. Message boxes are answered by a
// scripted presenter that records them.
#include "listctl/CKivList.h"

#include "listing/modBrowseList.h"
#include "platform/Drives.h"
#include "platform/MessageBox.h"
#include "support/TempDir.h"
#include "widgets/DrawSurface.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

// Runs a function on one kind of a widget's events before the widget handles them, as the main
// window's event filter on the list's surface does.
class HostFilter : public QObject {
public:
    HostFilter(QWidget* widget, QEvent::Type type, std::function<void()> run)
        : m_widget(widget), m_type(type), m_run(std::move(run))
    {
        m_widget->installEventFilter(this);
    }
    ~HostFilter() override { m_widget->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_run();
        return false;
    }

private:
    QWidget* m_widget;
    QEvent::Type m_type;
    std::function<void()> m_run;
};

class ListInputTest : public ::testing::Test {
protected:
    enum Col { Name = 0, Size = 1, Type = 2, Created = 3, Modified = 4, Accessed = 5, Attr = 6 };

    ListInputTest() : m_env("VEXLOR_DRIVES", "C:=/;T:=" + dir.path())
    {
        platform::ReloadDriveMap();
        m_previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r);
            return platform::IDOK;
        });
    }
    ~ListInputTest() override
    {
        platform::SetMessagePresenter(m_previous);
        platform::ReloadDriveMap();
    }

    void files(std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            dir.writeFile(n, n);
    }
    void numberedFiles(int count)
    {
        for (int i = 0; i < count; ++i)
            dir.writeFile("file" + std::to_string(100 + i) + ".txt", "x");
    }

    // Shows the list, rowsPerPage full rows high, lists T:\ sorted by name and focuses it.
    void show(int rowsPerPage = 8, int styleBits = StyleShowIcons | StyleMultiSelect)
    {
        edit->hide();
        const int width = 560;
        const int height = 17 + rowsPerPage * 17 + 4;
        window.resize(width + 60, height + 20);
        surface->setGeometry(0, 0, width, height);
        surface->SetBufferSize(width, height);
        other->setGeometry(width + 5, 0, 50, 20);
        list.SetLoader(&loader);
        list.KeepSort(true);
        list.StyleBits(styleBits);
        list.InitIcons(16, 16, true, -1);
        list.Attach(surface, hbar, vbar, nullptr, edit);
        const char* titles[] = {"Name", "Size", "Type", "Created", "Modified", "Accessed", "Attr"};
        const char* formats[] = {"", "n10", "", "d", "d", "d", ""};
        const int widths[] = {120, 60, 80, 60, 60, 60, 40};
        list.ResetFieldMap();
        for (int f = 0; f < 7; ++f)
            list.AddColumn(titles[f], formats[f], widths[f], f == Size, list.FieldMapEntry(f));
        list.Events().FileSelected = [this](const std::string& path) { selected.push_back(path); };
        list.Events().StatusBytes = [this](const std::string&, std::int32_t count) { statusCounts.push_back(count); };
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        int flags = RedrawHeader | RedrawLayout;
        ASSERT_TRUE(list.LoadJob(ListJob::Browse, "T:\\", "*.*", AllDrives::No, flags));
        list.SortBy(Name, SortToggle::KeepDirection);
        surface->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(list.HasFocus());
        selected.clear();
        statusCounts.clear();
    }

    int positionOf(const std::string& name) const
    {
        for (int p = 0; p < list.RowCount(); ++p)
            if (list.Name(list.RowAt(p)) == name)
                return p;
        return -1;
    }
    std::string nameAt(int position) const { return std::string(list.Name(list.RowAt(position))); }
    std::vector<int> selectedPositions() const
    {
        std::vector<int> out;
        for (int p = 0; p < list.RowCount(); ++p)
            if (list.IsSelected(list.RowAt(p)))
                out.push_back(p);
        return out;
    }
    // A point inside the name box of a row, and one in its Size cell (beside the name).
    QPoint onName(int position) const
    {
        const ListRect r = list.NameRectAt(position);
        return QPoint(r.left + 3, (r.top + r.bottom) / 2);
    }
    QPoint beside(int position) const
    {
        const ListRect r = list.NameRectAt(position);
        return QPoint(list.Column(Size).left + 10, (r.top + r.bottom) / 2);
    }
    void click(QPoint at, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(surface, button, mods, at);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(surface, k, mods); }

    // Paints the whole buffer with a colour no paint uses, so what a step repaints shows.
    static constexpr platform::Colour kMarker = 0x00123456;
    void markBuffer() { surface->FillRect(widgets::Rect{0, 0, surface->width(), surface->height()}, kMarker); }
    // Page rows the list painted since markBuffer (their band left of the icons).
    std::vector<int> repaintedPageRows() const
    {
        std::vector<int> out;
        for (int r = 0; r <= list.View().rowsPerPage; ++r) {
            const int y = listctl::PageRowTop(list.Metrics(), r) + list.Metrics().rowHeight / 2;
            if (y < surface->height() && surface->GetPixel(1, y) != kMarker)
                out.push_back(r);
        }
        return out;
    }

    static std::string readFile(const std::string& hostPath)
    {
        std::ifstream in(hostPath, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    testsupport::TempDir dir;
    testsupport::ScopedEnv m_env;
    platform::MessagePresenter m_previous;
    std::vector<platform::MessageBoxRequest> boxes;
    std::vector<std::string> selected;
    std::vector<std::int32_t> statusCounts;
    modBrowseList::BrowseLoader loader;
    QWidget window;
    widgets::DrawSurface* surface = new widgets::DrawSurface(&window);
    QLineEdit* other = new QLineEdit(&window);
    QScrollBar* hbar = new QScrollBar(Qt::Horizontal, surface);
    QScrollBar* vbar = new QScrollBar(Qt::Vertical, surface);
    QLineEdit* edit = new QLineEdit(surface);
    CKivList list;
};
