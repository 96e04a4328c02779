/*
 * Gives the plain answers for a setting without drops or sharing: nothing is taken, and share
 * fails with a message.
 */
#include <loomcanvas/presets/preset_io.hpp>

namespace loomcanvas {

bool PresetIo::import_dropped(std::u32string_view) { return false; }

bool PresetIo::can_share() const { return false; }

model::Status PresetIo::share(std::string_view) { return model::Error{"sharing isn't available here"}; }

}  // namespace loomcanvas
