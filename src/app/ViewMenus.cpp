// ViewMenus: construction, the run-time menu items, applying loaded settings and the styles.
#include "ViewMenus.h"

#include "RecentMenus.h"
#include "listctl/CKivList.h"
#include "listmodel/FormatTables.h"
#include "platform/Locale.h"
#include "treectl/CKivTree.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QWidget>

namespace {

// Splits at each comma without trimming and keeps empty parts: "a,,b" gives three parts, and an
// empty text gives one empty part. The number of parts decides how many menu items are made.
std::vector<std::string> SplitCaptions(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

} // namespace

// The window becomes the QObject parent and so deletes this object. The menus and the engine are
// held by reference and must outlive it.
ViewMenus::ViewMenus(MainMenus& menus, settings::SettingsEngine& engine, QWidget* window)
    : QObject(window), m_menus(menus), m_engine(engine), m_window(window)
{
    connectMenus();
}

// Connects only the menu entries that exist from the start; BuildViewMenus and
// EnsureColumnMenuItems connect the ones they create. A second call would make every handler here
// run twice per click.
void ViewMenus::connectMenus()
{
    MainMenus& m = m_menus;
    connect(m.menView, &QMenu::aboutToShow, this, &ViewMenus::onViewMenuOpening);
    connect(m.menShowAll, &QAction::triggered, this, &ViewMenus::onShowAll);
    connect(m.menDefOrder, &QAction::triggered, this, &ViewMenus::onDefOrder);
    connect(m.menColSortOrg, &QAction::triggered, this, &ViewMenus::onColSortOrg);
    connect(m.menFont, &QAction::triggered, this, &ViewMenus::onFont);
    connect(m.menRefresh, &QAction::triggered, this, &ViewMenus::onRefresh);
    connect(m.menResetAll, &QAction::triggered, this, &ViewMenus::onResetAll);
}

// A null list detaches the current one, and the commands then skip the list. The font is handed
// over only when the alternative font is in use; otherwise the list keeps the font it was created
// with.
void ViewMenus::AttachList(CKivList* list)
{
    m_list = list;
    if (!m_list)
        return;
    m_list->StyleBits(state().listStyle);
    if (state().useAltFont)
        m_list->SetFontName(Repaint::No, state().altFont);
}

void ViewMenus::AttachTree(CKivTree* tree)
{
    m_tree = tree;
    if (!m_tree)
        return;
    m_tree->SetStyle(state().treeStyle);
    m_tree->SetBackColor(static_cast<platform::Colour>(state().treeBackColor));
    if (state().useAltFont)
        m_tree->SetFont(TreeRedraw::No, state().altFont);
}

// Meant to run once, because the connections are made anew on every call and a repeated one would
// run its handler twice.
void ViewMenus::BuildViewMenus()
{
    MainMenus& m = m_menus;
    struct OptionMenu {
        std::vector<QAction*>* items;
        QMenu* menu;
        std::vector<std::string> captions;
        // The member pointer lets one loop connect three menus to different handlers.
        void (ViewMenus::*handler)(int);
    };
    const OptionMenu lists[] = {
        {&m.menStyleListOpt, m.menStyleList, SplitCaptions("Show Icons,Column Drag,MultiSelect,Highlight Row"),
         &ViewMenus::onStyleListOpt},
        {&m.menStyleTreeOpt, m.menStyleTree, SplitCaptions("Show Icons,Show PlusMinus,Show Lines"),
         &ViewMenus::onStyleTreeOpt},
        {&m.menSizeOpt, m.menSize, SplitCaptions("Bytes,KB rounded,KB,MB,GB,[Flexible],[Flexible rounded],Clusters"),
         &ViewMenus::onSizeOpt},
    };
    // An item's position is also the value that gets stored: "MB" is item 3 and is saved as size
    // style 3, while a style item's position is its bit number. Reordering the captions would
    // change the meaning of saved settings.
    for (const OptionMenu& option : lists) {
        MainMenus::EnsureItems(*option.items, option.menu, nullptr, option.captions.size(), true);
        for (std::size_t i = 0; i < option.captions.size(); ++i) {
            SetCaption((*option.items)[i], option.captions[i]);
            connect((*option.items)[i], &QAction::triggered, this,
                    [this, handler = option.handler, i] { (this->*handler)(static_cast<int>(i)); });
        }
    }
    // The tables come first because their lengths decide how many items are made. The captions are
    // written in onViewMenuOpening, as they show the current date and time.
    InitDateTimeFormats();
    MainMenus::EnsureItems(m.menDateOpt, m.menDate, nullptr, m_dateTable.size(), true);
    MainMenus::EnsureItems(m.menTimeOpt, m.menTime, nullptr, m_timeTable.size(), true);
    for (std::size_t i = 0; i < m.menDateOpt.size(); ++i)
        connect(m.menDateOpt[i], &QAction::triggered, this, [this, i] { onDateOpt(static_cast<int>(i)); });
    for (std::size_t i = 0; i < m.menTimeOpt.size(); ++i)
        connect(m.menTimeOpt[i], &QAction::triggered, this, [this, i] { onTimeOpt(static_cast<int>(i)); });
}

void ViewMenus::InitDateTimeFormats() { InitDateTimeFormats(platform::LocalNow()); }

void ViewMenus::InitDateTimeFormats(const platform::SystemTime& today)
{
    m_dateTable = listctl::DateFormatTable(today);
    m_timeTable = listctl::TimeFormatTable();
}

// Carries the record into the boxes and menus. setChecked emits neither triggered nor clicked, so
// no command runs and no job is marked dirty by this. List and tree are not touched; ApplyStyles
// does that afterwards.
void ViewMenus::ApplyLoadedSettings()
{
    settings::SettingsState& s = state();
    for (settings::Job which : {settings::JobBrowse, settings::JobFind}) {
        const auto& values = boxValuesOf(which);
        if (std::vector<QCheckBox*>* boxes = boxesOf(which)) {
            // A box without a stored value is unchecked.
            for (std::size_t j = 0; j < boxes->size(); ++j)
                (*boxes)[j]->setChecked(j < values.size() && values[j] != 0);
        }
    }
    CheckBits(m_menus.menStyleTreeOpt, s.treeStyle);
    CheckBits(m_menus.menStyleListOpt, s.listStyle);
    SetCaption(m_menus.menFont, "Use " + s.altFont + " Font");
    m_menus.menFont->setChecked(s.useAltFont);
    // An empty copy or move list leaves its menu as it is, whereas the favorites menu is rebuilt
    // even from an empty list.
    if (!s.copyTo.entries.empty())
        RebuildCopyToMenu(m_menus, s.copyTo.entries);
    if (!s.moveTo.entries.empty())
        RebuildMoveToMenu(m_menus, s.moveTo.entries);
    RebuildFavoritesMenu(m_menus, s.favorites.entries);
}

// An empty name stands for "no alternative font", so ApplyStyles can pass the result on in both
// cases and switching the font off reaches the controls too.
std::string ViewMenus::chosenFontName() const
{
    const settings::SettingsState& s = m_engine.State();
    return s.useAltFont ? s.altFont : std::string();
}

// The font comes from the record, but the style bits are read from the menu's check marks and
// overwrite the record. The marks must therefore match the stored styles before this runs, which
// ApplyLoadedSettings sees to; otherwise the stored styles would be lost.
void ViewMenus::ApplyStyles()
{
    settings::SettingsState& s = state();
    const std::string fontName = chosenFontName();
    if (m_tree)
        m_tree->SetFont(TreeRedraw::Yes, fontName); // repaints only when the font changed
    if (m_list)
        m_list->SetFontName(Repaint::Yes, fontName); // likewise

    s.treeStyle = CheckedBits(m_menus.menStyleTreeOpt);
    if (m_tree) {
        m_tree->SetStyle(s.treeStyle);
        m_tree->Redraw(0);
        if (m_tree->BackColor() != static_cast<platform::Colour>(s.treeBackColor))
            m_tree->SetBackColor(static_cast<platform::Colour>(s.treeBackColor));
    }

    s.listStyle = CheckedBits(m_menus.menStyleListOpt);
    if (m_list) {
        m_list->StyleBits(s.listStyle);
        redrawList(RedrawHeader | RedrawLayout);
    }
}

// An index outside the items leaves them all unchecked.
void ViewMenus::CheckOnly(const std::vector<QAction*>& items, int index)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->setChecked(static_cast<int>(i) == index);
}

// Item i becomes bit i: items 0 and 2 checked give 1 + 4 = 5. The limit of 8 items matches the 8
// bits of the result.
std::uint8_t ViewMenus::CheckedBits(const std::vector<QAction*>& items)
{
    unsigned bits = 0;
    for (std::size_t i = 0; i < items.size() && i < 8; ++i)
        if (items[i]->isChecked())
            bits |= 1u << i;
    return static_cast<std::uint8_t>(bits);
}

// The reverse of CheckedBits: 5 checks items 0 and 2 and unchecks the others among the first
// eight.
void ViewMenus::CheckBits(const std::vector<QAction*>& items, std::uint8_t bits)
{
    for (std::size_t i = 0; i < items.size() && i < 8; ++i)
        items[i]->setChecked((bits >> i) & 1u);
}

void ViewMenus::redrawList(int flags)
{
    if (m_list)
        m_list->Redraw(flags);
}
