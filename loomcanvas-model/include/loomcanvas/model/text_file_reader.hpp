#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <loomcanvas/model/result.hpp>

namespace loomcanvas::model {

// Reads many preset files one after another, as a host's preset crawl hands
// them over folder by folder, with the outcome of read_text_file (the same
// texts, the same errors) and fewer system calls: one buffer serves every
// file, a file's access time is left alone where the user owns it, and a
// folder is opened and listed once, so that its files open relative to it and
// a file listed as regular is not looked at again before it is read. A file
// changed into something else since its folder was listed is still never
// blocked on, nor read beyond the size limit. One thread at a time.
class TextFileReader {
public:
    TextFileReader() = default;
    TextFileReader(TextFileReader&& other) noexcept;
    TextFileReader& operator=(TextFileReader&& other) noexcept;
    ~TextFileReader();

    // The file's text, valid until the next call.
    [[nodiscard]] Result<std::string_view> read(const char* path);

private:
    bool listed_regular(std::string_view folder, std::string_view name);
    int open_file(int dir, const char* name);

    int m_dir = -1;  // the folder listed last, open

    std::string m_buffer;
    std::string m_folder;  // the folder listed last
    std::string m_names;   // its regular files' names, each ending in a NUL
    std::vector<std::pair<std::size_t, std::size_t>> m_listed;  // offset and length in m_names
    std::size_t m_next = 0;  // where the next name is likely to be, in listing order
    bool m_no_access_time = true;
    // Whether the listed folder's files report their size, so that a short
    // read of one is its end; the kernel's own files report 0 and come in pieces.
    bool m_short_read_ends = true;
};

}  // namespace loomcanvas::model
