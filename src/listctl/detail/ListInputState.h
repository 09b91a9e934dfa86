#pragma once
// What CKivList remembers between the input events of one mouse sequence, one key and one
// selection move to the next.
#include "listctl/CKivList.h"

namespace listctl::detail {

struct ListInputState {
    bool inMouse = false;         // a button went down and has not come up
    std::int16_t hitClass = HitOutside;
    int hitPosition = -1;         // of the last HitTest that hit a name
    int pressPosition = -1;       // display position of the row whose name the press hit
    bool wasUnfocused = false;    // the click gave the surface the focus
    bool focusByClick = false;    // the last focus gain came from a mouse press
    bool dragCandidate = false;   // the next mouse move selects the pressed row
    int serial = 0;               // counts mouse presses and selection changes

    bool bandArmed = false, bandActive = false;
    ListRect bandRect;
    int bandStartX = 0, bandStartY = 0;
    int bandAnchor = 0, bandOffset = 0, bandEnd = 0;
    double bandCount = -1;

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
