#pragma once
// ListModel: the multi-column file list without a window. It holds the columns, the cell
// table, the per-row tag and state, the display order, the cursor and selection, the loading
// cycle, the cell and status texts and the events. It needs no widget, so the engine, the
// settings, the tests and vexlor-cli use it as it stands; the control (CKivList) is a model
// that paints itself on a surface and takes its input, and is told of every repaint the model
// asks for through paint().
//
// Cells are kept in native form (names as bytes, numbers and file times as 64-bit values, texts
// pooled per column). EncodedCell() rebuilds the exact text encoding the sort order is defined
// by, and the sort compares the native values so that it orders rows exactly as those texts would.
#include "listmodel/ListColumn.h"
#include "listmodel/ListLoader.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace listctl::detail {
class CellStore;
} // namespace listctl::detail

enum class ListJob : std::int16_t { Browse = 0, Find = 1, Drives = 2 };

// How a stored cell holds its value (number and date columns; text columns use Unset/Text).
enum class CellState : std::uint8_t {
    Unset = 0, // never written since the row was added: the stored text is empty, no prefix
    Blank = 1, // number cell written with an empty text (folder sizes): pad-width blanks
    Value = 2, // a plain unsigned number, or a file time
    Text = 3,  // any other text; kept as given and compared by its encoding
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
    RedrawHeader = 1,           // header too (and close the rename editor)
    RedrawLayout = 2,           // recompute the column geometry first
    RedrawFocus = 4,            // no effect of its own
    RedrawNoStatusBytes = 8,    // do not raise StatusBytes
    RedrawNoStatusObjects = 16, // do not raise StatusObjects
    // Only rows were appended since the last repaint (a load's periodic repaint): a view whose
    // page is otherwise as it painted it may paint just the rows that changed.
    RedrawAppendedRows = 32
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
class ListModel {
public:
    ListModel();
    virtual ~ListModel();
    ListModel(const ListModel&) = delete;
    ListModel& operator=(const ListModel&) = delete;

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
    int AddColumn(const std::string& title, const std::string& formatCode, std::int32_t width, bool rightAligned,
                  int& fieldMapEntry);
    void SetColumnVisible(int column, bool visible);
    // column -1 = every number column; also sets the unit text and its width.
    void SetSizeFormat(int column, int format);
    void SetDateOnly(int column, bool dateOnly);
    // Column order and widths as "Title.width," items (listmodel/ColumnLayout.h).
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
    bool LoadJob(ListJob job, const std::string& folder, const std::string& pattern, AllDrives allDrives,
                 int& redrawFlags);
    // LoadJob with the current job, the last folder and pattern, redraw flags 1, KeepSort on.
    bool Reload();
    // Rows become none; unless KeepSort, SortColumn becomes -1.
    void ClearRows(Repaint repaint);
    // Appends a row (used by the listing engine); the periodic repaint and input run here.
    void AddRow(std::string_view name, std::int32_t iconIndex, std::uint16_t drawStyle);
    // Room for rows more rows, whose names take about nameBytes bytes together: a load that
    // knows how many rows are coming appends them without its storage growing on the way.
    void ReserveRows(std::size_t rows, std::size_t nameBytes);
    // row -1 = the last row; out of range does nothing.
    void SetCell(int column, int row, const std::string& text);
    // SetCell with the decimal text of value, without the text where the column keeps numbers.
    void SetNumberCell(int column, int row, std::uint64_t value);
    // SetCell with a text that stays where it is, unchanged, for the whole run (the shell's type
    // names): a text column finds it again by its address instead of its contents.
    void SetLastingTextCell(int column, int row, const std::string& text);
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
    // The same text handed to write in pieces of whole lines (about 100 KiB each), so that a long
    // list never exists whole; write returns false to stop. A long list's lines are formatted on
    // helper threads and handed out in order, always on the calling thread.
    void WriteListText(const std::string& separator, bool onlySelected, bool headers, bool pad,
                       const std::function<bool(std::string_view)>& write) const;

    // ---- Commands ------------------------------------------------------------------------
    // Repaints (through paint) and raises the status events that are due.
    virtual void Redraw(int flags);
    // column -1 = the last pressed header column.
    void SortBy(int column, SortToggle toggle);
    void OriginalOrder();
    // Every row unselected (no repaint).
    void ClearSelection();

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
    std::string_view Name(int row) const; // without prefix and tag; valid until the rows change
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
    int PressedHeaderColumn() const { return m_pressedHeader; }
    void SetPressedHeaderColumn(int column) { m_pressedHeader = column; }
    std::int32_t HeaderHeight() const { return m_headerHeight; }
    void SetHeaderHeight(std::int32_t pixels) { m_headerHeight = pixels; }
    // True once a status report is due (the list was cleared since the last one).
    bool StatusDirty() const { return m_statusDirty; }

protected:
    // What a view does on the model's behalf; the model alone does nothing here.
    // The repaint of Redraw, and of ClearRows when the header loses its sort arrow.
    virtual void paint(int flags) {}
    // The rows were cleared: input that refers to the old rows is dropped.
    virtual void rowsCleared() {}
    // The selection was cleared: a selection gesture in progress is forgotten.
    virtual void selectionCleared() {}

    int resolveRow(int row) const;
    bool validColumn(int column) const { return column >= 0 && column < ColumnCount(); }
    void resetCellTable();
    void setPointer(ListPointer pointer);
    void measureClusterSize(const std::string& folder);
    void runListing(ListJob job, const std::string& folder, const std::string& pattern, AllDrives allDrives);
    int secondaryColumn(int column) const;
    // The cluster size of a Drives row: its Per Cluster cell, at least 1.
    std::uint32_t driveClusterSize(int row) const;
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

    bool m_statusDirty = true;
    int m_lastStatusCount = -1;
    bool m_objectsDue = false;
    bool m_bytesDue = false;
    double m_driveCapacityTotal = 0;
    double m_driveFreeTotal = 0;
};
