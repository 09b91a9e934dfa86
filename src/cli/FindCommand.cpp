// vexlor-cli find LOOKIN PATTERN [options]: the Find Files tab filled from the options, then
// "F&ind Now": the same validation and messages, the same search, and the rows printed as the
// list command prints them (with the Find job's Path column).
#include "Commands.h"
#include "HostPath.h"
#include "ListFormatOptions.h"
#include "ListOutput.h"
#include "ListReport.h"
#include "Messages.h"

#include "app/settings/JobSettings.h"
#include "app/settings/SettingsEngine.h"
#include "fileinfo/Globals.h"
#include "fileinfo/modDFileInfo.h"
#include "find/FindForm.h"
#include "listing/modBrowseList.h"
#include "listmodel/ListModel.h"
#include "treemodel/TreeModel.h"
#include "treemodel/modBrowseTree.h"

#include <cstdio>
#include <cstring>

namespace cli {

namespace {

// The text ends without a newline because ParseFindArgs adds it when printing.
constexpr const char* kUsage =
    "usage: vexlor-cli find LOOKIN PATTERN [--no-subfolders] [--size MIN MAX] [--unit bytes|KB|MB]\n"
    "         [--date c|m|a FROM TO] [--not] [--attr RHSDA] [--not-attr RHSDA] [--text TEXT]\n"
    "         [--exclude FOLDER]... [--exclude-on] [--formatted] [--headers] [--sort TITLE]...\n"
    "         [--report [--pad] [--sep TEXT] [--incl-date] [--specs] [--only-selected ROWS]]\n"
    "LOOKIN is a folder or \"Computer\" (every fixed drive); empty bounds are given as \"\".";

// What the command line asks for. The options write straight into the form, so a field no option
// touches keeps the form's own default; positional must end up as exactly LOOKIN and PATTERN, in
// that order.
struct FindOptions {
    findform::FindForm form;
    std::vector<std::string> positional;
    ListFormatOptions format;
    ListReportOptions report;
};

// Prints the message and hands back the exit status, so a parsing branch can refuse in a single
// return.
int BadArguments(const std::string& text)
{
    std::fprintf(stderr, "vexlor-cli find: %s\n", text.c_str());
    return kBadArguments;
}

// Sets the attribute boxes of the letters; false for a letter that names no attribute.
bool SetAttributes(findform::FindForm& form, const std::string& letters, bool absent)
{
    // A letter's position here is its index in the form's attribute arrays, so "H" sets entry 1 of
    // attrFind and attrFindNot. Reordering the letters would tick other boxes.
    static const char kLetters[] = "RHSDA";
    for (char c : letters) {
        // Lower case letters become capitals by subtracting 32 ('r' 114 becomes 'R' 82).
        const char* at = std::strchr(kLetters, c >= 'a' && c <= 'z' ? c - 32 : c);
        // strchr also finds the terminating zero, so a NUL character in the argument gives a
        // non-null pointer; the second test rejects it before it could yield index 5.
        if (!at || !*at)
            return false;
        const auto i = static_cast<std::size_t>(at - kLetters);
        // The first array says the attribute is looked at, the second whether it has to be
        // missing. "--attr R --not-attr H" therefore combines both kinds, and for a letter given
        // to both options the later one decides.
        form.attrFind[i] = true;
        form.attrFindNot[i] = absent;
    }
    form.watch[findform::WatchAttributes] = true;
    return true;
}

// 0 when the arguments make a search, else the exit status of a message already printed.
int ParseFindArgs(const Args& args, FindOptions& o)
{
    findform::FindForm& form = o.form;
    // True when count values follow the option at i. With four arguments and i at 0, need(i, 3)
    // holds and need(i, 4) does not. When it fails, the option falls through to the "missing
    // value" message below.
    auto need = [&](std::size_t i, std::size_t count) { return i + count < args.size(); };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string error;
        // The shared display and report options are tried first. Both parsers return true for an
        // option they recognise even if its value is bad, so error has to be looked at before
        // going on; they move i past the values themselves.
        if (ParseListFormatOption(args, i, o.format, error) || ParseListReportOption(args, i, o.report, error)) {
            if (!error.empty())
                return BadArguments(error);
            continue;
        }
        if (a == "--no-subfolders") {
            form.includeSubfolders = false;
        } else if (a == "--size" && need(i, 2)) {
            // The bounds stay as typed, empty ones included; judging them is left to Prepare in
            // RunFind.
            form.sizeText = {args[i + 1], args[i + 2]};
            form.watch[findform::WatchSize] = true;
            // Skips the values only; the loop's own increment then steps to the next option.
            i += 2;
        } else if (a == "--unit" && need(i, 1)) {
            const std::string& unit = args[++i];
            int index = -1;
            for (int u = 0; u < 3; ++u)
                if (modDFileInfo::EqualsNoCase(unit, findform::kSizeUnitCaptions[u]))
                    index = u;
            if (index < 0)
                return BadArguments("unknown unit '" + unit + "' (bytes, KB or MB)");
            // Only the unit is set. It does not switch on the size condition, which takes --size.
            form.sizeUnit = index;
        } else if (a == "--date" && need(i, 3)) {
            const std::string& kind = args[i + 1];
            // The position is the value stored in dateKind: c is 0, m is 1, a is 2. Unlike the
            // units, these letters must match in case.
            const char* const kinds[] = {"c", "m", "a"};
            int index = -1;
            for (int k = 0; k < 3; ++k)
                if (kind == kinds[k])
                    index = k;
            if (index < 0)
                return BadArguments("unknown time '" + kind + "' (c, m or a)");
            form.dateKind = index;
            form.dateText = {args[i + 2], args[i + 3]};
            form.watch[findform::WatchDate] = true;
            i += 3;
        } else if (a == "--not") {
            form.rangeNot = true;
        } else if ((a == "--attr" || a == "--not-attr") && need(i, 1)) {
            // a is a reference to the option's own element, so the comparison still sees "--attr"
            // or "--not-attr" after i has moved to the letters. On failure args[i] is then the
            // letters for the message.
            if (!SetAttributes(form, args[++i], a == "--not-attr"))
                return BadArguments("attributes are letters of R H S D A: '" + args[i] + "'");
        } else if (a == "--text" && need(i, 1)) {
            form.text = args[++i];
            form.watch[findform::WatchText] = true;
        } else if (a == "--exclude" && need(i, 1)) {
            std::string folder, reason;
            // An excluded folder may be a host path too, and is converted by the same rules as
            // LOOKIN. One that cannot be converted ends the command before any search.
            if (!ArgumentToWindowsPath(args[++i], folder, reason))
                return Fail(args[i], reason);
            findform::AddExclusion(form, modDFileInfo::AddBackslash(folder));
        } else if (a == "--exclude-on") {
            // This switch is separate from the list of folders: the --exclude branch adds a folder
            // without setting it here.
            form.excludeOn = true;
        } else if (a.size() > 1 && a[0] == '-' && a != "--") {
            // Also reached by a known option with too few values, such as a final "--size 10". A
            // lone "-", a "--" and an empty string are not options and count as positional
            // arguments, so an empty PATTERN can be given.
            return BadArguments("unknown option or missing value '" + a + "'");
        } else {
            o.positional.push_back(a);
        }
    }
    if (o.positional.size() != 2) {
        std::fprintf(stderr, "%s\n", kUsage);
        return kBadArguments;
    }
    return 0;
}

// The fixed drives as the window knows them: from the tree's drive roots.
std::vector<std::string> FixedDrivesOfTree()
{
    // Static, so the tree outlives this call. It is loaded only when no tree is bound yet, and
    // RunFind releases it after printing.
    static TreeModel tree;
    if (!modBrowseTree::BoundTree()) {
        modBrowseTree::LoadTree(tree);
    }
    std::vector<std::string> drives;
    modBrowseTree::GetFixedDrives(drives);
    return drives;
}

} // namespace

int RunFind(const Args& args)
{
    FindOptions o;
    if (const int status = ParseFindArgs(args, o))
        return status;
    findform::FindForm& form = o.form;
    const std::string& lookIn = o.positional[0];
    // Compared exactly, before any path conversion, which would take the word for a folder below
    // the working folder. A real folder of that name can be given as "./Computer".
    if (lookIn == DrivesFolderName) {
        form.lookIn = lookIn;
    } else {
        std::string folder, reason;
        if (!ArgumentToWindowsPath(lookIn, folder, reason))
            return Fail(lookIn, reason);
        form.lookIn = folder;
    }
    form.named = o.positional[1];

    // The look-in history comes from the settings file and goes back into it as the window
    // keeps it: also after the size refusal, which comes once the history has taken the folder.
    settings::SettingsEngine engine(SystemScreen(), settings::SettingsEngine::DefaultSettingsFile());
    engine.LoadSettings(settings::LoadMode::Start);
    std::vector<std::string> lookInHistory = engine.State().lookIn;
    // Kept for comparison after Prepare, which may change the history, so that the settings are
    // saved only when it did.
    const std::vector<std::string> before = lookInHistory;
    // A validation message is a refusal of the request, not a failure of the engine.
    findform::FindCommand command;
    findform::FindStart start;
    // Set before Prepare so that messages from the validation already have their subject.
    SetMessageSubject(lookIn);
    const findform::FindRefusal refusal = command.Prepare(form, lookInHistory, start);
    // Has to stay above the refusal test, or a refused search would lose its history entry.
    if (lookInHistory != before)
        engine.SaveLookIn(lookInHistory);
    if (refusal != findform::FindRefusal::None)
        return kBadArguments;

    ListModel list;
    modBrowseList::BrowseLoader loader;
    // The function itself is handed over, not its result, so this line does not load the drive
    // tree.
    loader.SetFixedDrivesSource(FixedDrivesOfTree);
    SetUpJobList(list, loader, o.format, settings::JobFind, 64);

    StopFind = false;
    int redrawFlags = 0;
    list.LoadJob(ListJob::Find, start.lookIn, start.pattern, start.allDrives ? AllDrives::Yes : AllDrives::No,
                 redrawFlags);
    // The search description comes from Prepare and has to be in the report options before
    // PrintListReport reads them.
    o.report.findSpecs = start.findSpecs;
    // The status is held in a variable because the tree is still to be released. The field list
    // belongs to the plain listing alone and adds FieldPath, since found rows can come from
    // different folders.
    const int status = o.report.report ? PrintListReport(list, o.format, o.report, "find")
                                       : PrintListing(list, o.format,
                                                      {FieldName, FieldSize, FieldType, FieldCreated, FieldModified,
                                                       FieldAccessed, FieldAttr, FieldPath},
                                                      "find");
    modBrowseTree::ReleaseTree();
    return status;
}

} // namespace cli
