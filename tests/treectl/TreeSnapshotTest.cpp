// Renders the tree with real shell icons over a small folder fixture into the PNG file named by
// VEXLOR_TREE_PNG, for looking at it; skipped otherwise.
#include "treectl/CKivTree.h"
#include "treectl/TreeSetup.h"
#include "treemodel/modBrowseTree.h"

#include "platform/Drives.h"
#include "support/TempDir.h"
#include "widgets/DrawSurface.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(TreeSnapshot, WritesThePaintedTreeWhenAsked)
{
    const char* file = std::getenv("VEXLOR_TREE_PNG");
    if (!file)
        GTEST_SKIP() << "set VEXLOR_TREE_PNG to write a picture";
    testsupport::TempDir dir;
    for (const char* folder :
         {"c/Program Files/Vexlor", "c/Users/ann/Documents/Letters", "c/Users/ann/Music", "c/Users/ann/Pictures/2024",
          "c/Users/Public", "c/Windows/System32", "d/Backup", "e/Photos"})
        dir.makeDir(folder);
    dir.writeFile("c/Users/ann/notes.txt", "x");
    // The link sits inside Documents, which is opened below, so the picture also shows how a
    // linked folder looks.
    std::filesystem::create_directory_symlink(dir.host("c/Users/ann/Music"),
                                              dir.host("c/Users/ann/Documents/Music link"));
    // Each entry maps a drive letter to a host folder and a drive kind, with semicolons between
    // entries. The folder f is never created, which makes F: a drive whose folder is absent.
    testsupport::ScopedEnv drives("VEXLOR_DRIVES", "C:=" + dir.host("c") + ":fixed;D:=" + dir.host("d") + ":fixed;E:=" +
                                                       dir.host("e") + ":removable;F:=" + dir.host("f") + ":cdrom");
    // Points the configuration folder into the fixture, so that the user's own settings do not
    // change the picture.
    testsupport::ScopedEnv configHome("XDG_CONFIG_HOME", dir.host("config"));
    // The variable alone is not enough: the drive map has to be read again after it is set and
    // before LoadTree fills the tree.
    platform::ReloadDriveMap();

    widgets::DrawSurface surface;
    widgets::DrawSurface scratch;
    surface.SetBufferSize(240, 300);
    auto* horizontal = new QScrollBar(Qt::Horizontal, &surface);
    auto* vertical = new QScrollBar(Qt::Vertical, &surface);
    CKivTree tree;
    TreeSetup setup;
    setup.picTree = &surface;
    setup.scrollTreeX = horizontal;
    setup.scrollTreeY = vertical;
    setup.picImageListTree = &scratch;
    setup.width = 240;
    SetUpTree(tree, setup);
    modBrowseTree::LoadTree(tree);
    tree.SetFolderMode(true);
    tree.Redraw();
    // The paths run from parent to child, so each folder is opened below one that is already open.
    for (const char* path : {"C:\\", "C:\\Users\\", "C:\\Users\\ann\\", "C:\\Users\\ann\\Documents\\"})
        tree.ToggleNode(tree.FindNodeByPath(path).node);
    tree.SelectRow(tree.NodeRow(tree.FindNodeByPath("F:\\").node)); // not there: marked unavailable
    // Moving on leaves F: with its unavailable mark but without the highlight, which goes to
    // Documents once the tree has focus.
    tree.SelectRow(tree.NodeRow(tree.FindNodeByPath("C:\\Users\\ann\\Documents\\").node));
    tree.SetFocused(true);
    tree.Redraw();
    modBrowseTree::ReleaseTree();
    surface.show();
    EXPECT_TRUE(surface.grab().save(file));
    platform::ReloadDriveMap();
}

} // namespace
