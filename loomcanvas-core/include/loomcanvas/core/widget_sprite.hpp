#pragma once

#include <cstddef>
#include <memory>

#include <loomcanvas/core/widget.hpp>
#include <loomcanvas/core/widget_vector.hpp>

namespace loomcanvas::core {

// Frame choices of the sprite widgets, for n frames and a value clamped to 0..1.
// Each answers an index below n (n ≥ 1).
namespace sprite {

// The body frame of a knob whose pattern repeats every `step` degrees, drawn
// at n − 1 phases in frames 1..n−1; none (0) when the skin has no body frame.
[[nodiscard]] std::size_t knob_phase(float value, float sweep, float step, std::size_t n);
// The rotation in degrees of a knob's indicator, clockwise from straight up.
[[nodiscard]] float knob_angle(float value, float sweep);
// Two frames: off and on from 0.5 upward; three or more: evenly spread positions.
[[nodiscard]] std::size_t switch_frame(float value, std::size_t n);
// Fewer than four frames: selected or not; four: selected × 2 + on.
[[nodiscard]] std::size_t tab_frame(float value, bool selected, std::size_t n);

}  // namespace sprite

// A knob from a skin: with a step, a patterned body at one of n − 1 phases
// under a rotating indicator (frame 0); without, a fixed frame 0 under a
// rotating frame 1, or a film strip of three or more frames.
class SpriteKnob final : public Widget {
public:
    SpriteKnob(std::shared_ptr<SkinRaster> skin, float sweep, float step);
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;

private:
    // Draws a frame turned by `degrees` about the control's centre.
    static void draw_turned(Pixmap& pixmap, EmbeddedRaster& frame, const Rect& rect, const Transform& transform,
                            float scale, float degrees);

    std::shared_ptr<SkinRaster> m_skin;
    float m_sweep;
    float m_step;
};

// A fader or, stepped, a selector from a skin: frame 0 the track, frame 1 the
// level revealed below the cap, the last frame (or frame 2 of four) the cap.
// A one-frame skin falls back to the vector slot.
class SpriteFader final : public Widget {
public:
    enum class Stepped : bool { No, Yes };

    SpriteFader(std::shared_ptr<SkinRaster> skin, FaderColours fallback, Stepped stepped);
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;
    // A continuous fader with four frames has its own dimmed cap.
    [[nodiscard]] bool draws_dimmed() const override;

private:
    std::shared_ptr<SkinRaster> m_skin;
    FaderColours m_fallback;
    Stepped m_stepped;
};

// Toggles, buttons and radios: one frame per position, unrotated.
class SpriteSwitch final : public Widget {
public:
    explicit SpriteSwitch(std::shared_ptr<SkinRaster> skin);
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;

private:
    std::shared_ptr<SkinRaster> m_skin;
};

class SpriteTab final : public Widget {
public:
    explicit SpriteTab(std::shared_ptr<SkinRaster> skin);
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;

private:
    std::shared_ptr<SkinRaster> m_skin;
};

}  // namespace loomcanvas::core
