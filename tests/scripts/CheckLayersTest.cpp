// The layering check on a copy of today's src/: clean as it stands, and each kind of fault put
// into the copy is found and named by file and line.
#include "support/ProcessRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using testsupport::ProcessRun;
using testsupport::TempDir;

namespace {

// A copy of today's src/ in a temporary folder.
struct SourceCopy {
    SourceCopy()
    {
        fs::copy(fs::path(VEXLOR_SOURCE_DIR) / "src", fs::path(root.path()) / "src", fs::copy_options::recursive);
    }

    // Adds text at the end of a file; returns the number of the first line added.
    std::size_t Append(const std::string& relative, const std::string& text) const
    {
        std::size_t lines = 0;
        {
            std::ifstream in(root.host(relative));
            for (std::string line; std::getline(in, line);)
                ++lines;
        }
        std::ofstream(root.host(relative), std::ios::app) << text;
        return lines + 1;
    }

    ProcessRun Check() const
    {
        return testsupport::RunProgram("/bin/bash", {QString(VEXLOR_SOURCE_DIR) + "/scripts/check-layers.sh",
                                                     QString::fromStdString(root.path())});
    }

    TempDir root;
};

class CheckLayers : public ::testing::Test {
protected:
    SourceCopy m_src;
};

TEST_F(CheckLayers, TodaysTreeKeepsTheLayers)
{
    const ProcessRun r = m_src.Check();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

// An include of a layer above, however it is spelled, is reported with the file's own line.
TEST(CheckLayersReport, IncludeOfAHigherLayerIsReported)
{
    struct Case {
        const char* file;
        const char* include;
        const char* report;
    };
    const Case cases[] = {
        {"src/platform/Drives.h", "#include \"listctl/CKivList.h\"\n", "platform includes listctl"},
        {"src/treectl/CKivTree.cpp", "  #  include \"../listing/modBrowseList.h\"\n", "treectl includes listing"},
        // A library beside one's own that is not linked is no more allowed than one above.
        {"src/shell/modReg.cpp", "#include \"listctl/CKivList.h\"\n", "shell includes listctl"},
        {"src/report/FolderReport.cpp", "#include \"widgets/VirtualKeys.h\"\n", "report includes widgets"},
        // The settings folder lies inside app's but is a layer below it.
        {"src/app/settings/CProfile.cpp", "#include \"app/frmMain.h\"\n", "settings includes app"},
        {"src/listing/modBrowseList.cpp", "#include \"app/settings/JobSettings.h\"\n", "listing includes settings"},
        // The engine and the settings use the list's model, never the control drawn on a surface.
        {"src/listing/modFindFiles.cpp", "#include \"listctl/CKivList.h\"\n", "listing includes listctl"},
        {"src/app/settings/SettingsEngine.cpp", "#include \"widgets/DrawSurface.h\"\n", "settings includes widgets"},
        // The engine tool reaches the tree through its model, never through the control.
        {"src/cli/TreeCommand.cpp", "#include \"treectl/CKivTree.h\"\n", "cli includes treectl"},
        {"src/cli/Commands.cpp", "#include \"widgets/VirtualKeys.h\"\n", "cli includes widgets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SourceCopy copy;
        const std::size_t line = copy.Append(c.file, c.include);
        const ProcessRun r = copy.Check();
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(std::string(c.file) + ":" + std::to_string(line) + ": " + c.report), std::string::npos)
            << r.err;
    }
}

// What the layers may use: the libraries linked, also through others, and a header of the layer
// above reached only from the layer above.
TEST_F(CheckLayers, IncludesDownTheLinksPass)
{
    m_src.Append("src/app/frmMain.cpp", "#include \"app/settings/CProfile.h\"\n#include \"platform/Drives.h\"\n");
    m_src.Append("src/cli/Commands.cpp", "#include \"treemodel/TreeModel.h\"\n");
    m_src.Append("src/find/FindForm.cpp", "#include \"listmodel/ListModel.h\"\n");
    const ProcessRun r = m_src.Check();
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(CheckLayers, LinkOutsideTheTableIsReported)
{
    m_src.Append("src/fileinfo/CMakeLists.txt", "target_link_libraries(vx_fileinfo\n  PRIVATE vx_widgets)\n");
    const ProcessRun r = m_src.Check();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("vx_fileinfo links 'platform widgets', the table says 'platform'"), std::string::npos)
        << r.err;
}

TEST_F(CheckLayers, FolderOfNoLayerIsReported)
{
    m_src.root.writeFile("src/extras/Extras.cpp", "#include \"app/frmMain.h\"\n");
    const ProcessRun r = m_src.Check();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("src/extras belongs to no layer of the table"), std::string::npos) << r.err;
}

} // namespace
