// tarvik-render: renders audio through the built Tarvik.clap, as a host would.

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <loomcanvas/model/preset.hpp>
#include <tarvik/params.hpp>
#include <test_host/events.hpp>
#include <test_host/host.hpp>

#include "input.hpp"
#include "options.hpp"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t RAMP_STEP = 32;  // one automation point per control block

using tool_kit::Failure;

// A program at /b/tools/kit/prog looks for /b/Tarvik.clap first. If its own path cannot be read or
// nothing is there, the user's CLAP folder is named without checking that the file exists, so a
// missing plug-in shows up when it is loaded.
fs::path default_plugin() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The build tree keeps the plug-in two folders above this program.
        const fs::path built = self.parent_path().parent_path().parent_path() / "Tarvik.clap";
        if (fs::exists(built, ec)) return built;
    }
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".clap" / "Tarvik.clap";
}

int output_format(const fs::path& path) {
    std::string ext = path.extension().string();
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".wav") return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    if (ext == ".flac") return SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
    if (ext == ".aif" || ext == ".aiff") return SF_FORMAT_AIFF | SF_FORMAT_FLOAT;
    throw Failure{"cannot tell the output format from \"" + path.string() + "\": use .wav, .flac or .aiff"};
}

// Running totals for one channel, from which print_levels derives the RMS. The squares are summed
// in double so that small samples still count late in a long file.
struct Level {
    float peak = 0.0f;
    double sum_squares = 0.0;
    std::size_t count = 0;
    void add(float s) {
        peak = std::max(peak, std::fabs(s));
        sum_squares += double(s) * s;
        ++count;
    }
};

// Expects an amplitude, so 0.5 prints as "-6.0 dBFS"; zero is caught first because its logarithm
// is infinite.
std::string db(double linear) {
    if (linear <= 0.0) return "-inf dBFS";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dBFS", 20.0 * std::log10(linear));
    return text;
}

void print_levels(const char* what, const std::vector<Level>& levels) {
    for (std::size_t c = 0; c < levels.size(); ++c) {
        const Level& l = levels[c];
        // An input without frames has a count of 0, and the test avoids dividing by it.
        const double rms = l.count ? std::sqrt(l.sum_squares / double(l.count)) : 0.0;
        std::printf("%-6s channel %zu: peak %s, RMS %s\n", what, c + 1, db(l.peak).c_str(), db(rms).c_str());
    }
}

class Progress {
public:
    // The bar appears only when standard error is a terminal and the audio is longer than five
    // seconds. It stays off standard output, where the report goes.
    Progress(std::size_t total, int rate) : m_total(total), m_show(isatty(2) && total > std::size_t(rate) * 5) {}
    void update(std::size_t done) {
        if (!m_show) return;
        const int percent = int(done * 100 / std::max<std::size_t>(m_total, 1));
        // Many blocks can fall within the same percent, so the bar is redrawn only when the number
        // changes. Starting m_last at -1 lets 0% be drawn.
        if (percent == m_last) return;
        m_last = percent;
        // The bar is 40 cells wide, so 50% fills 20.
        const int filled = percent * 40 / 100;
        std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(std::size_t(filled), '#').c_str(),
                     std::string(std::size_t(40 - filled), '.').c_str(), percent);
        std::fflush(stderr);
    }
    void finish() {
        // Each update returns to the start of the same line, so a line break is needed before
        // other text follows.
        if (m_show) std::fprintf(stderr, "\n");
    }

private:
    std::size_t m_total;
    bool m_show;
    int m_last = -1;
};

// A ramp with both ends already turned into numbers by the plug-in, so no text is read during the
// render.
struct ResolvedRamp {
    clap_id id;
    double from, to;
};

double value_for(const test_host::Instance& instance, const clap_param_info& info, const std::string& name,
                 const std::string& text) {
    double value = 0.0;
    // The plug-in reads the text itself, so units and choice names follow its own rules; `name`
    // serves only the message.
    if (!instance.params()->text_to_value(instance.plugin(), info.id, text.c_str(), &value))
        throw Failure{"cannot read \"" + text + "\" as a value of \"" + name + "\""};
    return value;
}

clap_param_info param_named(const test_host::Instance& instance, const std::string& name) {
    const auto info = instance.param_by_name(name);
    if (!info) throw Failure{"unknown parameter \"" + name + "\" (names are as hosts show them, e.g. \"Low Bit Depth\")"};
    return *info;
}

// The values the render starts from as a preset text, named after its file.
std::string preset_text(const fs::path& path, const test_host::Instance& instance) {
    std::vector<float> values;
    for (const auto& spec : tarvik::PARAMS) {
        // Values are read back from the plug-in, so they include whatever has been flushed into
        // it, and are collected in the order of tarvik::PARAMS.
        const auto value = instance.value(spec.id);
        if (!value) throw Failure{"the plug-in did not report \"" + std::string(spec.name) + "\""};
        values.push_back(float(*value));
    }
    auto preset = loomcanvas::model::Preset::capture(path.stem().string(), tarvik::PARAMS, values);
    preset.product = "Tarvik";
    preset.version = "0.2.0";
    return preset.to_text(tarvik::PARAMS);
}

// Owns an open libsndfile handle.
struct SoundFile {
    // May be null after a failed open, or once render_file has taken the handle to close it
    // itself.
    SNDFILE* file;
    ~SoundFile() {
        if (file) sf_close(file);
    }
};

// Stops and deactivates the plug-in on every way out, as a host must before destroying it.
struct Activation {
    const clap_plugin* plugin;
    bool active = true;
    void end() {
        // Clearing the flag first makes a second call harmless, so render_file can end early and
        // the destructor then does nothing.
        if (!std::exchange(active, false)) return;
        plugin->stop_processing(plugin);
        plugin->deactivate(plugin);
    }
    ~Activation() { end(); }
};

// Runs one job from checked options to committed files, throwing Failure on the way if anything
// goes wrong. The order of the local objects matters, because they are destroyed in reverse: the
// activation ends before the sound file closes, and the instance goes before the host and library
// it was made from.
int render_file(const render::Options& options) {
    const fs::path output_path(options.output);
    const int format = output_format(output_path);
    const fs::path plugin_path = options.plugin ? fs::path(*options.plugin) : default_plugin();

    const std::vector<float> from_preset =
        options.preset ? tool_kit::preset_values(*options.preset) : std::vector<float>{};
    render::Input input = options.input ? render::Input::open_file(*options.input) : render::Input::demo();

    // Outputs that may not be written are refused before any work is done;
    // nothing reaches them unless the whole job succeeds.
    tool_kit::Output output(output_path);
    std::optional<tool_kit::Output> preset_output;
    if (options.save_preset) preset_output.emplace(*options.save_preset);

    std::string error;
    auto library = test_host::Library::open(plugin_path.string(), error);
    if (!library) throw Failure{"cannot load the plug-in: " + error};
    // Log messages are offered to the plug-in because host.logs supplies the reason when
    // processing fails.
    test_host::Host host(test_host::Host::Offer{.log = true, .params = true, .gui = false, .timer = false});
    auto instance = test_host::Instance::create(*library, host, "labs.zanthe.tarvik", error);
    if (!instance) throw Failure{"cannot create Tarvik from " + plugin_path.string() + ": " + error};
    const clap_plugin* plugin = instance->plugin();
    const clap_plugin_params* params = instance->params();
    if (!params) throw Failure{"the plug-in offers no parameters"};

    // Settings go in before activation, through the host's parameter flush.
    test_host::InputEvents settings;
    // Parameters beyond the end of the preset get no event here. The list runs from preset to
    // settings to ramp starts, so for a parameter named more than once the later entry comes last.
    for (std::size_t i = 0; i < from_preset.size() && i < tarvik::PARAMS.size(); ++i) {
        settings.param_value(0, tarvik::PARAMS[i].id, double(from_preset[i]));
    }
    for (const auto& s : options.settings) {
        const clap_param_info info = param_named(*instance, s.name);
        settings.param_value(0, info.id, value_for(*instance, info, s.name, s.text));
    }
    std::vector<ResolvedRamp> ramps;
    for (const auto& r : options.ramps) {
        const clap_param_info info = param_named(*instance, r.name);
        ramps.push_back({info.id, value_for(*instance, info, r.name, r.from), value_for(*instance, info, r.name, r.to)});
        // The start of the ramp is also sent as a setting, so the parameter stands there before
        // the first block and a saved preset includes it.
        settings.param_value(0, info.id, ramps.back().from);
    }
    test_host::OutputEvents ignored;
    params->flush(plugin, settings.list(), ignored.list());
    // This has to follow the flush, which puts the settings in place, and precede the render,
    // whose ramps move them.
    if (preset_output) preset_output->write(preset_text(*options.save_preset, *instance));

    const int rate = input.rate();
    SF_INFO out_info{};
    out_info.samplerate = rate;
    out_info.channels = 2;
    out_info.format = format;
    if (!sf_format_check(&out_info)) throw Failure{"cannot write that format at " + std::to_string(rate) + " Hz"};
    // SF_FALSE leaves the descriptor open when libsndfile closes its handle, since it belongs to
    // `output`.
    SoundFile out{sf_open_fd(output.fd(), SFM_WRITE, &out_info, SF_FALSE)};
    if (!out.file) throw Failure{"cannot write \"" + output_path.string() + "\": " + render::sound_error(nullptr)};

    // options.block is the largest block promised to the plug-in, and the loop below never exceeds
    // it.
    if (!plugin->activate(plugin, double(rate), 1, options.block))
        throw Failure{"the plug-in refused to activate at " + std::to_string(rate) + " Hz"};
    // Made only after activate succeeded, so an inactive plug-in is never deactivated.
    Activation activation{plugin};
    plugin->start_processing(plugin);

    const std::size_t total = input.frames();
    const std::uint32_t in_channels = input.channels();
    std::vector<Level> in_levels(in_channels), out_levels(2);
    test_host::AudioBlock block(2, options.block);
    // The block has buffers for two channels, but for a mono file the plug-in is told of only one
    // input channel.
    block.input.channel_count = in_channels;
    std::vector<float> interleaved(std::size_t(options.block) * 2);
    Progress progress(total, rate);
    test_host::InputEvents events;
    test_host::OutputEvents out_events;

    const auto started = std::chrono::steady_clock::now();
    for (std::size_t done = 0; done < total;) {
        // The last block may be short: 1000 frames in blocks of 512 run as 512 and 488.
        const auto n = std::uint32_t(std::min<std::size_t>(options.block, total - done));
        input.read(block.in, n);
        for (std::uint32_t c = 0; c < in_channels; ++c) {
            for (std::uint32_t i = 0; i < n; ++i) in_levels[c].add(block.in[c][i]);
        }
        // Event times count from the start of a block, so events left over from the previous one
        // would be applied again at wrong frames.
        events.clear();
        out_events.clear();
        if (!ramps.empty()) {
            // Rounds up to the next multiple of RAMP_STEP: done = 100 gives 128, sent at offset
            // 28. Points therefore fall on the same frames of the file whatever the block size,
            // and a block shorter than the step may hold none.
            const std::size_t first = (done + RAMP_STEP - 1) / RAMP_STEP * RAMP_STEP;
            for (std::size_t at = first; at < done + n; at += RAMP_STEP) {
                // The last frame is position 1, but points sit on multiples of 32, so with 1000
                // frames the final one is at 992 / 999, about 0.993. A single frame would divide
                // by zero and takes 1.
                const double position = total > 1 ? double(at) / double(total - 1) : 1.0;
                // Time is the outer loop and ramps the inner one, because CLAP requires events
                // sorted by time.
                for (const auto& r : ramps)
                    events.param_value(std::uint32_t(at - done), r.id, r.from + (r.to - r.from) * position);
            }
        }
        const clap_process process = block.process(n, events, out_events, std::int64_t(done));
        if (plugin->process(plugin, &process) == CLAP_PROCESS_ERROR) {
            const std::string why = host.logs.empty() ? "no reason given" : host.logs.back().text;
            throw Failure{"the plug-in failed to process: " + why};
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            for (std::uint32_t c = 0; c < 2; ++c) {
                interleaved[i * 2 + c] = block.out[c][i];
                // Levels are taken from the plug-in's float output, before libsndfile converts it,
                // so a peak above full scale still shows when the file is 24-bit FLAC.
                out_levels[c].add(block.out[c][i]);
            }
        }
        // Fewer frames than asked for means that the write failed, for example on a full disk.
        if (sf_writef_float(out.file, interleaved.data(), n) != n)
            throw Failure{"cannot write \"" + output_path.string() + "\": " + render::sound_error(out.file)};
        done += n;
        progress.update(done);
    }
    // The time covers reading, processing and writing the blocks, but not loading the plug-in or
    // closing the file.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    progress.finish();
    activation.end();

    // Closing completes the header, so it must come before the commit. Taking the handle out of
    // `out` prevents a second close and lets an error be reported, which the destructor could not
    // do.
    const int closed = sf_close(std::exchange(out.file, nullptr));
    if (closed != 0) throw Failure{"cannot write \"" + output_path.string() + "\": " + sf_error_number(closed)};
    // Both files are committed only now, so a Failure anywhere above leaves the audio and the
    // preset uncommitted.
    output.commit();
    if (preset_output) preset_output->commit();

    const double audio_seconds = double(total) / rate;
    std::printf("Rendered %s (%.2f s at %d Hz) through %s\n", input.name().c_str(), audio_seconds, rate,
                plugin_path.c_str());
    print_levels("input", in_levels);
    print_levels("output", out_levels);
    // 30 s of audio rendered in 0.5 s prints as 60x; a measured time of zero prints 0x instead of
    // dividing by it.
    std::printf("speed: %.0fx real time\n", seconds > 0 ? audio_seconds / seconds : 0.0);
    std::printf("wrote %s\n", output_path.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // render_file either returns 0 or throws, so run_main learns of a failed render through an
    // exception.
    return tool_kit::run_main<render::Options>("tarvik-render", argc, argv, render::parse_options, render::USAGE,
                                               render_file);
}
