#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/widget_kind.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace loomcanvas::core {

struct Skin;
struct Image;

// A control's number; the product numbers its controls in table order.
using ControlId = std::uint16_t;

// Which page of which page group a control belongs to.
struct PageRef {
    std::uint16_t group = 0;
    std::uint16_t page = 0;

    friend constexpr bool operator==(PageRef, PageRef) = default;
};

// One control of the faceplate, a static table entry.
struct Control {
    Rect rect{};
    std::string_view name{};     // the control's id in messages, e.g. "low_gain"
    const Skin* skin = nullptr;  // none for vector-drawn controls
    ControlKind kind = ControlKind::Knob;
    std::uint16_t position = 0;  // tab or radio: the page it selects
    std::string_view group{};    // tab or radio: the page group it switches
    ControlId id = 0;
    std::optional<PageRef> page{};  // shown only while its group shows this page
};

// Artwork that replaces `region` of the faceplate, one image per page; each image
// has the faceplate's size.
struct PageGroup {
    std::string_view name{};
    std::span<const Image> pages{};  // Image is defined with the rasters
    Rect region{};
};

// A tab or radio control of a page group with the page it selects.
struct TabControl {
    ControlId id = 0;
    std::uint16_t position = 0;

    friend constexpr bool operator==(TabControl, TabControl) = default;
};

// The static description of a faceplate. Control ids index `controls` for the
// product; lookups by id do not rely on it.
struct Layout {
    std::span<const Control> controls{};
    std::span<const PageGroup> page_groups{};
    Size size{};

    // A control without a page is always shown; a group beyond `shown_pages` shows page 0.
    [[nodiscard]] static bool is_shown(const Control& control,
                                       std::span<const std::uint16_t> shown_pages);

    // The topmost shown control under (x, y) that takes pointer input: scopes and
    // meters never do, and later controls lie on top of earlier ones.
    [[nodiscard]] std::optional<ControlId> hit_test_shown(std::span<const std::uint16_t> shown_pages,
                                                          float x, float y) const;

    // The index of the named page group, or none when absent or not a u16.
    [[nodiscard]] std::optional<std::uint16_t> page_group(std::string_view name) const;

    // The group's tab and radio controls, sorted by the page they select.
    [[nodiscard]] std::vector<TabControl> tabs(std::uint16_t group) const;

    // The control with this id, or null.
    [[nodiscard]] const Control* control(ControlId id) const;
};

}  // namespace loomcanvas::core
