#include <cstdint>
#include <memory>

#include <loomcanvas/lv2_ui/product.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/product.hpp>
#include <tarvik/state.hpp>

namespace tarvik {

// Tarvik's editor as the LV2 UI binding sees it.
class TarvikEditor final : public loomcanvas::lv2_ui::EditorProduct {
public:
    static constexpr const char* URI = product::LV2_PLUGIN_URI;
    static constexpr const char* UI_URI = product::LV2_EDITOR_URI;

    std::span<const loomcanvas::model::ParamSpec> params() const override { return PARAMS; }
    std::unique_ptr<loomcanvas::EditorState> build_state(
        std::unique_ptr<loomcanvas::bridge::EngineLink> link) const override {
        return state(std::move(link));
    }
    std::unique_ptr<loomcanvas::core::RasterSource> raster() const override {
        return faceplate::raster();
    }
    std::string_view name() const override { return product::NAME; }
    std::string_view version() const override { return product::VERSION; }
    std::string_view maker() const override { return product::MAKER; }
    std::span<const loomcanvas::model::FactoryPreset> factory_presets() const override {
        return tarvik::factory_presets();
    }
};

}  // namespace tarvik

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(std::uint32_t index) {
    return loomcanvas::lv2_ui::Lv2Ui<tarvik::TarvikEditor>::descriptor(index);
}
