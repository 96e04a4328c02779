#include <memory>

#include <loomcanvas/vst3/plugin.hpp>
#include <tarvik/engine.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/params.hpp>
#include <tarvik/product.hpp>
#include <tarvik/state.hpp>

namespace tarvik {
namespace {

class TarvikVst3 final : public loomcanvas::vst3::Product {
public:
    std::span<const loomcanvas::model::ParamSpec> params() const override { return PARAMS; }
    std::unique_ptr<loomcanvas::bridge::Engine> make_engine(float sample_rate) const override {
        return std::make_unique<TarvikEngine>(sample_rate);
    }
    std::span<const loomcanvas::model::FactoryPreset> factory_presets() const override {
        return tarvik::factory_presets();
    }
    std::unique_ptr<loomcanvas::EditorState> build_state(
        std::unique_ptr<loomcanvas::bridge::EngineLink> link) const override {
        return state(std::move(link));
    }
    std::unique_ptr<loomcanvas::core::RasterSource> raster() const override { return faceplate::raster(); }
};

loomcanvas::vst3::ClassId class_id(const unsigned char (&bytes)[16]) {
    loomcanvas::vst3::ClassId id{};
    for (std::size_t i = 0; i < id.size(); ++i) id[i] = bytes[i];
    return id;
}

const loomcanvas::vst3::Module MODULE{
    {product::NAME, product::MAKER, product::VERSION, "", "Fx|Distortion",
     class_id(product::VST3_PROCESSOR_ID), class_id(product::VST3_CONTROLLER_ID)},
    [] () -> std::unique_ptr<loomcanvas::vst3::Product> { return std::make_unique<TarvikVst3>(); },
};

}  // namespace
}  // namespace tarvik

extern "C" {
__attribute__((visibility("default"))) void* GetPluginFactory() { return loomcanvas::vst3::plugin_factory(tarvik::MODULE); }
// Linux hosts call these around the library's life; nothing is held between them.
__attribute__((visibility("default"))) bool ModuleEntry(void*) { return true; }
__attribute__((visibility("default"))) bool ModuleExit() { return true; }
}
