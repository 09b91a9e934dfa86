// The shared system image lists: the index table and the lists' handles. The icons are
// rasterised by the GUI half (platform/gui/ImageListImages.cpp).
#include "ShellInfo.h"
#include "detail/IconRegistry.h"

#include <mutex>
#include <unordered_map>

namespace platform {

namespace detail {

namespace {

// The position of an entry in the vector is its icon index. Entries are appended and never removed
// or reordered, so an index once handed out keeps its meaning while the process runs.
struct Registry {
    std::mutex mutex;
    std::vector<IconEntry> entries;
    std::unordered_map<std::string, int> byName;

    Registry()
    {
        // The plain file stands for every type without an icon of its own, so the MIME
        // database's default type shares index 0.
        add({"application-octet-stream", "unknown", "text-x-generic"}, FallbackShape::File);
        // The order of these calls fixes the indices: folder is 1, folder-open 2, and so on to the
        // link emblem at 9. Inserting a line in the middle would shift the ones after it.
        add({"folder"}, FallbackShape::Folder);
        add({"folder-open", "folder"}, FallbackShape::FolderOpen);
        add({"application-x-executable", "application-x-ms-dos-executable"}, FallbackShape::Executable);
        add({"drive-harddisk"}, FallbackShape::HardDisk);
        add({"drive-removable-media", "drive-removable-media-usb"}, FallbackShape::Removable);
        add({"drive-optical", "media-optical"}, FallbackShape::Optical);
        add({"folder-remote", "network-server"}, FallbackShape::Network);
        add({"computer", "user-desktop"}, FallbackShape::Computer);
        add({"emblem-symbolic-link", "emblem-link"}, FallbackShape::LinkEmblem);
    }

    // Takes no lock itself: the constructor runs inside the static's initialisation, and
    // IconIndexFor already holds the mutex. Only the first name becomes a lookup key; the others
    // are kept in the entry as alternatives.
    int add(std::vector<std::string> names, FallbackShape shape)
    {
        const int index = static_cast<int>(entries.size());
        // Must come before the push_back, which moves the names away.
        byName.emplace(names.front(), index);
        entries.push_back(IconEntry{std::move(names), shape});
        return index;
    }
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

// Finds or registers under one lock, so two threads asking for a new name get the same index. For
// a known name the first registration stands, and the generic name and shape passed later are
// ignored.
int IconIndexFor(const std::string& name, const std::string& generic, FallbackShape shape)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (const auto it = r.byName.find(name); it != r.byName.end())
        return it->second;
    std::vector<std::string> names{name};
    if (!generic.empty() && generic != name)
        names.push_back(generic);
    return r.add(std::move(names), shape);
}

int IconCount()
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return static_cast<int>(r.entries.size());
}

IconEntry IconEntryAt(int index)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (index < 0 || index >= static_cast<int>(r.entries.size()))
        index = IconFile;
    // Returns a copy made while the lock is held; a reference could dangle once another thread's
    // add makes the vector grow.
    return r.entries[static_cast<std::size_t>(index)];
}

} // namespace detail

namespace {

constexpr std::intptr_t kSmallListHandle = 0x51A0;
constexpr std::intptr_t kLargeListHandle = 0x51B0;

} // namespace

std::intptr_t ImageListHandle(IconSize size) { return size == IconSize::Large ? kLargeListHandle : kSmallListHandle; }

// A value that is neither list's handle counts as the small list.
IconSize ImageListSize(std::intptr_t handle) { return handle == kLargeListHandle ? IconSize::Large : IconSize::Small; }

int ImageListCount(IconSize) { return detail::IconCount(); }

} // namespace platform
