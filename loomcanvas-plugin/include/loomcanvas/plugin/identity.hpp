#pragma once

#include <span>
#include <string_view>

namespace loomcanvas::plugin {

// Who a product is to hosts, presets and the editor, declared once by the
// product and read by every binding. The identifiers are stored in hosts'
// sessions: once shipped they never change.
struct Identity {
    std::string_view name;
    // Who makes the product; names the user preset folder's owner.
    std::string_view maker;
    std::string_view version;
    // CLAP: the plug-in id and the descriptor's features.
    std::string_view clap_id;
    std::span<const std::string_view> clap_features;
    // LV2: the plug-in's URI and its editor's.
    const char* lv2_uri = nullptr;
    const char* lv2_ui_uri = nullptr;
    // VST3: the class ids (16 bytes each) of the audio processor and of the
    // edit controller, and the host's browser folders ("Fx|Distortion").
    const unsigned char* vst3_processor_id = nullptr;
    const unsigned char* vst3_controller_id = nullptr;
    std::string_view vst3_categories{};
};

}  // namespace loomcanvas::plugin
