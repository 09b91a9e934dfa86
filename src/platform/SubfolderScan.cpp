#include "FileSystem.h"
#include "detail/FileRecord.h"
#include "detail/HostPath.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace platform {

struct SubfolderScan::State {
    ~State()
    {
        if (dir)
            closedir(dir);
    }
    DIR* dir = nullptr;
    std::string dirPath;
    bool noDosAttrib = false;
};

SubfolderScan::SubfolderScan(EntryTypes types) : m_types(types) {}
SubfolderScan::~SubfolderScan() = default;

bool SubfolderScan::Open(const std::string& windowsFolder)
{
    m_state.reset();
    auto state = std::make_unique<State>();
    if (!detail::OpenFolderStream(windowsFolder, state->dirPath, state->dir))
        return false;
    m_state = std::move(state);
    return true;
}

bool SubfolderScan::Next(FindRecord& record, Detail detail)
{
    if (!m_state)
        return false;
    const int fd = dirfd(m_state->dir);
    while (const dirent* e = readdir(m_state->dir)) {
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        // A backslash in a host name cannot be written in a Windows path: the folder's path
        // would name another folder, so the tree never offers it.
        if (std::strchr(name, '\\'))
            continue;
        const unsigned char type = m_types == EntryTypes::LookedUp ? static_cast<unsigned char>(DT_UNKNOWN) : e->d_type;
        if (type != DT_DIR && type != DT_UNKNOWN && type != DT_LNK)
            continue;
        if (detail == Detail::Name) {
            if (type != DT_DIR) {
                // Followed, as FindFile's directory bit is: a link to a folder is a folder, a
                // dangling one is not.
                struct stat st;
                ++m_lookups;
                if (fstatat(fd, name, &st, 0) != 0 || !S_ISDIR(st.st_mode))
                    continue;
            }
            record = FindRecord{};
            record.name = name;
            return true;
        }
        // An entry removed between readdir and the lookup is simply not listed.
        ++m_lookups;
        if (detail::FillRecordAt(fd, m_state->dirPath, name, name, record, &m_state->noDosAttrib) != 0)
            continue;
        if (!(record.attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        record.name = name;
        return true;
    }
    return false;
}

} // namespace platform
