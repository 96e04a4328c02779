#include "openings.hpp"

#include <loomcanvas/core/input.hpp>
#include <loomcanvas/editor/request.hpp>
#include <loomcanvas/presets/preset_io.hpp>
#include <tarvik/faceplate.hpp>
#include <tool_kit/tool_kit.hpp>

#include <array>
#include <chrono>
#include <thread>

namespace snapshot {
namespace {

namespace lc = loomcanvas;

// The editor reads the preset store on a thread of its own and takes the
// answers in on its ticks: ticks until it has them all, for a picture of
// what the store holds (a few seconds at most).
void take_in_store_reads(lc::EditorView& view) {
    const auto reading = [&view] {
        const auto& store = view.state().borrow()->session().store;
        return store && store->reading();
    };
    for (int i = 0; i < 5000 && reading(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        view.tick(0.0);
    }
    view.tick(0.0);
}

// Asks for the panel the way a faceplate control does, then lets the view
// carry the request out on its next tick.
void request(lc::EditorView& view, const lc::EditorRequest& request, std::string_view why_not) {
    take_in_store_reads(view);
    view.state().borrow_mut()->model().requests().push_back(request.encode());
    view.tick(0.0);
    take_in_store_reads(view);
    if (view.panel_count() == 0) throw tool_kit::Failure{std::string(why_not)};
}

constexpr std::string_view NO_STORE = "no preset store: set XDG_DATA_HOME or HOME";

// The plug-in's window installs a file-dialog service; this one stands in for
// it, so that a menu shows its import and export rows as the plug-in does.
class NoDialogs final : public lc::PresetIo {
public:
    void export_text(std::string_view, lc::ExportText) override {}
    void import() override {}
    std::optional<lc::IoEvent> take_event() override { return std::nullopt; }
};

// A right click at `at`, in faceplate units, as the window delivers it.
void right_click(lc::EditorView& view, lc::core::Point at) {
    view.state().borrow_mut()->set_preset_io(std::make_shared<NoDialogs>());
    (void)view.handle({lc::core::raw::Down{{}, at, lc::core::Button::right()}, 0.0});
    (void)view.handle({lc::core::raw::Up{{}, at, lc::core::Button::right()}, 1.0});
    if (view.panel_count() == 0) throw tool_kit::Failure{"the right click opened no menu"};
}

// Empty faceplate between the Mid column's gain and gamma rows.
constexpr lc::core::Point EMPTY_SPOT{486.0f, 300.0f};
constexpr lc::core::ControlId MID_BIT_DEPTH = 21;

const std::array<Opening, 4> OPENINGS{{
    {"browser", [](lc::EditorView& view) { request(view, lc::EditorRequest::open_browser(0), NO_STORE); }},
    {"save-as", [](lc::EditorView& view) { request(view, lc::EditorRequest::open_save_as(0), NO_STORE); }},
    {"menu", [](lc::EditorView& view) { right_click(view, EMPTY_SPOT); }},
    {"control-menu",
     [](lc::EditorView& view) { right_click(view, tarvik::faceplate::CONTROLS[MID_BIT_DEPTH].rect.center()); }},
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
