/*
 * Exports the clap_entry symbol through which CLAP hosts load tarvik::Plugin.
 */
#include <loomcanvas/clap/entry.hpp>
#include <tarvik/plugin.hpp>

extern "C" CLAP_EXPORT const clap_plugin_entry clap_entry = loomcanvas::clap::Clap<tarvik::Plugin>::ENTRY;
