/*
 * Works out where the parts of the preset browser go, as plain arithmetic with no state kept
 * between calls. BrowserLayout::make() derives the fixed parts from the panel and the measured
 * label widths, and its lookups answer from those stored rectangles. The pop-up menus are placed
 * against the editor's size instead, so they may reach outside the panel.
 */
#include <loomcanvas/browser/geometry.hpp>

#include <algorithm>
#include <cmath>

namespace loomcanvas::browser {

std::string_view footer_label(FooterButton button) {
    // There is no default case, so a compiler can warn about a button without a label; a value
    // outside the enum gives an empty one.
    switch (button) {
        case FooterButton::Export:
            return "Export";
        case FooterButton::Import:
            return "Import";
        case FooterButton::Share:
            return "Share";
        case FooterButton::Random:
            return "Random";
        case FooterButton::Init:
            return "Init";
        case FooterButton::Save:
            return "Save";
        case FooterButton::SaveAs:
            return "Save As\u2026";
    }
    return {};
}

// Takes 36% of the panel, held between 100 and 170: a width of 400 gives 144, 200 gives 100 and
// 600 gives 170.
float places_width(float panel_width) { return std::min(std::max(0.36f * panel_width, 100.0f), 170.0f); }

// Lays the buttons out to end at right, shrinking widths and gaps alike when they exceed the room.
// Labels of 24 and 44 make buttons of 40 and 60, 104 in all with the gap; in a room of 52 ending
// at 100 they start at 48 and 70, 20 and 30 wide.
std::vector<core::Rect> footer_rects(std::span<const float> label_widths, float right, float top, float room) {
    constexpr float GAP = 4.0f;
    std::vector<float> widths;
    float total = 0.0f;
    for (const float label : label_widths) {
        widths.push_back(label + 16.0f);
        total += label + 16.0f;
    }
    if (!widths.empty()) total += GAP * static_cast<float>(widths.size() - 1);
    const float shrink = total > room && total > 0.0f ? room / total : 1.0f;
    std::vector<core::Rect> rects;
    float x = right - total * shrink;
    for (const float width : widths) {
        // Only the stored values are rounded. The running x stays exact, so rounding errors do not
        // add up along the row.
        rects.push_back({std::round(x), top, std::floor(width * shrink), 20.0f});
        x += (width + GAP) * shrink;
    }
    return rects;
}

BrowserLayout BrowserLayout::make(const core::Rect& panel, bool with_io, bool with_share,
                                  const Lettering& lettering) {
    const float x = panel.x;
    const float y = panel.y;
    const float w = panel.width;
    const float h = panel.height;
    const float p = places_width(w);
    BrowserLayout layout;
    layout.panel = panel;
    layout.search = {x + 5.0f, y + 5.0f, w - 36.0f, 18.0f};
    layout.close = {x + w - 23.0f, y + 5.0f, 18.0f, 18.0f};
    layout.places = {x + 4.0f, y + 27.0f, p, h - 56.0f};
    layout.presets = {x + p + 8.0f, y + 27.0f, w - p - 12.0f, h - 56.0f};

    std::vector<FooterButton> buttons;
    // Share is offered only alongside Export and Import, so with_share has no effect without
    // with_io.
    if (with_io) {
        buttons.push_back(FooterButton::Export);
        buttons.push_back(FooterButton::Import);
        if (with_share) buttons.push_back(FooterButton::Share);
    }
    for (FooterButton b : {FooterButton::Random, FooterButton::Init, FooterButton::Save, FooterButton::SaveAs}) {
        buttons.push_back(b);
    }
    std::vector<float> widths;
    for (FooterButton b : buttons) widths.push_back(lettering.width(footer_label(b), TEXT_SIZE, 1.0f));
    const std::vector<core::Rect> rects = footer_rects(widths, x + w - 1.0f, y + h - 25.0f, w - 6.0f);
    for (std::size_t i = 0; i < buttons.size(); ++i) layout.footer.push_back({buttons[i], rects[i]});
    return layout;
}

core::Rect BrowserLayout::status() const {
    const float left = panel.x + 7.0f;
    // The first footer button is the leftmost, so the text ends 4 units before it; if no space is
    // left the width is 0, not negative.
    const float right = footer.empty() ? panel.right() - 7.0f : footer.front().rect.x - 4.0f;
    return {left, panel.bottom() - 25.0f, std::max(right - left, 0.0f), 20.0f};
}

std::optional<FooterButton> BrowserLayout::button_at(core::Point p) const {
    for (const Button& b : footer) {
        if (b.rect.contains(p)) return b.button;
    }
    return std::nullopt;
}

std::optional<core::Rect> BrowserLayout::button_rect(FooterButton button) const {
    for (const Button& b : footer) {
        if (b.button == button) return b.rect;
    }
    return std::nullopt;
}

core::Rect row_button(const core::Rect& list, float row_top) {
    return {list.right() - 8.0f - 22.0f, row_top, 22.0f, ROW};
}

core::Rect menu_rect(core::Point at, float width, float height, core::Size editor) {
    const float x = std::max(std::min(at.x, editor.width - 2.0f - width), 2.0f);
    // Opens downwards if it fits, otherwise upwards from the point. In an editor 300 high, a menu
    // of 60 at y 280 would end at 340, past 298, so it starts at 220.
    const float y = at.y + height <= editor.height - 2.0f ? at.y : std::max(at.y - height, 2.0f);
    return {x, y, width, height};
}

core::Rect menu_for(core::Point at, std::size_t items, core::Size editor) {
    // A long menu shows the whole rows that fit in the editor and scrolls.
    const float fit = std::max(1.0f, std::floor((editor.height - 4.0f - 6.0f) / ROW));
    const float rows = std::min(static_cast<float>(std::max<std::size_t>(items, 1)), fit);
    return menu_rect(at, MENU_WIDTH, rows * ROW + 6.0f, editor);
}

core::Rect export_menu_rect(const core::Rect& button, std::size_t items, core::Size editor) {
    const float height = static_cast<float>(std::max<std::size_t>(items, 1)) * ROW + 6.0f;
    return menu_rect({button.x, std::max(button.y - 2.0f - height, 2.0f)}, MENU_WIDTH, height, editor);
}

}  // namespace loomcanvas::browser
