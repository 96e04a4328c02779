/*
 * Supplies the defaults that a product may override: user presets kept in a directory store and no
 * factory presets. The store and the folder come from the same lookup by maker and name, so the
 * two defaults agree.
 */
#include <loomcanvas/plugin_ui/product.hpp>

#include <loomcanvas/host_native/presets.hpp>

namespace loomcanvas::plugin_ui {

std::unique_ptr<PresetStore> EditorProduct::preset_store() const {
    auto store = host_native::DirStore::default_for(maker(), name());
    if (!store) return nullptr;
    return std::make_unique<host_native::DirStore>(std::move(*store));
}

std::span<const model::FactoryPreset> EditorProduct::factory_presets() const { return {}; }

std::optional<std::filesystem::path> EditorProduct::user_preset_folder() const {
    auto store = host_native::DirStore::default_for(maker(), name());
    if (!store) return std::nullopt;
    return store->location();
}

}  // namespace loomcanvas::plugin_ui
