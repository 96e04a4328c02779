#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/input.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the window shell reports, in physical pixels and the shell's own terms,
// and its translation into the editor's raw input in faceplate units.
namespace loomcanvas::host_native {

namespace shell {

// Modifier keys as the shell sees them; `super` has no meaning to the editor.
struct Modifiers {
    bool shift = false;
    bool alt = false;
    bool control = false;
    bool super = false;
};

struct MouseButton {
    enum class Kind : std::uint8_t { Left, Right, Middle, Back, Forward, Other };
    Kind kind = Kind::Left;
    std::uint8_t number = 0;  // Other only
};

struct PointerMoved {
    double x = 0.0;  // physical pixels
    double y = 0.0;
    Modifiers mods;
};
struct ButtonPressed {
    MouseButton button;
    Modifiers mods;
};
struct ButtonReleased {
    MouseButton button;
    Modifiers mods;
};
struct WheelLines {
    float dx = 0.0f;
    float dy = 0.0f;  // positive away from the user
    Modifiers mods;
};
struct WheelPixels {
    float dx = 0.0f;
    float dy = 0.0f;
    Modifiers mods;
};
struct PointerEntered {};
struct PointerLeft {};
struct DragEntered {
    double x = 0.0;
    double y = 0.0;
};
struct DragMoved {
    double x = 0.0;
    double y = 0.0;
};
struct DragLeft {};
struct FilesDropped {
    std::vector<std::filesystem::path> paths;
    double x = 0.0;
    double y = 0.0;
};
// A drop of something other than files.
struct DataDropped {
    double x = 0.0;
    double y = 0.0;
};
struct KeyChanged {
    std::string name;  // "Enter", "ArrowUp", "Shift", …, or the key's text
    Modifiers mods;
    bool pressed = false;
};
struct FocusGained {};
struct FocusLost {};

}  // namespace shell

using ShellEvent =
    std::variant<shell::PointerMoved, shell::ButtonPressed, shell::ButtonReleased, shell::WheelLines,
                 shell::WheelPixels, shell::PointerEntered, shell::PointerLeft, shell::DragEntered, shell::DragMoved,
                 shell::DragLeft, shell::FilesDropped, shell::DataDropped, shell::KeyChanged, shell::FocusGained,
                 shell::FocusLost>;

// The local files of a dropped text/uri-list: "file:" URIs of this machine
// (no host or "localhost"), percent-decoded; comments and other URIs skipped.
[[nodiscard]] std::vector<std::filesystem::path> parse_uri_list(std::string_view list);

[[nodiscard]] core::Mods to_mods(shell::Modifiers mods);
[[nodiscard]] core::Button to_button(shell::MouseButton button);

// Turns shell events into raw events. Buttons and wheels carry no position of
// their own in the shell, so they take the last pointer position.
class Translator {
public:
    // physical scale = zoom × window scale.
    Translator(double physical_scale, double window_scale)
        : m_physical_scale(physical_scale), m_window_scale(window_scale) {}

    void set_scale(double physical_scale, double window_scale) {
        m_physical_scale = physical_scale;
        m_window_scale = window_scale;
    }
    [[nodiscard]] double physical_scale() const { return m_physical_scale; }
    [[nodiscard]] double window_scale() const { return m_window_scale; }
    [[nodiscard]] core::Point last_pointer() const { return m_last_pointer; }

    // The raw event for a shell event, or nothing for events the editor does
    // not take.
    [[nodiscard]] std::optional<core::RawKind> translate(const ShellEvent& event);

private:
    [[nodiscard]] core::Point to_faceplate(double x, double y) const;

    double m_physical_scale;
    double m_window_scale;
    core::Point m_last_pointer{};
};

}  // namespace loomcanvas::host_native
