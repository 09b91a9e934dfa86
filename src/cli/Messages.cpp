/*
 * Prints each failure as one stderr line and remembers whether an error box was raised. The
 * command name, the subject and the error flag are shared state: InstallMessageLines stores the
 * name that every later line carries, and its presenter uses the subject current when a box
 * appears. Fail takes its own subject and leaves the flag alone, so its callers must pass on the
 * returned status.
 */
#include "Messages.h"

#include "platform/ErrorText.h"
#include "platform/MessageBox.h"

#include <cstdio>
#include <cstring>

namespace cli {

namespace {

std::string g_command;
std::string g_subject;
// Not cleared again here: one error box marks the rest of the run.
bool g_errorReported = false;

// A box's text on one line: its CR LF breaks ("Error in: where" CR LF text) become blanks.
std::string OneLine(const std::string& text)
{
    // A run of breaks gives one blank and leading breaks give none: "Error in: x" CR LF CR LF
    // "text" becomes "Error in: x text".
    std::string line;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
        } else {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

void PrintLine(const std::string& subject, const std::string& text)
{
    if (subject.empty())
        std::fprintf(stderr, "vexlor-cli %s: %s\n", g_command.c_str(), OneLine(text).c_str());
    else
        std::fprintf(stderr, "vexlor-cli %s: '%s': %s\n", g_command.c_str(), subject.c_str(), OneLine(text).c_str());
}

} // namespace

void InstallMessageLines(const std::string& command)
{
    g_command = command;
    platform::SetMessagePresenter([](const platform::MessageBoxRequest& request) {
        PrintLine(g_subject, request.text);
        // The icon is a field of several bits, so it is masked and compared whole; a warning or a
        // question does not set the flag.
        if ((request.style & platform::MB_ICONMASK) == platform::MB_ICONERROR)
            g_errorReported = true;
        return platform::DefaultAnswer(request.style);
    });
}

void SetMessageSubject(const std::string& subject) { g_subject = subject; }

bool EngineReportedError() { return g_errorReported; }

int Fail(const std::string& subject, const std::string& text)
{
    PrintLine(subject, text);
    return kFailed;
}

int FailOutput(int error)
{
    return Fail({}, std::string("cannot write the standard output: ") + (error ? std::strerror(error) : "write error"));
}

std::string ErrorText(std::uint32_t code)
{
    std::string text = platform::FormatMessage(code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    // A code without a system text still gives a usable message, such as "error 1234".
    return text.empty() ? "error " + std::to_string(code) : text;
}

} // namespace cli
