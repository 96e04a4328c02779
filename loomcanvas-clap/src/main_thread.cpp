#include "main_thread.hpp"

#include <vector>

#include <loomcanvas/bridge/side.hpp>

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
MainThread::Parts MainThread::build(const LoomcanvasPlugin& product) {
    auto bridge = bridge::bridge_with_frame(model::defaults(product.params()), RING_CAPACITY, FRAME_WORDS);
    auto state = product.build_state(std::make_unique<bridge::UiLink>(std::move(bridge.ui)));
    state->set_app(std::string(product.name()), std::string(product.version()));
    if (auto store = product.preset_store()) {
        auto factory = product.factory_presets();
        state->set_presets(std::move(store), {factory.begin(), factory.end()});
    }
    return Parts{BorrowCell<EditorState>(std::move(state)), std::move(bridge.engine)};
}

// The link owns the engine end; window and timer start absent.
MainThread::MainThread(Parts parts)
    : editor(std::move(parts.editor)), link(std::in_place, std::move(parts.engine_end)) {}

MainThread::MainThread(const LoomcanvasPlugin& product) : MainThread(build(product)) {}

}  // namespace loomcanvas::clap
