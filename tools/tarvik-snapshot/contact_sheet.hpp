#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <loomcanvas/core/pixmap.hpp>

namespace snapshot {

// Factory presets drawn as the editor shows them, in bank order, two to a
// row, each with its name and comment under it: the whole bank, or the one
// `category` (ASCII case ignored). With `spectra`, a folder of tarvik-kit's
// spectrum files, each preset has its spectrum on the mix before and after
// beside it. Throws tool_kit::Failure for an unknown category or an
// unreadable spectrum.
[[nodiscard]] loomcanvas::core::Pixmap render_contact_sheet(const std::optional<std::string>& category,
                                                            const std::optional<std::filesystem::path>& spectra);

}  // namespace snapshot
