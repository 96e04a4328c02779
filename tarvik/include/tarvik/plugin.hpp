#pragma once

#include <array>
#include <memory>
#include <string_view>

#include <loomcanvas/plugin/identity.hpp>
#include <loomcanvas/plugin/product.hpp>
#include <tarvik/product.hpp>

namespace loomcanvas::plugin_ui {
class EditorProduct;
}

namespace tarvik {

inline constexpr std::array<std::string_view, 3> CLAP_FEATURES{"audio-effect", "distortion", "stereo"};

// Tarvik as every host binding takes it: who it is, its audio side and its
// editor side. The two sides are made apart, so that an object that names
// only the audio side links nothing of the editor.
struct Plugin {
    static constexpr loomcanvas::plugin::Identity IDENTITY{
        .name = product::NAME,
        .maker = product::MAKER,
        .version = product::VERSION,
        .clap_id = product::CLAP_ID,
        .clap_features = CLAP_FEATURES,
        .lv2_uri = product::LV2_PLUGIN_URI,
        .lv2_ui_uri = product::LV2_EDITOR_URI,
        .vst3_processor_id = product::VST3_PROCESSOR_ID,
        .vst3_controller_id = product::VST3_CONTROLLER_ID,
        .vst3_categories = "Fx|Distortion",
    };
    [[nodiscard]] static std::unique_ptr<loomcanvas::plugin::DspProduct> make_dsp();
    [[nodiscard]] static std::unique_ptr<loomcanvas::plugin_ui::EditorProduct> make_editor();
};

}  // namespace tarvik
