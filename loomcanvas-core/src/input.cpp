/*
 * Maps the name of a key to a Key. The lookup goes from the specific to the general: first the
 * table of named keys, then modifiers, which give no key, then text that is exactly one Unicode
 * character, and last Kind::Other for names that match nothing else.
 */
#include <loomcanvas/core/input.hpp>

#include <array>

namespace loomcanvas::core {

namespace {

struct NamedKey {
    std::string_view name;
    Key::Kind kind;
};

constexpr std::array<NamedKey, 13> NAMED_KEYS{{
    {"Enter", Key::Kind::Enter},
    {"Escape", Key::Kind::Escape},
    {"Backspace", Key::Kind::Backspace},
    {"Delete", Key::Kind::Delete},
    {"Tab", Key::Kind::Tab},
    {"ArrowUp", Key::Kind::ArrowUp},
    {"ArrowDown", Key::Kind::ArrowDown},
    {"ArrowLeft", Key::Kind::ArrowLeft},
    {"ArrowRight", Key::Kind::ArrowRight},
    {"Home", Key::Kind::Home},
    {"End", Key::Kind::End},
    {"PageUp", Key::Kind::PageUp},
    {"PageDown", Key::Kind::PageDown},
}};

// Modifier keys are held state, not key events.
constexpr std::array<std::string_view, 7> MODIFIER_NAMES{
    "Fn", "Alt", "Meta", "Shift", "Control", "AltGraph", "CapsLock",
};

// The one scalar value a UTF-8 text consists of, or none when it is empty, holds
// more than one, or is not valid UTF-8 (overlong forms, surrogates and values
// above U+10FFFF are invalid).
std::optional<char32_t> single_scalar(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t value = 0;
    // Smallest value that needs this many bytes; a result below it is an overlong form. C0 80
    // decodes to 0, which is under 0x80, and is refused.
    char32_t min = 0;
    if (lead < 0x80) {
        length = 1;
        value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        min = 0x10000;
    } else {
        return std::nullopt;
    }
    // Checking the size first keeps the loop inside the text and rejects a second character.
    if (text.size() != length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: for C3 A9 the lead gives 3, and 3 << 6 | 0x29 is
        // 0xE9.
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<Key> Key::from_name(std::string_view name) {
    for (const NamedKey& k : NAMED_KEYS) {
        if (k.name == name) {
            return Key::named(k.kind);
        }
    }
    // Must come before the fallback, or Shift and the like would be reported as Other.
    for (std::string_view modifier : MODIFIER_NAMES) {
        if (modifier == name) {
            return std::nullopt;
        }
    }
    if (const auto c = single_scalar(name)) {
        return Key::from_char(*c);
    }
    return Key::named(Kind::Other);
}

}  // namespace loomcanvas::core
