#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <test_host/host.hpp>
#include <tool_kit/tool_kit.hpp>

#include <render/input.hpp>

namespace render {

// The plug-in library, loaded once and shared by every render: each render
// creates its own instance from it, on its own thread, as a host would.
class Plugin {
public:
    // Throws Failure when the file cannot be loaded as a CLAP plug-in. A path
    // without a slash is a file in the current folder, never a library the
    // dynamic loader searches for.
    static std::unique_ptr<Plugin> load(const std::filesystem::path& path);

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    // A new Tarvik instance for `host`; throws Failure.
    [[nodiscard]] std::unique_ptr<test_host::Instance> create(test_host::Host& host) const;

private:
    Plugin() = default;
    std::filesystem::path m_path;
    std::unique_ptr<test_host::Library> m_library;
};

// What every render applies: parameter values set before it starts (a preset,
// then each --set, then each ramp's start, in that order) and the automation
// it runs. Resolved once, so that every file of a batch starts the same.
struct Recipe {
    struct Change {
        clap_id id;
        double value;
    };
    struct Ramp {
        clap_id id;
        double from, to;
    };
    std::vector<Change> changes;
    std::vector<Ramp> ramps;
    std::uint32_t block = 512;
};

struct Level {
    float peak = 0.0f;
    double sum_squares = 0.0;
    std::size_t count = 0;
    void add(float s);
    [[nodiscard]] double rms() const;
};

struct Report {
    std::vector<Level> input, output;  // per channel of the file and of the result, before any clipping
    std::size_t clipped = 0;           // samples an integer format held at full scale
    std::size_t frames = 0;
    int rate = 0;
    double seconds = 0.0;  // time spent rendering
};

// Thrown by a render that sees the stop flag raised.
struct Interrupted {};

// Where renders stand, for a progress display on another thread: each render
// adds up to 1000 as it goes, however long its file.
struct Progress {
    static constexpr std::uint64_t PER_FILE = 1000;
    std::atomic<std::uint64_t>* done = nullptr;
};

// A --ramp argument: NAME=FROM:TO.
struct RampSetting {
    std::string name;
    std::string from;
    std::string to;
};

// What a saved preset is called and says about itself.
struct PresetLabels {
    std::string name;
    std::optional<std::string> category;
    std::optional<std::string> comment;
};

// The recipe for these settings and ramps, with parameter names (ASCII case
// ignored) and value texts read by the plug-in itself; a text outside its
// parameter's range or choices is refused. `preset` holds the values of every
// parameter in table order, or is empty. When `labels` are given,
// `preset_text` becomes the preset of the values the renders start from.
struct Resolved {
    Recipe recipe;
    std::string preset_text;
};
Resolved resolve(const Plugin& plugin, const std::vector<float>& preset, const std::vector<tool_kit::Setting>& settings,
                 const std::vector<RampSetting>& ramps, std::uint32_t block,
                 const std::optional<PresetLabels>& labels);

// The libsndfile format that an output's extension asks for: 32-bit float WAV,
// 24-bit FLAC or 32-bit float AIFF-C. Throws Failure for other extensions.
int output_format(const std::filesystem::path& path);

// The warning for a render whose integer output was clipped, or nothing.
std::optional<std::string> clip_warning(const Report& report);

// Renders `input` through a fresh instance into `output` (a file open for
// writing, left uncommitted) in `format`. A mono input feeds both channels.
// An integer format holds samples beyond full scale at full scale and counts
// them; a float format keeps them.
// Throws Failure, or Interrupted as soon as `stop` is raised.
Report render_one(const Plugin& plugin, const Recipe& recipe, Input& input, int output_fd,
                  const std::filesystem::path& output_name, int format, const std::atomic<bool>& stop,
                  Progress progress = {});

}  // namespace render
