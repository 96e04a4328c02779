#pragma once

#include <cstdint>
#include <memory>

#include <lv2/core/lv2.h>

#include <loomcanvas/plugin/product.hpp>

namespace loomcanvas::lv2 {

// The plug-in's functions, one set for every product; `instantiate` is handed
// the product's factory and URI by the product's own descriptor.
LV2_Handle instantiate(plugin::DspFactory make_product, const char* uri, double sample_rate,
                       const LV2_Feature* const* features) noexcept;
void connect_port(LV2_Handle handle, std::uint32_t port, void* data) noexcept;
void activate(LV2_Handle handle) noexcept;
void run(LV2_Handle handle, std::uint32_t frames) noexcept;
void deactivate(LV2_Handle handle) noexcept;
void cleanup(LV2_Handle handle) noexcept;
const void* extension_data(const char* uri) noexcept;
// The state interface (the editor's UI pairs and zoom; the ports hold the rest).
const void* state_interface() noexcept;

// The framework's LV2 binding for product P: P names its identity in
// `P::IDENTITY` and makes its audio side with `P::make_dsp()`; the editor
// side is never named here, so the DSP object links none of it.
template <class P>
class Lv2 {
    static LV2_Handle instantiate_product(const LV2_Descriptor*, double rate, const char*,
                                          const LV2_Feature* const* features) noexcept {
        return lv2::instantiate(&P::make_dsp, P::IDENTITY.lv2_uri, rate, features);
    }

public:
    static constexpr LV2_Descriptor DESCRIPTOR{
        P::IDENTITY.lv2_uri, &Lv2::instantiate_product, &lv2::connect_port, &lv2::activate, &lv2::run,
        &lv2::deactivate, &lv2::cleanup, &lv2::extension_data,
    };
    // What lv2_descriptor answers: the one plug-in for index 0.
    static const LV2_Descriptor* descriptor(std::uint32_t index) noexcept { return index == 0 ? &DESCRIPTOR : nullptr; }
};

}  // namespace loomcanvas::lv2
