/*
 * Builds the parameters, controls, bindings and editor state shared by the panel tests. A click on
 * a menu control passes through its binding, which leaves an encoded request in the edit for the
 * editor to open the menu. `menu_state` joins these pieces over a real bridge, and `menu_editor`
 * packs the result for the view harness. Control ids double as parameter indices, so a layout's
 * ids must be valid positions in its table.
 */
#pragma once

#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/editor/request.hpp>
#include <loomcanvas/controls/binding.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/model/param.hpp>
#include <loomcanvas/state/editor_state.hpp>

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "view_harness.hpp"

namespace panels_test {

namespace lb = loomcanvas::bridge;
namespace lc = loomcanvas::core;
namespace lm = loomcanvas::model;
namespace ctl = loomcanvas::controls;

// Has static storage because the label spans made by `choice` point into it.
inline constexpr std::array<std::string_view, 20> LETTERS{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
                                                         "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"};

// A choice parameter over the first `count` letters.
inline lm::ParamSpec choice(std::size_t count, std::uint32_t id) {
    // `count` must be 1 to 20: `first` may not reach past the letters, and `count - 1` would wrap
    // around at 0.
    lm::ParamSpec p;
    p.kind = lm::ParamKind::Choice;
    p.labels = std::span<const std::string_view>(LETTERS).first(count);
    p.name = "Choice";
    p.min = 0.0f;
    p.max = static_cast<float>(count - 1);
    p.id = id;
    return p;
}

// Sets no kind and no labels, so the parameter keeps the spec's default kind.
inline lm::ParamSpec continuous(std::uint32_t id) {
    lm::ParamSpec p;
    p.name = "Level";
    p.min = 0.0f;
    p.max = 1.0f;
    p.default_value = 0.5f;
    p.id = id;
    return p;
}

inline lc::Control menu_control(lc::ControlId id, lc::Rect rect) {
    lc::Control c;
    c.id = id;
    c.kind = lc::ControlKind::Dropdown;
    c.rect = rect;
    c.name = "menu";
    return c;
}

// A binding that opens the control's menu for `param` when clicked and shows
// the parameter as a stepped position.
inline ctl::BindingPtr menu_binding(lc::ControlId control, std::uint32_t param) {
    // Both lambdas capture by value because they outlive this call.
    return std::make_unique<ctl::FnBinding>(
        [control, param](const lc::ControlEvent& event, lm::Edit& edit) {
            // Other events on the control are ignored, so pressing without completing a click asks
            // for nothing.
            if (std::holds_alternative<lc::event::Click>(event)) {
                edit.request(loomcanvas::EditorRequest::open_menu(control, param).encode());
            }
        },
        [param](const lm::Model& model) {
            const lm::ParamSpec& spec = model.table()[param];
            lc::ControlState state;
            // The range starts at 0, so three labels with a max of 2 give 3 steps; a parameter
            // that isn't stepped reports 0.
            state.steps = spec.stepped() ? static_cast<std::uint16_t>(spec.max + 1.0f) : 0;
            state.value = spec.normalize(model.values()[param]);
            return state;
        },
        std::vector<std::uint32_t>{param});
}

// An editor state over a layout whose controls are all menus, control i for parameter i.
inline std::unique_ptr<loomcanvas::EditorState> menu_state(const lc::Layout& layout,
                                                           std::span<const lm::ParamSpec> table,
                                                           std::unique_ptr<lb::EngineEnd>& engine) {
    std::vector<float> defaults;
    // One default per parameter, in table order.
    for (const auto& p : table) defaults.push_back(p.default_value);
    auto bridge = lb::bridge_with_frame(defaults, 1024, 0);
    engine = std::make_unique<lb::EngineEnd>(std::move(bridge.engine));
    std::vector<ctl::BindingPtr> bindings;
    // Bindings are added in layout order, with each control's id used as its parameter index.
    for (const lc::Control& c : layout.controls) bindings.push_back(menu_binding(c.id, c.id));
    return std::make_unique<loomcanvas::EditorState>(layout, table, table.size(), std::move(bindings),
                                                     std::make_unique<lb::UiLink>(std::move(bridge.ui)));
}

// The same state with its engine end, for a view harness.
inline EditorParts menu_editor(const lc::Layout& layout, std::span<const lm::ParamSpec> table) {
    std::unique_ptr<lb::EngineEnd> engine;
    // Has to run before the return, since it fills `engine`.
    auto state = menu_state(layout, table, engine);
    return {std::move(engine), loomcanvas::BorrowCell<loomcanvas::EditorState>(std::move(state))};
}

}  // namespace panels_test
