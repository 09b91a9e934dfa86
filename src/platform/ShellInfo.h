#pragma once
// Shell file information (SHGetFileInfoA) and the shared system image lists.
// Answers come from the name and the given attributes; no file is opened.
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

class QPainter;
class QImage;
class QColor;

namespace platform {

enum ShellInfoFlag : std::uint32_t {
    SHGFI_LARGEICON = 0x000,
    SHGFI_SMALLICON = 0x001,
    SHGFI_OPENICON = 0x002,
    SHGFI_PIDL = 0x008,
    SHGFI_USEFILEATTRIBUTES = 0x010,
    SHGFI_ICON = 0x100,
    SHGFI_DISPLAYNAME = 0x200,
    SHGFI_TYPENAME = 0x400,
    SHGFI_ATTRIBUTES = 0x800,
    SHGFI_SYSICONINDEX = 0x4000,
};

// Draw styles of ImageList_Draw.
enum ImageDrawStyle : std::uint32_t {
    ILD_NORMAL = 0x0000,
    ILD_TRANSPARENT = 0x0001,
    ILD_FOCUS = 0x0002,
    ILD_BLEND25 = 0x0002,
    ILD_SELECTED = 0x0004,
    ILD_BLEND50 = 0x0004,
    ILD_OVERLAYMASK = 0x0F00,
    ILD_SHORTCUT_OVERLAY = 0x0200, // overlay image 2: the shortcut arrow
};

struct ShellFileInfo {
    std::intptr_t hIcon = 0;
    int iconIndex = 0;
    std::uint32_t attributes = 0;
    std::string displayName;
    std::string typeName;
};

// The type of a file or folder as the shell names and draws it.
struct ShellFileType {
    std::string typeName; // "File folder", "Plain text document", "PNG image", ...
    int iconIndex = 0;    // in the system image lists
};

// The item-id list of the drives folder ("Computer"), as SHGetSpecialFolderLocation gives it.
// Passed as the path with SHGFI_PIDL.
extern const char* const DrivesFolderPidl;

// SHGetFileInfoA. path: a Windows path ("C:\a\b.txt", a drive root "C:\") or, with SHGFI_PIDL,
// DrivesFolderPidl. With SHGFI_SYSICONINDEX the result is the handle of the small or large
// system image list (see ImageListHandle). Without SHGFI_USEFILEATTRIBUTES the attributes are
// read from the file system (still without opening the file). Fields not asked for keep
// their previous contents.
std::intptr_t SHGetFileInfo(const std::string& path, std::uint32_t attributes, ShellFileInfo& info,
                            std::uint32_t flags);

// Loads what the first file type needs on helper threads while the object lives, so a
// listing reads its folder meanwhile instead of waiting for the type database at its first
// row (a millisecond or two, as long as listing a small folder). Once loaded, no thread is
// started. The destructor waits for the helpers.
class FileTypesAhead {
public:
    FileTypesAhead();
    ~FileTypesAhead();
    FileTypesAhead(const FileTypesAhead&) = delete;
    FileTypesAhead& operator=(const FileTypesAhead&) = delete;

private:
    std::thread m_patterns;
    std::thread m_database;
};

// The type name and icon index SHGetFileInfo with SHGFI_USEFILEATTRIBUTES gives the file or
// folder at path (its last component and the attributes decide), as the one object the
// process keeps for that type for the whole run: no text is copied, and a helper thread may
// look the type up ahead of the thread that shows the entry.
const ShellFileType& ShellTypeOf(std::string_view path, std::uint32_t attributes);
// The display name SHGetFileInfo gives the entry called name (a name, not a path): the name,
// or a shortcut file's name without its extension. A part of name, never a copy.
std::string_view ShellDisplayName(std::string_view name, bool isFolder);

// The two shared system image lists.
enum class IconSize { Small = 16, Large = 32 };
std::intptr_t ImageListHandle(IconSize size);
// The icon size of a list handle; Small for an unknown handle.
IconSize ImageListSize(std::intptr_t handle);
// Number of icons known so far (indices are stable for the whole run).
int ImageListCount(IconSize size);
// Icon i as an ARGB image of the list's size; image 0 (a plain file) for an unknown index.
// A negative index (no icon) gives a fully transparent image. Rasterises on first use, so
// call it (and ImageListDraw) on the user-interface thread.
QImage ImageListImage(IconSize size, int index);

// ImageList_Draw: draws icon index at x, y. ILD_TRANSPARENT keeps the background where the
// icon is transparent (without it the icon is drawn on the window colour); overlay 2 adds the
// shortcut emblem; ILD_FOCUS/ILD_BLEND25 blends 25 % of highlight, ILD_BLEND50 50 %.
// An index past the end draws image 0; a negative index draws nothing.
void ImageListDraw(std::intptr_t list, int index, QPainter& painter, int x, int y, std::uint32_t style,
                   const QColor& highlight);

} // namespace platform
