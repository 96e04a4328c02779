#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include <loomcanvas/binding/product.hpp>
#include <loomcanvas/model/preset.hpp>

namespace loomcanvas::vst3 {

using ClassId = std::array<std::uint8_t, 16>;

// What a product shows a VST3 host before any instance exists.
struct Descriptor {
    std::string_view name;
    std::string_view vendor;
    std::string_view version;
    std::string_view url;
    // The host's browser folders, such as "Fx|Distortion".
    std::string_view subcategories;
    ClassId processor_id;
    ClassId controller_id;
};

// The product as the VST3 binding sees it: the audio side and the factory bank.
class Product : public binding::DspProduct {
public:
    // The bank in browser order; the controller lists it as one program list per category.
    [[nodiscard]] virtual std::span<const model::FactoryPreset> factory_presets() const { return {}; }
};

using ProductFactory = std::unique_ptr<Product> (*)();

struct Module {
    Descriptor descriptor;
    ProductFactory make_product;
};

// The module's factory object, what GetPluginFactory answers. `module` must
// outlive the library (a constant of the entry file).
void* plugin_factory(const Module& module) noexcept;

}  // namespace loomcanvas::vst3
