/*
 * Builds editor requests and converts them to and from the model's plain request record. The
 * record has a single word field, which encode fills according to the kind and decode reads back
 * by the same rule. decode also checks the numbers that become enums, so a record it cannot read
 * gives nullopt.
 */
#include <loomcanvas/editor/request.hpp>

namespace loomcanvas {

EditorRequest EditorRequest::open_menu(core::ControlId control, std::uint32_t param) {
    return {.kind = RequestKind::OpenMenu, .control = control, .param = param};
}
EditorRequest EditorRequest::open_browser(core::ControlId control) {
    return {.kind = RequestKind::OpenBrowser, .control = control};
}
EditorRequest EditorRequest::open_panel(core::ControlId control) {
    return {.kind = RequestKind::OpenPanel, .control = control};
}
EditorRequest EditorRequest::show_page(core::ControlId control) {
    return {.kind = RequestKind::ShowPage, .control = control};
}
EditorRequest EditorRequest::step_preset(core::ControlId control, StepDirection direction) {
    return {.kind = RequestKind::StepPreset, .control = control, .direction = direction};
}
EditorRequest EditorRequest::save_preset(core::ControlId control) {
    return {.kind = RequestKind::SavePreset, .control = control};
}
EditorRequest EditorRequest::open_save_as(core::ControlId control) {
    return {.kind = RequestKind::OpenSaveAs, .control = control};
}
EditorRequest EditorRequest::init_preset(core::ControlId control) {
    return {.kind = RequestKind::InitPreset, .control = control};
}
EditorRequest EditorRequest::randomise_preset(core::ControlId control) {
    return {.kind = RequestKind::RandomisePreset, .control = control};
}
EditorRequest EditorRequest::match_level(core::ControlId control, std::uint32_t source, std::uint32_t param,
                                         float target_db) {
    return {.kind = RequestKind::MatchLevel, .control = control, .param = param, .source = source,
            .target_db = target_db};
}

model::Request EditorRequest::encode() const {
    model::Request out;
    out.kind = static_cast<std::uint8_t>(kind);
    out.control = control;
    out.param = param;
    // The word holds the direction for StepPreset and the source for MatchLevel. Other kinds leave
    // word and value at their defaults, so a new kind that needs them must be added both here and
    // in decode.
    if (kind == RequestKind::StepPreset) out.word = static_cast<std::uint32_t>(direction);
    if (kind == RequestKind::MatchLevel) {
        out.word = source;
        out.value = target_db;
    }
    return out;
}

std::optional<EditorRequest> EditorRequest::decode(const model::Request& request) {
    // The check comes before the cast and takes MatchLevel as the highest kind. A kind numbered
    // above it would be refused until this bound is moved.
    if (request.kind > static_cast<std::uint8_t>(RequestKind::MatchLevel)) return std::nullopt;
    EditorRequest out;
    out.kind = static_cast<RequestKind>(request.kind);
    out.control = request.control;
    out.param = request.param;
    if (out.kind == RequestKind::StepPreset) {
        // Only 0 and 1 are taken as directions; a word of 2 fails the whole decode.
        if (request.word > 1) return std::nullopt;
        out.direction = static_cast<StepDirection>(request.word);
    }
    if (out.kind == RequestKind::MatchLevel) {
        out.source = request.word;
        out.target_db = request.value;
    }
    return out;
}

}  // namespace loomcanvas
