/*
 * Implements the bindings between faceplate controls and model parameters. Each attach rejects a
 * mismatch with a message, and the knob and selector also cache there the step count or geometry
 * that their event handling and display use later. Parameter lookups after that are not
 * range-checked, so a successful attach has to come first. Events become edits grouped by begin
 * and end: a click or wheel turn opens and closes its group at once, while a drag keeps it open
 * from DragStart to DragEnd.
 */
#include <loomcanvas/controls/binding.hpp>

#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/model/model.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <utility>

namespace loomcanvas::controls {

using model::DisplayFn;
using model::Error;
using model::ParamKind;
using model::ParamScale;

namespace ev = core::event;
using core::ControlKind;

namespace {

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string kind_of(const core::Control& control) {
    return std::string(core::kind_name(control.kind));
}

// Each message passed here starts with a verb ("is a", "uses", "has skin") and does not identify
// the control; new ones should keep that form.
Status fail(std::string text) {
    return Error{std::move(text)};
}

// Runs first in the parameter bindings' attach methods, because they index the table with the same
// number right afterwards.
Status check_index(std::uint32_t index, std::span<const ParamSpec> table) {
    if (index < table.size()) {
        return {};
    }
    return fail("is bound to param " + std::to_string(index) + " but the param table has only " +
                std::to_string(table.size()) + " entries");
}

// "is a {kind} but is bound with {binding}, which drives {drives}s. Use the {kind}'s own binding"
Status wrong_kind(const core::Control& control, std::string_view binding, std::string_view drives) {
    const std::string kind = kind_of(control);
    return fail("is a " + kind + " but is bound with " + std::string(binding) + ", which drives " +
                std::string(drives) + "s. Use the " + kind + "'s own binding");
}

// Caps at 65535 instead of letting the cast wrap; 65536 labels would otherwise become 0, which
// reads as continuous in ParamKnob.
std::uint16_t label_count(const ParamSpec& spec) {
    return static_cast<std::uint16_t>(std::min<std::size_t>(spec.labels.size(), UINT16_MAX));
}

// The index is used unchecked, so attach must have accepted it against the same table.
float normalized(const Model& model, std::uint32_t index) {
    return model.table()[index].normalize(model.value(index));
}

// The vertical delta of a drag or wheel event. Deltas that are not finite
// (from a broken pointer position) are dropped so they never reach a value.
std::optional<float> finite_dy(core::Point delta) {
    return std::isfinite(delta.y) ? std::optional<float>(delta.y) : std::nullopt;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Merges several lambdas into one visitor by inheriting their call operators. An exact event type
// wins over the generic lambda at the end of each visit, which swallows the events a binding
// ignores.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace

Status Binding::attach(const core::Control&, std::span<const ParamSpec>) {
    return {};
}

// ParamKnob

ParamKnob::ParamKnob(std::uint32_t param, float sensitivity, float fine, float wheel_step)
    : m_param(param), m_sensitivity(sensitivity), m_fine(fine), m_wheel_step(wheel_step) {}

Status ParamKnob::attach(const core::Control& control, std::span<const ParamSpec> params) {
    if (Status s = check_index(m_param, params); !s) {
        return s;
    }
    if (control.kind != ControlKind::Knob) {
        return wrong_kind(control, "ParamKnob", "knob");
    }
    const ParamSpec& spec = params[m_param];
    if (spec.kind == ParamKind::Toggle) {
        return fail("uses ParamKnob on param " + quoted(spec.name) +
                    ", which is discrete (a toggle). ParamKnob needs a continuous param; use a "
                    "selector, toggle or radio control for discrete ones");
    }
    // Zero marks a continuous parameter, and both display and the wheel handling branch on it.
    m_steps = spec.kind == ParamKind::Choice ? label_count(spec) : 0;
    return {};
}

core::ControlState ParamKnob::display(const Model& model) const {
    core::ControlState state;
    state.value = normalized(model, m_param);
    const bool bipolar = model.table()[m_param].scale.type == ParamScale::Type::Bipolar;
    // The origin moves to the middle only for a continuous bipolar parameter; a stepped one keeps
    // it at 0 even on a bipolar scale.
    state.origin = bipolar && m_steps == 0 ? 0.5f : 0.0f;
    state.steps = m_steps;
    return state;
}

void ParamKnob::on_event(const core::ControlEvent& event, Edit& edit) {
    const auto fine = [this](const core::Mods& mods) { return mods.shift ? m_fine : 1.0f; };
    std::visit(
        Overloaded{
            [&](const ev::Click& click) {
                // A double click or a click with the command modifier resets the parameter; a
                // plain single click does nothing.
                if (click.count > 1 || click.mods.command) {
                    edit.reset(m_param);
                }
            },
            [&](const ev::DragStart&) {
                // The group stays open across events, although Controller::handle_control makes a
                // new Edit for each of them, so DragEnd has to close it.
                edit.begin(m_param);
                // The drag starts from the model's value but then accumulates in m_drag_value
                // without reading the model back, so small moves still add up if the stored value
                // is rounded to a step.
                m_drag_value = normalized(edit.model(), m_param);
                m_dragging = true;
            },
            [&](const ev::DragMove& move) {
                const auto dy = finite_dy(move.delta);
                if (!m_dragging || !dy) {
                    return;
                }
                // Upward movement has a negative delta and raises the value. With sensitivity 200,
                // a move of -50 adds 0.25, or 0.025 with shift at the default fine factor of 0.1.
                // Clamping the accumulator means that overshoot is forgotten, so reversing at an
                // end takes effect at once.
                m_drag_value = clamp01(m_drag_value - *dy / m_sensitivity * fine(move.mods));
                edit.set_normalized(m_param, m_drag_value);
            },
            [&](const ev::DragEnd&) {
                // Without this test a DragEnd that had no DragStart would close a group this
                // binding never opened.
                if (m_dragging) {
                    m_dragging = false;
                    edit.end(m_param);
                }
            },
            [&](const ev::Wheel& wheel) {
                const auto dy = finite_dy(wheel.delta);
                // Returning before begin avoids opening a group for an event that changes nothing.
                if (!dy || *dy == 0.0f) {
                    return;
                }
                edit.begin(m_param);
                // A stepped knob moves by one plain unit per wheel event, whatever the size of the
                // delta and without regard to shift. A continuous one scales with both: a delta of
                // 3 at the default wheel step adds 0.03, or 0.003 with shift.
                if (m_steps >= 2) {
                    const float step = *dy > 0.0f ? 1.0f : -1.0f;
                    edit.set(m_param, edit.model().value(m_param) + step);
                } else {
                    const float current = normalized(edit.model(), m_param);
                    edit.set_normalized(m_param,
                                        clamp01(current + fine(wheel.mods) * *dy * m_wheel_step));
                }
                edit.end(m_param);
            },
            [](const auto&) {},
        },
        event);
}

// ParamToggle

Status ParamToggle::attach(const core::Control& control, std::span<const ParamSpec> params) {
    if (Status s = check_index(m_param, params); !s) {
        return s;
    }
    if (control.kind != ControlKind::Toggle && control.kind != ControlKind::Button) {
        const std::string kind = kind_of(control);
        return fail("is a " + kind +
                    " but is bound with ParamToggle, which drives toggles and buttons. Use the " +
                    kind + "'s own binding");
    }
    // A control without a skin passes; one with a skin needs exactly two frames, one for each
    // state.
    if (control.skin != nullptr && control.skin->images.size() != 2) {
        const std::string frames = std::to_string(control.skin->images.size());
        return fail("has skin " + quoted(control.skin->name) + " of " + frames + " frames, a " +
                    frames +
                    "-way switch, but is bound with ParamToggle, which flips between two. Bind it "
                    "with ParamSelector to a stepped param");
    }
    const ParamSpec& spec = params[m_param];
    if (spec.kind != ParamKind::Toggle) {
        return fail("uses ParamToggle on param " + quoted(spec.name) +
                    ", which is not a toggle. Make it ParamSpec::toggle(..)");
    }
    return {};
}

core::ControlState ParamToggle::display(const Model& model) const {
    core::ControlState state;
    state.value = normalized(model, m_param);
    state.steps = 2;
    return state;
}

void ParamToggle::on_event(const core::ControlEvent& event, Edit& edit) {
    // Flips on the click (release over the control), so pressing and dragging off changes nothing.
    if (std::holds_alternative<ev::Click>(event)) {
        // Snaps to 0 or 1 before inverting, so the result is a full state: 0.7 counts as on and
        // flips to 0.
        const float current = normalized(edit.model(), m_param) >= 0.5f ? 1.0f : 0.0f;
        edit.begin(m_param);
        edit.set_normalized(m_param, 1.0f - current);
        edit.end(m_param);
    }
}

// ParamSelector

Status ParamSelector::attach(const core::Control& control, std::span<const ParamSpec> params) {
    if (Status s = check_index(m_param, params); !s) {
        return s;
    }
    if (control.kind != ControlKind::Selector && control.kind != ControlKind::Toggle) {
        return wrong_kind(control, "ParamSelector", "selector");
    }
    const ParamSpec& spec = params[m_param];
    if (spec.kind != ParamKind::Choice) {
        return fail("uses ParamSelector on param " + quoted(spec.name) +
                    ", which is not stepped. Make it ParamSpec::stepped(..), or use a fader for a "
                    "continuous param");
    }
    const std::size_t choices = spec.labels.size();
    // Only a toggle has its frames compared with the number of choices; a selector's skin is not
    // checked here.
    if (control.kind == ControlKind::Toggle && control.skin != nullptr &&
        control.skin->images.size() != choices) {
        return fail("is a toggle with skin " + quoted(control.skin->name) + " of " +
                    std::to_string(control.skin->images.size()) + " frames, but param " +
                    quoted(spec.name) + " has " + std::to_string(choices) +
                    " positions. Give the skin one frame per position, foot first (down, middle, "
                    "up)");
    }
    // Stored only after the checks pass. The cap is the part of the height that the travel
    // excludes: a rect 20 wide and 100 high gives min(12, 25) = 12, leaving 88 units of travel.
    m_count = label_count(spec);
    m_rect = control.rect;
    m_cap = std::min(0.6f * m_rect.width, 0.25f * m_rect.height);
    return {};
}

float ParamSelector::travel() const {
    // The floor of 1 keeps the divisions by travel valid for a rect with no height, including
    // before attach has filled it in.
    return std::max(m_rect.height - m_cap, 1.0f);
}

float ParamSelector::value_at(float y) const {
    // The top of the travel is 1 and the bottom 0, measured from half a cap inside the rect. With
    // y 10, height 100 and cap 12, a pointer at 16 gives 1, at 60 gives 0.5 and at 104 gives 0.
    return clamp01(1.0f - (y - (m_rect.y + m_cap / 2.0f)) / travel());
}

core::ControlState ParamSelector::display(const Model& model) const {
    core::ControlState state;
    state.value = normalized(model, m_param);
    state.steps = m_count;
    return state;
}

void ParamSelector::on_event(const core::ControlEvent& event, Edit& edit) {
    std::visit(
        Overloaded{
            [&](const ev::Press& press) {
                // A press only remembers the target, because it may still turn into a drag; the
                // model changes when Click arrives.
                if (press.button.is_left() && std::isfinite(press.position.y)) {
                    m_pending = value_at(press.position.y);
                }
            },
            [&](const ev::Click& click) {
                // The pending value belongs to this click only.
                const std::optional<float> pending = std::exchange(m_pending, std::nullopt);
                // The pending value has already been taken out, so a reset discards it and no
                // later click can apply it.
                if (click.mods.command) {
                    edit.reset(m_param);
                } else if (pending) {
                    edit.begin(m_param);
                    edit.set_normalized(m_param, *pending);
                    edit.end(m_param);
                }
            },
            [&](const ev::DragStart&) {
                // Dropping the press position makes the drag start from the current value instead
                // of jumping to the pointer.
                m_pending.reset();
                edit.begin(m_param);
                m_drag_value = normalized(edit.model(), m_param);
                m_dragging = true;
            },
            [&](const ev::DragMove& move) {
                const auto dy = finite_dy(move.delta);
                if (!m_dragging || !dy) {
                    return;
                }
                // Dragging over the full travel covers the full range: with 88 units of travel,
                // moving up 44 adds 0.5.
                m_drag_value = clamp01(m_drag_value - *dy / travel());
                edit.set_normalized(m_param, m_drag_value);
            },
            [&](const ev::DragEnd&) {
                if (m_dragging) {
                    m_dragging = false;
                    edit.end(m_param);
                }
            },
            [&](const ev::Wheel& wheel) {
                const auto dy = finite_dy(wheel.delta);
                // At least two positions are needed, since the step below divides by the count
                // minus one.
                if (!dy || *dy == 0.0f || m_count < 2) {
                    return;
                }
                // One position per event, whatever the size of the delta: four positions lie 1/3
                // apart in normalised terms.
                const float step = (*dy > 0.0f ? 1.0f : -1.0f) / static_cast<float>(m_count - 1);
                const float current = normalized(edit.model(), m_param);
                edit.begin(m_param);
                edit.set_normalized(m_param, clamp01(current + step));
                edit.end(m_param);
            },
            [](const auto&) {},
        },
        event);
}

// Unbound

Status Unbound::attach(const core::Control& control, std::span<const ParamSpec>) {
    // These kinds are accepted because Unbound ignores events and shows a default state; an
    // interactive control bound this way would appear dead.
    if (control.kind == ControlKind::Scope || control.kind == ControlKind::Meter ||
        control.kind == ControlKind::Canvas) {
        return {};
    }
    const std::string kind = kind_of(control);
    return fail("is a " + kind +
                " but is bound with Unbound, which binds only display controls (scope, meter, "
                "canvas). Use the " +
                kind + "'s own binding");
}

// Dimmed

Dimmed::Dimmed(BindingPtr inner, std::vector<std::uint32_t> condition_params, Condition condition)
    : m_inner(std::move(inner)), m_condition(std::move(condition)), m_params(m_inner->params()) {
    // m_params already holds the inner binding's list. That relies on m_inner being declared, and
    // so initialised, before m_params, and on inner not being null. An inner list of 1, 4 with
    // condition parameters 4, 7 gives 1, 4, 7.
    for (std::uint32_t p : condition_params) {
        if (std::find(m_params.begin(), m_params.end(), p) == m_params.end()) {
            m_params.push_back(p);
        }
    }
}

Status Dimmed::attach(const core::Control& control, std::span<const ParamSpec> params) {
    // The condition reads its parameters too, so they must be in the table.
    for (std::uint32_t p : m_params) {
        if (Status s = check_index(p, params); !s) {
            return s;
        }
    }
    // The inner attach must still run, as it does its own checks and fills the state its display
    // and events need.
    return m_inner->attach(control, params);
}

void Dimmed::on_event(const core::ControlEvent& event, Edit& edit) {
    m_inner->on_event(event, edit);
}

core::ControlState Dimmed::display(const Model& model) const {
    core::ControlState state = m_inner->display(model);
    // The condition receives the values of the whole table, not just its declared parameters, and
    // must hold a callable. Its result replaces the inner flag, so with nested Dimmed bindings the
    // outermost decides.
    state.dimmed = m_condition(model.values());
    return state;
}

BindingPtr dimmed_when(BindingPtr binding, std::vector<std::uint32_t> condition_params,
                       Condition condition) {
    return std::make_unique<Dimmed>(std::move(binding), std::move(condition_params),
                                    std::move(condition));
}

// FnBinding

FnBinding::FnBinding(EventFn on_event, DisplayFn display, std::vector<std::uint32_t> params)
    : m_event(std::move(on_event)), m_display(std::move(display)), m_params(std::move(params)) {}

Status FnBinding::attach(const core::Control&, std::span<const ParamSpec> params) {
    // Only the indices are checked; any control kind is accepted, since the behaviour lies in the
    // supplied functions.
    for (std::uint32_t p : m_params) {
        if (Status s = check_index(p, params); !s) {
            return s;
        }
    }
    return {};
}

void FnBinding::on_event(const core::ControlEvent& event, Edit& edit) {
    // Either function may be left empty: events are then ignored, and display falls back to a
    // default state.
    if (m_event) {
        m_event(event, edit);
    }
}

core::ControlState FnBinding::display(const Model& model) const {
    return m_display ? m_display(model) : core::ControlState{};
}

}  // namespace loomcanvas::controls
