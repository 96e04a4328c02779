/*
 * Exports the function through which LV2 hosts list tarvik::Plugin's descriptors by index.
 */
#include <cstdint>

#include <loomcanvas/lv2/plugin.hpp>
#include <tarvik/plugin.hpp>

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(std::uint32_t index) {
    return loomcanvas::lv2::Lv2<tarvik::Plugin>::descriptor(index);
}
