// The layout check on a small tree of its own with the project's .clang-format: what it reports,
// which folders it looks at, and the rewrite of --fix.
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using testsupport::ProcessRun;
using testsupport::TempDir;

namespace {

const char* const kFormatted = "namespace demo {\n"
                               "\n"
                               "int Twice(int value)\n"
                               "{\n"
                               "    const int twice = value * 2;\n"
                               "    return twice;\n"
                               "}\n"
                               "\n"
                               "} // namespace demo\n";
// The same code laid out otherwise: an indented body of two spaces, the brace on the same line.
const char* const kMisformatted = "namespace demo {\n"
                                  "\n"
                                  "int Twice(int value) {\n"
                                  "  const int twice = value * 2;\n"
                                  "  return twice;\n"
                                  "}\n"
                                  "\n"
                                  "} // namespace demo\n";

// Returns the whole file, or an empty text if it cannot be opened.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a tree of its own, so files left by one cannot change the counts of another.
class CheckFormat : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test's body from running, so a machine without the tool
        // reports a skip and not a failure.
        if (QStandardPaths::findExecutable("clang-format").isEmpty())
            GTEST_SKIP() << "clang-format is not installed";
        fs::copy_file(fs::path(VEXLOR_SOURCE_DIR) / ".clang-format", fs::path(m_root.host(".clang-format")));
    }

    // Runs the script on the temporary tree, with the options before the path. Starting it through
    // bash means it needs no execute permission.
    ProcessRun Run(const QStringList& options = {}) const
    {
        QStringList args{QString(VEXLOR_SOURCE_DIR) + "/scripts/check-format.sh"};
        args << options << QString::fromStdString(m_root.path());
        return testsupport::RunProgram("/bin/bash", args);
    }

    TempDir m_root;
};

TEST_F(CheckFormat, FilesAsClangFormatWritesThemPass)
{
    // Covers each checked folder and both file endings, at one and two levels of depth. A passing
    // check must also write nothing to its error output.
    for (const char* file :
         {"src/a/One.cpp", "src/a/One.h", "tests/a/OneTest.cpp", "bench/OneBench.cpp", "fuzz/fuzz_one.cpp"})
        m_root.writeFile(file, kFormatted);
    const ProcessRun r = Run();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST_F(CheckFormat, EachDifferingFileIsNamedInTheCheckedFoldersOnly)
{
    // A well-formed file beside the bad ones shows that only differing files are named.
    m_root.writeFile("src/a/Good.cpp", kFormatted);
    m_root.writeFile("src/a/Bad.cpp", kMisformatted);
    m_root.writeFile("tests/a/Bad.h", kMisformatted);
    // Outside src/, tests/, bench/ and fuzz/, and not C++ sources: not checked.
    m_root.writeFile("packaging/Tool.cpp", kMisformatted);
    m_root.writeFile("src/a/notes.txt", kMisformatted);
    const ProcessRun r = Run();
    EXPECT_EQ(r.status, 1);
    // The count takes both sides of the difference: the function's first line and two body lines
    // go (3), while four come in, as the brace gets its own line. That makes 7 per file and 14 in
    // the total.
    EXPECT_NE(r.err.find("check-format: src/a/Bad.cpp: 7 lines differ from clang-format"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("check-format: tests/a/Bad.h: 7 lines differ from clang-format"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("check-format: 2 files, 14 lines differ"), std::string::npos) << r.err;
    for (const char* unchecked : {"Good.cpp", "packaging", "notes.txt"})
        EXPECT_EQ(r.err.find(unchecked), std::string::npos) << unchecked << "\n" << r.err;
}

// The file outside the checked folders must keep its bytes: the rewrite covers no more than the
// check does.
TEST_F(CheckFormat, FixRewritesTheFilesSoTheCheckPasses)
{
    const std::string bad = m_root.writeFile("src/a/Bad.cpp", kMisformatted);
    const std::string outside = m_root.writeFile("packaging/Tool.cpp", kMisformatted);
    const ProcessRun fixed = Run({"--fix"});
    EXPECT_EQ(fixed.status, 0) << fixed.err;
    EXPECT_EQ(ReadAll(bad), kFormatted);
    EXPECT_EQ(ReadAll(outside), kMisformatted);
    // A second run without the option confirms that the rewritten file satisfies the check itself,
    // not just the comparison above.
    const ProcessRun checked = Run();
    EXPECT_EQ(checked.status, 0) << checked.err;
}

TEST_F(CheckFormat, TreeWithoutLayoutFileIsRefused)
{
    // SetUp has put the file there, so it is taken away again for this case.
    fs::remove(m_root.host(".clang-format"));
    m_root.writeFile("src/a/Good.cpp", kFormatted);
    const ProcessRun r = Run();
    // Status 2 sets a check that could not be made apart from status 1 for differing files. The
    // only source is well formed, so the failure cannot come from its layout.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no .clang-format"), std::string::npos) << r.err;
}

} // namespace
