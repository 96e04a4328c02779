/*
 * Instantiates the framework's VST3 entry macro for tarvik::Plugin.
 */
#include <loomcanvas/vst3/plugin.hpp>
#include <tarvik/plugin.hpp>

LOOMCANVAS_VST3_ENTRY(tarvik::Plugin)
