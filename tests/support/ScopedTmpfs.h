#pragma once
// A small tmpfs mounted for one test (a second file system, or a disk that fills up). Needs
// root; mounted() is false, with the reason in why(), where mounting is refused.
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>

namespace testsupport {

class ScopedTmpfs {
public:
    ScopedTmpfs(const std::string& folder, std::size_t kilobytes) : m_folder(folder)
    {
        ::mkdir(folder.c_str(), 0755);
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
        m_mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!m_mounted)
            m_why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    }
    ~ScopedTmpfs()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& why() const { return m_why; }

private:
    std::string m_folder;
    bool m_mounted = false;
    std::string m_why;
};

} // namespace testsupport
