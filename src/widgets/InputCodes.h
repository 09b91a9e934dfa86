#pragma once
// Qt's keys, modifiers and buttons in the numbers the controls' input routines take: Windows
// virtual-key codes (letters 65-90 as upper case, digits 48-57, F1 112, arrows 37-40, ...), the
// shift state (1 Shift, 2 Ctrl, 4 Alt) and the mouse button (1 left, 2 right, 4 middle).
#include <Qt>

class QKeyEvent;

namespace widgets {

enum ShiftState : int { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };
enum MouseButtonCode : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

// The virtual-key code of a key; 0 for a key without one.
int VirtualKeyOf(const QKeyEvent& event);
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
int ShiftStateOf(Qt::KeyboardModifiers modifiers);
int MouseButtonOf(Qt::MouseButton button);

} // namespace widgets
