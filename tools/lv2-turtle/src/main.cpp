// tarvik-lv2-turtle FOLDER [--no-ui]: writes the Turtle of Tarvik.lv2 into FOLDER
// from the product's parameter table and factory presets (run by the build).

#include <cstdio>
#include <cstring>
#include <filesystem>

#include <lv2_turtle/turtle.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/params.hpp>
#include <tarvik/product.hpp>

// Exit code 2 means a wrong command line, 1 a preset that cannot be used or a file that cannot be
// written, and 0 a whole bundle.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--no-ui") != 0)) {
        std::fprintf(stderr, "usage: tarvik-lv2-turtle FOLDER [--no-ui]\n");
        return 2;
    }
    lv2_turtle::Bundle bundle{
        .uri = tarvik::product::LV2_PLUGIN_URI,
        .ui_uri = tarvik::product::LV2_EDITOR_URI,
        .name = tarvik::product::NAME,
        .vendor = tarvik::product::MAKER,
        .version = tarvik::product::VERSION,
        .binary = "Tarvik.so",
        .plugin_ttl = "Tarvik.ttl",
        .ui_binary = "TarvikUI.so",
        .ui_ttl = "TarvikUI.ttl",
        .presets_ttl = "presets.ttl",
    };
    // The check at the top lets a third argument through only when it is --no-ui, so the count
    // alone decides. An empty ui_binary makes write_bundle skip TarvikUI.ttl.
    if (argc == 3) bundle.ui_binary.reset();
    // Done before the folder is touched, so a bad preset leaves nothing on disk.
    auto presets = lv2_turtle::preset_ports(tarvik::factory_presets(), tarvik::PARAMS);
    if (!presets) {
        std::fprintf(stderr, "tarvik-lv2-turtle: %s\n", presets.error().c_str());
        return 1;
    }
    std::error_code ec;
    // An existing folder is no error here; one that cannot be made shows up as write_bundle
    // failing on its first file.
    std::filesystem::create_directories(argv[1], ec);
    const auto written = lv2_turtle::write_bundle(argv[1], bundle, tarvik::PARAMS, *presets);
    if (!written) {
        std::fprintf(stderr, "tarvik-lv2-turtle: %s\n", written.error().c_str());
        return 1;
    }
    return 0;
}
