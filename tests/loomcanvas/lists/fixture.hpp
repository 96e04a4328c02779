/*
 * Sets up what the list and text field tests share: an editor state to pass along with input,
 * builders for raw events, a scan for drawn pixels and a check on replies. A test owns an Editor,
 * sends built events to its control together with `*state`, then inspects the Reply with `is`. The
 * free functions keep no state between calls.
 */
#pragma once

#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/input.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/controls/binding.hpp>
#include <loomcanvas/model/param.hpp>
#include <loomcanvas/panel/panel.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <loomcanvas/text/fallback.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "requirement.hpp"

namespace lists_test {

namespace lb = loomcanvas::bridge;
namespace lc = loomcanvas::core;
namespace lm = loomcanvas::model;
namespace ctl = loomcanvas::controls;
using loomcanvas::Reply;

// An editor state over an empty 972 × 700 layout with one parameter: panels
// need one to answer input, and these tests never touch the faceplate.
struct Editor {
    Editor() {
        table[0].name = "Level";
        table[0].min = 0.0f;
        table[0].max = 1.0f;
        table[0].id = 1;
        // One value per table entry, inside that entry's range of 0 to 1.
        const std::array<float, 1> defaults{0.0f};
        auto bridge = lb::bridge_with_frame(defaults, 1024, 0);
        // The bridge is split here: its engine end stays in this struct and its UI end goes to the
        // state. Both are moved from, so `bridge` must not be used afterwards.
        engine = std::make_unique<lb::EngineEnd>(std::move(bridge.engine));
        state = std::make_unique<loomcanvas::EditorState>(layout, table, table.size(), std::vector<ctl::BindingPtr>{},
                                                          std::make_unique<lb::UiLink>(std::move(bridge.ui)));
    }
    // Members are destroyed in reverse order, so the state goes first, before the engine end,
    // layout and table.
    std::array<lm::ParamSpec, 1> table{};
    lc::Layout layout{{}, {}, {972, 700}};
    std::unique_ptr<lb::EngineEnd> engine;
    std::unique_ptr<loomcanvas::EditorState> state;
};

// A test that depends on the event's `time` sets it on the result, as the type-ahead one does.
inline lc::RawEvent down(float x, float y, lc::Mods mods = {}) {
    return {lc::raw::Down{mods, {x, y}, lc::Button::left()}};
}
inline lc::RawEvent up(float x, float y) { return {lc::raw::Up{{}, {x, y}, lc::Button::left()}}; }
inline lc::RawEvent move(float x, float y) { return {lc::raw::Move{{}, {x, y}}}; }
// Negative lines scroll towards the end: −1 takes an overflowing list from 0 to 18.
inline lc::RawEvent wheel(float lines) { return {lc::raw::Wheel{{}, {0, 0}, {0, lines}}}; }
inline lc::RawEvent key(lc::Key::Kind kind, lc::Mods mods = {}, bool pressed = true) {
    return {lc::raw::Keyboard{lc::Key::named(kind), mods, pressed}};
}
// The code point is passed unchecked, so tests can also send ones UTF-8 cannot carry, such as
// 0xD800.
inline lc::RawEvent typed(char32_t c, lc::Mods mods = {}) {
    return {lc::raw::Keyboard{lc::Key::from_char(c), mods, true}};
}
inline lc::Mods shift() { return {.shift = true}; }
// Both flags are set, so code looking for either one sees a shortcut.
inline lc::Mods control() { return {.control = true, .command = true}; }

// The first and last columns in [left, right) × [top, bottom) holding a
// pixel that differs from `background`: where the ink of a line of text is.
inline std::optional<std::pair<std::uint32_t, std::uint32_t>> ink_columns(const lc::Pixmap& pixmap, std::uint32_t left,
                                                                          std::uint32_t right, std::uint32_t top,
                                                                          std::uint32_t bottom, lc::Rgba8 background) {
    std::optional<std::pair<std::uint32_t, std::uint32_t>> ink;
    for (std::uint32_t y = top; y < bottom; ++y) {
        for (std::uint32_t x = left; x < right; ++x) {
            // The comparison is exact, so faint antialiased edges count as ink too.
            if (pixmap.pixel(x, y) == background) continue;
            // The first hit seeds both ends and later ones widen them: hits at 12, 15 and then 9
            // give {9, 15}, both inclusive.
            if (!ink) ink = std::pair{x, x};
            ink->first = std::min(ink->first, x);
            ink->second = std::max(ink->second, x);
        }
    }
    return ink;
}

// The name of a font that draws Hebrew and Arabic, or nothing.
inline std::optional<std::string> right_to_left_font() {
    loomcanvas::text::FallbackFaces fonts;
    const auto hebrew = fonts.family_for(U'\u05E9');
    // One letter stands for each script. Both need a family, but the one returned is that of the
    // Hebrew letter.
    if (!hebrew || !fonts.family_for(U'\u0645')) return std::nullopt;
    return hebrew;
}

// Looks only at which alternative is held, not at its contents; tests read damage rectangles with
// `std::get_if`.
template <class T>
bool is(const Reply& reply) {
    return std::holds_alternative<T>(reply.what);
}

}  // namespace lists_test
