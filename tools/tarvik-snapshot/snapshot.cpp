#include "snapshot.hpp"

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/compositor.hpp>
#include <loomcanvas/editor/editor_state.hpp>
#include <loomcanvas/editor/frame.hpp>
#include <loomcanvas/editor/preset_io.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/presets.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

#include <memory>
#include <vector>

namespace snapshot {

namespace lc = loomcanvas;

namespace {

// The plug-in's ring capacity; the faceplate has no telemetry widgets.
constexpr std::size_t RING_CAPACITY = 1024;

const lc::core::Colour BACKGROUND{32 / 255.0f, 32 / 255.0f, 36 / 255.0f, 1.0f};

// Where the right clicks of --open land, in faceplate units.
constexpr lc::core::Point EMPTY_SPOT{486.0f, 300.0f};
constexpr lc::core::ControlId MID_BIT_DEPTH = 21;

// The plug-in always has a user store and, while its window is open, a file
// dialog service; these stand in for them, so that menus show their rows as
// the plug-in does, without touching the disk or opening dialogs.
class NoPresets final : public lc::PresetStore {
public:
    std::vector<lc::Folder> tree() const override { return {lc::Folder{}}; }
    std::optional<std::string> read(const lc::PresetPath&) const override { return std::nullopt; }
    lc::model::Status write(const lc::PresetPath&, std::string_view) override { return refused(); }
    lc::model::Status remove(const lc::PresetPath&) override { return refused(); }
    lc::model::Status add_folder(std::string_view) override { return refused(); }
    lc::model::Status rename_folder(std::string_view, std::string_view) override { return refused(); }
    lc::model::Status remove_folder(std::string_view) override { return refused(); }
    lc::model::Status rename(const lc::PresetPath&, std::string_view) override { return refused(); }
    lc::model::Status move_to(const lc::PresetPath&, std::optional<std::string_view>) override { return refused(); }

private:
    static lc::model::Status refused() { return lc::model::Error{"a snapshot keeps no presets"}; }
};

class NoDialogs final : public lc::PresetIo {
public:
    void export_text(std::string_view, std::string_view) override {}
    void import() override {}
    std::optional<lc::IoEvent> take_event() override { return std::nullopt; }
};

}  // namespace

lc::core::Pixmap render_faceplate(std::span<const float> values, float scale) {
    const std::vector<float> start = lc::model::defaults(tarvik::PARAMS);
    auto bridge = lc::bridge::bridge_with_frame(start, RING_CAPACITY, 0);
    std::unique_ptr<lc::EditorState> state =
        tarvik::state(std::make_unique<lc::bridge::UiLink>(std::move(bridge.ui)));

    // The values come in as the host's, the way automation reaches an open editor.
    for (std::size_t i = 0; i < values.size() && i < start.size(); ++i) {
        bridge.engine.publish_host(static_cast<std::uint32_t>(i), values[i]);
    }
    state->pump();

    lc::core::SkinCache skins;
    lc::FrameWidgets widgets = lc::make_frame_widgets(*state, skins);
    auto compositor = lc::core::Compositor::with_widgets(state->layout(), std::move(widgets.widgets));
    compositor.set_scale(scale);
    lc::update_editor_widgets(*state, widgets.editor_widgets, compositor);

    lc::core::EmbeddedRaster raster(tarvik::faceplate::FACEPLATE, BACKGROUND);
    const lc::core::FrameSize size = compositor.frame_size();
    auto target = lc::core::Pixmap::create(size.width, size.height);
    if (!target) lc::bridge::fatal("the snapshot's frame fits in memory");

    compositor.prepare();
    std::vector<lc::core::ControlState> states(state->layout().controls.size());
    lc::fill_states(*state, compositor, lc::Interaction{}, states);
    (void)compositor.render(*target, states, raster);
    return std::move(*target);
}

lc::core::Pixmap render_opened(std::span<const float> values, float scale, std::string_view what) {
    const std::vector<float> start = lc::model::defaults(tarvik::PARAMS);
    auto bridge = lc::bridge::bridge_with_frame(start, RING_CAPACITY, 0);
    lc::BorrowCell<lc::EditorState> state(
        tarvik::state(std::make_unique<lc::bridge::UiLink>(std::move(bridge.ui))));
    for (std::size_t i = 0; i < values.size() && i < start.size(); ++i) {
        bridge.engine.publish_host(static_cast<std::uint32_t>(i), values[i]);
    }
    {
        auto editor = state.borrow_mut();
        editor->pump();
        editor->set_presets(std::make_unique<NoPresets>(), {});
        editor->set_preset_io(std::make_shared<NoDialogs>());
    }

    lc::EditorView view(state, std::make_unique<lc::core::EmbeddedRaster>(tarvik::faceplate::FACEPLATE, BACKGROUND));
    view.set_scale(scale);
    lc::core::Point at = EMPTY_SPOT;
    if (what == "control-menu") at = tarvik::faceplate::CONTROLS[MID_BIT_DEPTH].rect.center();
    if (!view.handle({lc::core::raw::Down{{}, at, lc::core::Button::right()}, 0.0}) || view.panel_count() != 1) {
        lc::bridge::fatal("a right click opens a menu");
    }
    const lc::core::FrameSize size = view.frame_size();
    auto target = lc::core::Pixmap::create(size.width, size.height);
    if (!target) lc::bridge::fatal("the snapshot's frame fits in memory");
    (void)view.render(*target);
    return std::move(*target);
}

}  // namespace snapshot
