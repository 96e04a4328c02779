#pragma once

#include <loomcanvas/core/control_state.hpp>
#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/input.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/model/param.hpp>
#include <loomcanvas/model/result.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace loomcanvas::model {
class Model;
class Edit;
}  // namespace loomcanvas::model

namespace loomcanvas::controls {

using model::Edit;
using model::Model;
using model::ParamSpec;
using model::Status;

// What one faceplate control does with parameters: it turns the control's
// gesture events into edits, computes what the control shows, names the
// parameters it reads, and checks at start-up that it fits its control.
// Main thread only.
class Binding {
public:
    virtual ~Binding() = default;

    // Applies one event of this control through `edit` (origin user).
    virtual void on_event(const core::ControlEvent& event, Edit& edit) = 0;
    // Value, origin, steps and dimmed; the view fills in the interaction flags.
    [[nodiscard]] virtual core::ControlState display(const Model& model) const = 0;
    // The parameter indices this binding reads.
    [[nodiscard]] virtual std::vector<std::uint32_t> params() const = 0;
    [[nodiscard]] virtual std::optional<std::string> describe() const { return std::nullopt; }
    [[nodiscard]] virtual std::optional<core::CursorKind> cursor() const { return std::nullopt; }
    // Called once at start-up; an error names what the product author must change.
    virtual Status attach(const core::Control& control, std::span<const ParamSpec> params);
};

using BindingPtr = std::unique_ptr<Binding>;

// A knob on a continuous parameter, or stepped over a choice parameter's labels.
class ParamKnob final : public Binding {
public:
    explicit ParamKnob(std::uint32_t param, float sensitivity = 200.0f, float fine = 0.1f,
                       float wheel_step = 0.01f);

    void on_event(const core::ControlEvent& event, Edit& edit) override;
    [[nodiscard]] core::ControlState display(const Model& model) const override;
    [[nodiscard]] std::vector<std::uint32_t> params() const override { return {m_param}; }
    Status attach(const core::Control& control, std::span<const ParamSpec> params) override;

    [[nodiscard]] std::uint16_t steps() const { return m_steps; }

private:
    std::uint32_t m_param;
    float m_sensitivity;  // faceplate units of drag for the full range
    float m_fine;         // drag and wheel factor while shift is held
    float m_wheel_step;   // fraction of the range per wheel line
    std::uint16_t m_steps = 0;
    bool m_dragging = false;
    float m_drag_value = 0.0f;  // normalised
};

// A two-state toggle or button on a toggle parameter; flips on click.
class ParamToggle final : public Binding {
public:
    explicit ParamToggle(std::uint32_t param) : m_param(param) {}

    void on_event(const core::ControlEvent& event, Edit& edit) override;
    [[nodiscard]] core::ControlState display(const Model& model) const override;
    [[nodiscard]] std::vector<std::uint32_t> params() const override { return {m_param}; }
    Status attach(const core::Control& control, std::span<const ParamSpec> params) override;

private:
    std::uint32_t m_param;
};

// A selector or multi-position toggle on a choice parameter: a click jumps to
// the position under the pointer, a drag follows the pointer over the travel.
class ParamSelector final : public Binding {
public:
    explicit ParamSelector(std::uint32_t param) : m_param(param) {}

    void on_event(const core::ControlEvent& event, Edit& edit) override;
    [[nodiscard]] core::ControlState display(const Model& model) const override;
    [[nodiscard]] std::vector<std::uint32_t> params() const override { return {m_param}; }
    Status attach(const core::Control& control, std::span<const ParamSpec> params) override;

    [[nodiscard]] std::uint16_t count() const { return m_count; }

private:
    // The normalised value at a height of the control's travel.
    [[nodiscard]] float value_at(float y) const;
    [[nodiscard]] float travel() const;

    std::uint32_t m_param;
    std::uint16_t m_count = 0;
    core::Rect m_rect{};
    float m_cap = 0.0f;
    bool m_dragging = false;
    float m_drag_value = 0.0f;
    std::optional<float> m_pending;
};

// Display-only controls: scopes, meters and canvases.
class Unbound final : public Binding {
public:
    void on_event(const core::ControlEvent&, Edit&) override {}
    [[nodiscard]] core::ControlState display(const Model&) const override { return {}; }
    [[nodiscard]] std::vector<std::uint32_t> params() const override { return {}; }
    Status attach(const core::Control& control, std::span<const ParamSpec> params) override;
};

// A condition over the model's values, in table order.
using Condition = std::function<bool(std::span<const float> values)>;

// Greys its inner binding out while the condition holds; the control keeps working.
class Dimmed final : public Binding {
public:
    Dimmed(BindingPtr inner, std::vector<std::uint32_t> condition_params, Condition condition);

    void on_event(const core::ControlEvent& event, Edit& edit) override;
    [[nodiscard]] core::ControlState display(const Model& model) const override;
    [[nodiscard]] std::vector<std::uint32_t> params() const override { return m_params; }
    Status attach(const core::Control& control, std::span<const ParamSpec> params) override;

    [[nodiscard]] const Binding& inner() const { return *m_inner; }

private:
    BindingPtr m_inner;
    Condition m_condition;
    std::vector<std::uint32_t> m_params;  // the inner's first, then the condition's, no duplicates
};

// Wraps `binding` in a Dimmed.
[[nodiscard]] BindingPtr dimmed_when(BindingPtr binding, std::vector<std::uint32_t> condition_params,
                                     Condition condition);

// A product-specific control whose behaviour the product supplies.
class FnBinding final : public Binding {
public:
    using EventFn = std::function<void(const core::ControlEvent& event, Edit& edit)>;
    using DisplayFn = std::function<core::ControlState(const Model& model)>;

    FnBinding(EventFn on_event, DisplayFn display, std::vector<std::uint32_t> params);

    void on_event(const core::ControlEvent& event, Edit& edit) override;
    [[nodiscard]] core::ControlState display(const Model& model) const override;
    [[nodiscard]] std::vector<std::uint32_t> params() const override { return m_params; }
    Status attach(const core::Control& control, std::span<const ParamSpec> params) override;

private:
    EventFn m_event;
    DisplayFn m_display;
    std::vector<std::uint32_t> m_params;
};

}  // namespace loomcanvas::controls
