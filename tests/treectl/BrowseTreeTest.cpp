// modBrowseTree filling a CKivTree from drives that tests put on temporary folders.
#include "treectl/CKivTree.h"
#include "treemodel/SubfolderPrefetch.h"
#include "treemodel/modBrowseTree.h"

#include "fileinfo/Globals.h"
#include "platform/Drives.h"
#include "platform/MessageBox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

// Drives C (fixed), D (fixed) and E (removable) on folders of one temporary folder, with an
// empty policy configuration so the machine's own policies play no part.
class BrowseTreeTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the variables that point into it have been
    // restored.
    TempDir dir;
    // Held by pointer so that SetUp can create them once the folders exist, and TearDown can end
    // the drive setting before the rest of the fixture goes.
    std::unique_ptr<ScopedEnv> drives, configHome, configDirs;
    std::vector<std::string> messages;
    platform::MessagePresenter previous;
    CKivTree tree;

    // The order matters: the variables name folders made just before, and the drive map is
    // reloaded only after VEXLOR_DRIVES is set. The skip-removable choice lives in modBrowseTree
    // rather than in the fixture, so it is put into a known state here and again in TearDown.
    void SetUp() override
    {
        dir.makeDir("c");
        dir.makeDir("d");
        dir.makeDir("e");
        dir.makeDir("user");
        dir.makeDir("system");
        drives = std::make_unique<ScopedEnv>("VEXLOR_DRIVES", "C:=" + dir.host("c") + ":fixed;D:=" + dir.host("d") +
                                                                  ":fixed;E:=" + dir.host("e") + ":removable");
        configHome = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", dir.host("user"));
        configDirs = std::make_unique<ScopedEnv>("XDG_CONFIG_DIRS", dir.host("system"));
        platform::ReloadDriveMap();
        // Message boxes are recorded and answered with OK, so no test waits for a user and each
        // can check which boxes appeared, or that none did.
        previous = platform::SetMessagePresenter([this](const platform::MessageBoxRequest& r) {
            messages.push_back(r.text);
            return static_cast<int>(platform::IDOK);
        });
        modBrowseTree::SetSkipRemovable(false);
    }
    // Runs while the tree member still exists, so modBrowseTree lets go of it first. The presenter
    // captures this fixture and has to be replaced before the fixture is destroyed. The drive
    // setting is dropped before the reload, which then sees the variable's previous value.
    void TearDown() override
    {
        modBrowseTree::ReleaseTree();
        modBrowseTree::SetSkipRemovable(false);
        platform::SetMessagePresenter(previous);
        drives.reset();
        platform::ReloadDriveMap();
    }
    // Some tests call this several times on the same tree to start over with other settings, so
    // they look nodes up again after each call.
    void Load()
    {
        tree.SetSortChildren(true); // as the host attaches it
        modBrowseTree::LoadTree(tree);
        tree.SetFolderMode(true);
        tree.Redraw();
    }
    // Children is counted from 1: the entries in use are 1 to ChildCount, and a folder with none
    // skips the loop. The texts keep the tree's order, so comparing them also checks the sorting.
    std::vector<std::string> ChildTexts(std::int32_t node) const
    {
        std::vector<std::string> out;
        const TreeNode& n = tree.Node(node);
        for (std::int32_t i = 1; i <= n.ChildCount; ++i)
            out.push_back(tree.Node(n.Children[static_cast<std::size_t>(i)]).Text);
        return out;
    }
    // Compares keys, such as "C:\", because a drive's caption holds more than its letter.
    std::vector<std::string> DriveKeys() const
    {
        std::vector<std::string> out;
        const TreeNode& root = tree.Node(0);
        for (std::int32_t i = 1; i <= root.ChildCount; ++i)
            out.push_back(tree.Node(root.Children[static_cast<std::size_t>(i)]).Key);
        return out;
    }
    // Matches the caption exactly, including case. The result is -1 when there is no such child,
    // which is not a valid node index; tests that go on to use a doubtful result check it with
    // ASSERT_GE first.
    std::int32_t Child(std::int32_t node, const std::string& text) const
    {
        const TreeNode& n = tree.Node(node);
        for (std::int32_t i = 1; i <= n.ChildCount; ++i)
            if (tree.Node(n.Children[static_cast<std::size_t>(i)]).Text == text)
                return n.Children[static_cast<std::size_t>(i)];
        return -1;
    }
    // Toggles rather than expands, so it is meant for a folder that is still closed. The path must
    // already be in the tree, which means its parents have to be opened first.
    std::int32_t Open(const std::string& path)
    {
        std::int32_t node = tree.FindNodeByPath(path).node;
        tree.ToggleNode(node);
        return node;
    }
};

TEST_F(BrowseTreeTest, RootAndDrivesInTheSystemsOrderUnread)
{
    dir.makeDir("c/Windows");
    Load();
    const TreeNode& root = tree.Node(0);
    EXPECT_EQ(root.Text, "Computer");
    EXPECT_EQ(root.Key, "Computer");
    EXPECT_TRUE(root.Expanded);
    EXPECT_FALSE(root.SortPending);
    EXPECT_EQ(modBrowseTree::DrivesFolderName(), "Computer");
    EXPECT_EQ(DriveKeys(), (std::vector<std::string>{"C:\\", "D:\\", "E:\\"}));
    // An unread drive has a plus box but no children: HasUnloaded stands for contents that have
    // not been looked at yet.
    std::int32_t c = tree.FindNodeByKey("C:\\");
    EXPECT_NE(tree.Node(c).Text.find("(C:)"), std::string::npos);
    EXPECT_TRUE(tree.Node(c).HasUnloaded);
    EXPECT_EQ(tree.Node(c).ChildCount, 0); // no drive is read at this point
    // The root and its three closed drives.
    EXPECT_EQ(tree.RowCount(), 4);

    std::vector<std::string> fixed;
    // E is left out because it is mapped as removable.
    ASSERT_TRUE(modBrowseTree::GetFixedDrives(fixed));
    EXPECT_EQ(fixed, (std::vector<std::string>{"C:\\", "D:\\"}));
}

TEST_F(BrowseTreeTest, NoDrivesPolicyAndSkipRemovable)
{
    // NoDrives is a bit mask with A at bit 0. So 8 is bit 3 and hides D, 0x4 is bit 2 and hides C,
    // and 16 is bit 4 and hides E. 28 is 4 + 8 + 16 and would hide all three drives, but the
    // user's 0 is a value in its own right and wins over it. 67108863 is 2^26 - 1, one bit for
    // each letter from A to Z.
    struct Case {
        const char* name;
        const char* userPolicy;   // nullptr: no file
        const char* systemPolicy; // nullptr: no file
        bool skipRemovable;
        std::vector<std::string> drives;
    } cases[] = {
        {"none", nullptr, nullptr, false, {"C:\\", "D:\\", "E:\\"}},
        {"hide D (bit 3)", "[Explorer]\nNoDrives=8\n", nullptr, false, {"C:\\", "E:\\"}},
        {"hide C, hex, lower-case section", "[explorer]\nnodrives=0x4\n", nullptr, false, {"D:\\", "E:\\"}},
        {"system-wide", nullptr, "[Explorer]\nNoDrives=16\n", false, {"C:\\", "D:\\"}},
        {"user over system", "[Explorer]\nNoDrives=0\n", "[Explorer]\nNoDrives=28\n", false, {"C:\\", "D:\\", "E:\\"}},
        {"all hidden", "[Explorer]\nNoDrives=67108863\n", nullptr, false, {}},
        {"skip removable", nullptr, nullptr, true, {"C:\\", "D:\\"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one temporary folder, so a policy file left by the case before would
        // still apply to those that expect no file.
        fs::remove_all(dir.host("user/VexlorV3"));
        fs::remove_all(dir.host("system/VexlorV3"));
        if (c.userPolicy)
            dir.writeFile("user/VexlorV3/policies.ini", c.userPolicy);
        if (c.systemPolicy)
            dir.writeFile("system/VexlorV3/policies.ini", c.systemPolicy);
        modBrowseTree::SetSkipRemovable(c.skipRemovable);
        Load();
        EXPECT_EQ(DriveKeys(), c.drives);
        EXPECT_TRUE(tree.Node(0).Expanded); // the root stays, open, even with no drives
    }
}

TEST_F(BrowseTreeTest, OpeningAFolderAddsSubfoldersWithPlusBoxesOnlyWhereThereAreMore)
{
    dir.makeDir("c/Beta/inner/deeper");
    dir.makeDir("c/alpha");
    dir.writeFile("c/alpha/file.txt", "x");
    dir.makeDir("c/Gamma");
    dir.writeFile("c/readme.txt", "not a folder");
    dir.makeDir("c/.hidden");
    Load();
    std::int32_t c = Open("C:\\");
    EXPECT_TRUE(tree.Node(c).Expanded);
    EXPECT_FALSE(tree.Node(c).HasUnloaded);
    // Sorted without regard to case, or "Beta" would come before "alpha". Folders with a leading
    // dot are listed, and readme.txt is not, being a file.
    EXPECT_EQ(ChildTexts(c), (std::vector<std::string>{".hidden", "alpha", "Beta", "Gamma"}));

    std::int32_t beta = Child(c, "Beta");
    EXPECT_TRUE(tree.Node(beta).HasUnloaded);
    EXPECT_EQ(tree.Node(beta).ChildCount, 0); // probed, not loaded
    // alpha holds only a file and Gamma nothing at all, so neither gets a plus box.
    EXPECT_FALSE(tree.Node(Child(c, "alpha")).HasUnloaded);
    EXPECT_FALSE(tree.Node(Child(c, "Gamma")).HasUnloaded);

    // The next level loads only when that folder is opened.
    Open("C:\\Beta\\");
    std::int32_t inner = Child(beta, "inner");
    ASSERT_GE(inner, 0);
    EXPECT_TRUE(tree.Node(inner).HasUnloaded);
    EXPECT_EQ(tree.NodePath(inner), "C:\\Beta\\inner\\");
    EXPECT_TRUE(messages.empty());
}

TEST_F(BrowseTreeTest, LinkedFolderLoopLoadsOneLevelAtATime)
{
    dir.makeDir("c/top/sub");
    // The link points at the folder that contains it, so a load that followed links down to the
    // bottom would not come to an end.
    fs::create_directory_symlink(dir.host("c/top"), dir.host("c/top/loop"));
    dir.makeDir("c/onlylink");
    fs::create_directory_symlink(dir.host("c/top"), dir.host("c/onlylink/link"));
    Load();
    std::int32_t c = Open("C:\\");
    std::int32_t top = Child(c, "top");
    EXPECT_TRUE(tree.Node(top).HasUnloaded);
    EXPECT_TRUE(tree.Node(Child(c, "onlylink")).HasUnloaded); // a link counts as a subfolder

    Open("C:\\top\\");
    std::int32_t loop = Child(top, "loop");
    ASSERT_GE(loop, 0);
    EXPECT_TRUE(tree.Node(loop).HasUnloaded); // shown openable, not probed through the link
    EXPECT_EQ(tree.Node(loop).ChildCount, 0);

    // Opening the link shows the linked folder's subfolders, itself among them, and stops.
    std::int32_t before = tree.NodeCount();
    Open("C:\\top\\loop\\");
    EXPECT_EQ(ChildTexts(loop), (std::vector<std::string>{"loop", "sub"}));
    // Exactly the two children shown were added, "loop" and "sub"; nothing below them was loaded
    // along with them.
    EXPECT_EQ(tree.NodeCount(), before + 2);
    std::int32_t again = Child(loop, "loop");
    EXPECT_TRUE(tree.Node(again).HasUnloaded);
    // The path is made of the names passed through and is not resolved to the link's target.
    EXPECT_EQ(tree.NodePath(again), "C:\\top\\loop\\loop\\");
    EXPECT_TRUE(messages.empty());
}

TEST_F(BrowseTreeTest, DriveThatGoesAwayAndComesBack)
{
    dir.makeDir("d/data");
    Load();
    std::vector<std::string> selected;
    tree.Events().FolderSelected = [&](const std::string& folder) { selected.push_back(folder); };
    std::int32_t d = Open("D:\\");
    ASSERT_EQ(tree.Node(d).ChildCount, 1);

    // Moving the folder away makes the drive's root vanish while the drive stays in the map, much
    // like a medium that has been taken out.
    fs::rename(dir.host("d"), dir.host("d-away"));
    // SelectRow returns the node that really became current. The missing drive cannot be selected,
    // so the selection falls back to the root, node 0, and the listener is told about the root
    // instead of D.
    EXPECT_EQ(tree.SelectRow(tree.NodeRow(d)), 0);
    EXPECT_TRUE(tree.Node(d).Unavailable);
    EXPECT_EQ(tree.Node(d).ChildCount, 0);
    EXPECT_EQ(tree.CurrentNode(), 0);
    EXPECT_EQ(selected.back(), "Computer");

    // While a key is held, moving onto the missing drive skips it without testing it.
    std::int32_t c = tree.FindNodeByKey("C:\\");
    tree.SelectRow(tree.NodeRow(c));
    tree.SetKeyHeld(true);
    // The move started at C and was aimed at D, and it ends on E, the next drive in the same
    // direction.
    EXPECT_EQ(tree.SelectRow(tree.NodeRow(d)), tree.FindNodeByKey("E:\\"));
    tree.SetKeyHeld(false);

    fs::rename(dir.host("d-away"), dir.host("d"));
    // The drive kept its node while it was away, so the same index is valid again. Its former
    // children are gone, though: it comes back closed and unread, with its plus box, and has to be
    // opened again to show "data".
    EXPECT_EQ(tree.SelectRow(tree.NodeRow(d)), d);
    EXPECT_FALSE(tree.Node(d).Unavailable);
    EXPECT_TRUE(tree.Node(d).HasUnloaded);
    EXPECT_FALSE(tree.Node(d).Expanded);
    EXPECT_EQ(selected.back(), "D:\\");
    Open("D:\\");
    EXPECT_EQ(ChildTexts(d), (std::vector<std::string>{"data"}));
}

TEST_F(BrowseTreeTest, MissingDriveIsNeverReadAndLosesItsPlusBox)
{
    Load();
    // Removed only after Load, so the tree still shows E with the plus box of an unread drive
    // until the attempt to open it finds nothing there.
    fs::remove_all(dir.host("e"));
    std::int32_t e = Open("E:\\");
    EXPECT_FALSE(tree.Node(e).HasUnloaded);
    EXPECT_EQ(tree.Node(e).ChildCount, 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(BrowseTreeTest, UnreadableFolderIsSilentWhenProbedAndReportedWhenOpened)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder (the engine tool's test runs this as another user)";
    dir.makeDir("c/closed/inside");
    dir.makeDir("c/open/inside");
    // With no permission bits left, the owner cannot list the folder either, so the probe for
    // subfolders fails although "inside" exists.
    fs::permissions(dir.host("c/closed"), fs::perms::none);
    Load();
    std::int32_t c = Open("C:\\");
    EXPECT_EQ(ChildTexts(c), (std::vector<std::string>{"closed", "open"}));
    EXPECT_TRUE(tree.Node(Child(c, "open")).HasUnloaded);
    EXPECT_FALSE(tree.Node(Child(c, "closed")).HasUnloaded); // no plus box
    EXPECT_TRUE(messages.empty());                           // and no box for the probe

    // Opening it is the user's own request: the box tells why nothing is shown.
    tree.Redraw();
    tree.SelectRow(tree.NodeRow(Child(c, "closed")));
    tree.OnKeyDown(39); // Right on a folder without a plus box: nothing to open
    EXPECT_TRUE(messages.empty());
    // Reaching "inside" means reading "closed" itself, which is no longer a mere probe, so this
    // time the failure is shown.
    tree.BrowseToPath("C:\\closed\\inside", true, true);
    // Access is given back before the ASSERT below, which leaves the test at once when it fails.
    fs::permissions(dir.host("c/closed"), fs::perms::owner_all);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Access is denied.\r\n");
}

TEST_F(BrowseTreeTest, OpeningAnEmptyDriveOrFolderShowsNoBox)
{
    dir.makeDir("c/empty");
    Load();
    Open("D:\\"); // an empty drive root has not even "." and ".."
    Open("C:\\");
    Open("C:\\empty\\");
    EXPECT_EQ(tree.Node(tree.FindNodeByKey("D:\\")).ChildCount, 0);
    EXPECT_TRUE(messages.empty());
}

// The folders as the tree shows them after opening every folder that is not a link: caption,
// depth, plus box and icons.
std::vector<std::string> Dump(const CKivTree& tree)
{
    std::vector<std::string> out;
    // Goes through the nodes in index order, so two dumps are equal only if the nodes were also
    // created in the same order. An unread folder "onlylink" at level 2 with icons 3 and 4 gives
    // "2 onlylink + 0 3/4".
    for (std::int32_t n = 0; n < tree.NodeCount(); ++n) {
        const TreeNode& t = tree.Node(n);
        out.push_back(std::to_string(t.Level) + " " + t.Text + (t.HasUnloaded ? " +" : "") + " " +
                      std::to_string(t.ChildCount) + " " + std::to_string(t.Image) + "/" + std::to_string(t.SelImage));
    }
    return out;
}

TEST_F(BrowseTreeTest, FoldersAreTheSameWhetherTheirTypesAreReportedOrLookedUp)
{
    // Builds the entries whose kind is easy to get wrong: a link to a folder, a link to a file, a
    // link to nothing, a folder with a leading dot, and folders holding only files or only a link.
    // Both ways of finding an entry's type must sort them alike.
    dir.makeDir("c/top/plain");
    dir.makeDir("c/top/.hidden/inside");
    dir.writeFile("c/top/file.txt", "x");
    fs::create_directory_symlink(dir.host("c/top/plain"), dir.host("c/top/folder link"));
    fs::create_symlink(dir.host("c/top/file.txt"), dir.host("c/top/file link"));
    fs::create_symlink(dir.host("c/top/gone"), dir.host("c/top/dangling"));
    dir.makeDir("c/onlylink");
    fs::create_directory_symlink(dir.host("c/top"), dir.host("c/onlylink/link"));
    dir.makeDir("c/filesonly");
    fs::create_symlink(dir.host("c/top/file.txt"), dir.host("c/filesonly/file link"));
    dir.writeFile("c/filesonly/a.txt", "x");
    // A folder of many files whose only subfolder comes last in the directory's order.
    for (int i = 0; i < 100; ++i)
        dir.writeFile("c/lastsub/f" + std::to_string(i), "x");
    dir.makeDir("c/lastsub/sub");

    std::vector<std::string> dumps[2];
    int i = 0;
    for (auto types :
         {platform::SubfolderScan::EntryTypes::FromDirectory, platform::SubfolderScan::EntryTypes::LookedUp}) {
        // Chosen before Load, so that the whole tree is read in the one way.
        modBrowseTree::SetEntryTypes(types);
        Load();
        for (const char* path : {"C:\\", "C:\\top\\", "C:\\top\\.hidden\\", "C:\\lastsub\\"})
            Open(path);
        dumps[i++] = Dump(tree);
    }
    // The setting belongs to modBrowseTree and SetUp does not reset it, so it is put back here or
    // later tests would run with types looked up.
    modBrowseTree::SetEntryTypes(platform::SubfolderScan::EntryTypes::FromDirectory);
    EXPECT_EQ(dumps[0], dumps[1]);

    const std::int32_t c = tree.FindNodeByKey("C:\\");
    EXPECT_EQ(ChildTexts(c), (std::vector<std::string>{"filesonly", "lastsub", "onlylink", "top"}));
    EXPECT_FALSE(tree.Node(Child(c, "filesonly")).HasUnloaded); // a link to a file is no folder
    EXPECT_TRUE(tree.Node(Child(c, "onlylink")).HasUnloaded);   // a link to a folder is one
    EXPECT_EQ(ChildTexts(Child(c, "top")), (std::vector<std::string>{".hidden", "folder link", "plain"}));
    EXPECT_EQ(ChildTexts(Child(c, "lastsub")), (std::vector<std::string>{"sub"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(BrowseTreeTest, AFolderReadAheadOpensAsTheTreeWouldReadItItself)
{
    dir.makeDir("c/top/plain/below");
    dir.makeDir("c/top/.hidden");
    dir.writeFile("c/top/file.txt", "x");
    fs::create_directory_symlink(dir.host("c/top/plain"), dir.host("c/top/folder link"));
    fs::create_symlink(dir.host("c/top/file.txt"), dir.host("c/top/file link"));
    fs::create_symlink(dir.host("c/top/gone"), dir.host("c/top/dangling"));
    for (int i = 0; i < 50; ++i)
        dir.writeFile("c/top/f" + std::to_string(i), "x");
    dir.makeDir("c/other/sub");
    // Parents come before their children, since a folder can be found only once its parent is
    // loaded. "C:\TOP\" is the folder made as "top", so this also checks that paths are matched
    // without regard to case.
    const std::vector<const char*> opened{"C:\\", "C:\\TOP\\", "C:\\top\\plain\\"};

    // An empty readAhead means no reading ahead at all and gives the reference result. The last
    // case prepares a folder that is not the one opened next, and its result must not be used for
    // another folder.
    struct Case {
        const char* what;
        const char* readAhead; // nullptr: the folder opened, as the tree names it
    } cases[] = {{"read by the tree", ""}, {"read ahead", nullptr}, {"another folder read ahead", "C:\\other\\"}};
    std::vector<std::vector<std::string>> dumps;
    std::vector<std::uint64_t> reads;
    for (const Case& c : cases) {
        Load();
        // The counter keeps running from one case to the next, so each case counts from its own
        // starting value.
        const std::uint64_t before = modBrowseTree::DirectoryReads();
        for (const char* path : opened) {
            if (!c.readAhead)
                modBrowseTree::PrefetchSubfolders(path);
            else if (*c.readAhead)
                modBrowseTree::PrefetchSubfolders(c.readAhead);
            Open(path);
        }
        // Drops what is left over before the counter is read and the next case begins, so that no
        // case can use a result prepared in the one before.
        modBrowseTree::DropPrefetch();
        dumps.push_back(Dump(tree));
        reads.push_back(modBrowseTree::DirectoryReads() - before);
        // A result is given once, and only for its own folder.
        EXPECT_FALSE(modBrowseTree::TakePrefetched("C:\\top\\")) << c.what;
    }
    EXPECT_EQ(dumps[1], dumps[0]);
    EXPECT_EQ(dumps[2], dumps[0]);
    // Equal counts show that reading ahead costs no additional directory reads, whether its result
    // was used or not.
    EXPECT_EQ(reads[1], reads[0]);
    EXPECT_EQ(reads[2], reads[0]);
    const std::int32_t top = tree.FindNodeByPath("C:\\top\\").node;
    EXPECT_EQ(ChildTexts(top), (std::vector<std::string>{".hidden", "folder link", "plain"}));
    EXPECT_EQ(ChildTexts(Child(top, "plain")), (std::vector<std::string>{"below"}));
    EXPECT_FALSE(tree.Node(Child(Child(top, "plain"), "below")).HasUnloaded);
    // The plus box of a link says only that it may be opened; "plain", which it points to, does
    // have a subfolder, "below".
    EXPECT_TRUE(tree.Node(Child(top, "folder link")).HasUnloaded);
    EXPECT_FALSE(tree.Node(Child(top, ".hidden")).HasUnloaded);
    EXPECT_TRUE(messages.empty());
}

TEST_F(BrowseTreeTest, RenameTreeFolderChangesTheCaptionAndThePathsBelow)
{
    dir.makeDir("c/old/child");
    Load();
    Open("C:\\");
    Open("C:\\old\\");
    // Takes the full old path but only the new name, and nothing is renamed on disk. The child is
    // then found under the new name without being read again, so paths are put together from the
    // nodes above.
    modBrowseTree::RenameTreeFolder("C:\\old", "new");
    std::int32_t child = tree.FindNodeByPath("C:\\new\\child\\").node;
    EXPECT_EQ(tree.NodePath(child), "C:\\new\\child\\");
}

} // namespace
