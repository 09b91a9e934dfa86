#pragma once
// What the engine tool tells its user: one line on stderr per failure, naming the command and
// the path it concerns ("vexlor-cli list: '/srv/x': Access is denied.").
#include <cstdint>
#include <string>

namespace cli {

// Exit statuses: 0 success, 1 a failure (a path that cannot be read or written, an error the
// engine reported, output that could not be written), 2 arguments that make no command.
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

// From now on, message boxes the engine raises become lines on stderr in the command's name,
// answered with their default button; a box with the error icon makes the run a failure.
void InstallMessageLines(const std::string& command);
// The path the engine's boxes concern from now on (named in their lines); empty for none.
void SetMessageSubject(const std::string& subject);
// True once the engine raised a box with the error icon.
bool EngineReportedError();

// One failure line about subject; returns kFailed.
int Fail(const std::string& subject, const std::string& text);

// The failure line for output that did not reach its file (error: errno, 0 when unknown);
// returns kFailed.
int FailOutput(int error);

// The system's text for a Windows error number, without its line end.
std::string ErrorText(std::uint32_t code);

} // namespace cli
