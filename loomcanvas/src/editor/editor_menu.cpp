/*
 * Builds the menus a right press opens: the editor's own on empty ground, a control's on a control
 * that has a parameter. Rows act in one of two ways when chosen: some queue an encoded request on
 * the model for the view to run, others call the editor state or the preset service directly.
 * Which rows are enabled is settled when the menu is built, while the actions read the state they
 * are given when chosen.
 */
#include <loomcanvas/editor/editor_menu.hpp>

#include <loomcanvas/editor/control_menu.hpp>
#include <loomcanvas/editor/request.hpp>
#include <loomcanvas/state/editor_presets.hpp>
#include <loomcanvas/model/zoom.hpp>
#include <loomcanvas/state/editor_state.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace loomcanvas {
namespace {

Reply close() { return {Reply::Close{}}; }

// A row that asks the view for one of its requests and closes the menu; the
// view runs the request after the menu is gone, so a panel it opens is the
// only one left.
MenuItem request_item(std::string label, bool enabled, EditorRequest request) {
    return {std::move(label), enabled, false, [request](EditorState& state) {
                state.model().requests().push_back(request.encode());
                return close();
            }};
}

// Rounded rather than cut off, so a product that lands just under a whole number, such as
// 124.99999, still reads 125 %.
std::string percent(float zoom) { return std::to_string(static_cast<int>(std::lround(zoom * 100.0f))) + " %"; }

// The zoom steps, the current one marked; a choice waits in the state for the
// binding, which asks the host for the new size.
std::unique_ptr<MenuPanel> zoom_menu(const EditorState& state, core::Point at, float scale) {
    std::vector<MenuItem> items;
    for (const float step : model::ZOOM_STEPS) {
        // An exact comparison, so a zoom that is not one of the steps leaves every row unmarked.
        const bool current = step == state.zoom;
        items.push_back({(current ? "\u2022 " : "") + percent(step), true, false, [step](EditorState& editor) {
                             // Choosing the zoom already in use asks for nothing and just closes
                             // the menu.
                             if (step != editor.zoom) editor.zoom_request = step;
                             return close();
                         }});
    }
    return std::make_unique<MenuPanel>(at, std::move(items), state.layout().size, scale);
}

}  // namespace

std::unique_ptr<MenuPanel> editor_menu(const EditorState& state, core::Point at, float scale) {
    const PresetSession& session = state.session();
    const bool store = session.store.has_value();
    const bool io = session.io != nullptr;
    const model::Model& model = state.model();
    // Undo and Redo are disabled if a gesture is open when the menu is built, whatever the stack
    // holds.
    const bool idle = !model.any_gesture_open();
    constexpr core::ControlId none = EditorRequest::NO_CONTROL;

    std::vector<MenuItem> items;
    items.push_back(request_item("Presets\u2026", store, EditorRequest::open_browser(none)));
    items.push_back(request_item("Save Preset", store, EditorRequest::save_preset(none)));
    items.push_back(request_item("Save Preset As\u2026", store, EditorRequest::open_save_as(none)));
    items.push_back({"Import Preset\u2026", io, false, [](EditorState& editor) {
                         // The service is looked up again when the row is chosen, and skipped if
                         // it has gone. The local shared pointer keeps it alive during the call.
                         if (const std::shared_ptr<PresetIo> service = editor.session().io) service->import();
                         return close();
                     }});
    items.push_back({"Export Preset\u2026", io, true, [](EditorState& editor) {
                         if (const std::shared_ptr<PresetIo> service = editor.session().io) {
                             service->export_text(editor.current_preset_text().name + ".preset",
                                                  current_sound_export(editor));
                         }
                         return close();
                     }});
    items.push_back(request_item("Init", true, EditorRequest::init_preset(none)));
    items.push_back(request_item("Random", true, EditorRequest::randomise_preset(none)));
    // request_item() never ends a group, so the mark is set on the row afterwards.
    items.back().ends_group = true;
    items.push_back({"Undo", idle && model.undo_stack().undo_count() > 0, false, [](EditorState& editor) {
                         editor.undo();
                         return close();
                     }});
    items.push_back({"Redo", idle && model.undo_stack().redo_count() > 0, true, [](EditorState& editor) {
                         editor.redo();
                         return close();
                     }});
    // The zoom menu takes this one's place at the same point and scale.
    items.push_back({"Zoom \u203A", true, false, [at, scale](EditorState& editor) {
                         return Reply{Reply::Replace{zoom_menu(editor, at, scale)}};
                     }});
    // The version lives here rather than on the faceplate's artwork.
    if (const std::optional<model::AppVersion>& app = session.app) {
        // A disabled row for reading, which is why it has no action.
        items.push_back({app->product + " " + app->version, false, false, nullptr});
    }
    return std::make_unique<MenuPanel>(at, std::move(items), state.layout().size, scale);
}

// Nothing under the pointer gives the editor's menu, whereas a control without a menu of its own
// gives null. A control bound to several parameters gets the menu for the first.
std::unique_ptr<Panel> right_press_menu(const EditorState& state, std::span<const std::uint16_t> shown_pages,
                                        core::Point at, float scale) {
    const core::Layout& layout = state.layout();
    const std::optional<core::ControlId> hit = layout.hit_test_shown(shown_pages, at.x, at.y);
    if (!hit) return editor_menu(state, at, scale);
    const core::Control* control = layout.control(*hit);
    if (control == nullptr) return nullptr;
    using K = core::ControlKind;
    if (control->kind != K::Knob && control->kind != K::Toggle && control->kind != K::Selector) return nullptr;
    const std::vector<std::uint32_t> params = state.controller().binding(*hit).params();
    // Checked here because control_menu() treats a parameter outside the table as fatal.
    if (params.empty() || params.front() >= state.model().table().size()) return nullptr;
    return control_menu(state, *hit, params.front(), at, scale);
}

}  // namespace loomcanvas
