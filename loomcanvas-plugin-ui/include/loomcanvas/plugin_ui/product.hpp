#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include <loomcanvas/bridge/link.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/model/param.hpp>
#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/plugin/identity.hpp>
#include <loomcanvas/plugin/product.hpp>
#include <loomcanvas/presets/store.hpp>
#include <loomcanvas/state/editor_state.hpp>

namespace loomcanvas::plugin_ui {

// The editor side of a product, all a binding's editor needs; the engine
// stays with plugin::DspProduct. Main thread only.
class EditorProduct {
public:
    explicit EditorProduct(const plugin::Identity& identity) noexcept : m_identity(identity) {}
    EditorProduct(const EditorProduct&) = delete;
    EditorProduct& operator=(const EditorProduct&) = delete;
    virtual ~EditorProduct() = default;

    [[nodiscard]] const plugin::Identity& identity() const noexcept { return m_identity; }
    [[nodiscard]] std::string_view name() const noexcept { return m_identity.name; }
    [[nodiscard]] std::string_view version() const noexcept { return m_identity.version; }
    [[nodiscard]] std::string_view maker() const noexcept { return m_identity.maker; }

    // The parameter table, the same as the audio side's.
    [[nodiscard]] virtual std::span<const model::ParamSpec> params() const = 0;
    // Builds the editor state over the editor's end of the link.
    [[nodiscard]] virtual std::unique_ptr<EditorState> build_state(std::unique_ptr<bridge::EngineLink> link) const = 0;
    // The faceplate artwork the editor window draws.
    [[nodiscard]] virtual std::unique_ptr<core::RasterSource> raster() const = 0;
    // The user preset store: by default the per-user directory store, or none
    // when it cannot be made (a missing store is not an error).
    [[nodiscard]] virtual std::unique_ptr<PresetStore> preset_store() const;
    // The presets built into the product, in browser order; none by default.
    [[nodiscard]] virtual std::span<const model::FactoryPreset> factory_presets() const;
    // The folder of the user presets that hosts index: by default that of the
    // per-user directory store, or none when there is no such store.
    [[nodiscard]] virtual std::optional<std::filesystem::path> user_preset_folder() const;

private:
    const plugin::Identity& m_identity;
};

using EditorFactory = std::unique_ptr<EditorProduct> (*)();

// Both sides of a product, for a binding that runs them in one object.
struct Product {
    std::unique_ptr<plugin::DspProduct> dsp;
    std::unique_ptr<EditorProduct> editor;
};

}  // namespace loomcanvas::plugin_ui
