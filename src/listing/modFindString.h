#pragma once
// modFindString: the content test of the search. A file contains the text when its bytes hold
// the text's bytes (UTF-8 as typed; case matters). The file is read in blocks of 32 KB, each
// block after the first starting text length - 1 bytes before the end of the one before, so a
// text that crosses a block boundary is found; the search ends at the first match.
#include "listing/modSetFileTime.h"

#include <memory>
#include <string>

namespace modFindString {

constexpr std::size_t kBlockSize = 32768;

class ContentSearch {
public:
    ContentSearch();
    ~ContentSearch();
    ContentSearch(const ContentSearch&) = delete;
    ContentSearch& operator=(const ContentSearch&) = delete;

    // False for a text longer than a block, an empty file, a file that cannot be opened or
    // read, and a path whose file is not a regular file. An empty text is in every file that
    // has contents. The file's last-access time is as before afterwards.
    bool FileContains(const std::string& text, const std::string& path);

private:
    std::unique_ptr<char[]> m_block;
};

// One search with a buffer of its own.
bool FileContains(const std::string& text, const std::string& path);

} // namespace modFindString
