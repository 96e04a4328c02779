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
#include <vector>

#include <loomcanvas/model/preset.hpp>
#include <tarvik/params.hpp>
#include <test_host/events.hpp>
#include <test_host/host.hpp>

#include "demo.hpp"
#include "options.hpp"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t RAMP_STEP = 32;  // one automation point per control block

using tool_kit::Failure;

struct Audio {
    int rate = render::DEMO_RATE;
    std::vector<std::vector<float>> channels;
    [[nodiscard]] std::size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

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

Audio read_audio(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) throw Failure{"cannot read \"" + path + "\": " + sf_strerror(nullptr)};
    if (info.channels < 1 || info.channels > 2) {
        sf_close(file);
        throw Failure{"\"" + path + "\" has " + std::to_string(info.channels) +
                      " channels; Tarvik takes mono or stereo audio"};
    }
    if (info.samplerate <= 0) {
        sf_close(file);
        throw Failure{"\"" + path + "\" has no usable sample rate"};
    }
    std::vector<float> interleaved(std::size_t(info.frames) * std::size_t(info.channels));
    const sf_count_t got = sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    if (got < 0) throw Failure{"cannot read \"" + path + "\": read error"};
    Audio audio;
    audio.rate = info.samplerate;
    audio.channels.assign(std::size_t(info.channels), std::vector<float>(std::size_t(got)));
    for (sf_count_t i = 0; i < got; ++i)
        for (int c = 0; c < info.channels; ++c)
            audio.channels[std::size_t(c)][std::size_t(i)] = interleaved[std::size_t(i) * info.channels + c];
    return audio;
}

int output_format(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".wav") return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    if (ext == ".flac") return SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
    if (ext == ".aif" || ext == ".aiff") return SF_FORMAT_AIFF | SF_FORMAT_FLOAT;
    throw Failure{"cannot tell the output format from \"" + path.string() + "\": use .wav, .flac or .aiff"};
}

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

std::string db(double linear) {
    if (linear <= 0.0) return "-inf dBFS";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dBFS", 20.0 * std::log10(linear));
    return text;
}

void print_levels(const char* what, const std::vector<Level>& levels) {
    for (std::size_t c = 0; c < levels.size(); ++c) {
        const Level& l = levels[c];
        const double rms = l.count ? std::sqrt(l.sum_squares / double(l.count)) : 0.0;
        std::printf("%-6s channel %zu: peak %s, RMS %s\n", what, c + 1, db(l.peak).c_str(), db(rms).c_str());
    }
}

class Progress {
public:
    Progress(std::size_t total, int rate) : m_total(total), m_show(isatty(2) && total > std::size_t(rate) * 5) {}
    void update(std::size_t done) {
        if (!m_show) return;
        const int percent = int(done * 100 / std::max<std::size_t>(m_total, 1));
        if (percent == m_last) return;
        m_last = percent;
        const int filled = percent * 40 / 100;
        std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(std::size_t(filled), '#').c_str(),
                     std::string(std::size_t(40 - filled), '.').c_str(), percent);
        std::fflush(stderr);
    }
    void finish() {
        if (m_show) std::fprintf(stderr, "\n");
    }

private:
    std::size_t m_total;
    bool m_show;
    int m_last = -1;
};

struct ResolvedRamp {
    clap_id id;
    double from, to;
};

double value_for(const test_host::Instance& instance, const clap_param_info& info, const std::string& name,
                 const std::string& text) {
    double value = 0.0;
    if (!instance.params()->text_to_value(instance.plugin(), info.id, text.c_str(), &value))
        throw Failure{"cannot read \"" + text + "\" as a value of \"" + name + "\""};
    return value;
}

clap_param_info param_named(const test_host::Instance& instance, const std::string& name) {
    const auto info = instance.param_by_name(name);
    if (!info) throw Failure{"unknown parameter \"" + name + "\" (names are as hosts show them, e.g. \"Low Bit Depth\")"};
    return *info;
}

// Writes the values the render used as a preset named after the file.
void save_preset(const fs::path& path, const test_host::Instance& instance) {
    std::vector<float> values;
    for (const auto& spec : tarvik::PARAMS) {
        const auto value = instance.value(spec.id);
        if (!value) throw Failure{"the plug-in did not report \"" + std::string(spec.name) + "\""};
        values.push_back(float(*value));
    }
    auto preset = loomcanvas::model::Preset::capture(path.stem().string(), tarvik::PARAMS, values);
    preset.product = "Tarvik";
    preset.version = "0.2.0";
    tool_kit::write_atomically(path, preset.to_text(tarvik::PARAMS));
}

// Removes a half-written output unless the render finishes.
struct TempFile {
    fs::path path;
    bool keep = false;
    ~TempFile() {
        if (!keep && !path.empty()) {
            std::error_code ec;
            fs::remove(path, ec);
        }
    }
};

int render_file(const render::Options& options) {
    const fs::path output(options.output);
    const int format = output_format(output);
    const fs::path plugin_path = options.plugin ? fs::path(*options.plugin) : default_plugin();

    const std::vector<float> from_preset = options.preset ? tool_kit::preset_values(*options.preset) : std::vector<float>{};

    Audio audio;
    if (options.input) {
        audio = read_audio(*options.input);
    } else {
        audio.channels = render::demo_signal();
    }

    std::string error;
    auto library = test_host::Library::open(plugin_path.string(), error);
    if (!library) throw Failure{"cannot load the plug-in: " + error};
    test_host::Host host(test_host::Host::Offer{.log = true, .params = true, .gui = false, .timer = false});
    auto instance = test_host::Instance::create(*library, host, "labs.zanthe.tarvik", error);
    if (!instance) throw Failure{"cannot create Tarvik from " + plugin_path.string() + ": " + error};
    const clap_plugin* plugin = instance->plugin();
    const clap_plugin_params* params = instance->params();
    if (!params) throw Failure{"the plug-in offers no parameters"};

    // Settings go in before activation, through the host's parameter flush.
    test_host::InputEvents settings;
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
        settings.param_value(0, info.id, ramps.back().from);
    }
    test_host::OutputEvents ignored;
    params->flush(plugin, settings.list(), ignored.list());
    if (options.save_preset) save_preset(*options.save_preset, *instance);

    SF_INFO out_info{};
    out_info.samplerate = audio.rate;
    out_info.channels = 2;
    out_info.format = format;
    if (!sf_format_check(&out_info)) throw Failure{"cannot write that format at " + std::to_string(audio.rate) + " Hz"};
    TempFile temp{output.parent_path() / (output.filename().string() + ".part-" + std::to_string(getpid()))};
    SNDFILE* out_file = sf_open(temp.path.c_str(), SFM_WRITE, &out_info);
    if (!out_file) throw Failure{"cannot write \"" + output.string() + "\": " + sf_strerror(nullptr)};
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{out_file};

    if (!plugin->activate(plugin, double(audio.rate), 1, options.block))
        throw Failure{"the plug-in refused to activate at " + std::to_string(audio.rate) + " Hz"};
    plugin->start_processing(plugin);

    const std::size_t total = audio.frames();
    const std::uint32_t in_channels = std::uint32_t(audio.channels.size());
    std::vector<Level> in_levels(in_channels), out_levels(2);
    test_host::AudioBlock block(2, options.block);
    block.input.channel_count = in_channels;
    std::vector<float> interleaved(std::size_t(options.block) * 2);
    Progress progress(total, audio.rate);
    test_host::InputEvents events;
    test_host::OutputEvents out_events;

    const auto started = std::chrono::steady_clock::now();
    for (std::size_t done = 0; done < total;) {
        const auto n = std::uint32_t(std::min<std::size_t>(options.block, total - done));
        for (std::uint32_t c = 0; c < in_channels; ++c) {
            std::copy_n(audio.channels[c].begin() + std::ptrdiff_t(done), n, block.in[c].begin());
            for (std::uint32_t i = 0; i < n; ++i) in_levels[c].add(block.in[c][i]);
        }
        events.clear();
        out_events.clear();
        if (!ramps.empty()) {
            const std::size_t first = (done + RAMP_STEP - 1) / RAMP_STEP * RAMP_STEP;
            for (std::size_t at = first; at < done + n; at += RAMP_STEP) {
                const double position = total > 1 ? double(at) / double(total - 1) : 1.0;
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
                out_levels[c].add(block.out[c][i]);
            }
        }
        if (sf_writef_float(out_file, interleaved.data(), n) != n)
            throw Failure{"cannot write \"" + output.string() + "\": " + sf_strerror(out_file)};
        done += n;
        progress.update(done);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    progress.finish();
    plugin->stop_processing(plugin);
    plugin->deactivate(plugin);

    closer.f = nullptr;
    if (sf_close(out_file) != 0) throw Failure{"cannot finish writing \"" + output.string() + "\""};
    std::error_code ec;
    fs::rename(temp.path, output, ec);
    if (ec) throw Failure{"cannot write \"" + output.string() + "\": " + ec.message()};
    temp.keep = true;

    const double audio_seconds = double(total) / audio.rate;
    std::printf("Rendered %s (%.2f s at %d Hz) through %s\n", options.input ? options.input->c_str() : "the demo",
                audio_seconds, audio.rate, plugin_path.c_str());
    print_levels("input", in_levels);
    print_levels("output", out_levels);
    std::printf("speed: %.0fx real time\n", seconds > 0 ? audio_seconds / seconds : 0.0);
    std::printf("wrote %s\n", output.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return tool_kit::run_main<render::Options>("tarvik-render", argc, argv, render::parse_options, render::USAGE,
                                               render_file);
}
