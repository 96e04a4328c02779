/*
 * Describes the editor's faceplate as constant tables: images, the skins made from them, and the
 * position, size and skin of every control. The tables build on one another, from asset variants
 * to Image, Skin, Control and finally LAYOUT, which the editor state is created from. A control's
 * place in CONTROLS is also its id and must agree with the order in which state() pushes its
 * bindings. raster() supplies the background picture separately.
 */
#include <tarvik/faceplate.hpp>

#include "assets.hpp"

#include <span>
#include <string_view>

namespace tarvik::faceplate {

namespace {

using loomcanvas::core::Control;
using loomcanvas::core::ControlId;
using loomcanvas::core::ControlKind;
using loomcanvas::core::Image;
using loomcanvas::core::Rect;
using loomcanvas::core::Skin;
using loomcanvas::core::Variant;

// Taking the array by reference with its exact length makes the compiler reject an asset that
// lacks a density. The side is used for both width and height, so these frames are square.
constexpr Image frame(const Variant (&variants)[assets::DENSITIES], float side) {
    return Image{std::span<const Variant>(variants), {side, side}};
}

// The sides given here, 64 for knobs, 30 for buttons and 46 for toggles, are the same as the
// control sizes in CONTROLS; change them together.
constinit const Image KNOB_FRAMES[7]{
    frame(assets::KNOB[0], 64), frame(assets::KNOB[1], 64), frame(assets::KNOB[2], 64), frame(assets::KNOB[3], 64),
    frame(assets::KNOB[4], 64), frame(assets::KNOB[5], 64), frame(assets::KNOB[6], 64),
};
constinit const Image BUTTON_FRAMES[2]{frame(assets::BUTTON[0], 30), frame(assets::BUTTON[1], 30)};
constinit const Image TOGGLE2_FRAMES[2]{frame(assets::TOGGLE2[0], 46), frame(assets::TOGGLE2[1], 46)};
// Three frames because the stereo switch has three choices; the two-frame set above serves the
// on-or-off style toggles.
constinit const Image TOGGLE3_FRAMES[3]{
    frame(assets::TOGGLE3[0], 46), frame(assets::TOGGLE3[1], 46), frame(assets::TOGGLE3[2], 46)};

// Fills in a Control field by field, so fields not named here keep their defaults. The skin is
// held by pointer and must outlive the control; it is null for the canvases, which are drawn by
// widgets instead.
constexpr Control control(ControlId id, std::string_view name, ControlKind kind, float x, float y, float w, float h,
                          const Skin* skin) {
    Control c;
    c.rect = Rect{x, y, w, h};
    c.name = name;
    c.skin = skin;
    c.kind = kind;
    c.id = id;
    return c;
}

constexpr ControlKind KNOB_KIND = ControlKind::Knob;
constexpr ControlKind BUTTON_KIND = ControlKind::Button;
constexpr ControlKind TOGGLE_KIND = ControlKind::Toggle;
constexpr ControlKind CANVAS_KIND = ControlKind::Canvas;

}  // namespace

// The size is in the same units as the control rectangles and is repeated in LAYOUT, so the two
// must stay equal.
constinit const Image FACEPLATE{std::span<const Variant>(assets::FACEPLATE), {972.0f, 700.0f}};

namespace skins {
// constinit makes the compiler refuse an initializer that would have to run at start-up, so code
// in other files can use these tables during its own static initialization.
constinit const Skin KNOB{"knob", KNOB_FRAMES, 270.0f, 15.0f};
constinit const Skin BUTTON{"button", BUTTON_FRAMES, 270.0f, 0.0f};
constinit const Skin TOGGLE2{"toggle2", TOGGLE2_FRAMES, 270.0f, 0.0f};
constinit const Skin TOGGLE3{"toggle3", TOGGLE3_FRAMES, 270.0f, 0.0f};
}  // namespace skins

// Thirteen controls per band, then four global ones: 3 * 13 + 4 = 43. Each band's column is the
// one before it moved 300 units to the right, as with the gain knobs at x 60, 360 and 660. A band
// control's id is 13 * band plus its place in the column, so mid_gain is 13 + 3 = 16. The order
// differs from the parameter table, where a band's mix comes before its level.
constinit const std::array<Control, CONTROL_COUNT> CONTROLS{
    control(0, "low_on", BUTTON_KIND, 67, 19, 30, 30, &skins::BUTTON),
    control(1, "low_solo", BUTTON_KIND, 275, 19, 30, 30, &skins::BUTTON),
    control(2, "low_display", CANVAS_KIND, 111, 81, 150, 74, nullptr),
    control(3, "low_gain", KNOB_KIND, 60, 220, 64, 64, &skins::KNOB),
    control(4, "low_auto_gain", BUTTON_KIND, 143, 237, 30, 30, &skins::BUTTON),
    control(5, "low_detect", TOGGLE_KIND, 189, 229, 46, 46, &skins::TOGGLE2),
    control(6, "low_decay", KNOB_KIND, 250, 220, 64, 64, &skins::KNOB),
    control(7, "low_gamma", KNOB_KIND, 58, 350, 64, 64, &skins::KNOB),
    control(8, "low_bit_depth", KNOB_KIND, 154, 350, 64, 64, &skins::KNOB),
    control(9, "low_smoothing", KNOB_KIND, 250, 350, 64, 64, &skins::KNOB),
    control(10, "low_crush_mode", TOGGLE_KIND, 67, 489, 46, 46, &skins::TOGGLE2),
    control(11, "low_level", KNOB_KIND, 154, 480, 64, 64, &skins::KNOB),
    control(12, "low_mix", KNOB_KIND, 250, 480, 64, 64, &skins::KNOB),
    control(13, "mid_on", BUTTON_KIND, 367, 19, 30, 30, &skins::BUTTON),
    control(14, "mid_solo", BUTTON_KIND, 575, 19, 30, 30, &skins::BUTTON),
    control(15, "mid_display", CANVAS_KIND, 411, 81, 150, 74, nullptr),
    control(16, "mid_gain", KNOB_KIND, 360, 220, 64, 64, &skins::KNOB),
    control(17, "mid_auto_gain", BUTTON_KIND, 443, 237, 30, 30, &skins::BUTTON),
    control(18, "mid_detect", TOGGLE_KIND, 489, 229, 46, 46, &skins::TOGGLE2),
    control(19, "mid_decay", KNOB_KIND, 550, 220, 64, 64, &skins::KNOB),
    control(20, "mid_gamma", KNOB_KIND, 358, 350, 64, 64, &skins::KNOB),
    control(21, "mid_bit_depth", KNOB_KIND, 454, 350, 64, 64, &skins::KNOB),
    control(22, "mid_smoothing", KNOB_KIND, 550, 350, 64, 64, &skins::KNOB),
    control(23, "mid_crush_mode", TOGGLE_KIND, 367, 489, 46, 46, &skins::TOGGLE2),
    control(24, "mid_level", KNOB_KIND, 454, 480, 64, 64, &skins::KNOB),
    control(25, "mid_mix", KNOB_KIND, 550, 480, 64, 64, &skins::KNOB),
    control(26, "high_on", BUTTON_KIND, 667, 19, 30, 30, &skins::BUTTON),
    control(27, "high_solo", BUTTON_KIND, 875, 19, 30, 30, &skins::BUTTON),
    control(28, "high_display", CANVAS_KIND, 711, 81, 150, 74, nullptr),
    control(29, "high_gain", KNOB_KIND, 660, 220, 64, 64, &skins::KNOB),
    control(30, "high_auto_gain", BUTTON_KIND, 743, 237, 30, 30, &skins::BUTTON),
    control(31, "high_detect", TOGGLE_KIND, 789, 229, 46, 46, &skins::TOGGLE2),
    control(32, "high_decay", KNOB_KIND, 850, 220, 64, 64, &skins::KNOB),
    control(33, "high_gamma", KNOB_KIND, 658, 350, 64, 64, &skins::KNOB),
    control(34, "high_bit_depth", KNOB_KIND, 754, 350, 64, 64, &skins::KNOB),
    control(35, "high_smoothing", KNOB_KIND, 850, 350, 64, 64, &skins::KNOB),
    control(36, "high_crush_mode", TOGGLE_KIND, 667, 489, 46, 46, &skins::TOGGLE2),
    control(37, "high_level", KNOB_KIND, 754, 480, 64, 64, &skins::KNOB),
    control(38, "high_mix", KNOB_KIND, 850, 480, 64, 64, &skins::KNOB),
    control(39, "low_xover", KNOB_KIND, 396, 612, 64, 64, &skins::KNOB),
    control(40, "high_xover", KNOB_KIND, 512, 612, 64, 64, &skins::KNOB),
    control(41, "stereo", TOGGLE_KIND, 705, 621, 46, 46, &skins::TOGGLE3),
    control(42, "mix", KNOB_KIND, 812, 612, 64, 64, &skins::KNOB),
};

constinit const loomcanvas::core::Layout LAYOUT{CONTROLS, {}, {972.0f, 700.0f}};

// Makes a new source on each call and gives it to the caller; the image data itself stays in the
// static FACEPLATE.
std::unique_ptr<loomcanvas::core::RasterSource> raster() {
    return std::make_unique<loomcanvas::core::EmbeddedRaster>(FACEPLATE, LETTERBOX);
}

}  // namespace tarvik::faceplate
