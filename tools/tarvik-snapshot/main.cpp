// tarvik-snapshot: renders the editor faceplate for given parameter values into
// a PNG without opening a window.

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

struct Failure {
    std::string text;
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read \"" + path.string() + "\""};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Failure{"cannot read \"" + path.string() + "\""};
    return text.str();
}

// The preset's values, one per table row, once the version gate lets it in.
std::vector<float> preset_values(const fs::path& path) {
    const auto preset = loomcanvas::model::Preset::parse(read_text(path));
    if (!preset) throw Failure{"cannot read preset \"" + path.string() + "\": " + preset.error()};
    const loomcanvas::model::AppVersion app{"Tarvik", "0.2.0"};
    const auto accepted = app.accepts(preset->product, preset->version);
    if (!accepted) throw Failure{"cannot use preset \"" + path.string() + "\": " + accepted.error()};
    return preset->values_for(tarvik::PARAMS);
}

std::size_t param_named(const std::string& name) {
    for (std::size_t i = 0; i < tarvik::PARAMS.size(); ++i) {
        if (tarvik::PARAMS[i].name == name) return i;
    }
    throw Failure{"unknown parameter \"" + name + "\" (names are as hosts show them, e.g. \"Low Bit Depth\")"};
}

std::vector<float> values_for(const snapshot::Options& options) {
    std::vector<float> values;
    if (options.preset) {
        values = preset_values(*options.preset);
    } else {
        for (const auto& spec : tarvik::PARAMS) values.push_back(spec.default_value);
    }
    for (const auto& s : options.settings) {
        const std::size_t index = param_named(s.name);
        const auto value = tarvik::PARAMS[index].parse(s.text);
        if (!value) throw Failure{"cannot read \"" + s.text + "\" as a value of \"" + s.name + "\""};
        values[index] = *value;
    }
    return values;
}

// Through a temporary file and a rename, so that a failed write leaves nothing.
void write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) throw Failure{"cannot encode the PNG"};
    const fs::path temp = path.string() + ".part-" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            throw Failure{"cannot write \"" + path.string() + "\""};
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw Failure{"cannot write \"" + path.string() + "\": " + ec.message()};
    }
}

int run(const snapshot::Options& options) {
    const std::vector<float> values = values_for(options);
    const float zoom = loomcanvas::host_native::nearest_zoom(options.zoom);
    const auto frame = snapshot::render_faceplate(values, zoom);
    write_file(options.output, frame.encode_png());
    std::printf("wrote %s (%u x %u, zoom %g)\n", options.output.c_str(), frame.width(), frame.height(),
                double(zoom));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = snapshot::parse_options(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tarvik-snapshot: %s\n", error.c_str());
        return 1;
    }
    if (options->help) {
        std::fputs(snapshot::USAGE, stdout);
        return 0;
    }
    try {
        return run(*options);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "tarvik-snapshot: %s\n", failure.text.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarvik-snapshot: %s\n", e.what());
    }
    return 1;
}
