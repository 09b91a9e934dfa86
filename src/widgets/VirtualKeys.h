#pragma once
// The platform's virtual key codes and shift state for Qt key events, so the controls' key
// tables are written in the codes the desktop's keyboard messages carry (Down 40, F2 113, ...).
#include <Qt>

class QKeyEvent;

namespace widgets {

enum VirtualKey : int {
    VK_NONE = 0,
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33, // Page Up
    VK_NEXT = 34,  // Page Down
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_F1 = 112,
    VK_F2 = 113,
    VK_F4 = 115,
    VK_F5 = 116,
};

// The shift-state bits of a key or mouse event: 1 Shift, 2 Ctrl, 4 Alt.
enum ShiftBit : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };
// The mouse buttons of a mouse event, as bits: 1 left, 2 right, 4 middle.
enum MouseButtonBit : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

// The virtual key code of a Qt key; letters give their upper-case code ('A' 65, and the Latin-1
// letters theirs), digits theirs ('0' 48), punctuation the OEM codes of a US keyboard (186-222),
// keys without a code 0. The event form gives the numeric pad's digits their own codes (96-105).
int VirtualKeyOf(int qtKey);
int VirtualKeyOf(const QKeyEvent& event);
int ShiftStateOf(Qt::KeyboardModifiers modifiers);
// The bit of one button; 0 for any other button. MouseButtonsOf: the bits of all held buttons.
int MouseButtonOf(Qt::MouseButton button);
int MouseButtonsOf(Qt::MouseButtons buttons);

} // namespace widgets
