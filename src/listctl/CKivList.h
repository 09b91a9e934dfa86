#pragma once
// CKivList: the multi-column file list. This header is the model every part of the control
// works on: the columns, the cell table, the per-row tag and state, the display order, the
// cursor and selection, the loading cycle and the events. It needs no widget: without an
// attached surface painting does nothing, so the engine, the tests and vexlor-cli use it headless.
//
// Cells are kept in native form (names as bytes, numbers and file times as 64-bit values, texts
// pooled per column). EncodedCell() rebuilds the exact text encoding the sort order is defined
// by, and the sort compares the native values so that it orders rows exactly as those texts would.
#include "listctl/ListGeometry.h"
#include "listctl/ListLoader.h"
#include "platform/Desktop.h"
#include "platform/WinTypes.h"

#include <QCursor>
#include <QMetaObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;
class QObject;
class QScrollBar;

namespace listctl::detail {
class CellStore;
struct ListInputState;
} // namespace listctl::detail
namespace widgets {
class CImgList;
class DrawSurface;
} // namespace widgets

enum class ListJob : std::int16_t { Browse = 0, Find = 1, Drives = 2 };
enum class ColumnType : std::int16_t { Text = 0, Number = 1, Date = 2 };

// How a stored cell holds its value (number and date columns; text columns use Unset/Text).
enum class CellState : std::uint8_t {
    Unset = 0, // never written since the row was added: the stored text is empty, no prefix
    Blank = 1, // number cell written with an empty text (folder sizes): pad-width blanks
    Value = 2, // a plain unsigned number, or a file time
    Text = 3,  // any other text; kept as given and compared by its encoding
};

struct ListRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// One column record, in the order of AddColumn (the column index).
struct ListColumn {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0; // header cell, surface pixels
    ListRect textRect;                                     // header text
    std::int32_t width = 23;                               // at least 23
    std::int32_t unitWidth = 0;                            // pixel width of unit; 0 without
    ColumnType type = ColumnType::Text;
    std::int16_t sizeFormat = 0; // 0..7, number columns
    std::int32_t padWidth = 0;   // characters a number cell is right-aligned in
    bool dateOnly = false;
    bool rightAligned = false; // never set for column 0
    bool visible = true;
    std::string title;
    std::string unit; // " bytes", "KB", ... or empty
};

// The six bytes stored behind each name.
struct RowTag {
    std::int16_t iconIndex = 0;  // system small-icon list index (low 16 bits)
    std::uint16_t drawStyle = 0; // 512: shortcut overlay
    std::uint8_t source = 1;     // 1: system image list
    std::uint8_t state = 0;      // RowSelected | RowCursorMark
};
enum RowStateBit : std::uint8_t { RowSelected = 1, RowCursorMark = 64 };

// Redraw flags.
enum RedrawFlag : int {
    RedrawHeader = 1,          // header too (and close the rename editor)
    RedrawLayout = 2,          // recompute the column geometry first
    RedrawFocus = 4,           // no effect of its own
    RedrawNoStatusBytes = 8,   // do not raise StatusBytes
    RedrawNoStatusObjects = 16 // do not raise StatusObjects
};

// StyleBits.
enum ListStyle : int { StyleShowIcons = 1, StyleColumnDrag = 2, StyleMultiSelect = 4, StyleHighlightRow = 8 };

// SortColumn bit 31: descending.
constexpr std::int32_t kSortDescending = static_cast<std::int32_t>(0x80000000u);

enum class SortToggle { Toggle, KeepDirection };
enum class RowScope { Selected, All };
enum class PathPart { Full, FolderOnly };
enum class JoinWhat { Paths, Names };
enum class CursorFirst { No, Yes };
enum class AllDrives { No, Yes };
enum class Repaint { No, Yes };
enum class Selection { Clear, Set };
enum class ListPointer { Normal, Busy };

// HitTest classes: where a point of the surface lies.
enum ListHit : std::int16_t {
    HitOutside = -4,          // x or y negative
    HitBelowEmptyHeader = -3, // under the header of a list without rows
    HitEmptyHeader = -2,      // the header of a list without rows
    HitHeader = -1,
    HitBeside = 0,       // the row area beside a name, or below the last row
    HitName = 1,         // the name box of an unselected row
    HitSelectedName = 2, // the name box of a selected row
};

enum class RaiseEvents { No, Yes };
enum class EditDelay { Now, Delayed };
// The key codes EditName takes: open the editor, commit it, cancel it.
enum EditKey : int { EditOpen = 0, EditCommit = 13, EditCancel = 27 };

// Events raised to the host. Empty functions are simply not called.
struct CKivListEvents {
    std::function<void(const std::string& sFile)> FileSelected;
    std::function<void(const std::string& sStatus)> StatusObjects;
    std::function<void(const std::string& sStatus, std::int32_t cntSelected)> StatusBytes;
    std::function<void(double dBytesTotal, double dBytesFree)> StatusDisks;
    // The owning window's mouse pointer (arrow with hourglass while loading or sorting).
    std::function<void(ListPointer pointer)> SetPointer;
    // Called after the periodic repaint of a load, right before pending input is processed.
    std::function<void()> LoadProgress;
    // A folder of the list was renamed in place (its old path, its new name): the tree renames
    // the folder's node.
    std::function<void(const std::string& oldPath, const std::string& newName)> RenameTreeFolder;

};

class CKivList {
public:
    CKivList();
    ~CKivList();
    CKivList(const CKivList&) = delete;
    CKivList& operator=(const CKivList&) = delete;

    CKivListEvents& Events() { return m_events; }
    // The engine that fills the list; not owned. Without one, LoadJob lists nothing.
    void SetLoader(ListLoader* loader) { m_loader = loader; }
    // Appends the row of one entry read from disk (a new folder or file); nothing without a loader.
    void AddSingleFile(const std::string& folder, const std::string& name)
    {
        if (m_loader)
            m_loader->AddSingleFile(*this, folder, name);
    }

    // ---- Configuration -------------------------------------------------------------------
    // The job's field map: which column shows each field. The host fills it while it adds the
    // job's columns (AddColumn writes the entry it is handed); the engine and the list read it.
    int FieldMap(int field) const { return m_fieldMap.Column(field); }
    int& FieldMapEntry(int field) { return m_fieldMap.Entry(field); }
    void ResetFieldMap() { m_fieldMap.Reset(); }
    void ClearColumns();
    // Appends a column and writes its index into fieldMapEntry. Clears any rows first.
    // formatCode: "d..." date, "n<w>" number right-aligned in w characters, else text.
    int AddColumn(const std::string& title, const std::string& formatCode, std::int32_t width,
                  bool rightAligned, int& fieldMapEntry);
    void SetColumnVisible(int column, bool visible);
    // column -1 = every number column; also sets the unit text and its width.
    void SetSizeFormat(int column, int format);
    void SetDateOnly(int column, bool dateOnly);
    // Column order and widths as "Title.width," items.
    void SetLayout(const std::string& text);
    std::string GetLayout() const;

    std::int32_t SortColumn() const { return m_sortColumn; }
    // Stores the value; unless -1, the last pressed header column becomes its column part, and a
    // column part beyond the last column is replaced by the Name column (FieldMap entry 0), ascending.
    void SortColumn(std::int32_t value);
    const std::string& DateFormat() const { return m_dateFormat; }
    void DateFormat(const std::string& pattern) { m_dateFormat = pattern; }
    const std::string& TimeFormat() const { return m_timeFormat; }
    void TimeFormat(const std::string& pattern) { m_timeFormat = pattern; }
    bool SortFoldersApart() const { return m_sortFoldersApart; }
    void SortFoldersApart(bool on) { m_sortFoldersApart = on; }
    bool KeepSort() const { return m_keepSort; }
    void KeepSort(bool on) { m_keepSort = on; }
    int StatusFlags() const { return m_statusFlags; }
    void StatusFlags(int flags) { m_statusFlags = flags; }
    int RepaintEvery() const { return m_repaintEvery; }
    void RepaintEvery(int rows) { m_repaintEvery = rows; }
    int StyleBits() const { return m_styleBits; }
    void StyleBits(int bits) { m_styleBits = bits; }
    std::intptr_t SystemImageList() const { return m_systemImageList; }
    void SystemImageList(std::intptr_t handle) { m_systemImageList = handle; }

    // ---- Loading -------------------------------------------------------------------------
    // Fills the list with a job. False, with nothing changed and no event, when the folder of a
    // Browse job (or of a Find job without allDrives) is not a folder. redrawFlags gets bit 1
    // when the job changed or a re-sort ran.
    bool LoadJob(ListJob job, const std::string& folder, const std::string& pattern,
                 AllDrives allDrives, int& redrawFlags);
    // LoadJob with the current job, the last folder and pattern, redraw flags 1, KeepSort on.
    bool Reload();
    // Rows become none; unless KeepSort, SortColumn becomes -1.
    void ClearRows(Repaint repaint);
    // Appends a row (used by the listing engine); the periodic repaint and input run here.
    void AddRow(const std::string& name, std::int32_t iconIndex, std::uint16_t drawStyle);
    // row -1 = the last row; out of range does nothing.
    void SetCell(int column, int row, const std::string& text);
    void SetTimeCell(int column, std::uint32_t high, std::uint32_t low, int row = -1);
    // '0' folder, '1' file: the kind prefix of the rows that follow (with SortFoldersApart).
    void SetRowKind(char digit);
    void CopyRow(int to, int from);

    // ---- Reading -------------------------------------------------------------------------
    int RowCount() const;
    int CursorPos() const { return m_cursorPos; }
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    ListJob Job() const { return m_job; }
    const std::string& ListedFolder() const { return m_folder; }
    const std::string& LastFolder() const { return m_lastFolder; }
    const std::string& LastPattern() const { return m_lastPattern; }
    std::uint32_t ClusterSize() const { return m_clusterSize; }
    void SetClusterSize(std::uint32_t bytes) { m_clusterSize = bytes; }

    // position -1 = cursor position; "" outside the rows.
    std::string GetPath(PathPart part, int position = -1) const;
    // The display text of a cell (FormatCell of the row at position); position -1 = cursor.
    std::string GetCellText(int column, int position = -1) const;
    int GetSelectedItems(std::vector<std::string>& folders, std::vector<std::string>& names,
                         RowScope scope = RowScope::Selected) const;
    int GetSelectedPaths(std::vector<std::string>& paths, CursorFirst cursorFirst) const;
    // Each item followed by separator (so the text ends with one).
    std::string JoinItems(const std::string& separator, RowScope scope = RowScope::Selected,
                          JoinWhat what = JoinWhat::Paths) const;
    bool IsCurrentSelected() const;
    bool IsSelected(int row) const; // storage row

    // ---- Formatting (cell texts and status texts) ----------------------------------------
    std::string FormatCell(int column, int row) const;
    // FormatCell's text appended to out; a text cell is copied straight from where it is kept.
    void AppendCellText(std::string& out, int column, int row) const;
    // The number text of a size cell without the unit; format 7 uses ClusterSize().
    std::string FormatSize(const std::string& text, int format) const;
    static std::string FormatFileSize(double bytes, bool wholeKB, bool withBytes);
    // Builds the selection status text and raises StatusBytes (and StatusDisks in Drives).
    void RaiseStatusBytes(int row);
    // "#,0 object(s)" or, in the Find job, "#,0 file(s) found".
    std::string StatusObjectsText() const;
    double SumSelectedSizes() const;
    double SumSizes(int row) const;
    // The capacity and free totals of the fixed drives, kept by the drives listing and handed
    // to the list when it has listed them; the Drives status texts and StatusDisks report them.
    void SetDriveTotals(double capacity, double free)
    {
        m_driveCapacityTotal = capacity;
        m_driveFreeTotal = free;
    }
    std::string GetListText(const std::string& separator, bool onlySelected, bool headers, bool pad) const;
    // The same text handed to write in pieces of whole lines (about 64 KiB each), so that a long
    // list never exists whole; write returns false to stop.
    void WriteListText(const std::string& separator, bool onlySelected, bool headers, bool pad,
                       const std::function<bool(std::string_view)>& write) const;

    // ---- Commands ------------------------------------------------------------------------
    void Redraw(int flags);
    // column -1 = the last pressed header column.
    void SortBy(int column, SortToggle toggle);
    void OriginalOrder();

    // ---- Surface, painting and scrolling (CKivListPaint*.cpp, CKivListScroll.cpp) -----------
    // Binds the surface and its companions: the two scroll bars (children of the surface, placed
    // and sized by the list), the pointer shown over column dividers and the rename editor. Any
    // may be null; without a surface painting does nothing. A second call rebinds.
    void Attach(widgets::DrawSurface* surface, QScrollBar* hScroll, QScrollBar* vScroll,
                const QCursor* dragCursorPicture, QLineEdit* editBox);
    widgets::DrawSurface* Surface() const;
    QScrollBar* HScroll() const { return m_hScroll; }
    QScrollBar* VScroll() const { return m_vScroll; }
    QLineEdit* EditBox() const { return m_editBox; }
    const QCursor& DragCursor() const { return m_dragCursor; }
    // The list's image strip (icons of rows that do not come from the system list). backColour
    // -1 is the window colour. Ignored once initialised; picture null: the list keeps a hidden
    // scratch surface of its own.
    void InitIcons(int width, int height, bool masked, std::int32_t backColour,
                   widgets::DrawSurface* picture = nullptr);
    widgets::CImgList* Images() const { return m_images.get(); }

    void PaintHeader(int flags);
    // title drawn in rect (a title rectangle), with the sort arrow when column is the sort column.
    void DrawHeaderCell(const std::string& title, ListRect rect, int column);
    void PressHeader(int column, bool pressed);
    bool HeaderPressed() const { return m_headerPressed; }
    // Page-relative rows first..last (inclusive).
    void PaintRows(int first, int last);
    void PaintNameCell(int row, int position, bool erase);
    void DrawRowIcon(int row, int x, int y);
    void DrawCell(int column, int row, const ListRect& rect);
    void ClearListArea();
    // Moves the page by the rows the top row changed since the last paint, when that reuses
    // pixels; first and last then name the exposed page rows still to paint.
    bool ScrollByBlit(int& first, int& last);
    void UpdateScrollBars();
    void ScrollToRow(int top);
    void ScrollToX(int x);
    void EnsureVisible(int position);
    // Hides the rename editor if it is open.
    void CloseRenameEditor();

    // ---- Interaction (CKivListInput.cpp, CKivListHitTest.cpp, CKivListCursor.cpp,
    //      CKivListKeys.cpp, CKivListRubberBand.cpp, CKivListEditName.cpp) ---------------------
    // The class of a surface point (ListHit); sets isFullHit, and for a name the hit position.
    std::int16_t HitTest(int x, int y);
    // Moves the cursor to a display position with the selection rules of plain, Ctrl, Shift and
    // right-button moves. shift and keyShift: 1 Shift, 2 Ctrl (a key passes its state in both,
    // the mouse 0 as keyShift); button 2 is the right button.
    void MoveCursor(int position, int shift, int keyShift, int button, RaiseEvents raise);
    // A plain move with events to the position clamped into the rows.
    void SelectRow(int position);
    // Every row selected, or with invert every row's selection flipped.
    void SelectAll(bool invert);
    // Every row unselected (no repaint).
    void ClearSelection();
    // True once the pointer left the 8-pixel zone around the press on a selected name. Over an
    // unselected name it marks the row, so the next mouse move selects it and the call after
    // that succeeds.
    bool IsDragStart(int x, int y);
    // No divider drag, header press, column drag or rubber band in progress.
    bool IsIdle() const;
    // Ends the mouse sequence (a drag-and-drop operation swallows the button-up).
    void EndMouse();
    // key EditOpen opens the rename editor on position (-1 the cursor), after 300 ms while input
    // runs with EditDelay::Delayed (not at all when a double click or another press or move came
    // meanwhile); EditCommit renames; EditCancel closes it.
    void EditName(int position, int key, EditDelay delay);
    // Closes the rename editor without renaming and gives the surface the focus.
    void CancelEdit();
    bool Editing() const;
    bool InMouseSequence() const;
    bool RubberBandActive() const;
    int LastKeyCode() const;
    // The surface's events as the list handles them (the surface's hooks call these; a host that
    // wants the same events first filters the surface's events). Buttons 1 left, 2 right, 4
    // middle; shift 1 Shift, 2 Ctrl, 4 Alt; virtual-key codes.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void KeyDown(int keyCode, int shift);
    // The band's next point while the button is held after a press beside the names.
    void RubberBand(int x, int y);

    // ---- Column header gestures (CKivListHeaderInput.cpp) ----------------------------------
    // Stores the width (no minimum) and repaints header and rows with a new layout.
    void SetColumnWidth(int column, int width);
    // The column at display position fromPosition moves to toPosition, the ones between shift
    // by one place; toPosition -1 does nothing.
    void MoveColumn(int fromPosition, int toPosition);
    // The visible column whose header spans x, both edges included, the lowest index first; -1.
    int ColumnAt(int x) const;
    // The display position whose visible column spans x, both edges included; -1 when none.
    int DisplayPositionAt(int x) const;
    // The display position of a column; -1 when the column is hidden or there is none.
    int DisplayPositionOf(int column) const;
    // The column whose divider is under the pointer; -1 when none.
    int DividerColumn() const;
    // Fits a column to the widest of its contents (the divider's double click).
    void AutoFitColumn(int column);

    platform::Colour BackColor() const { return m_backColour; }
    platform::Colour ForeColor() const { return m_foreColour; }
    void SetBackColor(Repaint repaint, platform::Colour colour);
    void SetForeColor(platform::Colour colour);
    const std::string& FontName() const { return m_fontName; }
    void SetFontName(Repaint repaint, const std::string& name);

    // Position and outer size of the surface in pixels; omitted values keep the present ones.
    void Move(std::optional<int> left, std::optional<int> top, std::optional<int> width,
              std::optional<int> height, Repaint repaint);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    // The surface gained or lost the input focus.
    void OnFocusChanged(bool hasFocus);
    // Set by the input code: the last cursor move jumped more than one row.
    bool CursorJumped() const { return m_cursorJumped; }
    void SetCursorJumped(bool jumped) { m_cursorJumped = jumped; }
    // Set by the header code while a divider or a header is dragged or pressed.
    bool HeaderTracking() const { return m_headerTracking; }
    void SetHeaderTracking(bool tracking) { m_headerTracking = tracking; }

    // The geometry painting uses; hit tests ask the same.
    const listctl::ListMetrics& Metrics() const { return m_metrics; }
    const listctl::ListView& View() const { return m_view; }
    // The name box of the row at a display position, where PaintNameCell draws it.
    ListRect NameRectAt(int position) const;
    // Pixel width of the row's name as its box measures it.
    int NameTextWidth(int row) const;
    // Recomputes the header rectangles of the columns and the total width.
    void LayoutColumns();

    // ---- Typed access for formatting, painting and input ----------------------------------
    const ListColumn& Column(int column) const { return m_columns[column]; }
    ListColumn& Column(int column) { return m_columns[column]; }
    const std::vector<ListColumn>& Columns() const { return m_columns; }
    const std::vector<std::int32_t>& ColumnOrder() const { return m_columnOrder; }
    std::vector<std::int32_t>& ColumnOrder() { return m_columnOrder; }
    const std::vector<std::int32_t>& DisplayOrder() const { return m_order; }
    // Storage row at a display position; -1 outside.
    int RowAt(int position) const;
    // Display position of a storage row; -1 when none (linear).
    int PositionOf(int row) const;

    ColumnType CellType(int column) const;
    CellState StateOf(int column, int row) const;
    std::uint64_t NumberValue(int column, int row) const; // 0 unless Value
    bool NumberEmpty(int column, int row) const;          // Unset or Blank
    platform::FileTime DateValue(int column, int row) const;
    // The stored cell without its prefix: a text as given, a number right-aligned in its pad
    // width, a date as sixteen hexadecimal characters; for column 0 the name without tag.
    std::string CellText(int column, int row) const;
    // The exact stored encoding: prefix, value, and for column 0 NUL and the six tag bytes.
    std::string EncodedCell(int column, int row) const;
    const std::string& Name(int row) const; // without prefix and tag
    RowTag Tag(int row) const;
    void SetTag(int row, const RowTag& tag);
    char KindPrefix(int row) const; // '0', '1' or '\0' when the row has none
    bool PrefixMode() const { return m_prefixMode; }
    // Drops the first character in prefix mode.
    std::string StripPrefix(const std::string& stored) const;

    int CurrentRow() const { return m_currentRow; }
    // Moves the cursor to a display position (cursor position and current row).
    void SetCursor(int position);
    int Anchor() const { return m_anchor; }
    void SetAnchor(int position) { m_anchor = position; }
    int SelectedCount() const { return m_selectedCount; }
    void SetSelected(int row, Selection selection); // keeps the selected count
    bool MixedSelection() const { return m_mixedSelection; }
    void SetMixedSelection(bool mixed) { m_mixedSelection = mixed; }
    bool HasFocus() const { return m_hasFocus; }
    void SetHasFocus(bool focus) { m_hasFocus = focus; }
    int PressedHeaderColumn() const { return m_pressedHeader; }
    void SetPressedHeaderColumn(int column) { m_pressedHeader = column; }
    std::int32_t HeaderHeight() const { return m_headerHeight; }
    void SetHeaderHeight(std::int32_t pixels) { m_headerHeight = pixels; }
    // True once a status report is due (the list was cleared since the last one).
    bool StatusDirty() const { return m_statusDirty; }

    // Public variables of the host.
    std::uint32_t colSelRow = 0x00FFE0C0; // fill of the cursor row under Highlight Row
    bool isFullHit = false;
    float xMouseDown = 0, yMouseDown = 0;
    bool fDblClick = false;

private:
    int resolveRow(int row) const;
    bool validColumn(int column) const { return column >= 0 && column < ColumnCount(); }
    void resetCellTable();
    void setPointer(ListPointer pointer);
    void headerHover(int x, int y);
    void headerMouseDown(int x, int y);
    bool headerGestureLost();
    std::string shownName(int row) const;
    void headerMouseMove(int x, int y);
    void headerMouseUp(int x);
    void headerDoubleClick(int x, int y);
    void dragColumnOutline(int x);
    void dragDivider(int x);
    void drawDividerLine(int x, int bottom);
    void measureClusterSize(const std::string& folder);
    void runListing(ListJob job, const std::string& folder, const std::string& pattern,
                    AllDrives allDrives);
    int secondaryColumn(int column) const;
    // The cluster size of a Drives row: its Per Cluster cell, at least 1.
    std::uint32_t driveClusterSize(int row) const;
    // Painting of the attached surface; does nothing while none is attached.
    void paint(int flags);
    void readSurfaceSize();
    void placeScrollBars();
    void applyScrollState(const listctl::ScrollBarState& state);
    void syncBarValue(QScrollBar* bar, int value);
    void onVerticalValue(int value);
    void onHorizontalValue(int value);
    void detachSurface();
    int headerTextHeight() const;
    void attachInput();
    void detachInput();
    // Repaints the row at a display position when it is on the page.
    void repaintPosition(int position);
    void selectRange(int position);
    void typeAhead(int keyCode, int& target) const;
    void scrollSideways(int keyCode, int shift);
    void bandAutoScroll(int y);
    void openEditor(int position, EditDelay delay);
    void commitEdit();
    void onEditTextChanged();
    void dropLastRow();

    CKivListEvents m_events;
    ListLoader* m_loader = nullptr;

    listctl::FieldMap m_fieldMap;
    std::vector<ListColumn> m_columns;
    std::vector<std::int32_t> m_columnOrder;
    std::unique_ptr<listctl::detail::CellStore> m_cells;
    std::vector<std::int32_t> m_order;

    ListJob m_job = ListJob::Browse;
    std::string m_folder;
    std::string m_lastFolder;
    std::string m_lastPattern;
    std::uint32_t m_clusterSize = 0;

    std::int32_t m_sortColumn = -1;
    int m_pressedHeader = 0;
    std::string m_dateFormat;
    std::string m_timeFormat;
    bool m_sortFoldersApart = false;
    bool m_prefixMode = false;
    char m_kind = '\0';
    bool m_keepSort = false;
    int m_statusFlags = 3;
    int m_repaintEvery = 256;
    int m_repaintCounter = 0;
    int m_styleBits = 7;
    std::intptr_t m_systemImageList = 0;
    std::int32_t m_headerHeight = 0;

    int m_cursorPos = 0;
    int m_currentRow = 0;
    int m_anchor = -1;
    int m_selectedCount = 0;
    bool m_mixedSelection = false;
    bool m_hasFocus = false;

    bool m_statusDirty = true;
    int m_lastStatusCount = -1;
    bool m_objectsDue = false;
    bool m_bytesDue = false;
    double m_driveCapacityTotal = 0;
    double m_driveFreeTotal = 0;

    // Painting state.
    // Guarded: a surface destroyed before the list must not have its hooks cleared afterwards.
    QPointer<widgets::DrawSurface> m_surface;
    QScrollBar* m_hScroll = nullptr;
    QScrollBar* m_vScroll = nullptr;
    QLineEdit* m_editBox = nullptr;
    QCursor m_dragCursor;
    std::shared_ptr<widgets::CImgList> m_images;
    std::shared_ptr<widgets::DrawSurface> m_iconScratch;
    listctl::ListMetrics m_metrics;
    listctl::ListView m_view;
    platform::Colour m_backColour = 0x00FFFFFF;
    platform::Colour m_foreColour = 0x00000000;
    platform::Colour m_btnFace = 0x00C0C0C0;
    platform::Colour m_btnText = 0x00000000;
    platform::Colour m_btnShadow = 0x00808080;
    platform::Colour m_highlight = 0x00800000;
    platform::Colour m_highlightText = 0x00FFFFFF;
    std::string m_fontName = "MS Sans Serif";
    bool m_headerPressed = false;
    bool m_headerTracking = false;
    bool m_cursorJumped = false;
    bool m_inPendingInput = false;
    bool m_updatingBars = false;
    std::int32_t m_prevTop = 0;
    int m_twipsPerPixel = 15;
    std::size_t m_laidOutColumns = 0;
    std::vector<QMetaObject::Connection> m_connections;
    std::unique_ptr<listctl::detail::ListInputState> m_input;
    std::unique_ptr<QObject> m_editFilter;

    // Unbinds the surface's hooks and the bars' signals before anything else of the list goes,
    // so no event reaches a list that is being destroyed. Declared last: destroyed first.
    struct DetachOnDestroy {
        std::function<void()> run;
        ~DetachOnDestroy()
        {
            if (run)
                run();
        }
    };
    DetachOnDestroy m_detach;
};
