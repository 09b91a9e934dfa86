// Copy and move on real files: what a copy keeps, where the destination forms send the items,
// each answer to the overwrite question, and a move within and across file systems.
#include "FileOpFixture.h"
#include "platform/WinTypes.h"
#include "support/ScopedTmpfs.h"

#include <fcntl.h>
#include <unistd.h>

using namespace platform;
using testsupport::ScopedTmpfs;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class FileCopyMoveTest : public FileOpFixture {};

void SetTimes(const std::string& host, time_t seconds)
{
    // The first entry is the access time, the second the modification time. Its 500 nanoseconds
    // catch a copy that keeps whole seconds only.
    const struct timespec times[2] = {{seconds, 0}, {seconds, 500}};
    ::utimensat(AT_FDCWD, host.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

struct stat Stat(const std::string& host)
{
    // Zero-filled, so a missing file reads as mode 0 and inode 0 instead of leftover stack bytes.
    // The call below does not follow links, so a link is seen as itself.
    struct stat st {};
    ::lstat(host.c_str(), &st);
    return st;
}

TEST_F(FileCopyMoveTest, CopyKeepsBytesModeTimesLinksAndFolders)
{
    // The length 9 is given because the first byte is a NUL, at which a plain literal would end.
    const std::string file = writeOnC("src/tree/a.bin", std::string("\0\1\2binary", 9));
    writeOnC("src/tree/sub/b.txt", "bee");
    ::symlink("a.bin", onC("src/tree/link").c_str());
    ::chmod(file.c_str(), 0640);
    ::chmod(onC("src/tree/sub").c_str(), 0750);
    SetTimes(file, 1000000000);
    // Creating b.txt changed this folder's time, so the time is set after the files are written.
    // The copy faces the same order: it must stamp a folder after filling it.
    SetTimes(onC("src/tree/sub"), 1100000000);
    m_tmp.makeDir("c/dst");

    // Sources are a list of names, each ended by a NUL: eleven characters and one NUL make 12. As
    // C:\dst exists, the tree lands inside it.
    ASSERT_EQ(run(FO_COPY, std::string("C:\\src\\tree\0", 12), "C:\\dst"), 0) << boxText();
    EXPECT_FALSE(aborted);
    EXPECT_TRUE(boxes.empty());
    const std::string copy = onC("dst/tree/a.bin");
    EXPECT_EQ(read(copy), std::string("\0\1\2binary", 9));
    EXPECT_EQ(Stat(copy).st_mode & 07777, 0640u);
    EXPECT_EQ(Stat(copy).st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(Stat(copy).st_mtim.tv_nsec, 500);
    EXPECT_EQ(Stat(onC("dst/tree/sub")).st_mode & 07777, 0750u);
    EXPECT_EQ(Stat(onC("dst/tree/sub")).st_mtim.tv_sec, 1100000000);
    EXPECT_EQ(read(onC("dst/tree/sub/b.txt")), "bee");
    EXPECT_TRUE(S_ISLNK(Stat(onC("dst/tree/link")).st_mode));
    EXPECT_EQ(read(file), std::string("\0\1\2binary", 9)); // the source is untouched
    EXPECT_TRUE(temporaries(onC("")).empty());
    // Progress went from nothing to all of it, and the window was told the end once.
    ASSERT_FALSE(answers.reports.empty());
    EXPECT_EQ(answers.reports.front().done, 0u);
    // 9 bytes of a.bin and 3 of b.txt make 12. The link and the folders add nothing to the count.
    EXPECT_EQ(answers.reports.back().done, 12u);
    EXPECT_EQ(answers.reports.back().total, 12u);
    EXPECT_EQ(answers.finishedCount, 1);
}

TEST_F(FileCopyMoveTest, DestinationFormsDecideWhereTheItemsGo)
{
    writeOnC("a.txt", "A");
    writeOnC("b.txt", "B");
    m_tmp.makeDir("c/there");
    // Two names of 8 characters, each with its NUL, make 18.
    const std::string both = std::string("C:\\a.txt\0C:\\b.txt\0", 18);
    const struct {
        const char* what;
        std::string from;
        // A missing name is a folder to create when there are several sources, but the item's new
        // name when there is one. The ending "\*.*" marks a folder even for a single source.
        const char* to;
        std::vector<std::string> made; // relative to C:, each with its bytes' first letter
    } cases[] = {
        {"an existing folder", both, "C:\\there", {"there/a.txt", "there/b.txt"}},
        {"a folder that is missing, as folder\\*.*", "C:\\a.txt", "C:\\new\\deep\\*.*", {"new/deep/a.txt"}},
        {"a missing name for several sources", both, "C:\\made", {"made/a.txt", "made/b.txt"}},
        {"a missing name for one source", "C:\\a.txt", "C:\\renamed-a.txt", {"renamed-a.txt"}},
        {"a folder in other case", "C:\\b.txt", "C:\\THERE\\", {"there/b.txt"}},
    };
    // The first and last rows both write there/b.txt. Both files are removed after each row, or
    // the last row would raise the overwrite question.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(FO_COPY, c.from, c.to), 0) << boxText();
        for (const std::string& made : c.made)
            EXPECT_EQ(read(onC(made)), made.ends_with("a.txt") ? "A" : "B") << made;
        ::unlink(onC("there/a.txt").c_str());
        ::unlink(onC("there/b.txt").c_str());
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileCopyMoveTest, EachAnswerToTheOverwriteQuestion)
{
    const struct {
        const char* what;
        std::vector<FileAnswer> script;
        // "Yes to all" answers for the second file without asking, and "Cancel" ends the run
        // before it is reached, so both rows expect one question.
        std::size_t questions;
        const char* first;  // the bytes of dst/one.txt afterwards
        const char* second; // of dst/two.txt
        // An item skipped by No is no error: the result stays 0 and only the aborted flag tells of
        // it. Cancel sets the flag and returns a number too.
        int result;
        bool aborted;
    } cases[] = {
        {"Yes, Yes", {FileAnswer::Yes, FileAnswer::Yes}, 2, "new1", "new2", 0, false},
        {"No, Yes", {FileAnswer::No, FileAnswer::Yes}, 2, "old1", "new2", 0, true},
        {"Yes to all", {FileAnswer::YesToAll}, 1, "new1", "new2", 0, false},
        {"Cancel", {FileAnswer::Cancel}, 1, "old1", "old2", static_cast<int>(ERROR_CANCELLED), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row changes the destination files, so all four are written again before the next
        // one.
        writeOnC("src/one.txt", "new1");
        writeOnC("src/two.txt", "new2");
        writeOnC("dst/one.txt", "old1");
        writeOnC("dst/two.txt", "old2");
        // Questions pile up over runs, and the count below is for this row alone.
        answers.questions.clear();
        answers.answers.assign(c.script.begin(), c.script.end());
        EXPECT_EQ(run(FO_COPY, std::string("C:\\src\\one.txt\0C:\\src\\two.txt\0", 30), "C:\\dst"), c.result);
        EXPECT_EQ(aborted, c.aborted);
        ASSERT_EQ(answers.questions.size(), c.questions);
        EXPECT_EQ(answers.questions[0].kind, FileQuestionKind::ReplaceFile);
        EXPECT_EQ(answers.questions[0].path, "C:\\dst\\one.txt");
        EXPECT_NE(answers.questions[0].text.find("'one.txt'"), std::string::npos);
        EXPECT_EQ(read(onC("dst/one.txt")), c.first);
        EXPECT_EQ(read(onC("dst/two.txt")), c.second);
        EXPECT_EQ(read(onC("src/one.txt")), "new1");
        EXPECT_TRUE(temporaries(onC("")).empty());
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileCopyMoveTest, FolderOntoFolderMergesAfterOneQuestion)
{
    writeOnC("src/box/new.txt", "n");
    writeOnC("src/box/same.txt", "from src");
    writeOnC("dst/box/old.txt", "o");
    writeOnC("dst/box/same.txt", "from dst");
    // The first answer goes to the folder question, the second to same.txt. The file new.txt has
    // no counterpart in the destination and raises none.
    answers.answers = {FileAnswer::Yes, FileAnswer::No};
    EXPECT_EQ(run(FO_MOVE, "C:\\src\\box", "C:\\dst"), 0);
    ASSERT_EQ(answers.questions.size(), 2u);
    EXPECT_EQ(answers.questions[0].kind, FileQuestionKind::MergeFolder);
    EXPECT_EQ(answers.questions[1].kind, FileQuestionKind::ReplaceFile);
    EXPECT_EQ(read(onC("dst/box/new.txt")), "n");
    EXPECT_EQ(read(onC("dst/box/old.txt")), "o");
    EXPECT_EQ(read(onC("dst/box/same.txt")), "from dst");
    // The item answered No stays in its folder, which therefore stays too.
    EXPECT_EQ(read(onC("src/box/same.txt")), "from src");
    EXPECT_FALSE(exists(onC("src/box/new.txt")));
}

TEST_F(FileCopyMoveTest, RefusedTransfersShowTheirBoxAndChangeNothing)
{
    writeOnC("dir/inner/f.txt", "f");
    writeOnC("file.txt", "x");
    const struct {
        const char* what;
        std::uint32_t operation;
        const char* from;
        // An existing folder receives the item under its own name. So "C:\" leads file.txt back
        // onto itself, and moving C:\dir to C:\dir would mean C:\dir\dir. In the last row the ".."
        // resolves to C:\dir.
        const char* to;
        // An unmapped letter is reported here as ERROR_PATH_NOT_FOUND, not as the
        // ERROR_INVALID_DRIVE that path translation sets.
        int result;
        const char* textPart;
    } cases[] = {
        {"copy onto itself", FO_COPY, "C:\\file.txt", "C:\\", DE_SAMEFILE, "are the same"},
        {"a folder into itself", FO_COPY, "C:\\dir", "C:\\dir\\inner", DE_DESTSUBTREE, "subfolder"},
        {"a folder moved into itself", FO_MOVE, "C:\\dir", "C:\\dir", DE_DESTSUBTREE, "subfolder"},
        {"a missing source", FO_COPY, "C:\\gone.txt", "C:\\dir", ERROR_FILE_NOT_FOUND, "cannot find"},
        {"an unmapped drive", FO_MOVE, "Q:\\x", "C:\\dir", ERROR_PATH_NOT_FOUND, "path specified"},
        {"a file over a folder", FO_COPY, "C:\\dir\\inner\\f.txt", "C:\\dir\\inner\\..\\", ERROR_ALREADY_EXISTS,
         "already exists"},
    };
    ::mkdir(onC("dir/f.txt").c_str(), 0755); // a folder where the last case's file would go
    // The rows share one tree. Each is refused without a change, so the next finds the files as
    // they were.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        EXPECT_EQ(run(c.operation, c.from, c.to), c.result);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(c.textPart), std::string::npos) << boxes[0].text;
        // The style also holds the button bits, so the icon is masked out before it is compared.
        EXPECT_EQ(boxes[0].style & MB_ICONMASK, MB_ICONERROR);
    }
    EXPECT_EQ(read(onC("dir/inner/f.txt")), "f");
    EXPECT_EQ(read(onC("file.txt")), "x");
    EXPECT_TRUE(temporaries(onC("")).empty());
}

TEST_F(FileCopyMoveTest, MoveWithinAFileSystemRenamesTheSameInode)
{
    writeOnC("src/big/data.bin", std::string(1000, 'd'));
    m_tmp.makeDir("c/dst");
    // Taken before the move. A rename keeps the inode number, while a copy followed by a delete
    // would give a new file with another one, though the same bytes.
    const ino_t before = Stat(onC("src/big/data.bin")).st_ino;
    EXPECT_EQ(run(FO_MOVE, "C:\\src\\big", "C:\\dst"), 0);
    EXPECT_EQ(Stat(onC("dst/big/data.bin")).st_ino, before);
    EXPECT_FALSE(exists(onC("src/big")));
}

TEST_F(FileCopyMoveTest, MoveAcrossFileSystemsCopiesChecksAndRemovesTheSource)
{
    ScopedTmpfs other(m_tmp.host("d"), 4096);
    // Mounting may not be possible where the tests run. The test is then skipped, not failed.
    if (!other.mounted())
        GTEST_SKIP() << other.why();
    // The map is rebuilt after mounting, so D: is set up with the tmpfs already in place.
    mapDrives("D:=" + m_tmp.host("d"));
    writeOnC("src/tree/a.bin", std::string(300000, 'a'));
    writeOnC("src/tree/sub/b.txt", "bee");
    ::chmod(onC("src/tree/a.bin").c_str(), 0604);
    SetTimes(onC("src/tree/a.bin"), 1200000000);
    // The host cannot rename across file systems, so the data has to be copied and the source
    // removed. Mode and time are checked because a copy must carry them over, while a rename keeps
    // them by itself.
    EXPECT_EQ(run(FO_MOVE, "C:\\src\\tree", "D:\\"), 0) << boxText();
    EXPECT_FALSE(aborted);
    EXPECT_EQ(read(m_tmp.host("d/tree/a.bin")), std::string(300000, 'a'));
    EXPECT_EQ(read(m_tmp.host("d/tree/sub/b.txt")), "bee");
    EXPECT_EQ(Stat(m_tmp.host("d/tree/a.bin")).st_mode & 07777, 0604u);
    EXPECT_EQ(Stat(m_tmp.host("d/tree/a.bin")).st_mtim.tv_sec, 1200000000);
    EXPECT_FALSE(exists(onC("src/tree")));
    EXPECT_TRUE(temporaries(m_tmp.host("d")).empty());
}

} // namespace
