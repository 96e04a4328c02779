#pragma once

#include <cstdint>

#include <loomcanvas/core/widget.hpp>

namespace loomcanvas::core {

// The framework's vector widgets, drawn with anti-aliased paths in fixed
// colours for controls without a skin. "Lit" means hovered or pressed.

// The number of polyline segments for an arc: about one per 3 physical pixels
// of arc length, between 2 and 512.
[[nodiscard]] std::uint32_t arc_segments(float span_degrees, float scale, float radius);

struct KnobColours {
    Colour track, accent, body, body_lit, pointer;
};
struct FaderColours {
    Colour slot, accent, cap, cap_lit, cap_line;
    Colour tick;  // used by selectors only
};
struct BatColours {
    Colour base, lever, lever_pressed;
};
struct LampColours {
    Colour off, lit, on;
};
struct PushColours {
    Colour hover, pressed;
};
struct FieldColours {
    Colour fill, fill_lit, outline, arrow;
};
struct TabColours {
    Colour fill, fill_selected, outline, lamp_off, lamp_on;
};

// The colours of default_widget.
namespace palette {
[[nodiscard]] KnobColours knob();
[[nodiscard]] FaderColours fader();  // the selector's too, tick included
[[nodiscard]] BatColours bat();
[[nodiscard]] LampColours lamp();
[[nodiscard]] PushColours push();
[[nodiscard]] FieldColours field();
[[nodiscard]] TabColours tab();
}  // namespace palette

// A track arc over 270°, a value arc from the origin, a body disc and a pointer.
class Knob final : public Widget {
public:
    explicit Knob(KnobColours colours = palette::knob()) : m_colours(colours) {}
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;

private:
    KnobColours m_colours;
};

class Fader final : public Widget {
public:
    explicit Fader(FaderColours colours = palette::fader()) : m_colours(colours) {}
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;

private:
    FaderColours m_colours;
};

// A fader whose slot carries one tick pair per position.
class Selector final : public Widget {
public:
    explicit Selector(FaderColours colours = palette::fader()) : m_colours(colours) {}
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;

private:
    FaderColours m_colours;
};

// A lever switch seen from the front: up, down, or a centre dot for the middle
// of three positions.
class Bat final : public Widget {
public:
    explicit Bat(BatColours colours = palette::bat()) : m_colours(colours) {}
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;

private:
    BatColours m_colours;
};

class Lamp final : public Widget {
public:
    explicit Lamp(LampColours colours = palette::lamp()) : m_colours(colours) {}
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;

private:
    LampColours m_colours;
};

// An invisible action button that only shows hover and press.
class Push final : public Widget {
public:
    explicit Push(PushColours colours = palette::push()) : m_colours(colours) {}
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;

private:
    PushColours m_colours;
};

// The frame and chevron of a drop-down or preset field; its text is drawn by
// the editor widget on top.
class Field final : public Widget {
public:
    explicit Field(FieldColours colours = palette::field()) : m_colours(colours) {}
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;

private:
    FieldColours m_colours;
};

class Tab final : public Widget {
public:
    explicit Tab(TabColours colours = palette::tab()) : m_colours(colours) {}
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;

private:
    TabColours m_colours;
};

// Draws nothing: the pixels come from an editor widget or the faceplate alone.
class Blank final : public Widget {
public:
    void draw(Pixmap&, const Rect&, const Transform&, const ControlState&) override {}
};

namespace detail {
// The slot of a fader (and the ticks of a selector), shared with the one-frame
// sprite fader.
void draw_fader_slot(Pixmap& pixmap, const Rect& rect, const Transform& transform,
                     const ControlState& state, const FaderColours& colours, bool ticks);
}  // namespace detail

}  // namespace loomcanvas::core
