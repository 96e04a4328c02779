#pragma once

// The editor's pixels on the X server against the faceplate rendered in
// memory, for tests that check what a window shows.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include <xcb/xcb.h>

#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/controls/controller.hpp>
#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/editor/view.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

namespace {

// The faceplate's control of that name, or null.
inline const loomcanvas::core::Control* faceplate_control(std::string_view name) {
    for (const auto& control : tarvik::faceplate::CONTROLS)
        if (control.name == name) return &control;
    return nullptr;
}

// A rectangle of a window's pixels as 0xRRGGBB, or nothing when they cannot be read.
inline std::vector<std::uint32_t> pixels_of(xcb_connection_t* c, xcb_window_t window, const loomcanvas::core::Rect& r) {
    auto* image = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(r.x), std::int16_t(r.y),
                      std::uint16_t(r.width), std::uint16_t(r.height), ~0u),
        nullptr);
    std::vector<std::uint32_t> out;
    if (image == nullptr) return out;
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
    out.assign(data, data + std::size_t(r.width) * std::size_t(r.height));
    for (std::uint32_t& p : out) p &= 0xFFFFFFu;
    std::free(image);
    return out;
}

// A rectangle of the faceplate as it is drawn at zoom 1 with parameter row
// `row` at `value` and all others at their defaults.
inline std::vector<std::uint32_t> faceplate_drawn_at(std::size_t row, float value, const loomcanvas::core::Rect& r) {
    std::vector<float> values;
    for (const auto& spec : tarvik::PARAMS) values.push_back(spec.default_value);
    loomcanvas::bridge::Bridge bridge = loomcanvas::bridge::bridge_with_frame(values, 1024, 0);
    loomcanvas::BorrowCell<loomcanvas::EditorState> state(
        tarvik::state(std::make_unique<loomcanvas::bridge::UiLink>(std::move(bridge.ui))));
    state.borrow_mut()->handle_host(loomcanvas::controls::HostValue{std::uint32_t(row), value});
    loomcanvas::EditorView view(state, tarvik::faceplate::raster());
    auto frame = loomcanvas::core::Pixmap::create(view.frame_size().width, view.frame_size().height);
    (void)view.render(*frame);
    std::vector<std::uint32_t> out;
    for (int y = int(r.y); y < int(r.y) + int(r.height); ++y)
        for (int x = int(r.x); x < int(r.x) + int(r.width); ++x) out.push_back(frame->row(y)[x] & 0xFFFFFFu);
    return out;
}

}  // namespace
