// /proc/self/mountinfo carries paths that users choose (FUSE mounts in their own folders,
// volume labels under /media), so its text is parsed as hostile. Besides not crashing, what
// the parser reads must come back unchanged from a table written the way the kernel writes
// one, and the default drive map built from it must keep its shape.
#include "platform/detail/MountTable.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

using platform::detail::MountEntry;

namespace {

// The kernel escapes space, tab, newline and backslash; a field that is a lone "-" would read
// as the separator, so its dash is escaped too (the parser decodes any octal escape).
std::string Escaped(const std::string& field)
{
    if (field == "-")
        return "\\055";
    std::string out;
    for (char c : field) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
            const auto u = static_cast<unsigned char>(c);
            out += '\\';
            out += static_cast<char>('0' + (u >> 6));
            out += static_cast<char>('0' + ((u >> 3) & 7));
            out += static_cast<char>('0' + (u & 7));
        } else {
            out += c;
        }
    }
    return out;
}

std::string Written(const std::vector<MountEntry>& mounts)
{
    std::string text;
    int id = 20;
    for (const MountEntry& m : mounts) {
        text += std::to_string(id++) + " 1 " + m.majorMinor + " " + Escaped(m.root) + " " + Escaped(m.mountPoint) +
                " rw,relatime shared:1 - " + m.fsType + " " + Escaped(m.source) + " rw\n";
    }
    return text;
}

bool Same(const MountEntry& a, const MountEntry& b)
{
    return a.majorMinor == b.majorMinor && a.root == b.root && a.mountPoint == b.mountPoint && a.fsType == b.fsType &&
           a.source == b.source;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto mounts = platform::detail::ParseMountInfo(text);
    for (const MountEntry& m : mounts) {
        FUZZ_CHECK(!m.majorMinor.empty() && !m.root.empty() && !m.mountPoint.empty() && !m.fsType.empty() &&
                   !m.source.empty());
    }
    const auto again = platform::detail::ParseMountInfo(Written(mounts));
    FUZZ_CHECK(again.size() == mounts.size());
    for (std::size_t i = 0; i < mounts.size(); ++i)
        FUZZ_CHECK(Same(mounts[i], again[i]));

    const auto drives = platform::detail::DefaultDrives(mounts);
    FUZZ_CHECK(!drives.empty() && drives[0].letter == 'C' && drives[0].hostRoot == "/");
    for (std::size_t i = 1; i < drives.size(); ++i) {
        FUZZ_CHECK(drives[i].letter == drives[i - 1].letter + 1 && drives[i].letter <= 'Z');
        FUZZ_CHECK(!drives[i].hostRoot.empty() && drives[i].hostRoot != "/");
    }
    for (const MountEntry& m : mounts) {
        const MountEntry* holder = platform::detail::MountHolding(mounts, m.mountPoint);
        FUZZ_CHECK(holder && holder->mountPoint.size() >= m.mountPoint.size());
    }
    return 0;
}
