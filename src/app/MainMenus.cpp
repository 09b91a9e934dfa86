/*
 * Builds the whole menu tree in one pass and keeps a pointer to the items and sub-menus, so that
 * other code can connect, enable or extend them. Entries are appended as they are created, which
 * makes the order of the constructor's statements the order on the screen. Arrays of variable
 * length start with a placeholder as element 0, and EnsureItems later adds copies of it in front
 * of a stored separator. The constructor ends by disabling commands that have no handler yet;
 * RecentFolders and ReportCommands enable theirs when they are constructed with the finished
 * menus.
 */
#include "MainMenus.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

namespace {

// Appends one item at the menu's end; the menu owns the action. Without a shortcut argument the
// item is reached only by its caption's access key, the letter after "&", or by the mouse.
QAction* Item(QMenu* menu, const char* caption, const char* shortcut = nullptr)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    if (shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    return action;
}

// The order of the captions fixes each item's index, and handlers tell the commands apart by that
// index, so swapping two captions swaps what they do.
std::vector<QAction*> Items(QMenu* menu, std::initializer_list<const char*> captions)
{
    std::vector<QAction*> items;
    for (const char* caption : captions)
        items.push_back(Item(menu, caption));
    return items;
}

void Disable(std::initializer_list<QAction*> actions)
{
    for (QAction* action : actions)
        action->setEnabled(false);
}

void Disable(const std::vector<QAction*>& actions)
{
    for (QAction* action : actions)
        action->setEnabled(false);
}

} // namespace

// Collects the access keys of the menu titles, then clears the shortcut of every button below
// client, at any depth, that has one of them. Run it after the captions are set:
// QAbstractButton::setText derives the shortcut from the text again and would bring the clash
// back.
void GiveMenuBarAccessKeys(QMenuBar& bar, QWidget& client)
{
    QList<QKeySequence> menuKeys;
    // Titles without an access key are left out. An empty sequence in the list would match every
    // button without an access key and clear a shortcut such a button was given by other means.
    for (const QAction* title : bar.actions())
        if (const QKeySequence key = QKeySequence::mnemonic(title->text()); !key.isEmpty())
            menuKeys.push_back(key);
    for (QAbstractButton* button : client.findChildren<QAbstractButton*>())
        if (menuKeys.contains(QKeySequence::mnemonic(button->text())))
            button->setShortcut(QKeySequence());
}

std::string CaptionOf(const QAction* action) { return action->text().toStdString(); }

void SetCaption(QAction* action, const std::string& caption) { action->setText(QString::fromStdString(caption)); }

// Index order and menu order stay the same because each new item goes directly before the same
// anchor, behind the ones added earlier. With 1 item and a count of 4, three are added; with a
// count at or below the present size nothing happens.
void MainMenus::EnsureItems(std::vector<QAction*>& items, QMenu* menu, QAction* before, std::size_t count,
                            bool checkable)
{
    while (items.size() < count) {
        auto* action = new QAction(menu);
        // Checkability comes from the caller and is not copied from item 0. Neither are the check
        // mark and the visibility: a new item starts unchecked and visible even if item 0 is
        // hidden.
        action->setCheckable(checkable);
        // A new item starts as a copy of item 0 (caption, enabled state), as a new element of a
        // control array does.
        if (!items.empty()) {
            action->setText(items.front()->text());
            // The enabled state is taken once, at this moment. Enabling item 0 later does not
            // reach the copies made before.
            action->setEnabled(items.front()->isEnabled());
        }
        menu->insertAction(before, action);
        items.push_back(action);
    }
}

MainMenus::MainMenus(QMenuBar* bar, QWidget* window)
{
    // ---- File
    menFile = bar->addMenu(QStringLiteral("&File"));
    menOpen = Item(menFile, "&Open");
    menCopyTo = menFile->addMenu(QStringLiteral("&Copy To"));
    menCopyToOpt = Items(menCopyTo, {"..."});
    // Kept as a member because it is the anchor for EnsureItems: folders are inserted above it,
    // and "Browse..." stays below however long the list grows.
    sepCopyTo = menCopyTo->addSeparator();
    menCopyToBrowse = Item(menCopyTo, "Browse...");
    menMoveTo = menFile->addMenu(QStringLiteral("&Move To"));
    menMoveToOpt = Items(menMoveTo, {"..."});
    sepMoveTo = menMoveTo->addSeparator();
    menMoveToBrowse = Item(menMoveTo, "Browse...");
    menDelete = Item(menFile, "&Delete");
    menRename = Item(menFile, "Rena&me");
    menProp = Item(menFile, "P&roperties");
    sepFile0 = menFile->addSeparator();
    menClip = menFile->addMenu(QStringLiteral("&Info To Clipboard"));
    // ReportCommands::menClipFiles_Click depends on this order: 0 gives names only, 1 adds the
    // details, 2 adds the folder as well.
    menClipFiles = Items(menClip,
                         {"&Name", "N&ame, bytes, modified[, version]", "Na&me, bytes, modified[, version], path"});
    menPath = Item(menClip, "Filename with &Path");
    menClip->addSeparator();
    menFileInfo = Items(menClip, {"&Compact File Info", "&Extended File Info"});
    menClip->addSeparator();
    // Index 0 stands for the selected rows and 1 for all rows, as menCopyItems_Click tests it.
    menCopyItems = Items(menClip, {"&Selected Row(s)", "All &Rows"});
    sepFile1 = menFile->addSeparator();
    menExit = Item(menFile, "E&xit", "Ctrl+Q");

    // ---- Edit
    menEdit = bar->addMenu(QStringLiteral("E&dit"));
    menSelectAll = Item(menEdit, "Select &All Files", "Ctrl+A");
    menSelInvert = Item(menEdit, "&Invert Selection");
    menEdit->addSeparator();
    menNew = menEdit->addMenu(QStringLiteral("Ne&w"));
    menNewOpt = Items(menNew, {"&Folder", "&Textfile"});
    menEdit->addSeparator();
    menRepeatFind = Item(menEdit, "Repeat Last F&ind", "F3");

    // ---- View
    menView = bar->addMenu(QStringLiteral("&View"));
    menPanel = Item(menView, "Show &Panel", "F12");
    menPanel->setCheckable(true);
    // Set while nothing is connected to the item yet, so the mark sets off no switch of the panel.
    menPanel->setChecked(true);
    menView->addSeparator();
    menColumns = menView->addMenu(QStringLiteral("Show &Columns"));
    menColVis = Items(menColumns, {"..."});
    // Element 0 has to be made checkable by hand, since EnsureItems sets this only on the items it
    // creates itself.
    menColVis[0]->setCheckable(true);
    sepColVis = menColumns->addSeparator();
    menShowAll = Item(menColumns, "Show All");
    menDefOrder = Item(menColumns, "Default Order");
    menSort = menView->addMenu(QStringLiteral("&Sort By"));
    menColSort = Items(menSort, {"..."});
    menColSort[0]->setCheckable(true);
    sepColSort = menSort->addSeparator();
    menColSortOrg = Item(menSort, "Original Order");
    menColSortOrg->setCheckable(true);
    menView->addSeparator();
    menSize = menView->addMenu(QStringLiteral("Size Format"));
    menSizeOpt = Items(menSize, {"..."});
    menDate = menView->addMenu(QStringLiteral("Date Format"));
    menDateOpt = Items(menDate, {"..."});
    menTime = menView->addMenu(QStringLiteral("Time Format"));
    menTimeOpt = Items(menTime, {"..."});
    for (auto* list : {&menSizeOpt, &menDateOpt, &menTimeOpt})
        list->front()->setCheckable(true);
    menView->addSeparator();
    menStyleList = menView->addMenu(QStringLiteral("Style List"));
    menStyleListOpt = Items(menStyleList, {"..."});
    menStyleTree = menView->addMenu(QStringLiteral("Style Tree"));
    menStyleTreeOpt = Items(menStyleTree, {"..."});
    menStyleListOpt[0]->setCheckable(true);
    menStyleTreeOpt[0]->setCheckable(true);
    menFont = Item(menView, "Font");
    menFont->setCheckable(true);
    menView->addSeparator();
    menTreeRefresh = Item(menView, "&Refresh Folder", "F4");
    menRefresh = Item(menView, "&Refresh File List", "F5");
    menView->addSeparator();
    menResetAll = Item(menView, "&Reset All to Defaults");

    // ---- Go
    menGo = bar->addMenu(QStringLiteral("&Go"));
    menFavorites = menGo->addMenu(QStringLiteral("&Favorites"));
    menFavOpt = Items(menFavorites, {""});
    // Hidden but not removed: element 0 must exist as the model for EnsureItems.
    // RebuildFavoritesMenu shows it again once there is a favourite.
    menFavOpt[0]->setVisible(false);
    sepFav = menFavorites->addSeparator();
    // RecentFolders connects these by position, 0 to adding and 1 to removing.
    menFavAdd = Items(menFavorites, {"Add Current Folder to Favorites", "Remove Current Folder from Favorites"});
    menDrives = Item(menGo, "List &Drives Info");
    menReport = Item(menGo, "&Report Folder");

    // ---- Help
    menHelp = bar->addMenu(QStringLiteral("&Help"));
    menAbout = Items(menHelp, {"&About..."});

    // ---- Pop-up only
    menDrag = new QMenu(QStringLiteral("Drag"), window);
    // The drop menu hangs on window and not on the bar, so it has to be popped up by code.
    menDragOpt = Items(menDrag, {"&Move Here", "&Copy Here"});
    menDrag->addSeparator();
    menDragCancel = Item(menDrag, "Cancel");
    menFind = new QMenu(QStringLiteral("F&ind"), window);
    menRange = menFind->addMenu(QStringLiteral("Time Range"));
    menRangeOpt = Items(menRange,
                        {"Previous &5 Minutes", "Previous &15 Minutes", "Previous &Hour", "Previous &Day",
                         "Previous &Week", "Previous &Month", "Previous &Year", "More than a Year &Ago", "&Unknown"});
    menRange->addSeparator();
    menLike = Item(menRange, "Like");

    // Commands that come with their own parts of the program: present, but inactive until then.
    Disable({menOpen, menCopyToBrowse, menMoveToBrowse, menDelete, menRename, menProp, menPath, menSelectAll,
             menSelInvert, menRepeatFind, menTreeRefresh, menDrives, menReport, menDragCancel, menLike});
    // For the arrays that grow, disabling element 0 also decides how later elements start, because
    // EnsureItems copies its enabled state.
    for (const auto* list : {&menCopyToOpt, &menMoveToOpt, &menClipFiles, &menCopyItems, &menNewOpt, &menFavOpt,
                             &menFavAdd, &menAbout, &menDragOpt, &menRangeOpt})
        Disable(*list);
}
