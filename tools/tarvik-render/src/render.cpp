/*
 * Turns parameter names and texts into a recipe of ids and numbers, then runs audio through the
 * plug-in block by block and writes it with libsndfile. resolve does the first part on an instance
 * of its own, which also supplies the text of a saved preset. render_one creates a fresh instance
 * for each render from the library that Plugin holds, and applies the recipe before activation.
 * Errors leave as Failure and a stop request as Interrupted; on both ways out, destructors
 * deactivate the plug-in and close the sound file.
 */
#include <render/render.hpp>

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include <loomcanvas/model/preset.hpp>
#include <tarvik/params.hpp>
#include <tarvik/product.hpp>
#include <test_host/events.hpp>

namespace fs = std::filesystem;

namespace render {
namespace {

using tool_kit::Failure;

constexpr std::uint32_t RAMP_STEP = 32;  // one automation point per control block

// Owns an open libsndfile handle.
struct SoundFile {
    // Null after a failed open or once render_one has closed the handle itself, so that it is not
    // closed twice.
    SNDFILE* file;
    ~SoundFile() {
        if (file) sf_close(file);
    }
};

// Stops and deactivates the plug-in on every way out, as a host must before destroying it.
struct Activation {
    const clap_plugin* plugin;
    bool active = true;
    // Works once: the exchange clears the flag, so the explicit call in render_one and the
    // destructor do not stop the plug-in twice. CLAP wants processing stopped before deactivation.
    void end() {
        if (!std::exchange(active, false)) return;
        plugin->stop_processing(plugin);
        plugin->deactivate(plugin);
    }
    ~Activation() { end(); }
};

clap_param_info param_named(const test_host::Instance& instance, const std::string& name) {
    const clap_plugin_params* params = instance.params();
    // The first parameter whose name matches wins, and one whose info cannot be read is skipped.
    for (std::uint32_t i = 0; i < params->count(instance.plugin()); ++i) {
        clap_param_info info{};
        if (params->get_info(instance.plugin(), i, &info) && tool_kit::same_name(info.name, name)) return info;
    }
    throw Failure{"unknown parameter \"" + name + "\" (see --list-params)"};
}

double value_for(const test_host::Instance& instance, const clap_param_info& info, const std::string& name,
                 const std::string& text) {
    // Refuses what the plug-in would clamp without a word, with the range or the choices.
    for (std::size_t i = 0; i < tarvik::PARAMS.size(); ++i) {
        // Called only for the exception it may throw; the number used comes from the plug-in
        // below. The id finds the table entry because the plug-in's own list may be ordered
        // differently.
        if (tarvik::PARAMS[i].id == info.id) (void)tool_kit::setting_value(i, name, text);
    }
    double value = 0.0;
    if (!instance.params()->text_to_value(instance.plugin(), info.id, text.c_str(), &value))
        throw Failure{"cannot read \"" + text + "\" as a value of \"" + name + "\""};
    return value;
}

// Sets the recipe's values through the host's parameter flush, before activation.
void apply(const test_host::Instance& instance, const Recipe& recipe) {
    // All changes carry time 0 and keep the recipe's order, so the last change of a parameter is
    // the one that stays.
    test_host::InputEvents settings;
    for (const auto& change : recipe.changes) settings.param_value(0, change.id, change.value);
    test_host::OutputEvents ignored;
    instance.params()->flush(instance.plugin(), settings.list(), ignored.list());
}

// The values the render starts from as a preset text.
std::string preset_text(const PresetLabels& labels, const test_host::Instance& instance) {
    std::vector<float> values;
    for (const auto& spec : tarvik::PARAMS) {
        // Reads the values back from the instance instead of the recipe, so parameters that no
        // preset or setting touched are saved as well. They are gathered in table order to match
        // the table given to capture.
        const auto value = instance.value(spec.id);
        if (!value) throw Failure{"the plug-in did not report \"" + std::string(spec.name) + "\""};
        values.push_back(float(*value));
    }
    auto preset = loomcanvas::model::Preset::capture(labels.name, tarvik::PARAMS, values);
    preset.category = labels.category;
    preset.comment = labels.comment;
    preset.product = tarvik::product::NAME;
    preset.version = tarvik::product::VERSION;
    return preset.to_text(tarvik::PARAMS);
}

}  // namespace

// The sum is a double because a float would lose small samples in a long file. A NaN leaves the
// peak alone, as std::max then keeps its first argument, but makes the RMS NaN.
void Level::add(float s) {
    peak = std::max(peak, std::fabs(s));
    sum_squares += double(s) * s;
    ++count;
}

// Samples 0.6 and -0.8 give the square root of (0.36 + 0.64) / 2, about 0.707. No samples give 0
// instead of a division by zero.
double Level::rms() const { return count ? std::sqrt(sum_squares / double(count)) : 0.0; }

std::unique_ptr<Plugin> Plugin::load(const fs::path& path) {
    std::unique_ptr<Plugin> plugin(new Plugin());
    // dlopen searches the library path for a bare file name.
    plugin->m_path = path.has_parent_path() ? path : fs::path(".") / path;
    std::string error;
    plugin->m_library = test_host::Library::open(plugin->m_path.string(), error);
    if (!plugin->m_library) throw Failure{"cannot load the plug-in: " + error};
    return plugin;
}

// The check for parameters lets the other functions use params() without testing it. The callers
// declare the host before the instance, so the instance is destroyed first.
std::unique_ptr<test_host::Instance> Plugin::create(test_host::Host& host) const {
    std::string error;
    auto instance = test_host::Instance::create(*m_library, host, tarvik::product::CLAP_ID, error);
    if (!instance) throw Failure{"cannot create Tarvik from " + m_path.string() + ": " + error};
    if (!instance->params()) throw Failure{"the plug-in offers no parameters"};
    return instance;
}

Resolved resolve(const Plugin& plugin, const std::vector<float>& preset, const std::vector<tool_kit::Setting>& settings,
                 const std::vector<RampSetting>& ramps, std::uint32_t block,
                 const std::optional<PresetLabels>& labels) {
    test_host::Host host(test_host::Host::Offer{.log = true, .params = true, .gui = false, .timer = false});
    const auto instance = plugin.create(host);
    Resolved resolved;
    Recipe& recipe = resolved.recipe;
    recipe.block = block;
    // Preset values belong to table entries by position. The loop ends with the shorter of the
    // two, and parameters left over get no change.
    for (std::size_t i = 0; i < preset.size() && i < tarvik::PARAMS.size(); ++i)
        recipe.changes.push_back({tarvik::PARAMS[i].id, double(preset[i])});
    for (const auto& s : settings) {
        const clap_param_info info = param_named(*instance, s.name);
        recipe.changes.push_back({info.id, value_for(*instance, info, s.name, s.text)});
    }
    for (const auto& r : ramps) {
        const clap_param_info info = param_named(*instance, r.name);
        recipe.ramps.push_back(
            {info.id, value_for(*instance, info, r.name, r.from), value_for(*instance, info, r.name, r.to)});
        // The start of a ramp is also a plain change, so the instance and a saved preset hold it
        // before the first event. A preset value of 50, --set "Mix=80" and --ramp "Mix=0:100"
        // queue 50, 80 and 0, and 0 stays.
        recipe.changes.push_back({info.id, recipe.ramps.back().from});
    }
    if (labels) {
        // Only a preset to be saved needs the values set here, since render_one applies the recipe
        // to its own instance.
        apply(*instance, recipe);
        resolved.preset_text = preset_text(*labels, *instance);
    }
    return resolved;
}

int output_format(const fs::path& path) {
    // The extension keeps its dot, so the names compared below have one too.
    const std::string ext = path.extension().string();
    if (tool_kit::same_name(ext, ".wav")) return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    if (tool_kit::same_name(ext, ".flac")) return SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
    if (tool_kit::same_name(ext, ".aif") || tool_kit::same_name(ext, ".aiff") || tool_kit::same_name(ext, ".aifc"))
        return SF_FORMAT_AIFF | SF_FORMAT_FLOAT;
    throw Failure{"cannot tell the output format from \"" + path.string() +
                  "\": use .wav, .flac, .aif, .aiff or .aifc"};
}

namespace {

// Whether a libsndfile format stores fixed-point samples, which cannot hold full scale and beyond.
bool integer_samples(int format) {
    // The mask removes the container bits and leaves the sample encoding.
    const int subtype = format & SF_FORMAT_SUBMASK;
    return subtype != SF_FORMAT_FLOAT && subtype != SF_FORMAT_DOUBLE;
}

// 1234567 as "1,234,567".
std::string grouped(std::size_t n) {
    std::string digits = std::to_string(n);
    // Works from the right so that the positions still to come do not shift: seven digits get
    // commas at 4 and then 1. Stopping at three digits or fewer avoids a leading comma.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

std::optional<std::string> clip_warning(const Report& report) {
    if (report.clipped == 0) return std::nullopt;
    // render_one measures levels before it clips, so this peak can exceed 1.0: 1.5 prints as
    // "+3.5".
    float peak = 0.0f;
    for (const auto& level : report.output) peak = std::max(peak, level.peak);
    char db[32];
    std::snprintf(db, sizeof db, "%+.1f", 20.0 * std::log10(double(peak)));
    return "clipped " + grouped(report.clipped) + (report.clipped == 1 ? " sample" : " samples") + ", peak " + db +
           " dBFS: write a float .wav to keep them";
}

Report render_one(const Plugin& plugin, const Recipe& recipe, Input& input, int output_fd, const fs::path& output_name,
                  int format, const std::atomic<bool>& stop, Progress progress) {
    test_host::Host host(test_host::Host::Offer{.log = true, .params = true, .gui = false, .timer = false});
    const auto instance = plugin.create(host);
    const clap_plugin* clap = instance->plugin();
    apply(*instance, recipe);

    const int rate = input.rate();
    SF_INFO out_info{};
    out_info.samplerate = rate;
    out_info.channels = 2;
    out_info.format = format;
    if (!sf_format_check(&out_info))
        throw Failure{"cannot write \"" + output_name.string() + "\" in that format at " + std::to_string(rate) +
                      " Hz"};
    // Writes through the caller's descriptor; output_name serves only the messages.
    SoundFile out{open_sound(output_fd, SFM_WRITE, out_info)};
    if (!out.file) throw Failure{"cannot write \"" + output_name.string() + "\": " + sound_error(nullptr)};
    // The PEAK chunk carries the time of writing; without it, equal renders are equal files.
    sf_command(out.file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    const bool clip = integer_samples(format);

    // A minimum of 1 frame allows for a short last block: 1000 frames in blocks of 512 run as 512
    // and 488.
    if (!clap->activate(clap, double(rate), 1, recipe.block))
        throw Failure{"the plug-in refused to activate at " + std::to_string(rate) + " Hz"};
    // Made only after activation succeeded, so a refusal deactivates nothing. Being declared after
    // the instance, it ends before the instance is destroyed.
    Activation activation{clap};
    clap->start_processing(clap);

    Report report;
    report.rate = rate;
    report.frames = input.frames();
    const std::size_t total = input.frames();
    const std::uint32_t in_channels = input.channels();
    report.input.resize(in_channels);
    report.output.resize(2);
    test_host::AudioBlock block(2, recipe.block);
    std::vector<float> interleaved(std::size_t(recipe.block) * 2);
    test_host::InputEvents events;
    test_host::OutputEvents out_events;

    std::uint64_t shown = 0;
    const auto started = std::chrono::steady_clock::now();
    // An empty input skips the loop, and with it the division by total.
    for (std::size_t done = 0; done < total;) {
        // Polled once a block. The exception leaves the output incomplete, and render_single then
        // does not commit it.
        if (stop.load(std::memory_order_relaxed)) throw Interrupted{};
        const auto n = std::uint32_t(std::min<std::size_t>(recipe.block, total - done));
        input.read(block.in, n);
        for (std::uint32_t c = 0; c < in_channels; ++c) {
            for (std::uint32_t i = 0; i < n; ++i) report.input[c].add(block.in[c][i]);
        }
        // A mono file plays on both sides, as hosts feed a mono track to a stereo effect.
        if (in_channels == 1) std::copy_n(block.in[0].begin(), n, block.in[1].begin());
        events.clear();
        out_events.clear();
        if (!recipe.ramps.empty()) {
            // Rounds up to a multiple of RAMP_STEP, so the points lie on one grid counted from the
            // start of the file, whatever the block size. A block of 100 frames starting at frame
            // 100 gets its first point at 128, offset 28.
            const std::size_t first = (done + RAMP_STEP - 1) / RAMP_STEP * RAMP_STEP;
            for (std::size_t at = first; at < done + n; at += RAMP_STEP) {
                // The last frame stands for position 1: in 1001 frames a ramp from 0 to 100 is at
                // 51.2 on frame 512. A single frame takes the end value, as total - 1 would be
                // zero.
                const double position = total > 1 ? double(at) / double(total - 1) : 1.0;
                // Time is the outer loop and ramps the inner one, because CLAP requires events
                // sorted by time.
                for (const auto& r : recipe.ramps)
                    events.param_value(std::uint32_t(at - done), r.id, r.from + (r.to - r.from) * position);
            }
        }
        const clap_process process = block.process(n, events, out_events, std::int64_t(done));
        if (clap->process(clap, &process) == CLAP_PROCESS_ERROR) {
            // process returns only a status, so the latest log message is the best reason at hand.
            const std::string why = host.logs.empty() ? "no reason given" : host.logs.back().text;
            throw Failure{"the plug-in failed to process: " + why};
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            for (std::uint32_t c = 0; c < 2; ++c) {
                float sample = block.out[c][i];
                // Measured before clipping, so the report shows what the plug-in produced.
                report.output[c].add(sample);
                // The FLAC encoder refuses a sample beyond its range outright.
                if (clip && !(std::fabs(sample) <= 1.0f)) {
                    // The negated test also catches NaN, which fails every ordered comparison; it
                    // counts as clipped and is written as 0.
                    ++report.clipped;
                    sample = sample > 0.0f ? 1.0f : sample < 0.0f ? -1.0f : 0.0f;
                }
                interleaved[i * 2 + c] = sample;
            }
        }
        // The call returns the frames written, so a smaller number means the write failed.
        if (sf_writef_float(out.file, interleaved.data(), n) != n)
            throw Failure{"cannot write \"" + output_name.string() + "\": " + sound_error(out.file)};
        done += n;
        // The share is the running total for this file, and only its growth since the last block
        // is added. That lets several renders feed one counter.
        const std::uint64_t share = done * Progress::PER_FILE / total;
        if (progress.done) progress.done->fetch_add(share - std::exchange(shown, share), std::memory_order_relaxed);
    }
    // Tops the file up to exactly PER_FILE, which matters for an empty input, where the loop added
    // nothing.
    if (progress.done) progress.done->fetch_add(Progress::PER_FILE - shown, std::memory_order_relaxed);
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    activation.end();

    // Closed by hand because finishing the file can still fail, and the destructor would drop that
    // error.
    const int closed = sf_close(std::exchange(out.file, nullptr));
    if (closed != 0) throw Failure{"cannot write \"" + output_name.string() + "\": " + sf_error_number(closed)};
    return report;
}

}  // namespace render
