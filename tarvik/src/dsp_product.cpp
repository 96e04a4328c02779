#include <tarvik/engine.hpp>
#include <tarvik/params.hpp>
#include <tarvik/plugin.hpp>

namespace tarvik {
namespace {

// Tarvik's audio side: the parameter table and the engine.
class DspProduct final : public loomcanvas::plugin::DspProduct {
public:
    std::span<const loomcanvas::model::ParamSpec> params() const override { return PARAMS; }
    std::unique_ptr<loomcanvas::bridge::Engine> make_engine(float sample_rate) const override {
        return std::make_unique<TarvikEngine>(sample_rate);
    }
};

}  // namespace

std::unique_ptr<loomcanvas::plugin::DspProduct> Plugin::make_dsp() { return std::make_unique<DspProduct>(); }

}  // namespace tarvik
