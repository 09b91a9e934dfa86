#pragma once
// The file-list format of drag and drop: what the shell's dropped-file list is on Windows is the
// freedesktop "text/uri-list" here (file:// URLs, CR LF after each), which every desktop file
// manager sends and reads. Paths are Windows paths on this side of the layer and host paths in
// the URLs; the drive map translates both ways.
#include <QByteArray>

#include <string>
#include <vector>

class QMimeData;

namespace platform {

// The format the program announces and reads first.
inline constexpr char kFileListFormat[] = "text/uri-list";
// What GNOME's file manager puts on the clipboard ("copy" or "cut", then one URL a line); read
// when a drop offers no uri-list.
inline constexpr char kGnomeFileListFormat[] = "x-special/gnome-copied-files";

// The uri-list of Windows paths: each becomes the file:// URL of its host path, its bytes
// percent-encoded (a name that is not UTF-8 survives). A path that no drive holds and that is
// no host path is left out.
QByteArray FileListData(const std::vector<std::string>& windowsPaths);

// The paths a drop offers, in its order.
struct DroppedPaths {
    // Windows paths; a host path that no drive holds stays a host path, which every file
    // service takes as it stands.
    std::vector<std::string> paths;
    // Host paths with a backslash in a name: their Windows spelling would name another place.
    std::vector<std::string> refused;
};

// True when the data offers one of the two file-list formats.
bool OffersFileList(const QMimeData& data);
// The local files of the data's file list (other URLs are skipped); empty without one.
DroppedPaths ReadFileList(const QMimeData& data);
// The same from the bytes of a uri-list (comment lines "#" and blank lines skipped; LF alone
// ends a line too).
DroppedPaths ReadUriList(const QByteArray& bytes);

} // namespace platform
