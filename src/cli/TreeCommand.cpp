// vexlor-cli tree PATH [--keys K1,K2,...]: the folder tree as the window builds it at start
// (the roots, then the path loaded, opened and selected), and optionally what a run of keys
// on the tree selects.
#include "Commands.h"
#include "HostPath.h"
#include "Messages.h"

#include "fileinfo/modDFileInfo.h"
#include "treemodel/TreeModel.h"
#include "treemodel/modBrowseTree.h"

#include <cstdio>
#include <string>
#include <vector>

namespace cli {
namespace {

constexpr std::int32_t kPageRows = 20;

struct KeyName {
    const char* name;
    TreeKey key;
};
constexpr KeyName kKeys[] = {
    {"Down", TreeKey::Down},   {"Up", TreeKey::Up},   {"Left", TreeKey::Left},     {"Right", TreeKey::Right},
    {"Home", TreeKey::Home},   {"End", TreeKey::End}, {"PageUp", TreeKey::PageUp}, {"PageDown", TreeKey::PageDown},
    {"Enter", TreeKey::Enter},
};

int Usage()
{
    std::fprintf(stderr, "usage: vexlor-cli tree PATH [--keys K1,K2,...]\n"
                         "keys: Down Up Left Right Home End PageUp PageDown Enter\n");
    return 2;
}

// Names may hold characters that would break the one-row-per-line output.
std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c; break;
        }
    }
    return out;
}

bool ParseKeys(const std::string& list, std::vector<TreeKey>& keys)
{
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        TreeKey key = TreeKey::None;
        for (const KeyName& k : kKeys)
            if (modDFileInfo::EqualsNoCase(name, k.name))
                key = k.key;
        if (key == TreeKey::None) {
            std::fprintf(stderr, "vexlor-cli tree: unknown key '%s'\n", name.c_str());
            return false;
        }
        keys.push_back(key);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return true;
}

// A host path becomes the Windows path of the drive that holds it, also where its end does
// not exist, so a partly missing path walks as far as it exists; anything else ("Computer", a
// Windows path) is walked as it stands.
bool WindowsPathOf(const std::string& path, std::string& windows, std::string& error)
{
    if (!path.empty() && path[0] == '/')
        return ArgumentToWindowsPath(path, windows, error);
    windows = path;
    return true;
}

char BoxMark(const TreeNode& node)
{
    const bool openable = node.ChildCount > 0 || node.HasUnloaded;
    if (!node.Expanded && openable)
        return '+';
    if (node.Expanded && node.ChildCount > 0)
        return '-';
    return ' ';
}

void PrintRows(const TreeModel& tree)
{
    for (std::int32_t row = 0; row < tree.RowCount(); ++row) {
        const TreeNode& node = tree.Node(tree.RowNode(row));
        std::printf("%s%c %s\n", std::string(static_cast<std::size_t>(node.Level) * 2, ' ').c_str(), BoxMark(node),
                    Escaped(node.Text).c_str());
    }
}

} // namespace

int RunTree(const Args& args)
{
    std::string path;
    std::vector<TreeKey> keys;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--keys") {
            if (i + 1 >= args.size() || !ParseKeys(args[++i], keys))
                return Usage();
        } else if (!args[i].empty() && args[i][0] == '-' && args[i].size() > 1) {
            std::fprintf(stderr, "vexlor-cli tree: unknown option '%s'\n", args[i].c_str());
            return Usage();
        } else if (!path.empty()) {
            return Usage();
        } else {
            path = args[i];
        }
    }
    if (path.empty())
        return Usage();

    std::string target, error;
    if (!WindowsPathOf(path, target, error))
        return Fail(path, error);
    TreeModel tree;
    tree.SetSortChildren(true); // as the window attaches it
    tree.SetRowsPerPage(kPageRows);
    std::string reported;
    tree.Events().FolderSelected = [&reported](const std::string& folder) { reported = folder; };
    modBrowseTree::BindTree(tree);
    tree.BrowseFolders(target, true);

    // The status tells whether the browse reached the path, whatever the keys select afterwards.
    const std::string wanted = target.find(':') != std::string::npos ? modDFileInfo::AddBackslash(target) : target;
    const std::string reached = reported;
    std::printf("%s\n", Escaped(reported).c_str());
    PrintRows(tree);
    for (TreeKey key : keys) {
        tree.OnKeyDown(key);
        tree.OnKeyUp();
        std::printf("%s\n", Escaped(reported).c_str());
    }
    modBrowseTree::ReleaseTree();

    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vexlor-cli tree: cannot write the output\n");
        return 1;
    }
    if (!modDFileInfo::EqualsNoCase(reached, wanted)) {
        std::fprintf(stderr, "vexlor-cli tree: %s is not in the tree as a whole; the walk ended at %s\n",
                     wanted.c_str(), reached.c_str());
        return 1;
    }
    return 0;
}

} // namespace cli
