#pragma once
// Files the engine tool writes on request (an extracted icon).
#include <QByteArray>

#include <string>

namespace cli {

// Writes bytes to the host file path. A regular file (new or existing) is replaced whole or not
// at all: the bytes go to a temporary file beside it that is renamed over it only when every
// byte was written, and is removed otherwise. A device or a pipe (/dev/stdout) is written in
// place. False with the reason when any write, flush or close fails.
bool WriteOutputFile(const std::string& hostPath, const QByteArray& bytes, std::string& error);

} // namespace cli
