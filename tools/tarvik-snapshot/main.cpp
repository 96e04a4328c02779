// tarvik-snapshot: renders the editor faceplate for given parameter values, with
// a panel open over it if asked, into a PNG without opening a window.

#include "contact_sheet.hpp"
#include "options.hpp"
#include "snapshot.hpp"

#include <loomcanvas/host_native/zoom.hpp>
#include <loomcanvas/model/preset.hpp>
#include <tarvik/params.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using tool_kit::Failure;

std::vector<float> values_for(const snapshot::Options& options) {
    std::vector<float> values;
    if (options.preset) {
        values = tool_kit::preset_values(*options.preset);
    } else {
        values = loomcanvas::model::defaults(tarvik::PARAMS);
    }
    // Settings go on top of the preset or the defaults, in the order given, so a later one for the
    // same parameter wins.
    for (const auto& s : options.settings) {
        // The index is the parameter's place in the table, which is also the order of the values
        // vector.
        const std::size_t index = tool_kit::param_named(s.name);
        values[index] = tool_kit::setting_value(index, s.name, s.text);
    }
    return values;
}

void write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // An empty buffer is how a failed encoding shows up. Stopping before the write leaves an
    // existing output file as it was.
    if (bytes.empty()) throw Failure{"cannot encode the PNG"};
    tool_kit::write_atomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int run(const snapshot::Options& options) {
    // Returns before the values and the zoom are worked out, so --preset, --set, --zoom and --open
    // have no effect on a sheet.
    if (options.contact_sheet) {
        const auto sheet = snapshot::render_contact_sheet(options.category, options.spectra);
        write_file(options.output, sheet.encode_png());
        std::printf("wrote %s (%u x %u, every factory preset)\n", options.output.c_str(), sheet.width(),
                    sheet.height());
        return 0;
    }
    const std::vector<float> values = values_for(options);
    const float zoom = loomcanvas::model::nearest_zoom(options.zoom);
    // The lookup is dereferenced without a check because parse_options accepts only names that
    // find_opening knows; options built another way must keep to that.
    const auto frame = options.open ? snapshot::render_with_panel(values, zoom, *snapshot::find_opening(*options.open))
                                    : snapshot::render_faceplate(values, zoom);
    write_file(options.output, frame.encode_png());
    std::printf("wrote %s (%u x %u, zoom %g)\n", options.output.c_str(), frame.width(), frame.height(),
                double(zoom));
    return 0;
}

}  // namespace

// The parser, the help text and run are handed over together. Code under run signals trouble by
// throwing Failure; run itself returns nothing but 0.
int main(int argc, char** argv) {
    return tool_kit::run_main<snapshot::Options>("tarvik-snapshot", argc, argv, snapshot::parse_options,
                                                 snapshot::USAGE, run);
}
