/*
 * Gives an LV2 editor product a directory-backed preset store, or null when default_for yields
 * none, and an empty list of factory presets.
 */
#include <loomcanvas/lv2_ui/product.hpp>

#include <loomcanvas/host_native/presets.hpp>

namespace loomcanvas::lv2_ui {

std::unique_ptr<PresetStore> EditorProduct::preset_store() const {
    auto store = host_native::DirStore::default_for(maker(), name());
    if (!store) return nullptr;
    return std::make_unique<host_native::DirStore>(std::move(*store));
}

std::span<const model::FactoryPreset> EditorProduct::factory_presets() const { return {}; }

}  // namespace loomcanvas::lv2_ui
