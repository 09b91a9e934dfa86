#pragma once
// Handing a text to the desktop to open: a mailto: address starts the mail program, an address
// of the web the browser, a path the file's application.
#include <string>

namespace platform {

// Asks the desktop to open the text (an address with a scheme, or a file path). True when the
// desktop took it; the callers that only offer a convenience do not need to look at it.
bool OpenShellTarget(const std::string& text);

} // namespace platform
