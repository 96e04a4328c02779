/*
 * Looks for a factory preset with exactly the given category; an empty list gives false.
 */
#include <loomcanvas/editor/preset_session.hpp>

#include <algorithm>

namespace loomcanvas {

bool PresetSession::has_factory_category(std::string_view category) const {
    return std::any_of(factory.begin(), factory.end(),
                       [category](const model::FactoryPreset& preset) { return preset.category == category; });
}

}  // namespace loomcanvas
