#pragma once
// What CKivList remembers between the input events of one mouse sequence, one key and one
// selection move to the next.
#include "listctl/CKivList.h"

namespace listctl::detail {

struct ListInputState {
    bool inMouse = false; // a button went down and has not come up
    std::int16_t hitClass = HitOutside;
    int hitPosition = -1;       // of the last HitTest that hit a name
    int pressPosition = -1;     // display position of the row whose name the press hit
    bool wasUnfocused = false;  // the click gave the surface the focus
    bool focusByClick = false;  // the last focus gain came from a mouse press
    bool dragCandidate = false; // the next mouse move selects the pressed row
    int serial = 0;             // counts mouse presses and selection changes

    bool bandArmed = false, bandActive = false;
    ListRect bandRect;
    int bandStartX = 0, bandStartY = 0;
    int bandAnchor = 0, bandOffset = 0, bandEnd = 0;
    double bandCount = -1;

    // The header gestures: a divider pressed or dragged, a header button pressed or dragged.
    int dividerColumn = -1; // column whose right edge is under the pointer
    bool dividerPressed = false;
    bool dividerDragging = false;
    int dividerLineX = 0;    // the full-height line that shows the new right edge
    int dividerGrab = 0;     // the column's right edge minus the pointer x at the first move
    bool headerDown = false; // the left button went down on a header button
    bool columnDragging = false;
    ListRect dragRect; // the outline that follows the pointer
    int dragGrab = 0;  // pointer x minus the outline's left at the start of the drag

    int lastKey = 0;
    int keyShift = 0; // only while a key is handled

    bool editing = false;
    bool committing = false;
    int editPosition = -1;
    ListRect editNameBox;

    // The last selection move.
    bool keptSelection = false; // a Ctrl+key move
    bool toggledRow = false;    // a Ctrl click
    bool rangeActive = false;
    int rangeEnd = -1;
    int rangeDirection = 1;
};

} // namespace listctl::detail
