/*
 * Paints an icon into a picture box by two independent routes: a shell lookup that leaves the box
 * blank on failure, and extraction from the file, where exceptions become a message and 0.
 */
#include "FileIcons.h"

#include "fileinfo/modDFileInfo.h"
#include "platform/IconExtract.h"
#include "platform/gui/IconImages.h"
#include "widgets/DrawSurface.h"

#include <QImage>

#include <exception>

namespace panel {

void DrawShellIcon(widgets::DrawSurface& picture, const std::string& path, platform::IconSize size,
                   std::uint32_t attributes)
{
    std::uint32_t flags = platform::SHGFI_SYSICONINDEX | platform::SHGFI_USEFILEATTRIBUTES;
    if (size == platform::IconSize::Small)
        flags |= platform::SHGFI_SMALLICON;
    platform::ShellFileInfo info;
    const std::intptr_t list = platform::SHGetFileInfo(path, attributes, info, flags);
    picture.Cls();
    // A zero list leaves nothing to draw from, so the box stays cleared.
    if (list != 0)
        picture.DrawSystemIcon(list, info.iconIndex, 0, 0, platform::ILD_TRANSPARENT);
    picture.Refresh();
}

std::int32_t DrawOwnIcon(widgets::DrawSurface& picture, const std::string& path, std::int32_t index)
{
    try {
        picture.Cls();
        // Any negative index asks for the count: -1 on a file with 12 icons returns 12.
        if (index < 0) {
            picture.Refresh();
            return static_cast<std::int32_t>(platform::ExtractIconCount(path));
        }
        const QImage icon = platform::ExtractIconImage(path, static_cast<std::uint32_t>(index));
        if (!icon.isNull())
            picture.DrawImage(0, 0, icon);
        picture.Refresh();
        return icon.isNull() ? 0 : 1;
    } catch (const std::exception& e) {
        // The throw may come after drawing, so the box is blanked again before the error is shown.
        picture.Cls();
        picture.Refresh();
        modDFileInfo::ShowError(e.what(), "getownicon");
        return 0;
    }
}

} // namespace panel
