/*
 * Translates Qt key, mouse and modifier values into the numbers the controls use. The key event
 * form deals with the numeric pad's digits, which need the modifiers, and passes everything else
 * to the plain key form. That form checks the ranges first and then a switch. The mouse and shift
 * functions turn Qt's flags into small bit masks, and MouseButtonsOf() builds on MouseButtonOf().
 */
#include "widgets/VirtualKeys.h"

#include <QKeyEvent>

namespace widgets {

int VirtualKeyOf(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // Qt's codes for these are their ASCII upper-case codes, as the platform's
    // Qt numbers the function keys consecutively, so an offset is enough: F2 gives 112 + 1 = 113.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    // From here on, both characters of a US key share one code, since Qt reports the character
    // typed: a semicolon and, with Shift, a colon both give 186.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    // 0xD7 is the multiplication sign in the middle of the Latin-1 capitals, so it is left out and
    // gives VK_NONE, as do keys without a case above.
    default:
        // Letters beyond A-Z (Ä, É, ...) are reported by their upper-case character.
        return qtKey >= 0xC0 && qtKey <= 0xDE && qtKey != 0xD7 ? qtKey : VK_NONE;
    }
}

// With KeypadModifier, Key_5 gives 96 + 5 = 101 instead of 53. Other keys of the pad, such as
// Enter or the arrows, get the same code as their counterparts on the main keyboard.
int VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    if ((event.modifiers() & Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    return VirtualKeyOf(key);
}

int MouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
    }
}

// Left and right held together give 1 + 2 = 3; buttons without a bit are ignored.
int MouseButtonsOf(Qt::MouseButtons buttons)
{
    int bits = 0;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (buttons & b)
            bits |= MouseButtonOf(b);
    return bits;
}

// Shift with Ctrl gives 1 + 2 = 3; the keypad and Meta modifiers add nothing.
int ShiftStateOf(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        state |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        state |= AltMask;
    return state;
}

} // namespace widgets
