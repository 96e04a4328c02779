/*
 * Connects one band's controls to the parameter table. Each row's index goes into a knob or
 * toggle, and most of these are wrapped so that they dim when the band's On or Auto Gain value
 * leaves them without effect. Solo is one value shared by the bands, so its button is built from
 * two callbacks that compare that value with the band's own number.
 */
#include <tarvik/band_controls.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/model/model.hpp>

#include <memory>
#include <string>
#include <variant>

namespace tarvik {

namespace {

using loomcanvas::controls::BindingPtr;
using loomcanvas::controls::dimmed_when;
using loomcanvas::controls::ParamKnob;
using loomcanvas::controls::ParamToggle;

constexpr float KNOB_SENSITIVITY = 200.0f;
constexpr float KNOB_FINE = 0.1f;
constexpr float KNOB_WHEEL_STEP = 0.01f;

void check_band(std::uint32_t band) {
    if (band > 2) loomcanvas::bridge::fatal("tarvik has no band " + std::to_string(band));
}

bool is_on(std::span<const float> values, std::uint32_t index) { return values[index] >= 0.5f; }

BindingPtr knob(std::uint32_t index) {
    return std::make_unique<ParamKnob>(index, KNOB_SENSITIVITY, KNOB_FINE, KNOB_WHEEL_STEP);
}

BindingPtr toggle(std::uint32_t index) { return std::make_unique<ParamToggle>(index); }

// Dimmed while the band is off.
BindingPtr unless_on(BindingPtr binding, std::uint32_t on) {
    return dimmed_when(std::move(binding), {on}, [on](std::span<const float> v) { return !is_on(v, on); });
}

// Dimmed while the band is off or its auto gain is `auto_state`.
BindingPtr unless_on_or_auto(BindingPtr binding, std::uint32_t on, std::uint32_t auto_gain, bool auto_state) {
    // With auto_state true the control dims while auto gain is on, as Gain does; with false it
    // dims while auto gain is off, as Detect and Decay do.
    return dimmed_when(std::move(binding), {on, auto_gain}, [on, auto_gain, auto_state](std::span<const float> v) {
        return !is_on(v, on) || is_on(v, auto_gain) == auto_state;
    });
}

}  // namespace

std::vector<BindingPtr> band_controls(std::uint32_t band) {
    check_band(band);
    const auto at = [band](std::uint32_t row) { return band_index(band, row); };
    const std::uint32_t on = at(band_param::ON);
    const std::uint32_t auto_gain = at(band_param::AUTO_GAIN);

    std::vector<BindingPtr> bindings;
    bindings.reserve(11);
    bindings.push_back(unless_on_or_auto(knob(at(band_param::GAIN)), on, auto_gain, true));
    bindings.push_back(unless_on(toggle(auto_gain), on));
    bindings.push_back(unless_on(knob(at(band_param::GAMMA)), on));
    bindings.push_back(unless_on(knob(at(band_param::BIT_DEPTH)), on));
    bindings.push_back(unless_on(knob(at(band_param::SMOOTHING)), on));
    bindings.push_back(unless_on(toggle(at(band_param::CRUSH_MODE)), on));
    bindings.push_back(unless_on(knob(at(band_param::MIX)), on));
    // Level and On are never dimmed: the band sum still applies the level to the dry band when On
    // is 0, and On must stay usable to switch the band back.
    bindings.push_back(knob(at(band_param::LEVEL)));
    bindings.push_back(toggle(on));
    bindings.push_back(unless_on_or_auto(toggle(at(band_param::DETECT)), on, auto_gain, false));
    bindings.push_back(unless_on_or_auto(knob(at(band_param::DECAY)), on, auto_gain, false));
    return bindings;
}

BindingPtr solo_binding(std::uint32_t band) {
    check_band(band);
    // Solo holds 0 for no band and band + 1 otherwise, so High (band 2) is stored as 3.
    const float mine = static_cast<float>(band + 1);
    auto on_event = [mine](const loomcanvas::core::ControlEvent& event, loomcanvas::model::Edit& edit) {
        if (!std::holds_alternative<loomcanvas::core::event::Click>(event)) return;
        edit.begin(SOLO);
        // Exact comparison works because small whole numbers are exact in a float. Soloing Mid
        // while Low is soloed overwrites 1 with 2, so one band at most is soloed.
        edit.set(SOLO, edit.model().value(SOLO) == mine ? 0.0f : mine);
        edit.end(SOLO);
    };
    auto display = [mine](const loomcanvas::model::Model& model) {
        loomcanvas::core::ControlState state;
        state.value = model.value(SOLO) == mine ? 1.0f : 0.0f;
        state.steps = 2;
        return state;
    };
    // Both callbacks hold their own copy of the band's number, so they stay valid after this
    // function returns.
    return std::make_unique<loomcanvas::controls::FnBinding>(std::move(on_event), std::move(display),
                                                          std::vector<std::uint32_t>{SOLO});
}

BindingPtr display_binding(std::uint32_t band) {
    check_band(band);
    return unless_on(std::make_unique<loomcanvas::controls::Unbound>(), band_index(band, band_param::ON));
}

}  // namespace tarvik
