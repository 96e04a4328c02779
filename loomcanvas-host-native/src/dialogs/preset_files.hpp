#pragma once

#include <loomcanvas/model/result.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace loomcanvas::host_native {

enum class Replace : bool { Allowed, Never };

// Creates the file or, where allowed, replaces its whole content; refuses
// anything that is not a regular file (with model::read_text_file's texts)
// without waiting on a FIFO or a device. The reason is for "Couldn't export: {}".
[[nodiscard]] model::Status write_export_file(const std::filesystem::path& path, std::string_view text,
                                              Replace replace = Replace::Allowed);

// The name shown for a written file: its last component as UTF-8 (invalid
// sequences replaced), or the whole path when it has none.
[[nodiscard]] std::string shown_file_name(const std::filesystem::path& path);

}  // namespace loomcanvas::host_native
