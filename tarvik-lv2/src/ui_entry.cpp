#include <cstdint>
#include <memory>

#include <loomcanvas/lv2_ui/product.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

namespace tarvik {

// Tarvik's editor as the LV2 UI binding sees it.
class TarvikEditor final : public loomcanvas::lv2_ui::EditorProduct {
public:
    static constexpr const char* URI = "urn:labs.zanthe.tarvik";
    static constexpr const char* UI_URI = "urn:labs.zanthe.tarvik#ui";

    std::span<const loomcanvas::model::ParamSpec> params() const override { return PARAMS; }
    std::unique_ptr<loomcanvas::EditorState> build_state(
        std::unique_ptr<loomcanvas::bridge::EngineLink> link) const override {
        return state(std::move(link));
    }
    std::unique_ptr<loomcanvas::core::RasterSource> raster() const override {
        // Letterbox colour around the faceplate: the panel's near-black.
        return std::make_unique<loomcanvas::core::EmbeddedRaster>(
            faceplate::FACEPLATE, loomcanvas::core::Colour{32 / 255.0f, 32 / 255.0f, 36 / 255.0f, 1.0f});
    }
    std::string_view name() const override { return "Tarvik"; }
    std::string_view version() const override { return "0.2.0"; }
    std::string_view maker() const override { return "Zanthe Labs"; }
    std::span<const loomcanvas::model::FactoryPreset> factory_presets() const override {
        return tarvik::factory_presets();
    }
};

}  // namespace tarvik

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(std::uint32_t index) {
    return loomcanvas::lv2_ui::Lv2Ui<tarvik::TarvikEditor>::descriptor(index);
}
