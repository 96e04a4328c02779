#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include <loomcanvas/plugin/product.hpp>
#include <loomcanvas/bridge/engine.hpp>
#include <loomcanvas/bridge/link.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/model/param.hpp>
#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/presets/store.hpp>
#include <loomcanvas/state/editor_state.hpp>

namespace loomcanvas::clap {

// The descriptor values a product hands to the framework.
struct Descriptor {
    std::string_view id;
    std::string_view name;
    std::string_view vendor;
    std::string_view version;
    std::span<const std::string_view> features;
};

// What a product's editor draws from.
class PluginUi {
public:
    virtual ~PluginUi() = default;
    // The faceplate artwork the editor window draws (main thread).
    [[nodiscard]] virtual std::unique_ptr<core::RasterSource> raster() const = 0;
};

// What a product plugs into the framework: its audio side (parameter table and
// engine, shared with every binding) and its editor.
class LoomcanvasPlugin : public PluginUi, public plugin::DspProduct {
public:
    // Builds the editor state over the editor end of the bridge (main thread).
    [[nodiscard]] virtual std::unique_ptr<EditorState> build_state(std::unique_ptr<bridge::EngineLink> link) const = 0;
    [[nodiscard]] virtual std::string_view name() const = 0;
    [[nodiscard]] virtual std::string_view version() const = 0;
    // Who makes the product; names the user preset folder's owner.
    [[nodiscard]] virtual std::string_view maker() const = 0;
    // The user preset store: by default the per-user directory store, or none
    // when it cannot be made (a missing store is not an error).
    [[nodiscard]] virtual std::unique_ptr<PresetStore> preset_store() const;
    // The presets built into the product, in browser order; none by default.
    [[nodiscard]] virtual std::span<const model::FactoryPreset> factory_presets() const;
    // The folder of the user presets that hosts index: by default that of the
    // per-user directory store, or none when there is no such store.
    [[nodiscard]] virtual std::optional<std::filesystem::path> user_preset_folder() const;
};

}  // namespace loomcanvas::clap
