// tarvik-render: renders audio through the built Tarvik.clap, as a host would,
// one file or a whole batch.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <render/batch.hpp>
#include <render/input.hpp>
#include <render/interrupt.hpp>
#include <render/render.hpp>

#include "options.hpp"

namespace fs = std::filesystem;

namespace {

using tool_kit::Failure;

// Shells add the signal number to 128, and SIGINT is 2. A SIGTERM ends with this code too, since
// both signals set the same flag.
constexpr int INTERRUPTED = 130;  // as shells report a command ended by Ctrl-C

// Finds the plug-in to use when --plugin is absent. The path under the home folder is returned
// unchecked, so a missing file shows up only when the plug-in is loaded.
fs::path default_plugin() {
    std::error_code ec;
    // The link gives the program's real location however it was started. A failure lands in ec and
    // leads on to the home folder instead of throwing.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The build tree keeps the plug-in two folders above this program.
        const fs::path built = self.parent_path().parent_path().parent_path() / "Tarvik.clap";
        if (fs::exists(built, ec)) return built;
    }
    // A path must not be built from a null pointer, so an unset HOME gives the relative path
    // ".clap/Tarvik.clap".
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".clap" / "Tarvik.clap";
}

// Takes 1.0 as full scale: 0.5 gives 20 * log10(0.5) and prints as "-6.0 dBFS". Zero is caught
// first because it has no finite logarithm.
std::string db(double linear) {
    if (linear <= 0.0) return "-inf dBFS";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dBFS", 20.0 * std::log10(linear));
    return text;
}

void print_levels(const char* what, const std::vector<render::Level>& levels) {
    for (std::size_t c = 0; c < levels.size(); ++c) {
        std::printf("%-6s channel %zu: peak %s, RMS %s\n", what, c + 1, db(levels[c].peak).c_str(),
                    db(levels[c].rms()).c_str());
    }
}

// Whether two paths name one file, existing or not.
bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ea, eb;
    // Links are resolved in the leading part that exists and the rest is tidied as text, so
    // "x/./a.wav" and "x/a.wav" match before either is written.
    const fs::path ca = fs::weakly_canonical(a, ea), cb = fs::weakly_canonical(b, eb);
    if (!ea && !eb && ca == cb) return true;
    std::error_code ec;
    // Compares the files themselves, which also catches two hard links to one file. A path that
    // does not exist sets ec and answers false.
    return fs::equivalent(a, b, ec);
}

// A progress bar on standard error, drawn only when it is a terminal. Lines
// printed through it first clear the bar so that they never mix.
class Terminal final : public render::Console {
public:
    // Descriptor 2 is standard error. When it goes to a file or pipe there is no bar, but notes
    // and errors still print.
    explicit Terminal(bool show_bar) : m_show(show_bar && isatty(2)) {}
    ~Terminal() override { finish(); }

    void note(const std::string& line) override {
        clear();
        std::printf("%s\n", line.c_str());
        // The note and the bar use different streams, so the note is flushed at once to appear
        // before the bar is drawn again.
        std::fflush(stdout);
    }
    void error(const std::string& line) override {
        clear();
        std::fprintf(stderr, "tarvik-render: %s\n", line.c_str());
    }
    void progress(double fraction) override {
        if (!m_show) return;
        const int percent = int(fraction * 100.0);
        // Redraws only when the whole percentage changes. After a note or an error m_percent is
        // -1, so the next call draws the bar again even at the same percentage.
        if (percent == m_percent) return;
        m_percent = percent;
        // The bar has 40 cells: 55 percent fills 55 * 40 / 100 = 22 and leaves 18 dots. The
        // fraction has to stay within 0 to 1 to keep both counts from going negative.
        const int filled = percent * 40 / 100;
        std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(std::size_t(filled), '#').c_str(),
                     std::string(std::size_t(40 - filled), '.').c_str(), percent);
        std::fflush(stderr);
    }
    // Ends the bar for good, while notes and errors still work. The bar is cleared first because
    // clear() tests m_show. A second call does nothing visible, so the destructor may repeat an
    // explicit one.
    void finish() {
        clear();
        m_show = false;
    }

private:
    void clear() {
        if (m_show && m_percent >= 0) std::fprintf(stderr, "\r\033[K");
        m_percent = -1;
    }

    bool m_show;
    // The percentage now on screen, or -1 when no bar is drawn.
    int m_percent = -1;
};

// Draws a single render's progress from another thread while it runs.
class Ticker {
public:
    Ticker(Terminal& terminal, const std::atomic<std::uint64_t>& done) : m_terminal(terminal), m_done(done) {
        // The thread starts in the constructor body, when the mutex, the condition variable and
        // the stop flag already exist. Terminal has no lock, so the owner must not use it while a
        // Ticker lives.
        m_thread = std::thread([this] {
            std::unique_lock lock(m_mutex);
            // A timeout answers false and draws one step; a set m_stop answers true and ends the
            // loop without waiting out the 100 ms. A render shorter than that draws no bar.
            while (!m_cv.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stop; }))
                m_terminal.progress(double(m_done.load()) / double(render::Progress::PER_FILE));
        });
    }
    ~Ticker() {
        {
            // Setting the flag under the mutex keeps the thread from missing the wake-up between
            // its test and its sleep. After the join nothing more is drawn.
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_one();
        m_thread.join();
    }

private:
    Terminal& m_terminal;
    const std::atomic<std::uint64_t>& m_done;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stop = false;
    std::thread m_thread;
};

std::unique_ptr<render::Plugin> load_plugin(const render::Options& options) {
    return render::Plugin::load(options.plugin ? fs::path(*options.plugin) : default_plugin());
}

// The preset the run starts from, if any.
tool_kit::ChosenPreset chosen_preset(const render::Options& options) {
    return options.preset ? tool_kit::choose_preset(*options.preset) : tool_kit::ChosenPreset{};
}

// The recipe of every render of this run; a saved preset is named after its
// file and keeps the category and comment of the preset it started from,
// unless told others.
render::Resolved resolve(const render::Plugin& plugin, const render::Options& options,
                         const tool_kit::ChosenPreset& from_preset) {
    std::optional<render::PresetLabels> labels;
    // Without --save-preset the labels stay empty, which tells render::resolve to build no preset
    // text. With it, "mine/Warm.preset" is named "Warm".
    if (options.save_preset) {
        labels = render::PresetLabels{fs::path(*options.save_preset).stem().string(),
                                      options.category ? options.category : from_preset.category,
                                      options.comment ? options.comment : from_preset.comment};
    }
    return render::resolve(plugin, from_preset.values, options.settings, options.ramps, options.block, labels);
}

// What a user who meant a folder is told.
std::string slash_hint(const std::string& output) {
    // All trailing slashes go first so that the hint shows exactly one: "out//" is suggested as
    // "out/".
    std::string folder = output;
    while (folder.ends_with('/')) folder.pop_back();
    return "end -o with a slash (\"" + folder + "/\") to render into a folder";
}

// Checks run before the costly steps: output, preset and input are looked at before the plug-in is
// loaded. An exception from any step up to the render skips both commits.
int render_single(const render::Options& options) {
    const fs::path output_path(options.output);
    std::error_code ec;
    if (fs::is_directory(output_path, ec))
        throw Failure{"cannot write \"" + options.output + "\": it exists and is not a regular file; " +
                      slash_hint(options.output)};
    // Asked for this early so that an unusable extension ends the run before the input is opened.
    const int format = render::output_format(output_path);
    const tool_kit::ChosenPreset from_preset = chosen_preset(options);
    render::Input input =
        options.inputs.empty() ? render::Input::demo() : render::Input::open_file(options.inputs.front());
    if (options.save_preset && same_file(output_path, *options.save_preset))
        throw Failure{"-o and --save-preset both name \"" + output_path.string() + "\": give the preset its own file"};

    // Outputs that may not be written are refused before any work is done;
    // nothing reaches them unless the whole job succeeds.
    tool_kit::Output output(output_path);
    std::optional<tool_kit::Output> preset_output;
    if (options.save_preset) preset_output.emplace(*options.save_preset);

    const auto plugin = load_plugin(options);
    const render::Resolved resolved = resolve(*plugin, options, from_preset);
    // This text takes its final place only at the commit after the render.
    if (preset_output) preset_output->write(resolved.preset_text);

    // The bar is allowed only for more than five seconds of audio, which is 240000 frames at 48000
    // Hz.
    Terminal terminal(input.frames() > std::size_t(input.rate()) * 5);
    std::atomic<std::uint64_t> done{0};
    render::Report report;
    {
        // The inner block ends the ticker, and so joins its thread, before the terminal is used
        // again below.
        Ticker ticker(terminal, done);
        report = render::render_one(*plugin, resolved.recipe, input, output.fd(), output_path, format,
                                    render::stop_requested(), render::Progress{&done});
    }
    terminal.finish();
    output.commit();
    if (preset_output) preset_output->commit();
    if (const auto warning = render::clip_warning(report)) terminal.error(*warning);

    const double audio_seconds = double(report.frames) / report.rate;
    std::printf("Rendered %s (%.2f s at %d Hz) through %s\n", input.name().c_str(), audio_seconds, report.rate,
                plugin->path().c_str());
    print_levels("input", report.input);
    print_levels("output", report.output);
    // Ten seconds of audio rendered in 0.5 s print as 20x; a measured time of zero prints 0x
    // instead of dividing by it.
    std::printf("speed: %.0fx real time\n", report.seconds > 0 ? audio_seconds / report.seconds : 0.0);
    std::printf("wrote %s\n", output_path.c_str());
    if (options.save_preset) std::printf("wrote preset %s\n", options.save_preset->c_str());
    return 0;
}

int render_batch(const render::Options& options) {
    if (options.inputs.empty())
        throw Failure{"the demo renders into one file: give -o a file name, not a folder"};
    if (!options.output.ends_with('/'))
        throw Failure{"several inputs or a folder render into a folder, and \"" + options.output +
                      "\" is not one: " + slash_hint(options.output)};
    const tool_kit::ChosenPreset from_preset = chosen_preset(options);
    const render::Plan plan = render::plan_batch(options.inputs, options.output, options.recursive);
    // Only a plan with nothing in it stops here. One with failures but no tasks goes on to
    // run_batch and the summary.
    if (plan.tasks.empty() && plan.failures.empty())
        throw Failure{"no audio files (.wav, .flac, .aif, .aiff, .aifc) to render"};

    std::optional<tool_kit::Output> preset_output;
    if (options.save_preset) {
        // The plan names the outputs of a batch, so the preset can be compared with them only
        // after planning.
        for (const auto& task : plan.tasks) {
            if (same_file(task.output, *options.save_preset))
                throw Failure{"--save-preset names \"" + *options.save_preset + "\", an output of the batch"};
        }
        preset_output.emplace(*options.save_preset);
    }
    const auto plugin = load_plugin(options);
    const render::Resolved resolved = resolve(*plugin, options, from_preset);
    if (preset_output) preset_output->write(resolved.preset_text);

    Terminal terminal(true);
    const render::BatchSettings settings{options.jobs.value_or(render::available_cores()), options.overwrite};
    const render::Summary s =
        render::run_batch(*plugin, resolved.recipe, plan, settings, render::stop_requested(), terminal);
    terminal.finish();
    // Returning here skips the preset's commit, so an interrupted batch leaves finished audio
    // files but no preset.
    if (s.interrupted) {
        std::fprintf(stderr, "tarvik-render: interrupted: %zu of %zu files were written whole, the others not at all\n",
                     s.rendered, s.files);
        return INTERRUPTED;
    }
    std::printf("%zu files: %zu rendered, %zu kept, %zu failed; %.1f s of audio in %.2f s (%.1fx real time)\n",
                s.files, s.rendered, s.kept, s.failed, s.audio_seconds, s.seconds,
                s.seconds > 0 ? s.audio_seconds / s.seconds : 0.0);
    // The preset is committed even if some files failed; the exit code still reports those.
    if (preset_output) {
        preset_output->commit();
        std::printf("wrote preset %s\n", options.save_preset->c_str());
    }
    return s.failed > 0 ? 1 : 0;
}

// Two inputs without a slash after -o count as a batch too, so that render_batch can refuse them
// with its hint. A lone file aimed at an existing folder goes to render_single, which refuses it
// likewise.
bool is_batch(const render::Options& options) {
    // A lone file rendered into an existing folder needs the slash: a folder
    // where a file was meant is refused, never written into.
    std::error_code ec;
    if (options.inputs.size() > 1 || options.output.ends_with('/')) return true;
    for (const auto& input : options.inputs) {
        // A path that cannot be examined counts as no folder and is left for the render to open.
        if (fs::is_directory(input, ec)) return true;
    }
    return false;
}

int run(const render::Options& options) {
    // Installed before any work, so that a signal during loading is remembered until the render
    // first polls the flag.
    render::catch_interrupts();
    // Only Interrupted is turned into an exit code here; a Failure passes through to run_main.
    try {
        return is_batch(options) ? render_batch(options) : render_single(options);
    } catch (const render::Interrupted&) {
        std::fprintf(stderr, "tarvik-render: interrupted; nothing was written\n");
        return INTERRUPTED;
    }
}

}  // namespace

int main(int argc, char** argv) {
    return tool_kit::run_main<render::Options>("tarvik-render", argc, argv, render::parse_options, render::USAGE,
                                               run);
}
