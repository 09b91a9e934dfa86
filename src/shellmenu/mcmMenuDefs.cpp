/*
 * Builds the context menu, shows it and turns the chosen entry into a desktop command or a number
 * for the caller. Each action carries its number as its data, and that number is the only link
 * back to the desktop's entry. ShellContextMenu runs the whole sequence: query the desktop's
 * entries, build and trim the menu, execute it, then dispatch the choice. The same shell object
 * has to serve all these steps, because numbers are offsets into its entries.
 */
#include "mcmMenuDefs.h"

#include "fileinfo/Globals.h"

#include <QAction>
#include <QMenu>

namespace mcmMenuDefs {

namespace {

// The owner becomes the item's parent and deletes it with itself. Empty text makes a separator, so
// a missing caption ends up as one too.
QAction* MakeMenuItem(QMenu& owner, const std::string& text, int number)
{
    auto* item = new QAction(QString::fromStdString(text), &owner);
    if (text.empty())
        item->setSeparator(true);
    item->setData(number);
    return item;
}

// Inserts an entry (a separator for empty text) at a position of the menu's top level.
void InsertOwnItem(QMenu& menu, int position, const std::string& text, int number)
{
    const QList<QAction*> items = menu.actions();
    // A position at or past the end gives null, and insertAction then appends.
    QAction* before = position < items.size() ? items[position] : nullptr;
    menu.insertAction(before, MakeMenuItem(menu, text, number));
}

void InsertSubmenu(QMenu& menu, int position, QMenu* submenu)
{
    const QList<QAction*> items = menu.actions();
    QAction* before = position < items.size() ? items[position] : nullptr;
    menu.insertMenu(before, submenu);
}

QMenu* Submenu(QMenu& parent, const char* title, const std::vector<std::pair<std::string, int>>& entries)
{
    // Inserting a menu does not hand over ownership, so the parent given here is what frees the
    // submenu.
    auto* submenu = new QMenu(QString::fromUtf8(title), &parent);
    for (const auto& [text, number] : entries)
        submenu->addAction(MakeMenuItem(*submenu, text, number));
    return submenu;
}

std::vector<std::pair<std::string, int>> Destinations(const std::vector<std::string>& captions, int first, int browse)
{
    std::vector<std::pair<std::string, int>> entries;
    // Numbers follow the caption's index: with first 2100, the third caption gets 2102. "&Copy To"
    // has 2100 to 2199 before the numbers of "&Move To" begin, so it has room for 100 captions.
    for (std::size_t i = 0; i < captions.size(); ++i)
        entries.emplace_back(captions[i], first + static_cast<int>(i));
    // The placeholder carries the first entry's number, so choosing it returns the same number as
    // a first real destination would.
    if (captions.empty())
        entries.emplace_back("...", first);
    entries.emplace_back(std::string(), 0);
    entries.emplace_back("Browse...", browse);
    return entries;
}

std::string Caption(const std::vector<std::string>& captions, std::size_t i)
{
    return i < captions.size() ? captions[i] : std::string();
}

} // namespace

std::string CommandString(const platform::ItemContextMenu& shell, int number, CommandText kind)
{
    // The range is checked before the subtraction, since 0 - 1 would become a huge unsigned
    // offset.
    if (number < 1 || number > 999)
        return {};
    const auto offset = static_cast<std::size_t>(number - 1);
    return kind == CommandText::Verb ? shell.Verb(offset) : shell.HelpText(offset);
}

int CommandNumber(const QAction& action) { return action.menu() ? 0 : action.data().toInt(); }

// Every insertion pushes the entries behind it down, so the offsets from position count the own
// entries already placed: two for "d", five otherwise.
void AddOwnCommands(QMenu& menu, int position, const std::string& kind, const OwnCaptions& own)
{
    const std::pair<std::string, int> selectedRows{Caption(own.copyItems, 0), cmdCopyItems};
    const std::pair<std::string, int> allRows{Caption(own.copyItems, 1), cmdCopyItems + 1};
    if (kind == "d") {
        InsertSubmenu(menu, position, Submenu(menu, "&Info To Clipboard", {selectedRows, allRows}));
        InsertOwnItem(menu, position + 1, {}, 0);
        return;
    }
    InsertSubmenu(menu, position,
                  Submenu(menu, "&Info To Clipboard",
                          {{Caption(own.clipFiles, 0), cmdClipFiles},
                           {Caption(own.clipFiles, 1), cmdClipFiles + 1},
                           {Caption(own.clipFiles, 2), cmdClipFiles + 2},
                           {{}, 0},
                           {own.path, cmdPath},
                           {Caption(own.fileInfo, 0), cmdFileInfo},
                           {Caption(own.fileInfo, 1), cmdFileInfo + 1},
                           {{}, 0},
                           selectedRows,
                           allRows}));
    InsertOwnItem(menu, position + 1, {}, 0);
    InsertSubmenu(menu, position + 2, Submenu(menu, "&Copy To", Destinations(own.copyTo, cmdCopyTo, cmdCopyToBrowse)));
    InsertSubmenu(menu, position + 3, Submenu(menu, "&Move To", Destinations(own.moveTo, cmdMoveTo, cmdMoveToBrowse)));
    InsertOwnItem(menu, position + 4, {}, 0);
}

void TrimShellMenu(QMenu& menu, const platform::ItemContextMenu& shell)
{
    QList<QAction*> items = menu.actions();
    // Entries are found by verb, not by caption. Own commands, submenus and separators have no
    // verb here and stay.
    for (auto i = items.size() - 1; i >= 0; --i) {
        const std::string verb = CommandString(shell, CommandNumber(*items[i]), CommandText::Verb);
        if (verb == "cut" || verb == "copy" || verb == "paste") {
            menu.removeAction(items[i]);
            delete items[i];
        }
    }
    // The first pass deleted actions that the old list still points to, so the list is read again.
    items = menu.actions();
    // Going backwards keeps i + 1 on the next surviving entry: of three separators in a row the
    // middle one goes, then the first, and the last stays. With fewer than two entries the start
    // is negative and the loop does not run. A single separator at the top or bottom is kept.
    for (auto i = items.size() - 2; i >= 0; --i) {
        if (items[i]->isSeparator() && items[i + 1]->isSeparator()) {
            menu.removeAction(items[i]);
            delete items[i];
            items.removeAt(i);
        }
    }
}

void BuildShellMenu(QMenu& menu, const platform::ItemContextMenu& shell, const std::string& kind,
                    const OwnCaptions& own)
{
    const auto& entries = shell.Entries();
    // The limit keeps desktop numbers within 1 to 999; further entries are not shown. Separators
    // get 0 but still use up an offset, so the entry after a separator at offset 2 is number 4.
    for (std::size_t i = 0; i < entries.size() && i < 999; ++i)
        menu.addAction(MakeMenuItem(menu, entries[i].text, entries[i].text.empty() ? 0 : static_cast<int>(i + 1)));
    if (kind == "list" || kind == "d")
        AddOwnCommands(menu, 0, kind, own);
    // Trimming comes last because the own part ends with a separator that can meet one from the
    // desktop, and removing cut, copy and paste can bring two together.
    TrimShellMenu(menu, shell);
}

int DispatchShellChoice(platform::ItemContextMenu& shell, const std::string& kind, int number)
{
    if (number >= 2000)
        return number;
    if (number < 1 || number > 999)
        return 0;
    const std::string verb = CommandString(shell, number, CommandText::Verb);
    const auto offset = static_cast<std::size_t>(number - 1);
    if (verb == "link") {
        shell.InvokeCommand(offset);
        return cmdLinkMade;
    }
    // A delete is run here only for the tree. The list gets a number so that the caller deletes,
    // and any other kind ends with 0 and nothing run.
    if (verb == "delete") {
        if (kind == "list")
            return cmdDelete;
        if (kind == "tree") {
            shell.InvokeCommand(offset);
            return cmdTreeDeleted;
        }
        return 0;
    }
    if (verb == "rename")
        return cmdRename;
    shell.InvokeCommand(offset);
    return 0;
}

int ShellContextMenu(QWidget& owner, QPoint at, const std::vector<std::string>& paths, const std::string& kind,
                     const OwnCaptions& own, const std::function<void(int, const std::string&)>& help,
                     const std::function<void()>& noShellMenu)
{
    // This has to come before front(), which needs at least one element.
    if (paths.empty())
        return 0;
    std::vector<std::string> items = paths;
    // The tree's root stands for no folder of the file system: it has no menu of items.
    if (items.front() == DrivesFolderName)
        return 0;
    // Declared before the menu, so it outlives the menu and the hover handler that refers to it.
    platform::ItemContextMenu shell;
    if (!shell.QueryContextMenu(items, kind == "list")) {
        if (kind == "list" && noShellMenu)
            noShellMenu();
        return 0;
    }
    QMenu menu(&owner);
    BuildShellMenu(menu, shell, kind, own);
    auto hovered = [&](QAction* item) {
        const int number = CommandNumber(*item);
        if (help)
            help(number, CommandString(shell, number, CommandText::HelpText));
    };
    QObject::connect(&menu, &QMenu::hovered, &menu, hovered);
    // The own commands sit in submenus, which are connected too so that their entries reach help.
    // These hold no further submenus, so one level is enough.
    for (QAction* item : menu.actions())
        if (QMenu* submenu = item->menu())
            QObject::connect(submenu, &QMenu::hovered, &menu, hovered);
    // Blocks until the menu closes; null when it was dismissed without a choice, which returns 0
    // below.
    QAction* chosen = menu.exec(at);
    // The help line goes with the menu, before a desktop command (a dialog of its own) runs.
    if (help)
        help(-1, {});
    return chosen ? DispatchShellChoice(shell, kind, CommandNumber(*chosen)) : 0;
}

} // namespace mcmMenuDefs
