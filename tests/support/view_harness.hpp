/*
 * Builds an editor state whose bridge leaves the engine end with the test, and runs a real view on
 * that state. The harness takes over both parts and turns short calls such as down and move into
 * raw events on a clock that only the test advances. Rendering goes into the current pixmap, so
 * after a change of the view's frame size resize() must come before render().
 */
#pragma once

// An editor view driven the way the window drives it: raw events stamped by a
// test clock, frames rendered into a pixmap of the view's size.

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <loomcanvas/borrow_cell.hpp>
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

// An editor state with the engine end of its bridge.
struct EditorParts {
    std::unique_ptr<loomcanvas::bridge::EngineEnd> engine;
    loomcanvas::BorrowCell<loomcanvas::EditorState> cell;
};

// Tarvik's editor state over a real bridge built from the table defaults.
inline EditorParts tarvik_editor() {
    std::vector<float> defaults;
    for (const auto& p : tarvik::PARAMS) defaults.push_back(p.default_value);
    auto bridge = loomcanvas::bridge::bridge_with_frame(defaults, 1024, 0);
    // The bridge is split here: the engine end goes to the test, the other end into the editor
    // state.
    auto engine = std::make_unique<loomcanvas::bridge::EngineEnd>(std::move(bridge.engine));
    auto state = tarvik::state(std::make_unique<loomcanvas::bridge::UiLink>(std::move(bridge.ui)));
    state->set_app("Tarvik", "0.2.0");
    return {std::move(engine), loomcanvas::BorrowCell<loomcanvas::EditorState>(std::move(state))};
}

class ViewHarness {
public:
    ViewHarness(EditorParts parts, std::unique_ptr<loomcanvas::core::RasterSource> raster, double start)
        : engine(std::move(parts.engine)), cell(std::move(parts.cell)), view(cell, std::move(raster)), now(start) {
        // ASSERT macros return from a void function and cannot be used in a constructor, so the
        // check sits in resize().
        resize();
    }

    void resize() {
        const loomcanvas::core::FrameSize size = view.frame_size();
        frame = loomcanvas::core::Pixmap::create(size.width, size.height);
        ASSERT_TRUE(frame);
    }
    std::vector<loomcanvas::core::PixelRect> render() {
        const auto painted = view.render(*frame);
        // Copied out, so a test can keep the rectangles across later renders.
        return {painted.begin(), painted.end()};
    }
    void send(loomcanvas::core::RawKind kind) {
        // The clock moves before the event is stamped: from a start of 0, a down is at 16 and the
        // up after it at 32.
        now += 16.0;
        ASSERT_TRUE(view.handle(loomcanvas::core::RawEvent{std::move(kind), now}));
    }
    void down(loomcanvas::core::Point p) {
        send(loomcanvas::core::raw::Down{{}, p, loomcanvas::core::Button::left()});
    }
    void up(loomcanvas::core::Point p) { send(loomcanvas::core::raw::Up{{}, p, loomcanvas::core::Button::left()}); }
    void move(loomcanvas::core::Point p) { send(loomcanvas::core::raw::Move{{}, p}); }
    void tick(double advance = 16.0) {
        now += advance;
        ASSERT_TRUE(view.tick(now));
    }

    std::unique_ptr<loomcanvas::bridge::EngineEnd> engine;
    // Must stay declared before `view`, which refers to this member: members are built in
    // declaration order and destroyed in reverse.
    loomcanvas::BorrowCell<loomcanvas::EditorState> cell;
    loomcanvas::EditorView view;
    std::optional<loomcanvas::core::Pixmap> frame;
    double now;
};
