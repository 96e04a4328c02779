#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/input.hpp>
#include <loomcanvas/core/pixmap.hpp>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace loomcanvas {

class EditorState;
class Panel;

// What a panel asks of the view after a call. Panels never call the view.
struct Reply {
    struct Nothing {};
    struct Redraw {};                              // damage the panel's rect before and after the call
    struct Damage { std::vector<core::Rect> rects; };
    struct Close {};                               // close the top panel
    struct Push { std::shared_ptr<Panel> panel; }; // open a panel above this one
    struct Replace { std::shared_ptr<Panel> panel; };

    std::variant<Nothing, Redraw, Damage, Close, Push, Replace> what;

    // Close, Push and Replace decide what happens next; the others only damage.
    [[nodiscard]] bool decisive() const { return what.index() >= 3; }
    // Both replies of a panel that runs several steps in one call.
    [[nodiscard]] static Reply combine(Reply first, Reply second);
};

// The opaque part of a panel with rounded corners (radius 3 at most): the rect
// moved in by 3 on every side when it is wider and higher than 6, else none.
[[nodiscard]] std::optional<core::Rect> opaque_inside(const core::Rect& rect);

// What a panel's update asks to repaint.
struct PanelUpdate {
    struct Unchanged {};
    struct Whole {};
    std::variant<Unchanged, std::vector<core::Rect>, Whole> what;
};

// Something that floats above the faceplate and takes all input while it is on
// top: menus, dialogs, text fields, the preset browser. Main thread only.
class Panel {
public:
    virtual ~Panel() = default;

    // Where the panel is, in faceplate units.
    [[nodiscard]] virtual core::Rect rect() const = 0;
    // transform maps faceplate units to the pixmap's pixels.
    virtual void draw(core::Pixmap& pixmap, const core::Transform& transform) = 0;
    [[nodiscard]] virtual core::CursorKind cursor(float x, float y) const = 0;
    virtual Reply input(const core::RawEvent& event, EditorState& state) = 0;
    [[nodiscard]] virtual std::optional<core::Rect> opaque() const { return std::nullopt; }
    [[nodiscard]] virtual bool takes_text() const { return false; }
    // Asked on every tick.
    virtual Reply poll(EditorState&) { return {}; }
    virtual PanelUpdate update(const EditorState&) { return {}; }
};

}  // namespace loomcanvas
