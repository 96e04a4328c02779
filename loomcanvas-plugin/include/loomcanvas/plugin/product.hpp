#pragma once

#include <memory>
#include <span>

#include <loomcanvas/bridge/engine.hpp>
#include <loomcanvas/model/param.hpp>

namespace loomcanvas::plugin {

// The audio side of a product, all a binding's DSP object needs: no editor.
class DspProduct {
public:
    virtual ~DspProduct() = default;
    // The parameter table; its row position is the parameter index.
    [[nodiscard]] virtual std::span<const model::ParamSpec> params() const = 0;
    // Builds the engine at activate (main thread; may allocate).
    [[nodiscard]] virtual std::unique_ptr<bridge::Engine> make_engine(float sample_rate) const = 0;
};

using DspFactory = std::unique_ptr<DspProduct> (*)();

}  // namespace loomcanvas::plugin
