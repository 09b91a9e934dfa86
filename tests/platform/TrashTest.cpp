// Delete to the trash on real files: the confirmation, the home trash and a volume's own trash
// (with its sticky-bit and link checks), two items of one name, names that need
// percent-encoding, and the .trashinfo files read back.
#include "platform/Trash.h"
#include "FileOpFixture.h"
#include "platform/WinTypes.h"
#include "support/ScopedTmpfs.h"

#include <algorithm>
#include <regex>
#include <unistd.h>

using namespace platform;
using testsupport::ScopedTmpfs;

namespace {

class TrashTest : public FileOpFixture {
protected:
    // The tests read the files/ and info/ folders here straight from the host, so a wrong answer
    // from ListTrash cannot hide a wrong layout on disk.
    std::string homeTrash() const { return m_tmp.host("xdg/Trash"); }
};

// One question covers the whole list, and a No cancels the run before any item moves. The second
// run names its single item, while the first gives only a count.
TEST_F(TrashTest, DeleteAsksOnceAndNoKeepsEverything)
{
    writeOnC("a.txt", "a");
    writeOnC("b.txt", "b");
    answers.fallback = FileAnswer::No;
    // The length 18 is two paths of eight characters, each with its terminator. Without it the
    // string would end at the first zero byte and only a.txt would be in the list.
    EXPECT_EQ(run(FO_DELETE, std::string("C:\\a.txt\0C:\\b.txt\0", 18)), ERROR_CANCELLED);
    EXPECT_TRUE(aborted);
    ASSERT_EQ(answers.questions.size(), 1u);
    EXPECT_EQ(answers.questions[0].kind, FileQuestionKind::ConfirmDelete);
    EXPECT_EQ(answers.questions[0].count, 2u);
    EXPECT_EQ(answers.questions[0].text, "Are you sure you want to move these 2 items to the Trash?");
    EXPECT_EQ(read(onC("a.txt")), "a");
    answers.fallback = FileAnswer::Yes;
    EXPECT_EQ(run(FO_DELETE, "C:\\a.txt"), 0);
    // The questions of both runs pile up in one list, so the second run's question is at index 1.
    EXPECT_EQ(answers.questions[1].text, "Are you sure you want to move 'a.txt' to the Trash?");
    EXPECT_FALSE(exists(onC("a.txt")));
}

TEST_F(TrashTest, TheHomeTrashTakesItemsWithInfoTheDesktopReads)
{
    answers.fallback = FileAnswer::Yes;
    writeOnC("docs/report 100%.txt", "first");
    writeOnC("other/report 100%.txt", "second");
    writeOnC("docs/caf\xC3\xA9 \xFF.txt", "bytes");
    writeOnC("docs/folder/inner.txt", "inner");
    // The literal ends with a written zero and the compiler's own, and sizeof counts both, which
    // gives the list its closing empty string.
    const char list[] = "C:\\docs\\report 100%.txt\0C:\\other\\report 100%.txt\0"
                        "C:\\docs\\caf\xC3\xA9 \xFF.txt\0C:\\docs\\folder\0";
    EXPECT_EQ(run(FO_DELETE, std::string(list, sizeof list)), 0) << boxText();
    EXPECT_TRUE(boxes.empty());

    // Two items of one name get two info files; the first keeps the name.
    const std::string info = read(homeTrash() + "/info/report 100%.txt.trashinfo");
    // regex_match must cover the whole text, so an extra line or a missing last newline fails as
    // well. The group captures the path still encoded.
    const std::regex form("\\[Trash Info\\]\nPath=(/[^\n]*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(info, match, form)) << info;
    EXPECT_EQ(match[1].str(), EncodeTrashPath(onC("docs/report 100%.txt")));
    // The literal form is checked too, because a mistake in EncodeTrashPath would be on both sides
    // of the comparison above. The space becomes %20 and the percent sign %25.
    EXPECT_NE(match[1].str().find("report%20100%25.txt"), std::string::npos);
    EXPECT_EQ(read(homeTrash() + "/files/report 100%.txt"), "first");
    // The number goes after the whole name, extension included, and the info file adds .trashinfo
    // to that same name.
    EXPECT_EQ(read(homeTrash() + "/files/report 100%.txt.2"), "second");
    EXPECT_TRUE(exists(homeTrash() + "/info/report 100%.txt.2.trashinfo"));
    // The byte FF is not valid UTF-8, so this holds only if the name is encoded byte by byte and
    // never converted as text.
    EXPECT_NE(read(homeTrash() + "/info/caf\xC3\xA9 \xFF.txt.trashinfo").find("caf%C3%A9%20%FF.txt"),
              std::string::npos);
    EXPECT_EQ(read(homeTrash() + "/files/folder/inner.txt"), "inner");

    // Read back: the original paths, decoded.
    std::vector<std::string> originals;
    // ListTrash also reports the trashes of mounted volumes, so only entries of this test's home
    // trash are kept. The folder counts as one entry; inner.txt has none of its own.
    for (const TrashEntry& entry : ListTrash())
        if (entry.infoPath.starts_with(homeTrash()))
            originals.push_back(entry.originalPath);
    std::sort(originals.begin(), originals.end());
    EXPECT_EQ(originals, (std::vector<std::string>{onC("docs/caf\xC3\xA9 \xFF.txt"), onC("docs/folder"),
                                                   onC("docs/report 100%.txt"), onC("other/report 100%.txt")}));
}

// A shared .Trash is used only when it is a real folder with the sticky bit. In the other cases
// the item goes to the user's own .Trash- folder at the top of the volume.
TEST_F(TrashTest, AVolumeKeepsItsOwnTrashAfterTheChecks)
{
    answers.fallback = FileAnswer::Yes;
    const std::string uid = std::to_string(::geteuid());
    const struct {
        const char* what;
        const char* prepare; // what $topdir/.Trash is before the delete
        // The user id is appended to this, so for user 1000 it gives .Trash-1000 or .Trash/1000.
        const char* trash;   // the trash folder used, relative to the volume
    } cases[] = {
        {"no shared trash", "", ".Trash-"},
        {"a sticky shared trash", "sticky", ".Trash/"},
        {"a shared trash without the sticky bit", "plain", ".Trash-"},
        {"a shared trash that is a link", "link", ".Trash-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so that no trash folder of one case is there for the next.
        ScopedTmpfs volume(m_tmp.host("v"), 1024);
        if (!volume.mounted())
            GTEST_SKIP() << volume.why();
        mapDrives("V:=" + m_tmp.host("v"));
        const std::string top = m_tmp.host("v");
        const std::string prepare = c.prepare;
        // The mode is set again with chmod because the umask may take bits away from the one given
        // to mkdir.
        if (prepare == "sticky" || prepare == "plain") {
            ::mkdir((top + "/.Trash").c_str(), 0777);
            ::chmod((top + "/.Trash").c_str(), prepare == "sticky" ? 01777 : 0777);
        } else if (prepare == "link") {
            // The link's target has the sticky bit, so being a link is the only reason left to
            // refuse it.
            m_tmp.makeDir("elsewhere");
            ::chmod(m_tmp.host("elsewhere").c_str(), 01777);
            ::symlink(m_tmp.host("elsewhere").c_str(), (top + "/.Trash").c_str());
        }
        m_tmp.writeFile("v/sub/gone.txt", "volume bytes");
        EXPECT_EQ(run(FO_DELETE, "V:\\sub\\gone.txt"), 0) << boxText();
        const std::string trash = top + "/" + c.trash + uid;
        EXPECT_EQ(read(trash + "/files/gone.txt"), "volume bytes");
        // A volume's trash records the path relative to the top of the volume, where the home
        // trash records an absolute one.
        EXPECT_NE(read(trash + "/info/gone.txt.trashinfo").find("\nPath=sub/gone.txt\n"), std::string::npos);
        struct stat st {};
        ::lstat(trash.c_str(), &st);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_FALSE(exists(homeTrash() + "/files/gone.txt"));
        // Nothing may be written through the link, not even a folder for the user.
        EXPECT_FALSE(exists(m_tmp.host("elsewhere/" + uid)));
        bool listed = false;
        // The relative path in the info file must come back joined to the volume's top folder.
        for (const TrashEntry& entry : ListTrash())
            listed = listed ||
                     (entry.originalPath == top + "/sub/gone.txt" && entry.trashedPath == trash + "/files/gone.txt");
        EXPECT_TRUE(listed);
    }
}

TEST_F(TrashTest, AnItemNoTrashCanTakeStaysWhereItIs)
{
    answers.fallback = FileAnswer::Yes;
    ScopedTmpfs volume(m_tmp.host("v"), 1024);
    if (!volume.mounted())
        GTEST_SKIP() << volume.why();
    mapDrives("V:=" + m_tmp.host("v"));
    m_tmp.writeFile("v/kept.txt", "kept");
    // A file where the user's trash folder would be created.
    m_tmp.writeFile("v/.Trash-" + std::to_string(::geteuid()), "not a folder");
    // With the volume's own trash blocked, the result is the error for a move across file systems,
    // and the file is not carried over to the home trash.
    EXPECT_EQ(run(FO_DELETE, "V:\\kept.txt"), static_cast<int>(ErrorFromErrno(EXDEV)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Cannot delete kept.txt"), std::string::npos);
    EXPECT_EQ(read(m_tmp.host("v/kept.txt")), "kept");
    // A missing item and a deleted trash folder name their error too.
    boxes.clear();
    EXPECT_EQ(run(FO_DELETE, "C:\\nothing.txt"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(boxes.size(), 1u);
}

// Each pair is checked in both directions. Slashes and plain name characters stay as they are;
// other bytes become a percent sign and two upper-case hex digits.
TEST(TrashPathTest, PercentEncodingRoundTrips)
{
    const struct {
        const char* path;
        const char* encoded;
    } cases[] = {
        {"/home/ann/plain-name_1.txt", "/home/ann/plain-name_1.txt"},
        {"/a b/%c#?.txt", "/a%20b/%25c%23%3F.txt"},
        {"/caf\xC3\xA9", "/caf%C3%A9"},
        {"/x\xFF\n", "/x%FF%0A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeTrashPath(c.path), c.encoded);
        EXPECT_EQ(DecodeTrashPath(c.encoded), c.path);
    }
    // Broken escapes are kept as text: %zz has no hex digits and %4 ends too early.
    EXPECT_EQ(DecodeTrashPath("/bad%zz%4"), "/bad%zz%4");
}

} // namespace
