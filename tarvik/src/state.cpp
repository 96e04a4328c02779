/*
 * Builds the complete editor state: one binding per faceplate control, the parameter table, the
 * engine link and a crush display for each band. Bindings are matched to controls by position, so
 * the order of the pushes in state() has to follow the ids in the control table. The displays are
 * added afterwards as widgets that read the state's current values.
 */
#include <tarvik/state.hpp>

#include <tarvik/band_controls.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>

#include <qzr_free/ui/crush_view.hpp>

#include <array>
#include <utility>
#include <vector>

namespace tarvik {

namespace {

// A band's crush display as an editor widget: it redraws when one of the
// band's seven crush settings changes.
class CrushWidget final : public loomcanvas::EditorWidget {
public:
    explicit CrushWidget(std::uint32_t band) : m_view(params_of(band)) {}

    // The view compares the values at the indices it was given, and its answer decides whether a
    // redraw is needed.
    bool update(const loomcanvas::EditorState& state) override { return m_view.update(state.values()); }
    void draw(loomcanvas::core::Pixmap& pixmap, const loomcanvas::core::Rect& rect,
              const loomcanvas::core::Transform& transform) override {
        m_view.draw(pixmap, rect, transform);
    }

private:
    // Static because it runs while m_view is being initialized, before the object is complete. It
    // translates a band number into that band's positions in the parameter table.
    static qzr_free::ui::CrushParams params_of(std::uint32_t band) {
        qzr_free::ui::CrushParams p;
        p.gain = band_index(band, band_param::GAIN);
        p.auto_gain = band_index(band, band_param::AUTO_GAIN);
        p.gamma = band_index(band, band_param::GAMMA);
        p.bit_depth = band_index(band, band_param::BIT_DEPTH);
        p.smoothing = band_index(band, band_param::SMOOTHING);
        p.crush_mode = band_index(band, band_param::CRUSH_MODE);
        p.mix = band_index(band, band_param::MIX);
        return p;
    }

    qzr_free::ui::CrushView m_view;
};

}  // namespace

// Takes ownership of the link and passes it on to the returned state.
std::unique_ptr<loomcanvas::EditorState> state(std::unique_ptr<loomcanvas::bridge::EngineLink> link) {
    using loomcanvas::controls::BindingPtr;
    using loomcanvas::controls::ParamKnob;

    std::vector<BindingPtr> bindings;
    bindings.reserve(faceplate::CONTROL_COUNT);
    for (std::uint32_t band = 0; band < 3; ++band) {
        std::vector<BindingPtr> rows = band_controls(band);
        // Moves a binding out of its slot, so a row can be taken once per band. The eleven takes
        // below use up the band's eleven rows; solo and display bring the column to thirteen.
        const auto take = [&rows](std::uint32_t row) { return std::move(rows[row]); };
        // The column from top to bottom, as the control table numbers it.
        bindings.push_back(take(band_param::ON));
        bindings.push_back(solo_binding(band));
        bindings.push_back(display_binding(band));
        bindings.push_back(take(band_param::GAIN));
        bindings.push_back(take(band_param::AUTO_GAIN));
        bindings.push_back(take(band_param::DETECT));
        bindings.push_back(take(band_param::DECAY));
        bindings.push_back(take(band_param::GAMMA));
        bindings.push_back(take(band_param::BIT_DEPTH));
        bindings.push_back(take(band_param::SMOOTHING));
        bindings.push_back(take(band_param::CRUSH_MODE));
        bindings.push_back(take(band_param::LEVEL));
        bindings.push_back(take(band_param::MIX));
    }
    // The four global controls, ids 39 to 42. The Solo parameter has no control here, since the
    // bands' solo buttons stand for it.
    bindings.push_back(std::make_unique<ParamKnob>(LOW_XOVER));
    bindings.push_back(std::make_unique<ParamKnob>(HIGH_XOVER));
    bindings.push_back(std::make_unique<loomcanvas::controls::ParamSelector>(STEREO));
    bindings.push_back(std::make_unique<ParamKnob>(MIX));

    auto editor = std::make_unique<loomcanvas::EditorState>(faceplate::LAYOUT, PARAMS, PARAM_COUNT,
                                                            std::move(bindings), std::move(link));
    const std::array<loomcanvas::core::ControlId, 3> displays{faceplate::LOW_DISPLAY, faceplate::MID_DISPLAY,
                                                               faceplate::HIGH_DISPLAY};
    for (std::uint32_t band = 0; band < 3; ++band) {
        // The band is captured by value because the factory may be called after the loop variable
        // is gone.
        editor->set_widget(displays[band], [band](loomcanvas::EditorState&) {
            return std::make_unique<CrushWidget>(band);
        });
    }
    return editor;
}

}  // namespace tarvik
