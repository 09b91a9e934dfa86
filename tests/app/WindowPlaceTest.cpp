// Where the window starts: the stored rectangle and state read back fitted to the screen, the
// splitter kept when the window starts maximised, and the normal rectangle of a maximised window
// written back exactly as it was read.
#include "MainWindowFixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace {

// Writes a settings file, starts the window on it and compares the window's geometry with the
// values written back at exit. The file has to be in place before Start, because the window reads
// it there. Stored looks one key up in the settings text, so after a Restart it returns what the
// closing window wrote. The table cases end with window.reset(), so that each begins with a window
// of its own.
class WindowPlace : public MainWindowTest {
protected:
    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    std::string Stored(const std::string& key) const
    {
        const std::string text = SettingsText();
        const std::size_t at = text.find("\r\n" + key + "=");
        if (at == std::string::npos)
            return "(none)";
        // Skips the line break, the key and the equals sign: for WinX that is 2 + 4 + 1 = 7
        // characters. A value on a last line without a line break runs to the end of the text.
        const std::size_t from = at + key.size() + 3;
        return text.substr(from, text.find("\r\n", from) - from);
    }
};

TEST_F(WindowPlace, MaximisedExitsKeepTheSplitterAndTheNormalRectangleExactly)
{
    const std::string place = "WinX=40\r\nWinY=30\r\nWinW=640\r\nWinH=400\r\nSplitPos=250\r\n";
    struct Case {
        const char* what;
        bool startMaximised;
    } cases[] = {{"stored maximised", true}, {"maximised by the user", false}};
    for (const Case& c : cases) {
        // Without WinState the window starts normal, and the maximising done below has to reach
        // the next start through the file.
        WriteSettings("[General]\r\n" + place + (c.startMaximised ? "WinState=2\r\n" : ""));
        Start();
        if (!c.startMaximised) {
            window->showMaximized();
            settle();
        }
        // Three rounds, because a rectangle that came back off by the frame would drift further
        // with each exit.
        for (int start = 0; start < 3; ++start) {
            ASSERT_EQ(app::StateOf(*window), app::WindowState::Maximized) << c.what;
            EXPECT_EQ(window->Layout().SplitterLeft(), 250) << c.what << ", start " << start;
            Restart();
            for (const auto& [key, value] :
                 {std::pair{"WinX", "40"}, {"WinY", "30"}, {"WinW", "640"}, {"WinH", "400"}, {"SplitPos", "250"}})
                EXPECT_EQ(Stored(key), value) << c.what << ", exit " << start;
        }
        window->showNormal();
        settle();
        EXPECT_EQ(window->size(), QSize(640, 400)) << c.what;
        window.reset();
    }
}

TEST_F(WindowPlace, StoredSizesTheScreenCannotShowAreBroughtIntoIt)
{
    const QSize screen = Available().size();
    struct Case {
        const char* width;
        const char* height;
        QSize expected;
    } cases[] = {
        {"100000", "100000", screen}, {"30000", "300", {screen.width(), 300}}, {"500", "99999", {500, screen.height()}},
        {"0", "0", {320, 240}},       {"-5", "-2147483648", {320, 240}},       {"1", "239", {320, 240}},
        {"640", "480", {640, 480}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.width) + " x " + c.height;
        WriteSettings(std::string("[General]\r\nWinW=") + c.width + "\r\nWinH=" + c.height + "\r\n");
        Start();
        // A size that fills the screen leaves room for the frame around it.
        const QSize frame = window->frameGeometry().size() - window->size();
        // For 500 x 99999 the width stays 500 and the height becomes the screen's less the
        // frame's. For 0 x 0 the minimum of 320 x 240 stands, if the screen has room for it.
        const QSize expected = c.expected.boundedTo(screen - frame);
        EXPECT_EQ(window->size(), expected) << what;
        EXPECT_EQ(client().width(), expected.width()) << what;
        EXPECT_TRUE(Available().contains(window->frameGeometry())) << what;
        Restart();
        EXPECT_EQ(Stored("WinW"), std::to_string(expected.width())) << what;
        EXPECT_EQ(Stored("WinH"), std::to_string(expected.height())) << what;
        window.reset();
    }
}

TEST_F(WindowPlace, AStoredPlaceAtTheScreenEdgeKeepsTheWholeFrameOnTheScreen)
{
    const QRect area = Available();
    // With a screen area that begins at 0, 0 the bare 400 x 300 would just touch the far edges, so
    // a frame around it would stick out unless the window is moved in.
    const std::string x = std::to_string(area.width() - 400), y = std::to_string(area.height() - 300);
    WriteSettings("[General]\r\nWinX=" + x + "\r\nWinY=" + y + "\r\nWinW=400\r\nWinH=300\r\n");
    Start();
    EXPECT_TRUE(area.contains(window->frameGeometry()))
        << window->frameGeometry().right() << "," << window->frameGeometry().bottom();
    EXPECT_EQ(window->size(), QSize(400, 300));
    const QPoint shown = window->pos();
    Restart();
    EXPECT_EQ(Stored("WinX"), std::to_string(shown.x()));
    EXPECT_EQ(window->pos(), shown) << "the place once moved in stays";
}

} // namespace
