#pragma once
// CKivList: the list control. It is the list model (listmodel/ListModel.h) drawn on a
// DrawSurface with two scroll bars, a header whose columns are dragged and sized, a rename
// editor and the row input of the desktop's list views. Without an attached surface painting
// does nothing, so tests drive the control headless too; the engine and vexlor-cli need only
// the model.
#include "listctl/ListGeometry.h"
#include "listctl/PaintedPage.h"
#include "listmodel/ListModel.h"
#include "platform/Desktop.h"

#include <QCursor>
#include <QMetaObject>
#include <QPointer>

#include <memory>
#include <optional>

class QLineEdit;
class QObject;
class QScrollBar;

namespace listctl::detail {
struct ListInputState;
} // namespace listctl::detail
namespace widgets {
class CImgList;
class DrawSurface;
} // namespace widgets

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

class CKivList : public ListModel {
public:
    CKivList();
    ~CKivList() override;

    // Unless input that a Redraw let run is being handled (the outer Redraw paints and reports
    // for both), the model's Redraw.
    void Redraw(int flags) override;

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
    void Move(std::optional<int> left, std::optional<int> top, std::optional<int> width, std::optional<int> height,
              Repaint repaint);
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

    // The surface has the input focus (as the list last heard).
    bool HasFocus() const { return m_hasFocus; }
    void SetHasFocus(bool focus) { m_hasFocus = focus; }

    // Public variables of the host.
    std::uint32_t colSelRow = 0x00FFE0C0; // fill of the cursor row under Highlight Row
    bool isFullHit = false;
    float xMouseDown = 0, yMouseDown = 0;
    bool fDblClick = false;

protected:
    // Painting of the attached surface; does nothing while none is attached.
    void paint(int flags) override;
    void rowsCleared() override;
    void selectionCleared() override;

private:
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
    void readSurfaceSize();
    // The page's look as painting would draw it now (CKivListPaintedPage.cpp).
    listctl::PageLook currentLook() const;
    // The first page row a repaint of appended rows must paint: 0 unless only rows were
    // appended since the page was painted from look and nothing drew on the surface since.
    int firstChangedRow(const listctl::PageLook& look) const;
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

    bool m_hasFocus = false;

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
    listctl::PaintedPage m_painted;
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
