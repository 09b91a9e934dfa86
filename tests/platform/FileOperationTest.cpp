// The layer's rename (FO_RENAME) on real files: a rename in place, a change of case alone, and
// every refusal (name taken, another folder, a vanished source, a read-only folder) with its
// error box and the item exactly as before.
#include "platform/FileOperation.h"

#include "DriveFixture.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// Sends renames through SHFileOperation and collects the boxes they raise. Requests name items by
// drive path, while contents and exists take a path relative to the root of C: and look at the
// host file directly.
class FileOperationTest : public DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        // The presenter refers to this fixture, so TearDown must put m_previous back before the
        // object goes away.
        m_previous = SetMessagePresenter([this](const MessageBoxRequest& r) {
            boxes.push_back(r);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessagePresenter(m_previous);
        DriveFixture::TearDown();
    }
    int rename(const std::string& from, const std::string& to)
    {
        FileOperationRequest request;
        request.operation = FO_RENAME;
        request.from = from;
        request.to = to;
        return SHFileOperation(request);
    }
    // A file that cannot be opened reads as an empty string, so comparing with non-empty text also
    // proves that the file is there.
    std::string contents(const std::string& relative) const
    {
        std::ifstream in(onC(relative), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    bool exists(const std::string& relative) const { return ::access(onC(relative).c_str(), F_OK) == 0; }

    MessagePresenter m_previous;
    std::vector<MessageBoxRequest> boxes;
};

TEST_F(FileOperationTest, RenameGivesTheItemItsNewNameInTheSameFolder)
{
    writeOnC("docs/readme.txt", "text");
    m_tmp.makeDir("c/docs/sub");
    EXPECT_EQ(rename("C:\\docs\\readme.txt", "C:\\docs\\notes.txt"), 0);
    EXPECT_EQ(contents("docs/notes.txt"), "text");
    EXPECT_FALSE(exists("docs/readme.txt"));
    // A folder, a list with its double NUL, and a change of case alone.
    EXPECT_EQ(rename(std::string("C:\\docs\\sub\0", 12), std::string("C:\\docs\\Folder\0", 15)), 0);
    // The lengths 12 and 15 above each take in one NUL after the path (11 and 14 characters); the
    // string's own terminator supplies the second one that ends a list.
    EXPECT_TRUE(exists("docs/Folder"));
    // Source and target differ in case alone, so a check for a taken name that ignores case must
    // not mistake the item itself for an obstacle.
    EXPECT_EQ(rename("C:\\docs\\notes.txt", "C:\\docs\\NOTES.txt"), 0);
    EXPECT_EQ(contents("docs/NOTES.txt"), "text");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileOperationTest, RefusedRenamesShowTheErrorAndLeaveEverythingAsItWas)
{
    writeOnC("readme.txt", "mine");
    writeOnC("taken.txt", "theirs");
    m_tmp.makeDir("c/other");
    // Each row gives a target and a fragment the box must contain. The two dot rows ask just for
    // the file name, which leaves the stated reason open.
    const struct {
        const char* what;
        const char* to;
        const char* textPart;
    } cases[] = {
        {"name taken", "C:\\taken.txt", "already exists"},
        {"dot dot", "C:\\..", "readme.txt"},
        {"another folder", "C:\\other\\readme.txt", "same folder"},
        {"dot", "C:\\.", "readme.txt"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so a size of 1 below means that this one rename raised exactly one
        // box.
        boxes.clear();
        EXPECT_NE(rename("C:\\readme.txt", c.to), 0) << c.what;
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        // The style can carry button bits as well, so the mask singles out the icon.
        EXPECT_EQ(boxes[0].style & MB_ICONMASK, MB_ICONERROR);
        EXPECT_NE(boxes[0].text.find("Cannot rename readme.txt"), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(c.textPart), std::string::npos) << c.what << ": " << boxes[0].text;
        EXPECT_EQ(contents("readme.txt"), "mine") << c.what;
        EXPECT_EQ(contents("taken.txt"), "theirs") << c.what;
        // Matters for the row with another folder: a rename carried out as a move would have left
        // the file there.
        EXPECT_FALSE(exists("other/readme.txt")) << c.what;
    }

    boxes.clear();
    EXPECT_NE(rename("C:\\gone.txt", "C:\\new.txt"), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(exists("new.txt"));
}

TEST_F(FileOperationTest, RenameInAReadOnlyFolderIsAccessDenied)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only folder";
    writeOnC("locked/readme.txt", "keep");
    // A rename changes the folder's entries, so the folder's write permission decides, not the
    // file's. Mode 0555 takes it away.
    ASSERT_EQ(::chmod(onC("locked").c_str(), 0555), 0);
    // The result is kept and the mode restored before anything is checked: a failing ASSERT leaves
    // the test at once, and a folder still at 0555 would not let its entries be deleted.
    const int result = rename("C:\\locked\\readme.txt", "C:\\locked\\notes.txt");
    ::chmod(onC("locked").c_str(), 0755);
    EXPECT_EQ(result, static_cast<int>(ERROR_ACCESS_DENIED));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Access is denied"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(contents("locked/readme.txt"), "keep");
    EXPECT_FALSE(exists("locked/notes.txt"));
}

TEST_F(FileOperationTest, AnUnknownOperationFailsWithoutABox)
{
    writeOnC("a.txt", "a");
    // Windows numbers the operations 1 to 4, so 0 and 5 lie just outside. 0x104 has FO_RENAME's 4
    // in its low byte and would pass for a rename if the higher bits were dropped.
    for (std::uint32_t op : {0u, 5u, 0x104u}) {
        FileOperationRequest request;
        request.operation = op;
        request.from = "C:\\a.txt";
        request.to = "C:\\b.txt";
        EXPECT_EQ(SHFileOperation(request), static_cast<int>(ERROR_INVALID_FUNCTION));
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(contents("a.txt"), "a");
}

} // namespace
