// The view's side of editor requests: what a binding or a right press asks for
// (menus, panels, pages, preset commands) becomes an open panel or a call on
// the editor state.

#include <loomcanvas/editor/view.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/browser/browser.hpp>
#include <loomcanvas/browser/save_as.hpp>
#include <loomcanvas/editor/editor_menu.hpp>
#include <loomcanvas/panel/dropdown.hpp>
#include <loomcanvas/quoted.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace loomcanvas {

// Takes 520 by 320, or the layout less 16 where that is smaller, then centres the result on whole
// units. A 400 by 600 layout gives width 384 and height 320 at x 8, y 140.
core::Rect save_as_rect(core::Size layout) {
    const auto fit = [](float room, float most) {
        const float clear = room - 16.0f;
        // std::min returns its first argument when that is NaN, so a NaN room has to be caught
        // here to get the full size.
        return std::isnan(clear) ? most : std::min(clear, most);
    };
    const float width = fit(layout.width, 520.0f);
    const float height = fit(layout.height, 320.0f);
    return {std::round((layout.width - width) * 0.5f), std::round((layout.height - height) * 0.5f), width, height};
}

bool EditorView::run_requests(EditorState& state) {
    // The queue is emptied before anything runs, so a request added while these execute stays in
    // the model for the next call and does not disturb the loop.
    std::vector<model::Request> requests = std::exchange(state.model().requests(), {});
    for (const model::Request& request : requests) {
        if (std::optional<EditorRequest> decoded = EditorRequest::decode(request)) execute(state, *decoded);
    }
    // True as soon as something was queued, even if none of it could be decoded.
    return !requests.empty();
}

bool EditorView::open_right_press_menu(EditorState& state, const core::RawEvent& event) {
    const auto* down = std::get_if<core::raw::Down>(&event.kind);
    if (down == nullptr || !(down->button == core::Button::right())) return false;
    // A press while another button is down belongs to that gesture.
    if (m_recogniser.state() != core::GestureRecognizer::State::Idle) return false;
    std::unique_ptr<Panel> menu =
        right_press_menu(state, m_compositor.shown_pages(), down->position, m_compositor.scale());
    // No menu for this spot means the press was not used, and the false result tells the caller
    // so.
    if (!menu) return false;
    open_panel(state, std::shared_ptr<Panel>(std::move(menu)));
    return true;
}

void EditorView::execute(EditorState& state, const EditorRequest& request) {
    const core::Control* control = state.layout().control(request.control);
    // Menus, panels and pages are looked up through their control, so they must name a real one.
    // The other kinds may carry NO_CONTROL, but any other number outside the layout is fatal for
    // them too.
    const bool preset_request = request.kind != RequestKind::OpenMenu && request.kind != RequestKind::OpenPanel &&
                                request.kind != RequestKind::ShowPage;
    if (control == nullptr && !(preset_request && request.control == EditorRequest::NO_CONTROL)) {
        bridge::fatal("a request names control " + std::to_string(request.control) + " outside the layout");
    }
    switch (request.kind) {
        case RequestKind::OpenMenu:
            open_panel(state, dropdown::menu(state, request.control, request.param, m_compositor.scale()));
            break;
        case RequestKind::OpenBrowser:
            if (std::unique_ptr<browser::PresetBrowser> panel = browser_for(state)) {
                open_panel(state, std::shared_ptr<Panel>(std::move(panel)));
            }
            break;
        case RequestKind::OpenPanel:
            for (const auto& [id, factory] : state.panel_factories()) {
                // For panels the control number is the key into the factories. The first match
                // ends the search, even when its factory returns no panel.
                if (id != request.control) continue;
                if (std::unique_ptr<Panel> panel = factory(state)) open_panel(state, std::shared_ptr<Panel>(std::move(panel)));
                break;
            }
            break;
        case RequestKind::ShowPage:
            // A control that is not a tab, or whose group has no page group, leaves the pages as
            // they are. The tab's position in its group selects the page.
            if (control != nullptr && control->kind == core::ControlKind::Tab) {
                if (const auto group = state.layout().page_group(control->group)) {
                    state.show_page(*group, control->position);
                }
            }
            break;
        case RequestKind::StepPreset: {
            const model::Status stepped = state.step_preset(request.direction);
            if (!stepped) state.flash_preset(stepped.error());
            break;
        }
        case RequestKind::SavePreset: {
            // The name is copied before the save starts, so the message names the preset that was
            // current then. The callback holds state by reference, so state must outlive it.
            const std::string name = state.session().name.value_or("");
            const std::optional<model::Status> saved =
                state.save_preset_in_place([&state, name](const model::Status& outcome) {
                    state.flash_preset(outcome ? "Saved " + in_quotes(name) : outcome.error());
                });
            // This tests whether a status came back at all, not whether it is a success. An empty
            // result means there was no save in place, and the user is asked for a name and
            // folder.
            if (!saved) open_save_as(state);
            break;
        }
        case RequestKind::OpenSaveAs:
            open_save_as(state);
            break;
        case RequestKind::InitPreset:
            state.init_preset();
            break;
        case RequestKind::RandomisePreset:
            state.randomise_preset();
            break;
        case RequestKind::MatchLevel:
            state.match_level(request.source, request.param, request.target_db);
            break;
    }
}

void EditorView::open_save_as(EditorState& state) {
    std::unique_ptr<SaveAs> dialog = browser::save_as_dialog(state, save_as_rect(state.layout().size), std::nullopt);
    if (dialog) open_panel(state, std::shared_ptr<Panel>(std::move(dialog)));
}

}  // namespace loomcanvas
