#pragma once

#include <loomcanvas/plugin/identity.hpp>
#include <loomcanvas/plugin/product.hpp>
#include <loomcanvas/plugin_ui/product.hpp>

namespace loomcanvas::vst3 {

// A product as the VST3 binding takes it: who it is and how to make its two
// sides. The processor makes the audio side, the controller the editor side.
struct Module {
    const plugin::Identity& identity;
    plugin::DspFactory make_dsp;
    plugin_ui::EditorFactory make_editor;
};

// The module's factory object, what GetPluginFactory answers. `module` must
// outlive the library (a constant of the entry).
void* plugin_factory(const Module& module) noexcept;

// The framework's VST3 binding for product P: P names its identity in
// `P::IDENTITY` and makes its sides with `P::make_dsp` and `P::make_editor`.
template <class P>
struct Vst3 {
    static constexpr Module MODULE{P::IDENTITY, &P::make_dsp, &P::make_editor};
    static void* factory() noexcept { return plugin_factory(MODULE); }
};

}  // namespace loomcanvas::vst3

// The three functions a VST3 host looks up in the module.
#define LOOMCANVAS_VST3_ENTRY(P)                                                                           \
    extern "C" __attribute__((visibility("default"))) void* GetPluginFactory() {                           \
        return loomcanvas::vst3::Vst3<P>::factory();                                                       \
    }                                                                                                      \
    extern "C" __attribute__((visibility("default"))) bool ModuleEntry(void*) { return true; }             \
    extern "C" __attribute__((visibility("default"))) bool ModuleExit() { return true; }
