#pragma once
// The file arguments of the engine tool's commands may be host paths or Windows paths.
#include <string>

namespace cli {

// An existing host path (absolute or relative) becomes its Windows path; anything else,
// including a host path outside every drive, is returned as it stands.
std::string WindowsPathOfFile(const std::string& file);

} // namespace cli
