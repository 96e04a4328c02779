/*
 * Renders one editor frame into a pixmap without a window. Both functions begin alike: a bridge is
 * set up with the default values, its UI end goes into an editor state, the wanted values are
 * published from the engine end, and pump brings them into the state. With a panel, a full
 * EditorView then takes over the state and the opening acts on it; without one, the compositor and
 * its widgets are driven directly. The values must be pumped before either drawing path starts, or
 * the frame would show the defaults.
 */
#include "snapshot.hpp"

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/compositor.hpp>
#include <loomcanvas/editor/frame.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/host_native/presets.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/product.hpp>
#include <tarvik/state.hpp>

#include <memory>
#include <vector>

namespace snapshot {

namespace lc = loomcanvas;

namespace {

// The plug-in's ring capacity; the faceplate has no telemetry widgets.
constexpr std::size_t RING_CAPACITY = 1024;

}  // namespace

lc::core::Pixmap render_with_panel(std::span<const float> values, float scale, const Opening& opening) {
    const std::vector<float> start = lc::model::defaults(tarvik::PARAMS);
    auto bridge = lc::bridge::bridge_with_frame(start, RING_CAPACITY, 0);
    std::unique_ptr<lc::EditorState> state =
        tarvik::state(std::make_unique<lc::bridge::UiLink>(std::move(bridge.ui)));
    state->set_app(tarvik::product::NAME, tarvik::product::VERSION);
    // Having no store is not an error here: the menus open without one, while the browser and
    // save-as openings throw their own Failure.
    if (std::optional<lc::host_native::DirStore> store =
            lc::host_native::DirStore::default_for(tarvik::product::MAKER, tarvik::product::NAME)) {
        state->set_presets(std::make_unique<lc::host_native::DirStore>(std::move(*store)), tarvik::factory_presets());
    }
    // Stops at the shorter of the two lists: parameters without a value keep their default, and
    // surplus values are ignored.
    for (std::size_t i = 0; i < values.size() && i < start.size(); ++i) {
        bridge.engine.publish_host(static_cast<std::uint32_t>(i), values[i]);
    }
    state->pump();

    // The view takes ownership of the state, so from here on it is reached only through the view.
    lc::EditorView view(lc::BorrowCell<lc::EditorState>(std::move(state)), tarvik::faceplate::raster());
    view.set_scale(scale);
    // Throws if no panel came up, so no frame without the panel is ever returned.
    opening.open(view);
    const lc::core::FrameSize size = view.frame_size();
    auto target = lc::core::Pixmap::create(size.width, size.height);
    if (!target) lc::bridge::fatal("the snapshot's frame fits in memory");
    (void)view.render(*target);
    return std::move(*target);
}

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

    // The widgets are made with a reference to this cache; being declared before them and the
    // compositor, it is destroyed after both.
    lc::core::SkinCache skins;
    lc::FrameWidgets widgets = lc::make_frame_widgets(*state, skins);
    auto compositor = lc::core::Compositor::with_widgets(state->layout(), std::move(widgets.widgets));
    // Has to precede frame_size, which gives the size of the target pixmap at this scale.
    compositor.set_scale(scale);
    lc::update_editor_widgets(*state, widgets.editor_widgets, compositor);

    lc::core::EmbeddedRaster raster(tarvik::faceplate::FACEPLATE, tarvik::faceplate::LETTERBOX);
    const lc::core::FrameSize size = compositor.frame_size();
    auto target = lc::core::Pixmap::create(size.width, size.height);
    if (!target) lc::bridge::fatal("the snapshot's frame fits in memory");

    compositor.prepare();
    // One entry for each control of the layout, filled from the pumped state with a default
    // Interaction.
    std::vector<lc::core::ControlState> states(state->layout().controls.size());
    lc::fill_states(*state, compositor, lc::Interaction{}, states);
    (void)compositor.render(*target, states, raster);
    return std::move(*target);
}

}  // namespace snapshot
