#pragma once

#include <cstdint>
#include <string_view>

#include <lv2/ui/ui.h>

#include <loomcanvas/plugin_ui/product.hpp>

namespace loomcanvas::lv2_ui {

// The UI's functions, one set for every product.
LV2UI_Handle instantiate(plugin_ui::EditorFactory make_product, const char* plugin_uri, LV2UI_Write_Function write_function,
                         LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features) noexcept;
void cleanup(LV2UI_Handle handle) noexcept;
void port_event(LV2UI_Handle handle, std::uint32_t port, std::uint32_t size, std::uint32_t format,
                const void* buffer) noexcept;
const void* extension_data(const char* uri) noexcept;

// The framework's LV2 UI for product P: P names its identity in `P::IDENTITY`
// and makes its editor side with `P::make_editor()`.
template <class P>
class Lv2Ui {
    static LV2UI_Handle instantiate_product(const LV2UI_Descriptor*, const char* plugin_uri, const char*,
                                            LV2UI_Write_Function write, LV2UI_Controller controller,
                                            LV2UI_Widget* widget, const LV2_Feature* const* features) noexcept {
        // A UI handed another plug-in's instance refuses it.
        if (!plugin_uri || std::string_view(plugin_uri) != P::IDENTITY.lv2_uri) return nullptr;
        return lv2_ui::instantiate(&P::make_editor, P::IDENTITY.lv2_uri, write, controller, widget, features);
    }

public:
    static constexpr LV2UI_Descriptor DESCRIPTOR{
        P::IDENTITY.lv2_ui_uri, &Lv2Ui::instantiate_product, &lv2_ui::cleanup, &lv2_ui::port_event, &lv2_ui::extension_data,
    };
    static const LV2UI_Descriptor* descriptor(std::uint32_t index) noexcept {
        return index == 0 ? &DESCRIPTOR : nullptr;
    }
};

}  // namespace loomcanvas::lv2_ui
