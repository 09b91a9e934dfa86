// Message boxes through one replaceable presenter; headless runs answer the default button.
#include "MessageBox.h"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {

std::mutex g_mutex;
MessagePresenter g_presenter;

// The answers of a style's buttons, left to right.
int ButtonAnswer(std::uint32_t type, int position)
{
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK},           // MB_OK
        {IDOK, IDCANCEL, IDCANCEL},   // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE}, // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},      // MB_YESNOCANCEL
        {IDYES, IDNO, IDNO},          // MB_YESNO
        {IDRETRY, IDCANCEL, IDCANCEL} // MB_RETRYCANCEL
    };
    if (type > MB_RETRYCANCEL)
        type = MB_OK;
    return buttons[type][position];
}

int AnswerOnStderr(const MessageBoxRequest& request)
{
    std::fprintf(stderr, "[%s] %s\n", request.title.c_str(), request.text.c_str());
    return DefaultAnswer(request.style);
}

} // namespace

int DefaultAnswer(std::uint32_t style)
{
    const std::uint32_t def = style & MB_DEFMASK;
    const int position = def == MB_DEFBUTTON3 ? 2 : def == MB_DEFBUTTON2 ? 1 : 0;
    return ButtonAnswer(style & MB_TYPEMASK, position);
}

MessagePresenter SetMessagePresenter(MessagePresenter presenter)
{
    std::lock_guard lock(g_mutex);
    MessagePresenter previous = std::move(g_presenter);
    g_presenter = std::move(presenter);
    return previous;
}

int MessageBox(const std::string& text, const std::string& title, std::uint32_t style)
{
    MessagePresenter presenter;
    {
        // Copied out so a presenter may itself show a box or install another presenter.
        std::lock_guard lock(g_mutex);
        presenter = g_presenter;
    }
    const MessageBoxRequest request{text, title, style};
    return presenter ? presenter(request) : AnswerOnStderr(request);
}

} // namespace platform
