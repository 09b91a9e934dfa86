/*
 * Holds the table that ties each command word to its help text and to the function that runs it.
 * The entry points share the Runner signature, so a row can store a function's address and a
 * caller can start the command without knowing which file defines it. AllCommands builds the table
 * on first use and hands out the same one afterwards. A row's runner may be null, as for icons, so
 * it has to be checked before the call.
 */
#include "Commands.h"

namespace cli {

// Each command lives in a file of its own (ListCommand.cpp, VersionCommand.cpp, ...).
// Declare its entry point here and add one row to the table; the icons command is
// vexlor-cli-gui's own (gui/IconsCommand.cpp).
int RunList(const Args& args);
int RunSettings(const Args& args);
int RunVersion(const Args& args);
int RunTree(const Args& args);
int RunInfo(const Args& args);
int RunReport(const Args& args);
int RunDrives(const Args& args);
int RunFind(const Args& args);
// Copy and move share one implementation and pass it a different operation. The last path is the
// destination, so at least two paths are needed, or one when --uri-list supplies the sources.
int RunCopy(const Args& args);
int RunMove(const Args& args);
// With --list no path may be given; without it at least one is needed.
int RunTrash(const Args& args);
// The new name replaces what follows the last backslash of the source path: C:\Docs\a.txt with
// b.txt gives C:\Docs\b.txt. An empty name, or one holding a slash or backslash, is refused, so
// the target stays in the source's folder.
int RunRename(const Args& args);
int RunShellExt(const Args& args);
int RunOpen(const Args& args);

const std::vector<Command>& AllCommands()
{
    // A local static is built once, even when several threads call, and lasts until the program
    // exits, so references to rows can be kept. The fourth value of a row is usesGui, which is
    // false when left out.
    static const std::vector<Command> commands = {
        {"list",
         "[--formatted] [--headers] [--sort TITLE]... [--size-format N] ... FOLDER: the folder's rows,\n"
         "             raw (names escaped, times in hex) or as shown (--formatted, implied by the format options);\n"
         "             --report [--pad] [--sep TEXT] [--incl-date] [--only-selected ROWS]: the Report tab's list "
         "report",
         RunList},
        {"drives",
         "[--formatted] [--headers] [--sort TITLE]... [--size-format N]: the Drives job's rows,\n"
         "             one per drive (name, type, total size, free space, per cluster, serial, file system)",
         RunDrives},
        {"settings", "--defaults | --roundtrip FILE: the settings file walk", RunSettings, true},
        {"version", "[--fixed | --item NAME] FILE: the version resource's items", RunVersion},
        {"icons", "[--extract N OUT.png] FILE: the number of icons, or icon N as a PNG", nullptr, true},
        {"tree", "[--keys K1,K2,...] PATH: the folder tree browsed to PATH, and what the keys select", RunTree},
        {"info",
         "[--compact|--extended] [--pad] [--fixed-version] FILE: the file-information text\n"
         "             the clipboard receives (compact by default; --pad pads the extended keys with blanks)",
         RunInfo},
        {"report",
         "[--recurse] [--tree] [--fixed-version] [--date] FOLDER: the folder report, as the\n"
         "             Report tab copies it (CR LF line ends)",
         RunReport},
        {"find",
         "LOOKIN PATTERN [--no-subfolders] [--size MIN MAX] [--unit U] [--date c|m|a FROM TO] [--not]\n"
         "             [--attr L] [--not-attr L] [--text T] [--exclude F]... [--exclude-on] ...: the Find rows;\n"
         "             --report [--specs] ...: their list report, the search's specification in front",
         RunFind, true},
        {"copy",
         "[--yes|--yes-to-all|--no|--cancel] [--uri-list FILE] SOURCE... DEST: copy into\n"
         "             DEST; the option answers every question (--no by default); --uri-list adds the\n"
         "             files of a dropped file list (text/uri-list; - reads standard input)",
         RunCopy},
        {"move", "[--yes|--yes-to-all|--no|--cancel] [--uri-list FILE] SOURCE... DEST: move into DEST", RunMove},
        {"trash",
         "[--yes|--no] SOURCE... | --list: move to the trash, or list\n"
         "             what the trash holds (original path, deletion date)",
         RunTrash},
        {"rename", "SOURCE NEWNAME: give SOURCE a new name in its folder", RunRename},
        {"open",
         "[--dry-run] [--verb VERB] PATH [FOLDER]: open with the type's default application, else\n"
         "             the first one registered for it (--verb: that desktop file id); --dry-run prints\n"
         "             how it was found, the working folder and each program's arguments",
         RunOpen},
        {"shellext",
         "query|register|remove: the folder-menu verb \"Vexlor...\" for drives and folders\n"
         "             (desktop entries under $XDG_DATA_HOME); prints the result code",
         RunShellExt},
    };
    return commands;
}

} // namespace cli
