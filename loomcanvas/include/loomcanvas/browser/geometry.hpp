#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/panel/lettering.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace loomcanvas::browser {

constexpr float ROW = 18.0f;
constexpr float TEXT_SIZE = 11.0f;
constexpr float MENU_WIDTH = 150.0f;

// The footer's buttons, left to right as far as they are shown.
enum class FooterButton : std::uint8_t { Export, Import, Share, Random, Init, Save, SaveAs };

[[nodiscard]] std::string_view footer_label(FooterButton button);

// The browser's parts for a panel rect, in layout units.
struct BrowserLayout {
    struct Button {
        FooterButton button;
        core::Rect rect;
    };

    core::Rect panel;
    core::Rect search;
    core::Rect close;
    core::Rect places;
    core::Rect presets;
    std::vector<Button> footer;

    // Export and Import (and Share) only with an import and export service.
    // Labels are measured at scale 1, so hit tests do not move with the zoom.
    [[nodiscard]] static BrowserLayout make(const core::Rect& panel, bool with_io, bool with_share,
                                            const Lettering& lettering);

    // The status line: from 7 in, across the footer, ending 4 before the first button.
    [[nodiscard]] core::Rect status() const;
    [[nodiscard]] std::optional<FooterButton> button_at(core::Point p) const;
    [[nodiscard]] std::optional<core::Rect> button_rect(FooterButton button) const;
};

// The places column: 36 % of the panel, at least 100 and at most 170 wide.
[[nodiscard]] float places_width(float panel_width);

// The footer buttons for label widths (each label plus 16), 4 apart, ending
// at `right`, scaled down together when they need more than `room`. Left
// edges are rounded, widths rounded down.
[[nodiscard]] std::vector<core::Rect> footer_rects(std::span<const float> label_widths, float right, float top,
                                                   float room);

// The row-menu button of a row whose top is `row_top`: 22 wide, ending 8
// before the list's right edge.
[[nodiscard]] core::Rect row_button(const core::Rect& list, float row_top);

// A menu of `height` opened at a point: moved left to stay 2 inside the
// editor's right edge (never left of 2), and above the point, never above 2,
// when it does not fit below within 2 of the bottom edge.
[[nodiscard]] core::Rect menu_rect(core::Point at, float width, float height, core::Size editor);

// A menu of `items` rows at a point: 150 wide, items × 18 + 6 high (one row at
// least), no more rows than fit 2 inside the editor; the rest scroll.
[[nodiscard]] core::Rect menu_for(core::Point at, std::size_t items, core::Size editor);

// The export menu beside its button: above it, left edges aligned, inside the editor.
[[nodiscard]] core::Rect export_menu_rect(const core::Rect& button, std::size_t items, core::Size editor);

}  // namespace loomcanvas::browser
