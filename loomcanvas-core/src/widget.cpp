/*
 * Chooses the widget object that draws a control. A control with a skin gets a sprite widget for
 * its kind, fed from the skin cache; one without a skin, or of a kind with no sprite form, gets
 * the default widget. The caller owns the result, which is never null.
 */
#include <loomcanvas/core/widget.hpp>

#include <loomcanvas/core/meter.hpp>
#include <loomcanvas/core/scope.hpp>
#include <loomcanvas/core/widget_sprite.hpp>
#include <loomcanvas/core/widget_vector.hpp>

#include <cmath>

namespace loomcanvas::core {

// Length of the x axis after the transform, so a turn leaves it unchanged: xx = 0, yx = 2 gives 2.
// The y axis is not read, so uneven scaling yields the x scale.
float transform_scale(const Transform& t) { return std::hypot(t.xx, t.yx); }

std::unique_ptr<Widget> widget_for(const Control& control, SkinCache& skins) {
    if (control.skin == nullptr) {
        return default_widget(control.kind);
    }
    const Skin& skin = *control.skin;
    switch (control.kind) {
        case ControlKind::Knob:
            return std::make_unique<SpriteKnob>(skins.get(skin), skin.sweep, skin.step);
        case ControlKind::Fader:
            // Fader and selector share a class and differ in Stepped; the palette colours are used
            // when the skin has a single frame.
            return std::make_unique<SpriteFader>(skins.get(skin), palette::fader(), SpriteFader::Stepped::No);
        case ControlKind::Selector:
            return std::make_unique<SpriteFader>(skins.get(skin), palette::fader(), SpriteFader::Stepped::Yes);
        case ControlKind::Toggle:
        case ControlKind::Button:
        case ControlKind::Radio:
            return std::make_unique<SpriteSwitch>(skins.get(skin));
        case ControlKind::Tab:
            return std::make_unique<SpriteTab>(skins.get(skin));
        default:
            return default_widget(control.kind);
    }
}

std::unique_ptr<Widget> default_widget(ControlKind kind) {
    switch (kind) {
        case ControlKind::Knob:
            return std::make_unique<Knob>();
        case ControlKind::Fader:
            return std::make_unique<Fader>();
        case ControlKind::Selector:
            return std::make_unique<Selector>();
        case ControlKind::Toggle:
            return std::make_unique<Bat>();
        case ControlKind::Button:
        case ControlKind::Radio:
            return std::make_unique<Lamp>();
        case ControlKind::Dropdown:
        case ControlKind::Preset:
            return std::make_unique<Field>();
        case ControlKind::Action:
            return std::make_unique<Push>();
        case ControlKind::Tab:
            return std::make_unique<Tab>();
        // Empty buffers: the editor view gives these kinds live widgets instead.
        case ControlKind::Scope:
            return std::make_unique<Scope>();
        case ControlKind::Meter:
            return std::make_unique<Meter>();
        case ControlKind::Canvas:
            break;
    }
    // Canvas and values outside the cases above end here, so callers get a widget for any kind.
    return std::make_unique<Blank>();
}

}  // namespace loomcanvas::core
