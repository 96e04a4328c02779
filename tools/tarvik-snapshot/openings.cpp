#include "openings.hpp"

#include <loomcanvas/editor/request.hpp>
#include <tool_kit/tool_kit.hpp>

#include <array>

namespace snapshot {
namespace {

namespace lc = loomcanvas;

// Asks for the panel the way a faceplate control does, then lets the view
// carry the request out on its next tick.
void request(lc::EditorView& view, const lc::EditorRequest& request, std::string_view why_not) {
    view.state().borrow_mut()->model().requests().push_back(request.encode());
    view.tick(0.0);
    if (view.panel_count() == 0) throw tool_kit::Failure{std::string(why_not)};
}

constexpr std::string_view NO_STORE = "no preset store: set XDG_DATA_HOME or HOME";

const std::array<Opening, 2> OPENINGS{{
    {"browser", [](lc::EditorView& view) { request(view, lc::EditorRequest::open_browser(0), NO_STORE); }},
    {"save-as", [](lc::EditorView& view) { request(view, lc::EditorRequest::open_save_as(0), NO_STORE); }},
}};

}  // namespace

std::span<const Opening> openings() { return OPENINGS; }

const Opening* find_opening(std::string_view name) {
    for (const Opening& opening : OPENINGS) {
        if (opening.name == name) return &opening;
    }
    return nullptr;
}

std::string opening_names() {
    std::string names;
    for (std::size_t i = 0; i < OPENINGS.size(); ++i) {
        if (i > 0) names += i + 1 == OPENINGS.size() ? " or " : ", ";
        names += OPENINGS[i].name;
    }
    return names;
}

}  // namespace snapshot
