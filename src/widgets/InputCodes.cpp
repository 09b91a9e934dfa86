// Qt key codes to virtual-key codes.
#include "widgets/InputCodes.h"

#include <QKeyEvent>

namespace widgets {
namespace {

// One row of the lookup: qt is compared with the incoming key and vk is the code returned. Rows
// may share a vk, but a second row with the same qt would have no effect, since the search stops
// at the first match.
struct KeyPair {
    int qt;
    int vk;
};

// Qt reports the character a key press produced, so both characters of one US key have a row:
// Key_Plus and Key_Equal both give 187.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},      {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},      {Qt::Key_Shift, 16},     {Qt::Key_Control, 17},     {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},      {Qt::Key_CapsLock, 20},  {Qt::Key_Escape, 27},      {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},     {Qt::Key_PageDown, 34},  {Qt::Key_End, 35},         {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},       {Qt::Key_Up, 38},        {Qt::Key_Right, 39},       {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},      {Qt::Key_Insert, 45},    {Qt::Key_Delete, 46},      {Qt::Key_Menu, 93},
    {Qt::Key_Asterisk, 106},  {Qt::Key_Plus, 187},     {Qt::Key_Equal, 187},      {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},     {Qt::Key_Comma, 188},    {Qt::Key_Less, 188},       {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},  {Qt::Key_Greater, 190},    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},  {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},       {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222}, {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
};

} // namespace

// Tries the letter, digit and function-key ranges first, then the table, then the Latin-1 range.
// The modifiers influence digits alone.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    // The numeric pad's digits have their own codes: Key_5 gives 96 + 5 = 101 with KeypadModifier
    // and 53 without it.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier) ? 96 + (qtKey - Qt::Key_0) : '0' + (qtKey - Qt::Key_0);
    // Relies on F1 to F24 being consecutive in both numberings, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    for (const KeyPair& k : kKeys)
        if (k.qt == qtKey)
            return k.vk;
    // Letters outside A-Z (Ä, é, ...): their upper-case character, as a keyboard with that key
    // reports it.
    if (qtKey >= 0xC0 && qtKey <= 0xFF)
        return qtKey;
    return 0;
}

int VirtualKeyOf(const QKeyEvent& event)
{
    return VirtualKeyOf(event.key(), event.modifiers());
}

// Combines independent bits, so Ctrl with Alt gives 2 + 4 = 6; modifiers other than these three
// are dropped.
int ShiftStateOf(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= ShiftKey;
    if (modifiers & Qt::ControlModifier)
        state |= CtrlKey;
    if (modifiers & Qt::AltModifier)
        state |= AltKey;
    return state;
}

// Takes a single button; side buttons and NoButton give 0.
int MouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
    }
}

} // namespace widgets
