#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include <loomcanvas/binding/product.hpp>
#include <loomcanvas/bridge/link.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/presets/store.hpp>
#include <loomcanvas/state/editor_state.hpp>

namespace loomcanvas::vst3 {

using ClassId = std::array<std::uint8_t, 16>;

// What a product shows a VST3 host before any instance exists.
struct Descriptor {
    std::string_view name;
    std::string_view vendor;
    std::string_view version;
    std::string_view url;
    // The host's browser folders, such as "Fx|Distortion".
    std::string_view subcategories;
    ClassId processor_id;
    ClassId controller_id;
};

// The product as the VST3 binding sees it: the audio side, the editor and the factory bank.
class Product : public binding::DspProduct {
public:
    // The bank in browser order; the controller lists it as one program list per category.
    [[nodiscard]] virtual std::span<const model::FactoryPreset> factory_presets() const { return {}; }
    // Builds the editor state over the editor's end of the link (main thread).
    [[nodiscard]] virtual std::unique_ptr<EditorState> build_state(std::unique_ptr<bridge::EngineLink> link) const = 0;
    // The faceplate artwork the editor window draws.
    [[nodiscard]] virtual std::unique_ptr<core::RasterSource> raster() const = 0;
    // The user preset store: by default the per-user directory store, or none
    // when it cannot be made.
    [[nodiscard]] virtual std::unique_ptr<PresetStore> preset_store(std::string_view maker,
                                                                    std::string_view name) const;
};

using ProductFactory = std::unique_ptr<Product> (*)();

struct Module {
    Descriptor descriptor;
    ProductFactory make_product;
};

// The module's factory object, what GetPluginFactory answers. `module` must
// outlive the library (a constant of the entry file).
void* plugin_factory(const Module& module) noexcept;

}  // namespace loomcanvas::vst3
