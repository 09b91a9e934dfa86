// The file-list format of drag and drop over a drive map of the test's own: outgoing Windows
// paths become file:// URLs of their host paths, byte for byte, and every way desktops and
// programs write local files is read back to Windows paths; other URLs and data are no files.
#include "platform/DropFiles.h"

#include "DriveFixture.h"

#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

namespace {

class DropFilesTest : public DriveFixture {
protected:
    void SetUp() override { mapDrives("D:=" + m_tmp.host("d")); }
    QByteArray url(const std::string& hostPath) const
    {
        return "file://" + QByteArray::fromStdString(hostPath).toPercentEncoding("/");
    }
};

TEST_F(DropFilesTest, OutgoingPathsComeBackAsTheSameWindowsPaths)
{
    writeOnC("plain.txt");
    writeOnC("with space/100% #1?.txt");
    m_tmp.writeFile("d/\xC3\xA4nd/caf\xE9.bin");
    const std::vector<std::string> paths = {
        "C:\\plain.txt",
        "C:\\with space\\100% #1?.txt",
        "D:\\\xC3\xA4nd\\caf\xE9.bin", // UTF-8 folder, a Latin-1 byte in the file name
        "C:\\",
    };
    const QByteArray list = platform::FileListData(paths);
    EXPECT_TRUE(list.startsWith("file://" + QByteArray::fromStdString(onC("plain.txt")) + "\r\n"));
    EXPECT_TRUE(list.contains("/with%20space/100%25%20%231%3F.txt\r\n")) << list.constData();
    EXPECT_TRUE(list.contains("/%C3%A4nd/caf%E9.bin\r\n")) << list.constData();
    EXPECT_TRUE(list.endsWith("\r\n"));
    const platform::DroppedPaths back = platform::ReadUriList(list);
    EXPECT_EQ(back.paths, paths);
    EXPECT_TRUE(back.refused.empty());
    // A letter that is not mapped has no host path and is left out.
    EXPECT_TRUE(platform::FileListData({"Q:\\x"}).isEmpty());
}

TEST_F(DropFilesTest, EveryLocalFormOfAFileUrlIsRead)
{
    const std::string host = onC("dir/a b.txt");
    const QByteArray encoded = QByteArray::fromStdString(host).toPercentEncoding("/");
    const struct {
        const char* name;
        QByteArray lines;
        std::vector<std::string> paths;
    } cases[] = {
        {"three slashes", "file://" + encoded, {"C:\\dir\\a b.txt"}},
        {"localhost", "file://localhost" + encoded, {"C:\\dir\\a b.txt"}},
        {"this machine", "file://" + QSysInfo::machineHostName().toLatin1() + encoded, {"C:\\dir\\a b.txt"}},
        {"one slash", "FILE:" + encoded, {"C:\\dir\\a b.txt"}},
        {"LF alone, blanks, a comment", "# from a file manager\n\n  file://" + encoded + "  \n", {"C:\\dir\\a b.txt"}},
        {"a folder with a slash", "file://" + QByteArray::fromStdString(m_tmp.host("c/dir/")) + "\r\n", {"C:\\dir"}},
        {"another machine", "file://elsewhere.example" + encoded, {}},
        {"web and other schemes", "https://example.com/a.txt\r\nsmb://server/share/a\r\nmailto:x@y", {}},
        {"an encoded NUL", "file://" + QByteArray::fromStdString(m_tmp.host("c/a")) + "%00b", {}},
        {"query and fragment", "file://" + encoded + "?x=1#top", {"C:\\dir\\a b.txt"}},
        {"two in order",
         "file://" + encoded + "\r\nfile://" + QByteArray::fromStdString(m_tmp.host("c")) + "\r\n",
         {"C:\\dir\\a b.txt", "C:\\"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::DroppedPaths dropped = platform::ReadUriList(c.lines);
        EXPECT_EQ(dropped.paths, c.paths);
        EXPECT_TRUE(dropped.refused.empty());
    }
}

TEST_F(DropFilesTest, PathsOutsideTheDrivesAndNamesWithABackslash)
{
    // No drive holds it: it stays a host path, which the file services take as it is.
    const std::string outside = m_tmp.writeFile("elsewhere/x.txt", "x");
    // A backslash in a name would read as two names in the Windows path.
    const std::string slashed = onC("one\\two");
    const platform::DroppedPaths dropped = platform::ReadUriList(url(outside) + "\r\n" + url(slashed) + "\r\n");
    EXPECT_EQ(dropped.paths, std::vector<std::string>{outside});
    EXPECT_EQ(dropped.refused, std::vector<std::string>{slashed});
    // Outgoing, a host path goes out as it is.
    EXPECT_EQ(platform::FileListData({outside}), url(outside) + "\r\n");
}

TEST_F(DropFilesTest, TheDataObjectOffersAFileListOnlyInTheFileFormats)
{
    const QByteArray one = url(onC("a.txt"));
    QMimeData uriList;
    uriList.setData(platform::kFileListFormat, one + "\r\n");
    QMimeData gnome;
    gnome.setData(platform::kGnomeFileListFormat, "copy\n" + one);
    QMimeData text;
    text.setText(QString::fromLatin1(one)); // a URL as plain text is text, not a file list
    QMimeData web;
    web.setUrls({QUrl("https://example.com/a.txt")});
    const struct {
        const char* name;
        const QMimeData& data;
        bool offers;
        std::size_t files;
    } cases[] = {{"uri-list", uriList, true, 1},
                 {"GNOME copied files", gnome, true, 1},
                 {"plain text", text, false, 0},
                 {"web address", web, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::OffersFileList(c.data), c.offers);
        const platform::DroppedPaths dropped = platform::ReadFileList(c.data);
        ASSERT_EQ(dropped.paths.size(), c.files);
        if (c.files) {
            EXPECT_EQ(dropped.paths[0], "C:\\a.txt");
        }
    }
}

} // namespace
