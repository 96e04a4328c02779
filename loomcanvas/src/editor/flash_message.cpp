/*
 * Shows a short message as a tip centred near the bottom of the editor, in layouts that have no
 * preset control; in others show() does nothing. The text is shortened to fit, and the compositor
 * is given a new tip only when something visible has changed.
 */
#include <loomcanvas/editor/flash_message.hpp>

#include <algorithm>
#include <cmath>

namespace loomcanvas {
namespace {

constexpr std::string_view ELLIPSIS = "\u2026";

bool has_preset_field(const core::Layout& layout) {
    return std::any_of(layout.controls.begin(), layout.controls.end(),
                       [](const core::Control& c) { return c.kind == core::ControlKind::Preset; });
}

// The longest start of the text, cut between code points, that fits `room`
// with an ellipsis after it.
std::string fitted(std::string_view text, float room, float scale, const Lettering& lettering) {
    if (Tip::box_size(text, scale, lettering).width <= room) return std::string(text);
    std::size_t end = text.size();
    while (end > 0) {
        // Steps back over UTF-8 continuation bytes, so a character is dropped whole: from the end
        // of "né", three bytes long, the cut moves to 1 and leaves "n…".
        do {
            --end;
        } while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
        std::string cut = std::string(text.substr(0, end)) + std::string(ELLIPSIS);
        if (Tip::box_size(cut, scale, lettering).width <= room) return cut;
    }
    // Returned even when the ellipsis alone is too wide.
    return std::string(ELLIPSIS);
}

}  // namespace

FlashMessage::FlashMessage(const core::Layout& layout)
    : m_enabled(!has_preset_field(layout)), m_size(layout.size), m_lettering(Lettering::shared()) {}

Tip FlashMessage::make(std::string_view text, core::Size size, float scale, const Lettering& lettering) {
    const std::string shown = fitted(text, size.width - 16.0f, scale, lettering);
    const core::Size box = Tip::box_size(shown, scale, lettering);
    const float x = std::max(std::round((size.width - box.width) / 2.0f), 2.0f);
    const float y = std::max(size.height - BOTTOM_GAP - box.height, 2.0f);
    return Tip(shown, core::Point{x, y}, scale, lettering);
}

void FlashMessage::show(core::Compositor& compositor, const std::optional<std::string>& text) {
    if (!m_enabled) return;
    const float scale = compositor.scale();
    // A change of scale matters only while there is text, since the tip is built for one scale.
    if (text == m_text && (!text || scale == m_scale)) return;
    m_text = text;
    m_scale = scale;
    // No text hands the compositor a null tip.
    m_shown = text ? std::make_shared<Tip>(make(*text, m_size, scale, m_lettering)) : nullptr;
    compositor.set_message(m_shown);
}

}  // namespace loomcanvas
