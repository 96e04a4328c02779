/*
 * Exports the function through which LV2 hosts find tarvik::Plugin's editor by index.
 */
#include <cstdint>

#include <loomcanvas/lv2_ui/ui.hpp>
#include <tarvik/plugin.hpp>

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(std::uint32_t index) {
    return loomcanvas::lv2_ui::Lv2Ui<tarvik::Plugin>::descriptor(index);
}
