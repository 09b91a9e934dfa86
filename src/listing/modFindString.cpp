#include "listing/modFindString.h"

#include "platform/ContentFile.h"

#include <cstring>

namespace modFindString {

namespace {

bool Holds(const char* bytes, std::size_t count, const std::string& text)
{
    if (text.empty())
        return true;
    return count >= text.size() && ::memmem(bytes, count, text.data(), text.size()) != nullptr;
}

// The blocks of the file, in order; true at the first that holds the text. -1 on a read error.
int SearchBlocks(platform::ContentFile& file, const std::string& text, char* block)
{
    const std::uint64_t length = file.Length();
    if (length <= kBlockSize) {
        const auto got = file.ReadAt(0, block, static_cast<std::size_t>(length));
        return got < 0 ? -1 : Holds(block, static_cast<std::size_t>(got), text);
    }
    const std::size_t overlap = text.empty() ? 0 : text.size() - 1;
    const std::uint64_t step = kBlockSize - overlap;
    const std::uint64_t blocks = length / step;
    std::uint64_t offset = 0;
    for (std::uint64_t n = 0; n < blocks; ++n) {
        const auto got = file.ReadAt(offset, block, kBlockSize);
        if (got < 0)
            return -1;
        if (Holds(block, static_cast<std::size_t>(got), text))
            return 1;
        offset += step;
    }
    // The tail after the last whole step is shorter than one block.
    if (offset >= length)
        return 0;
    const auto got = file.ReadAt(offset, block, static_cast<std::size_t>(length - offset));
    return got < 0 ? -1 : Holds(block, static_cast<std::size_t>(got), text);
}

} // namespace

ContentSearch::ContentSearch() : m_block(new char[kBlockSize]) {}
ContentSearch::~ContentSearch() = default;

bool ContentSearch::FileContains(const std::string& text, const std::string& path)
{
    if (text.size() > kBlockSize)
        return false;
    platform::ContentFile file;
    if (!file.Open(path) || file.Length() == 0)
        return false;
    modSetFileTime::SavedFileTimes saved;
    if (!file.KeepsAccessTime())
        modSetFileTime::KeepFileTimes(path, false, saved);
    const int found = SearchBlocks(file, text, m_block.get());
    file.Close();
    // Also after a read error: the times were remembered before anything was read.
    if (saved.valid)
        modSetFileTime::KeepFileTimes(path, true, saved);
    return found == 1;
}

bool FileContains(const std::string& text, const std::string& path)
{
    ContentSearch search;
    return search.FileContains(text, path);
}

} // namespace modFindString
