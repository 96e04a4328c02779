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
};

}  // namespace loomcanvas::plugin
