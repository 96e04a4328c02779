#include <cstdint>
#include <memory>

#include <loomcanvas/lv2/plugin.hpp>
#include <tarvik/engine.hpp>
#include <tarvik/params.hpp>
#include <tarvik/product.hpp>

namespace tarvik {

// Tarvik's audio side as the LV2 binding sees it: the DSP object knows nothing
// of the editor.
class TarvikDsp final : public loomcanvas::plugin::DspProduct {
public:
    static constexpr const char* URI = product::LV2_PLUGIN_URI;

    std::span<const loomcanvas::model::ParamSpec> params() const override { return PARAMS; }
    std::unique_ptr<loomcanvas::bridge::Engine> make_engine(float sample_rate) const override {
        return std::make_unique<TarvikEngine>(sample_rate);
    }
};

}  // namespace tarvik

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(std::uint32_t index) {
    return loomcanvas::lv2::Lv2<tarvik::TarvikDsp>::descriptor(index);
}
