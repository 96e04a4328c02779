#include <array>
#include <memory>
#include <string_view>

#include <loomcanvas/clap/entry.hpp>
#include <tarvik/engine.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/product.hpp>
#include <tarvik/state.hpp>

namespace tarvik {

constexpr std::array<std::string_view, 3> FEATURES{"audio-effect", "distortion", "stereo"};

// Tarvik as the framework sees it.
class TarvikPlugin final : public loomcanvas::clap::LoomcanvasPlugin {
public:
    static constexpr loomcanvas::clap::Descriptor DESCRIPTOR{
        product::CLAP_ID, product::NAME, product::MAKER, product::VERSION, FEATURES,
    };

    std::span<const loomcanvas::model::ParamSpec> params() const override { return PARAMS; }
    std::unique_ptr<loomcanvas::bridge::Engine> make_engine(float sample_rate) const override {
        return std::make_unique<TarvikEngine>(sample_rate);
    }
    std::unique_ptr<loomcanvas::EditorState> build_state(
        std::unique_ptr<loomcanvas::bridge::EngineLink> link) const override {
        return state(std::move(link));
    }
    std::string_view name() const override { return DESCRIPTOR.name; }
    std::string_view version() const override { return DESCRIPTOR.version; }
    std::string_view maker() const override { return DESCRIPTOR.vendor; }
    std::span<const loomcanvas::model::FactoryPreset> factory_presets() const override {
        return tarvik::factory_presets();
    }
    std::unique_ptr<loomcanvas::core::RasterSource> raster() const override {
        return faceplate::raster();
    }
};

}  // namespace tarvik

extern "C" CLAP_EXPORT const clap_plugin_entry clap_entry = loomcanvas::clap::Clap<tarvik::TarvikPlugin>::ENTRY;
