#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <loomcanvas/model/result.hpp>

namespace loomcanvas::model {

// Far beyond any preset or bank; a bigger file is refused before it is read.
inline constexpr std::size_t MAX_TEXT_FILE_BYTES = std::size_t{64} << 20;

inline constexpr std::string_view NOT_A_REGULAR_FILE = "not a regular file";
inline constexpr std::string_view FILE_TOO_LARGE = "the file is too large for a preset or bank";
inline constexpr std::string_view FILE_NOT_UTF8 = "the file is not valid UTF-8";

// The whole of a preset or bank file as UTF-8 text. Only a regular file is
// read, a symbolic link to one being followed; a FIFO, a device or a folder is
// refused without blocking on it or reading it, and so is a file of more than
// MAX_TEXT_FILE_BYTES. The error is one short line without the path: the
// system's description, or one of the texts above. Blocks only on the disk.
[[nodiscard]] Result<std::string> read_text_file(const std::filesystem::path& path);
// The same for a NUL-terminated path, without building a path object (for
// callers that read many files, such as a host's preset crawl).
[[nodiscard]] Result<std::string> read_text_file(const char* path);

// Whether an open descriptor is a regular file, with the same texts as
// read_text_file: the system's for a folder or a failed fstat, otherwise
// NOT_A_REGULAR_FILE. For writers that must check before they truncate.
[[nodiscard]] Status check_regular_file(int fd);
// What read_text_file checks before it reads an open descriptor: a regular
// file of at most MAX_TEXT_FILE_BYTES, with the same texts. `size` is the
// size the file gives (0 when it says nothing), also on failure.
[[nodiscard]] Status check_text_file(int fd, std::size_t& size);

}  // namespace loomcanvas::model
