/*
 * Turns what the shell delivers into what the editor understands: dropped URI lists into local
 * paths, and window events into raw editor events in faceplate units. `Translator` keeps the last
 * pointer position between calls, because button and wheel events arrive without one, so their
 * result depends on the moves translated before them. An empty result means the editor has nothing
 * to handle.
 */
#include <loomcanvas/host_native/translate.hpp>

#include <type_traits>

namespace loomcanvas::host_native {

namespace {

// Returns -1 for anything but a hex digit, which `percent_decoded` takes as a malformed escape.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One malformed escape rejects the whole text, so a half-decoded path is never returned. A plus
// sign stays a plus sign.
std::optional<std::string> percent_decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2 and fails at i = 0, while "%41"
        // has size 3 and passes.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hex_value(text[i + 1]);
        const int lo = hex_value(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "%2F" gives 2 * 16 + 15 = 47, a slash. Bytes above 127 pass through unchanged, so a
        // multi-byte character is rebuilt byte by byte.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

}  // namespace

std::vector<std::filesystem::path> parse_uri_list(std::string_view list) {
    std::vector<std::filesystem::path> out;
    while (!list.empty()) {
        const std::size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        // The last line may lack a newline. Without this case npos + 1 would wrap to 0 and the
        // same line would be read forever.
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        constexpr std::string_view scheme = "file://";
        if (line.substr(0, scheme.size()) != scheme) continue;
        std::string_view rest = line.substr(scheme.size());
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) continue;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost") continue;
        // A path with a NUL in it names no file.
        std::optional<std::string> path = percent_decoded(rest.substr(slash));
        if (path && path->find('\0') == std::string::npos) out.emplace_back(std::move(*path));
    }
    return out;
}

core::Mods to_mods(shell::Modifiers mods) {
    // The control key plays the command key's part on this platform.
    return core::Mods{mods.shift, mods.alt, mods.control, mods.control};
}

core::Button to_button(shell::MouseButton button) {
    using Kind = shell::MouseButton::Kind;
    switch (button.kind) {
        case Kind::Left: return core::Button::left();
        case Kind::Right: return core::Button::right();
        case Kind::Middle: return core::Button::middle();
        case Kind::Back: return core::Button::other(3);
        case Kind::Forward: return core::Button::other(4);
        case Kind::Other: break;
    }
    // Buttons without a name of their own keep the number the shell gave them.
    return core::Button::other(button.number);
}

// Window pixels are divided by zoom times window scale: at zoom 1.5 and scale 2, x = 300 becomes
// 100.
core::Point Translator::to_faceplate(double x, double y) const {
    return {static_cast<float>(x / m_physical_scale), static_cast<float>(y / m_physical_scale)};
}

std::optional<core::RawKind> Translator::translate(const ShellEvent& event) {
    return std::visit(
        [this](const auto& e) -> std::optional<core::RawKind> {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, shell::PointerMoved>) {
                // Stored in faceplate units, so after a scale change it keeps its old value until
                // the next move.
                m_last_pointer = to_faceplate(e.x, e.y);
                return core::raw::Move{to_mods(e.mods), m_last_pointer};
            } else if constexpr (std::is_same_v<E, shell::ButtonPressed>) {
                return core::raw::Down{to_mods(e.mods), m_last_pointer, to_button(e.button)};
            } else if constexpr (std::is_same_v<E, shell::ButtonReleased>) {
                return core::raw::Up{to_mods(e.mods), m_last_pointer, to_button(e.button)};
            } else if constexpr (std::is_same_v<E, shell::WheelLines>) {
                return core::raw::Wheel{to_mods(e.mods), m_last_pointer, {e.dx, e.dy}};
            } else if constexpr (std::is_same_v<E, shell::WheelPixels>) {
                // 16 logical pixels count as one line.
                const double per_line = 16.0 * m_window_scale;
                // Only the window scale counts here, so zooming the editor doesn't alter scroll
                // speed. At scale 2 a line is 32 pixels, and a dy of 48 becomes 1.5 lines.
                return core::raw::Wheel{to_mods(e.mods), m_last_pointer,
                                        {static_cast<float>(e.dx / per_line), static_cast<float>(e.dy / per_line)}};
            } else if constexpr (std::is_same_v<E, shell::PointerLeft>) {
                return core::raw::Leave{};
            } else if constexpr (std::is_same_v<E, shell::FilesDropped>) {
                // A drop brings its own position, and the remembered pointer is left as it was.
                return core::raw::DropFiles{e.paths, to_faceplate(e.x, e.y)};
            } else if constexpr (std::is_same_v<E, shell::KeyChanged>) {
                const std::optional<core::Key> key = core::Key::from_name(e.name);
                // A key the editor has no name for is dropped here, for presses and releases
                // alike.
                if (!key) return std::nullopt;
                return core::raw::Keyboard{*key, to_mods(e.mods), e.pressed};
            } else if constexpr (std::is_same_v<E, shell::FocusLost>) {
                return core::raw::FocusLost{};
            } else {
                // Drag enter and drag move events end here; the window handler answers them itself
                // by accepting the drop.
                return std::nullopt;
            }
        },
        event);
}

}  // namespace loomcanvas::host_native
