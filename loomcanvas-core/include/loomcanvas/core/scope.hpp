#pragma once

#include <loomcanvas/core/telemetry.hpp>
#include <loomcanvas/core/widget.hpp>

#include <memory>
#include <vector>

namespace loomcanvas::core {

// An oscilloscope trace of the shared samples across the control's width.
// The style's capture hold is not used here. Main thread only.
class Scope final : public Widget {
public:
    explicit Scope(std::shared_ptr<std::vector<float>> samples = std::make_shared<std::vector<float>>(),
                   const ScopeStyle& style = {});

    // A range that is negative or not a number stops the program.
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;

    [[nodiscard]] const std::shared_ptr<std::vector<float>>& samples() const { return m_samples; }
    [[nodiscard]] const ScopeStyle& style() const { return m_style; }

private:
    std::shared_ptr<std::vector<float>> m_samples;
    ScopeStyle m_style;
};

}  // namespace loomcanvas::core
