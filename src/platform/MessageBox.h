#pragma once
// Message boxes behind one interface, so tests can script the answers.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

enum MessageBoxStyle : std::uint32_t {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_ABORTRETRYIGNORE = 0x02,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_RETRYCANCEL = 0x05,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_TYPEMASK = 0x0F,
    MB_ICONMASK = 0xF0,
    MB_DEFMASK = 0xF00,
};

enum MessageBoxAnswer : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

struct MessageBoxRequest {
    std::string text;
    std::string title;
    std::uint32_t style = MB_OK;
};

// Whoever shows (or answers) message boxes. The application installs one that shows a
// real dialog; without one, the text goes to stderr and the default button is the answer.
using MessagePresenter = std::function<int(const MessageBoxRequest&)>;

// Installs a presenter and returns the previous one.
MessagePresenter SetMessagePresenter(MessagePresenter presenter);

// The answer of the default button of a style: the first button, or the second/third with
// MB_DEFBUTTON2/MB_DEFBUTTON3 (IDOK for MB_OK, IDYES for MB_YESNO, IDNO for MB_YESNO|MB_DEFBUTTON2).
int DefaultAnswer(std::uint32_t style);

// Shows a message box and returns the answer (IDOK, IDYES, ...).
int MessageBox(const std::string& text, const std::string& title, std::uint32_t style);

} // namespace platform
