#include "main_thread.hpp"

#include <vector>

#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/plugin_ui/editor_setup.hpp>

namespace loomcanvas::clap {
namespace {

constexpr std::size_t RING_CAPACITY = 1024;
constexpr std::size_t FRAME_WORDS = 0;

}  // namespace

struct MainThread::Parts {
    BorrowCell<EditorState> editor;
    bridge::EngineEnd engine_end;
};

// The bridge from the table defaults, then the editor state over its editor end.
MainThread::Parts MainThread::build(const plugin_ui::EditorProduct& product) {
    auto bridge = bridge::bridge_with_frame(model::defaults(product.params()), RING_CAPACITY, FRAME_WORDS);
    auto editor = plugin_ui::build_editor(product, std::make_unique<bridge::UiLink>(std::move(bridge.ui)));
    return Parts{std::move(editor), std::move(bridge.engine)};
}

// The link owns the engine end; window and timer start absent.
MainThread::MainThread(Parts parts)
    : editor(std::move(parts.editor)), link(std::in_place, std::move(parts.engine_end)) {}

MainThread::MainThread(const plugin_ui::EditorProduct& product) : MainThread(build(product)) {}

}  // namespace loomcanvas::clap
