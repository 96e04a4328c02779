#include <tarvik/state.hpp>

#include <tarvik/band_controls.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>

#include <utility>
#include <vector>

namespace tarvik {

std::unique_ptr<loomcanvas::EditorState> state(std::unique_ptr<loomcanvas::bridge::EngineLink> link) {
    using loomcanvas::model::BindingPtr;
    using loomcanvas::model::ParamKnob;

    std::vector<BindingPtr> bindings;
    bindings.reserve(faceplate::CONTROL_COUNT);
    for (std::uint32_t band = 0; band < 3; ++band) {
        std::vector<BindingPtr> rows = band_controls(band);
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
    bindings.push_back(std::make_unique<ParamKnob>(LOW_XOVER));
    bindings.push_back(std::make_unique<ParamKnob>(HIGH_XOVER));
    bindings.push_back(std::make_unique<loomcanvas::model::ParamSelector>(STEREO));
    bindings.push_back(std::make_unique<ParamKnob>(MIX));

    auto editor = std::make_unique<loomcanvas::EditorState>(faceplate::LAYOUT, PARAMS, PARAM_COUNT,
                                                            std::move(bindings), std::move(link));
    // The three crush displays get their widgets once the crush view exists;
    // until then the view refuses canvas controls without a widget.
    return editor;
}

}  // namespace tarvik
