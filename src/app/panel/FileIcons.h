#pragma once
// Pictures of a file's icons in a picture box: the shell's icon from the shared system image
// list, and the icons stored in the file itself.
#include "platform/ShellInfo.h"

#include <cstdint>
#include <string>

namespace widgets {
class DrawSurface;
}

namespace panel {

// Clears the picture and draws the shell's large or small icon of the path (the answer comes
// from the name and the given attributes) at (0, 0); then refreshes it.
void DrawShellIcon(widgets::DrawSurface& picture, const std::string& path, platform::IconSize size,
                   std::uint32_t attributes);

// Clears the picture. With index -1 the number of icons stored in the file (an executable, a
// library, an icon file) and nothing drawn; otherwise icon `index` drawn at (0, 0) and a
// non-zero result when there was one to draw.
std::int32_t DrawOwnIcon(widgets::DrawSurface& picture, const std::string& path, std::int32_t index);

} // namespace panel
