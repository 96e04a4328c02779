/*
 * Supplies a product's default preset store, moved to the heap from what default_for yields, or
 * null when it yields none.
 */
#include <loomcanvas/host_native/presets.hpp>
#include <loomcanvas/vst3/plugin.hpp>

namespace loomcanvas::vst3 {

std::unique_ptr<PresetStore> Product::preset_store(std::string_view maker, std::string_view name) const {
    auto store = host_native::DirStore::default_for(maker, name);
    if (!store) return nullptr;
    return std::make_unique<host_native::DirStore>(std::move(*store));
}

}  // namespace loomcanvas::vst3
