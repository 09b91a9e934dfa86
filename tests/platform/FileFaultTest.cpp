// Copy and move under faults, on real files: a full disk, a refused destination, a source
// that goes away, names that are not UTF-8, very long paths and a cancel in the middle. After
// each, every source byte is where it was and no partial item is under its final name.
#include "FileOpFixture.h"
#include "platform/WinTypes.h"
#include "support/ScopedTmpfs.h"
#include "support/WithoutRoot.h"

#include <unistd.h>

using namespace platform;
using testsupport::ScopedTmpfs;

namespace {

class FileFaultTest : public FileOpFixture {
protected:
    // D: on a tmpfs of the given size; false (the test skips) where it cannot be mounted.
    bool smallDisk(std::size_t kilobytes)
    {
        // The object is kept even when mounting fails, since the tests then ask it for the reason
        // to print when they skip.
        m_disk = std::make_unique<ScopedTmpfs>(m_tmp.host("d"), kilobytes);
        if (!m_disk->mounted())
            return false;
        mapDrives("D:=" + m_tmp.host("d"));
        return true;
    }
    // Destroyed before the temporary folder, which belongs to a base class, so the mount object
    // goes before the folder it sits on.
    std::unique_ptr<ScopedTmpfs> m_disk;
};

std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    // Values rise by 16 or 17 and wrap at 256: 0, 16, 32, 49. Neighbouring bytes differ, so a lost
    // or shifted byte shows in the comparison.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131) >> 3);
    return bytes;
}

TEST_F(FileFaultTest, AFullDiskKeepsTheSourceAndLeavesNoPartialFile)
{
    if (!smallDisk(256))
        GTEST_SKIP() << m_disk->why();
    // One megabyte against a disk of 256 kilobytes, so the space runs out partway through the
    // data.
    const std::string bytes = Pattern(1 << 20);
    writeOnC("big.bin", bytes);
    writeOnC("tree/big.bin", bytes);
    for (std::uint32_t operation : {FO_COPY, FO_MOVE}) {
        // The four rounds share sources and disk. If one removed its source or left bytes behind,
        // a later round would show it.
        for (const char* source : {"C:\\big.bin", "C:\\tree"}) {
            SCOPED_TRACE(std::string(operation == FO_COPY ? "copy " : "move ") + source);
            boxes.clear();
            EXPECT_EQ(run(operation, source, "D:\\"), ERROR_DISK_FULL);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.find("not enough space"), std::string::npos) << boxes[0].text;
            EXPECT_FALSE(exists(m_tmp.host("d/big.bin")));
            EXPECT_FALSE(exists(m_tmp.host("d/tree")));
            EXPECT_TRUE(temporaries(m_tmp.host("d")).empty());
        }
    }
    EXPECT_EQ(read(onC("big.bin")), bytes);
    EXPECT_EQ(read(onC("tree/big.bin")), bytes);
}

TEST_F(FileFaultTest, AReplacementThatFailsLeavesTheOldFileWhole)
{
    if (!smallDisk(256))
        GTEST_SKIP() << m_disk->why();
    const std::string bytes = Pattern(1 << 20);
    writeOnC("data.bin", bytes);
    m_tmp.writeFile("d/data.bin", "the old contents");
    for (std::uint32_t operation : {FO_COPY, FO_MOVE}) {
        // Both rounds meet the question, because the old file is still there after the first
        // failure.
        answers.answers = {FileAnswer::Yes};
        EXPECT_EQ(run(operation, "C:\\data.bin", "D:\\"), ERROR_DISK_FULL);
        // Questions are not cleared between the rounds, so the last one belongs to this run.
        EXPECT_EQ(answers.questions.back().kind, FileQuestionKind::ReplaceFile);
        EXPECT_EQ(read(m_tmp.host("d/data.bin")), "the old contents");
        EXPECT_TRUE(temporaries(m_tmp.host("d")).empty());
    }
    EXPECT_EQ(read(onC("data.bin")), bytes);
}

TEST_F(FileFaultTest, ARefusedDestinationShowsAccessDenied)
{
    const std::string src = testsupport::FolderWithoutRoot(m_tmp, "c/mine");
    m_tmp.writeFile("c/mine/note.txt", "note");
    ::chmod(m_tmp.host("c/mine/note.txt").c_str(), 0644);
    m_tmp.makeDir("c/locked");
    ::chmod(m_tmp.host("c/locked").c_str(), 0555);
    // Root may write to a folder whatever its mode bits say, so the refusal by mode 0555 can be
    // seen only without root rights.
    testsupport::RunWithoutRoot([&] {
        for (std::uint32_t operation : {FO_COPY, FO_MOVE}) {
            boxes.clear();
            EXPECT_EQ(run(operation, "C:\\mine\\note.txt", "C:\\locked"), ERROR_ACCESS_DENIED);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.find("Access is denied."), std::string::npos);
            EXPECT_EQ(read(src + "/note.txt"), "note");
            EXPECT_FALSE(exists(m_tmp.host("c/locked/note.txt")));
        }
    });
    EXPECT_TRUE(temporaries(onC("")).empty());
}

TEST_F(FileFaultTest, ASourceThatVanishesMidwayIsReportedAndTheRestIsDone)
{
    writeOnC("first.bin", Pattern(50000));
    writeOnC("second.txt", "two");
    writeOnC("third.txt", "three");
    m_tmp.makeDir("c/dst");
    answers.onProgress = [this](const FileProgress& p) {
        // Waiting for a count above zero removes the second file only after work on the first has
        // begun. Later calls find nothing left to remove.
        if (p.item == "C:\\first.bin" && p.done > 0)
            ::unlink(onC("second.txt").c_str());
        return true;
    };
    // The names and their NULs take 40 bytes. The 41st is the literal's own NUL, an empty name
    // that ends the list.
    const std::string list("C:\\first.bin\0C:\\second.txt\0C:\\third.txt\0", 41);
    // The run returns the error of the missing item, but goes on to the third file instead of
    // stopping.
    EXPECT_EQ(run(FO_MOVE, list, "C:\\dst"), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("second.txt"), std::string::npos);
    EXPECT_EQ(read(onC("dst/first.bin")), Pattern(50000));
    EXPECT_EQ(read(onC("dst/third.txt")), "three");
    EXPECT_FALSE(exists(onC("dst/second.txt")));
}

TEST_F(FileFaultTest, NamesThatAreNotUtf8SurviveByteForByte)
{
    // Byte 0xFF never occurs in UTF-8, and 0xE9 would need two continuation bytes after it, so
    // this name cannot pass through a Unicode conversion unchanged.
    const std::string name = "caf\xE9 \xFF.txt";
    writeOnC(name, "latin-1");
    m_tmp.makeDir("c/dst");
    m_tmp.makeDir("c/moved");
    EXPECT_EQ(run(FO_COPY, "C:\\" + name, "C:\\dst"), 0) << boxText();
    EXPECT_EQ(read(onC("dst/" + name)), "latin-1");
    // Moves the copy, not the original, which the last check still expects in its place.
    EXPECT_EQ(run(FO_MOVE, "C:\\dst\\" + name, "C:\\moved"), 0);
    EXPECT_EQ(read(onC("moved/" + name)), "latin-1");
    EXPECT_EQ(read(onC(name)), "latin-1");
}

TEST_F(FileFaultTest, PathsOfFourThousandBytesWorkAndLongerOnesFailCleanly)
{
    std::string deep;
    // Each round adds 191 bytes, so twenty rounds give 3820. With the 200-byte file name that is
    // 4020 before the temporary folder's own path, while each single name stays below the host's
    // limit of 255.
    while (deep.size() < 3800)
        deep += std::string(190, 'p') + "/";
    m_tmp.makeDir("c/" + deep);
    const std::string file = deep + std::string(200, 'f');
    writeOnC(file, "deep bytes");
    ASSERT_GE(onC(file).size(), 4000u);
    std::string windows = "C:\\" + file;
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    m_tmp.makeDir("c/out");
    EXPECT_EQ(run(FO_COPY, windows, "C:\\out"), 0) << boxText();
    EXPECT_EQ(read(onC("out/" + std::string(200, 'f'))), "deep bytes");
    // Back into the deep folder under a name that takes the path past what the host allows.
    writeOnC("out/" + std::string(250, 'g'), "too long");
    const std::string folder = windows.substr(0, windows.find_last_of('\\'));
    // The name is 50 bytes longer than the one that worked, which makes 4070 bytes before the
    // temporary folder's own path is added.
    const int result = run(FO_COPY, "C:\\out\\" + std::string(250, 'g'), folder);
    EXPECT_EQ(result, ERROR_FILENAME_EXCED_RANGE) << boxText();
    EXPECT_EQ(read(onC("out/" + std::string(250, 'g'))), "too long");
    EXPECT_EQ(read(onC(file)), "deep bytes");
    EXPECT_TRUE(temporaries(onC("")).empty());
}

TEST_F(FileFaultTest, CancelInTheMiddleOfALargeCopyLeavesNothingHalfDone)
{
    const std::string bytes = Pattern(6 << 20);
    writeOnC("large.bin", bytes);
    writeOnC("after.txt", "later");
    m_tmp.makeDir("c/dst");
    // The disk of 16 megabytes holds the 6-megabyte file easily, so only the cancel can stop the
    // copy. Without the mount the C: half still runs.
    const bool otherDisk = smallDisk(16 << 10);
    // Returning false cancels. That happens once 2 of the 6 megabytes are done, when part of the
    // data has been written.
    answers.onProgress = [](const FileProgress& p) { return p.done < (2u << 20); };
    const std::string list("C:\\large.bin\0C:\\after.txt\0", 26);
    for (const char* to : {"C:\\dst", "D:\\"}) {
        if (std::string(to) == "D:\\" && !otherDisk)
            continue;
        for (std::uint32_t operation : {FO_COPY, FO_MOVE}) {
            SCOPED_TRACE(std::string(operation == FO_COPY ? "copy to " : "move to ") + to);
            if (operation == FO_MOVE && std::string(to) == "C:\\dst")
                continue; // a rename, which has no middle
            EXPECT_EQ(run(operation, list, to), ERROR_CANCELLED);
            EXPECT_TRUE(aborted);
            EXPECT_TRUE(boxes.empty()) << boxText();
            const std::string folder = std::string(to) == "D:\\" ? m_tmp.host("d") : onC("dst");
            EXPECT_FALSE(exists(folder + "/large.bin"));
            // This file is second in the list, so a cancel during the first must keep it from
            // being started.
            EXPECT_FALSE(exists(folder + "/after.txt"));
            EXPECT_TRUE(temporaries(folder).empty());
        }
    }
    EXPECT_EQ(read(onC("large.bin")), bytes);
    EXPECT_EQ(read(onC("after.txt")), "later");
}

} // namespace
