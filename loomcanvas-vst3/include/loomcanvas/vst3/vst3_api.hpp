#pragma once

// The VST3 interfaces as the pure-C headers of dpf-source declare them; only
// this binding and its test host include them.
#include <travesty/audio_processor.h>
#include <travesty/component.h>
#include <travesty/edit_controller.h>
#include <travesty/factory.h>
#include <travesty/host.h>
#include <travesty/message.h>
#include <travesty/unit.h>

// Whole function tables of host interfaces the headers declare only in their C
// form: the unknown's three functions, then the interface's own.
namespace loomcanvas::vst3 {

struct BStreamTable : v3_funknown {
    v3_bstream stream;
};
struct ComponentHandlerTable : v3_funknown {
    v3_component_handler handler;
};
struct ComponentHandler2Table : v3_funknown {
    v3_component_handler2 handler;
};

}  // namespace loomcanvas::vst3
