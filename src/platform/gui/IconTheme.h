#pragma once
// Rasterising icons: the desktop theme (or Breeze, Adwaita, hicolor when none is set) and a
// painted fallback so no icon is ever blank.
#include "platform/detail/IconRegistry.h"

#include <QImage>

namespace platform::detail {

// Chooses the icon theme once: the desktop's when it has one, else Breeze, then Adwaita.
void EnsureIconTheme();

// The first of the names the theme has, as a size x size premultiplied ARGB image;
// a null image when the theme has none of them (or only empty pictures).
QImage RenderThemeIcon(const std::vector<std::string>& names, int size);

// A simple painted picture of the shape, size x size, transparent around it.
QImage PaintFallbackIcon(FallbackShape shape, int size);

} // namespace platform::detail
