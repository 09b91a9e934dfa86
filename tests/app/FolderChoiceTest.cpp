// A folder chosen while another is being listed: the running listing stops at its next entry
// and the newest choice is what the list shows afterwards.
#include "MainWindowFixture.h"

#include "fileinfo/Globals.h"

namespace {

class FolderChoice : public MainWindowTest {};

TEST_F(FolderChoice, ChoiceDuringAListingIsListedAfterIt)
{
    for (int i = 0; i < 1000; ++i)
        m_drive.writeFile("big/f" + std::to_string(i) + ".txt");
    m_drive.writeFile("small/one.txt");
    m_drive.writeFile("small/two.txt");
    Start();

    int progress = 0;
    window->List().Events().LoadProgress = [&] {
        // The user clicks another folder while the big one is being read.
        if (++progress == 1)
            window->Coord().FolderSelected("C:\\small\\");
    };
    window->Coord().FolderSelected("C:\\big\\");

    EXPECT_EQ(progress, 1) << "the big listing stopped after the choice";
    EXPECT_FALSE(ListBusy);
    EXPECT_EQ(window->List().ListedFolder(), "C:\\small\\");
    EXPECT_EQ(window->List().RowCount(), 2);
    EXPECT_EQ(window->windowTitle().toStdString(), "VexlorV3 - C:\\small\\");
}

} // namespace
