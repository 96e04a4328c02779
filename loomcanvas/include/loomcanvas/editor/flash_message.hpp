#pragma once

#include <loomcanvas/core/compositor.hpp>
#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/panel/lettering.hpp>
#include <loomcanvas/panel/tooltip.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace loomcanvas {

// The flash text of the preset session ("Saved “…”", "Exported “…”", import
// and drop errors) drawn by the view itself, for faceplates without a preset
// field to show it: a box drawn like the tooltip, centred near the bottom of
// the faceplate, above the panels. A text too wide for the faceplate is cut
// with an ellipsis. Main thread only.
class FlashMessage {
public:
    static constexpr float BOTTOM_GAP = 4.0f;

    // Shows nothing at all when the layout has a preset field.
    explicit FlashMessage(const core::Layout& layout);

    // Installs the message box for `text` in the compositor, or removes it for
    // none; a box is made again only when the text or the scale changed.
    void show(core::Compositor& compositor, const std::optional<std::string>& text);

    [[nodiscard]] bool enabled() const { return m_enabled; }
    // The box shown now, if any.
    [[nodiscard]] const std::shared_ptr<Tip>& shown() const { return m_shown; }

    // The box for a text on a layout of `size` at a physical scale.
    [[nodiscard]] static Tip make(std::string_view text, core::Size size, float scale, const Lettering& lettering);

private:
    bool m_enabled;
    core::Size m_size;
    Lettering m_lettering;
    std::optional<std::string> m_text;
    float m_scale = 0.0f;
    std::shared_ptr<Tip> m_shown;
};

}  // namespace loomcanvas
