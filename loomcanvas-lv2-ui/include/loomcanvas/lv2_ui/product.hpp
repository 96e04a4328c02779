#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include <lv2/ui/ui.h>

#include <loomcanvas/bridge/link.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <loomcanvas/model/param.hpp>
#include <loomcanvas/presets/store.hpp>

namespace loomcanvas::lv2_ui {

// What the editor of a product needs; the engine stays in the DSP object.
class EditorProduct {
public:
    virtual ~EditorProduct() = default;
    // The parameter table; its row position is the parameter index and, after
    // the audio ports, the port index.
    [[nodiscard]] virtual std::span<const model::ParamSpec> params() const = 0;
    // Builds the editor state over the editor's end of the link (main thread).
    [[nodiscard]] virtual std::unique_ptr<EditorState> build_state(std::unique_ptr<bridge::EngineLink> link) const = 0;
    // The faceplate artwork the editor window draws.
    [[nodiscard]] virtual std::unique_ptr<core::RasterSource> raster() const = 0;
    [[nodiscard]] virtual std::string_view name() const = 0;
    [[nodiscard]] virtual std::string_view version() const = 0;
    [[nodiscard]] virtual std::string_view maker() const = 0;
    // The user preset store: by default the per-user directory store, or none
    // when it cannot be made.
    [[nodiscard]] virtual std::unique_ptr<PresetStore> preset_store() const;
    // The presets built into the product, in browser order; none by default.
    [[nodiscard]] virtual std::span<const model::FactoryPreset> factory_presets() const;
};

using EditorFactory = std::unique_ptr<EditorProduct> (*)();

// The UI's functions, one set for every product.
LV2UI_Handle instantiate(EditorFactory make_product, const char* plugin_uri, LV2UI_Write_Function write_function,
                         LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features) noexcept;
void cleanup(LV2UI_Handle handle) noexcept;
void port_event(LV2UI_Handle handle, std::uint32_t port, std::uint32_t size, std::uint32_t format,
                const void* buffer) noexcept;
const void* extension_data(const char* uri) noexcept;

// The framework's LV2 UI for product P: P derives from EditorProduct, is
// default-constructible and names its plug-in's URI in `P::URI` and its own in `P::UI_URI`.
template <class P>
class Lv2Ui {
    static std::unique_ptr<EditorProduct> make_product() { return std::make_unique<P>(); }
    static LV2UI_Handle instantiate_product(const LV2UI_Descriptor*, const char* plugin_uri, const char*,
                                            LV2UI_Write_Function write, LV2UI_Controller controller,
                                            LV2UI_Widget* widget, const LV2_Feature* const* features) noexcept {
        // A UI handed another plug-in's instance refuses it.
        if (!plugin_uri || std::string_view(plugin_uri) != P::URI) return nullptr;
        return lv2_ui::instantiate(&Lv2Ui::make_product, P::URI, write, controller, widget, features);
    }

public:
    static constexpr LV2UI_Descriptor DESCRIPTOR{
        P::UI_URI, &Lv2Ui::instantiate_product, &lv2_ui::cleanup, &lv2_ui::port_event, &lv2_ui::extension_data,
    };
    static const LV2UI_Descriptor* descriptor(std::uint32_t index) noexcept {
        return index == 0 ? &DESCRIPTOR : nullptr;
    }
};

}  // namespace loomcanvas::lv2_ui
