#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/layout.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace loomcanvas::core {

// Modifier keys held during an event. On this platform the control key sets
// both `control` and `command`.
struct Mods {
    bool shift = false;
    bool alt = false;
    bool control = false;
    bool command = false;

    friend constexpr bool operator==(Mods, Mods) = default;
};

// A pointer button; `number` tells other buttons apart and is 0 for the named ones.
struct Button {
    enum class Kind : std::uint8_t { Left, Right, Middle, Other };
    Kind kind = Kind::Left;
    std::uint8_t number = 0;

    static constexpr Button left() { return {Kind::Left, 0}; }
    static constexpr Button right() { return {Kind::Right, 0}; }
    static constexpr Button middle() { return {Kind::Middle, 0}; }
    static constexpr Button other(std::uint8_t n) { return {Kind::Other, n}; }

    [[nodiscard]] constexpr bool is_left() const { return kind == Kind::Left; }

    // Other buttons are the same only with the same number.
    friend constexpr bool operator==(Button a, Button b) {
        return a.kind == b.kind && (a.kind != Kind::Other || a.number == b.number);
    }
};

// A key: a Unicode scalar value or one of the named keys.
struct Key {
    enum class Kind : std::uint8_t {
        Char,
        Enter,
        Escape,
        Backspace,
        Delete,
        Tab,
        ArrowUp,
        ArrowDown,
        ArrowLeft,
        ArrowRight,
        Home,
        End,
        PageUp,
        PageDown,
        Other,
    };
    Kind kind = Kind::Other;
    char32_t character = 0;  // Char only

    static constexpr Key named(Kind k) { return {k, 0}; }
    static constexpr Key from_char(char32_t c) { return {Kind::Char, c}; }

    // The key for a standard key name: the named keys by name, a single
    // character (UTF-8) as itself, modifier keys as none, anything else as Other.
    [[nodiscard]] static std::optional<Key> from_name(std::string_view name);

    friend constexpr bool operator==(Key, Key) = default;
};

// What was dropped on the editor: a list of files or a text.
struct DropPayload {
    std::variant<std::vector<std::filesystem::path>, std::u32string> data;

    [[nodiscard]] const std::vector<std::filesystem::path>* files() const {
        return std::get_if<0>(&data);
    }
    [[nodiscard]] const std::u32string* text() const { return std::get_if<1>(&data); }

    friend bool operator==(const DropPayload&, const DropPayload&) = default;
};

// Raw input as the window delivers it, positions in faceplate units.
namespace raw {
struct DropFiles {
    std::vector<std::filesystem::path> paths;
    Point position;
};
struct DropText {
    std::u32string text;
    Point position;
};
struct Down {
    Mods mods;
    Point position;
    Button button;
};
struct Up {
    Mods mods;
    Point position;
    Button button;
};
struct Move {
    Mods mods;
    Point position;
};
struct Leave {};
struct Wheel {
    Mods mods;
    Point position;
    Point delta;  // in lines; positive y raises values
};
struct Keyboard {
    Key key;
    Mods mods;
    bool pressed = false;
};
struct FocusLost {};
}  // namespace raw

using RawKind = std::variant<raw::DropFiles, raw::DropText, raw::Down, raw::Up, raw::Move,
                             raw::Leave, raw::Wheel, raw::Keyboard, raw::FocusLost>;

struct RawEvent {
    RawKind kind;
    double time = 0.0;  // editor clock, milliseconds
};

// Gesture events of one control, produced by the GestureRecognizer.
namespace event {
struct Drop {
    DropPayload payload;
    friend bool operator==(const Drop&, const Drop&) = default;
};
struct Press {
    Mods mods;
    Point position;
    Button button;
    friend constexpr bool operator==(const Press&, const Press&) = default;
};
struct Release {
    Mods mods;
    Point position;
    Button button;
    friend constexpr bool operator==(const Release&, const Release&) = default;
};
struct Click {
    Mods mods;
    std::uint8_t count = 1;
    friend constexpr bool operator==(const Click&, const Click&) = default;
};
struct DragStart {
    Mods mods;
    Point position;  // where the press was
    friend constexpr bool operator==(const DragStart&, const DragStart&) = default;
};
struct DragMove {
    Mods mods;
    Point delta;  // since the previous drag event
    Point position;
    friend constexpr bool operator==(const DragMove&, const DragMove&) = default;
};
struct DragEnd {
    std::optional<ControlId> target;  // the control under the pointer, if any
    Mods mods;
    friend constexpr bool operator==(const DragEnd&, const DragEnd&) = default;
};
struct Wheel {
    Mods mods;
    Point delta;
    friend constexpr bool operator==(const Wheel&, const Wheel&) = default;
};
struct HoverEnter {
    friend constexpr bool operator==(const HoverEnter&, const HoverEnter&) = default;
};
struct HoverMove {
    Point position;
    friend constexpr bool operator==(const HoverMove&, const HoverMove&) = default;
};
struct HoverLeave {
    friend constexpr bool operator==(const HoverLeave&, const HoverLeave&) = default;
};
struct Hold {
    friend constexpr bool operator==(const Hold&, const Hold&) = default;
};
struct Key {
    core::Key key;
    Mods mods;
    bool pressed = false;
    friend constexpr bool operator==(const Key&, const Key&) = default;
};
}  // namespace event

using ControlEvent =
    std::variant<event::Drop, event::Press, event::Release, event::Click, event::DragStart,
                 event::DragMove, event::DragEnd, event::Wheel, event::HoverEnter,
                 event::HoverMove, event::HoverLeave, event::Hold, event::Key>;

// Control events in the order they happened, each with the control it concerns.
using ControlEvents = std::vector<std::pair<ControlId, ControlEvent>>;

// Pointer cursor kinds the editor can ask the window for.
enum class CursorKind : std::uint8_t { Arrow, Hand, Grab, VerticalResize, HorizontalResize, Text };

}  // namespace loomcanvas::core
