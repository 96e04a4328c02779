// tarvik-kit: measures every factory preset on real recordings, rendered
// through the built plug-in exactly as tarvik-render renders, and checks each
// against the limits its category promises.

#include <sndfile.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <loomcanvas/model/preset.hpp>
#include <render/batch.hpp>
#include <render/render.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/params.hpp>

#include "material.hpp"
#include "measure.hpp"

namespace fs = std::filesystem;

namespace {

using tool_kit::Failure;

const char* const USAGE =
    "Usage: tarvik-kit --work FOLDER [--seconds S] [--bank FOLDER] [--only CATEGORY/NAME] [--check]\n"
    "\n"
    "Assembles five test recordings at 48 kHz in FOLDER from installed Debian\n"
    "packages (a drum break and a 303 bass loop from lmms-common, speech from\n"
    "espeak-ng, an electric piano over a choir pad, and a mix of them), renders\n"
    "every factory preset over them through the built Tarvik.clap, and prints for\n"
    "each: the change of integrated loudness (ITU-R BS.1770, libebur128) per\n"
    "recording, the effect depth (the energy of the output minus the same preset\n"
    "at Mix 0 %, relative to the latter), sample and true peak, and on the mix its\n"
    "band energies, stereo correlation, side over mid and the closest other preset.\n"
    "\n"
    "Options:\n"
    "  --work FOLDER       where the recordings are made (required)\n"
    "  --seconds S         length of each recording, 2 to 30 (default 6)\n"
    "  --bank FOLDER       read the presets from FOLDER/bank.list and its files\n"
    "                      instead of the bank built into the plug-in\n"
    "  --only NAME         measure the presets whose \"Category/Name\" contains NAME\n"
    "  --check             exit 1, naming each preset and figure, when a preset\n"
    "                      leaves its limits: loudness within 1.5 LU of the input\n"
    "                      (Extreme 6 LU) and a depth of at least -40 dB on the\n"
    "                      recordings of its category, and an effect at least\n"
    "                      -10 dB away from every other preset's on the mix\n"
    "  --spectra FOLDER    also write each preset's spectrum on the mix, before and\n"
    "                      after, as FOLDER/Category/Name.spectrum (lines of Hz, dB\n"
    "                      in, dB out), for tarvik-snapshot's contact sheets\n"
    "  --plugin PATH       the plug-in to load (default: the one built beside this program)\n"
    "  -h, --help          show this help\n";

// In LU, then in dB. The usage text states the same figures, so a change here needs one there too.
constexpr double LOUDNESS_LIMIT = 1.5, EXTREME_LOUDNESS_LIMIT = 6.0;
constexpr double DEPTH_LIMIT = -40.0;
constexpr double DISTINCT_LIMIT = -10.0;

// What the command line asked for. Without a bank the built-in presets are measured, and without a
// plugin path run works one out from the program's own location. Left unset, only matches every
// preset.
struct Options {
    fs::path work;
    double seconds = 6.0;
    std::optional<fs::path> bank;
    std::string only;
    bool check = false;
    std::optional<fs::path> plugin;
    std::optional<fs::path> spectra;
};

// The values stand in the order of tarvik::PARAMS, so an index into one is an index into the
// other.
struct Preset {
    std::string category, name;
    std::vector<float> values;
    [[nodiscard]] std::string path() const { return category + "/" + name; }
};

// The recordings each category is voiced for; Extreme must hold on all.
std::vector<std::string> materials_for(const std::string& category) {
    // The names have to be among those of the assembled recordings, because run looks its figures
    // up by them with at(). A category not named here is held to all five, as Extreme is.
    if (category == "Drums") return {"drums"};
    if (category == "Bass") return {"bass"};
    if (category == "Keys & Pads") return {"keys"};
    if (category == "Vocals") return {"voice"};
    if (category == "Mix Bus") return {"mix"};
    if (category == "Lo-Fi") return {"voice", "mix"};
    return {"drums", "bass", "voice", "keys", "mix"};
}

Preset parsed(const std::string& text, const std::string& where) {
    const auto p = loomcanvas::model::Preset::parse(text);
    if (!p) throw Failure{"cannot read preset " + where + ": " + p.error()};
    // A preset without a category gets an empty one and is therefore judged on every recording.
    return {p->category.value_or(""), p->name, p->values_for(tarvik::PARAMS)};
}

std::vector<Preset> load_bank(const Options& options) {
    std::vector<Preset> bank;
    if (options.bank) {
        std::ifstream list(*options.bank / "bank.list");
        if (!list) throw Failure{"cannot read \"" + (*options.bank / "bank.list").string() + "\""};
        for (std::string line; std::getline(list, line);) {
            if (line.empty() || line[0] == '#') continue;
            // The list line serves both as the path below the bank folder and as the label in
            // error messages.
            bank.push_back(parsed(tool_kit::read_text(*options.bank / (line + ".preset")), line));
        }
    } else {
        for (const auto& f : tarvik::factory_presets()) bank.push_back(parsed(f.text, f.category + "/" + f.name));
    }
    // Matches any part of "Category/Name", so "Drums/" picks a whole category. Presets dropped
    // here are also out of the search for the closest other preset, so a narrowed run can report a
    // different neighbour than a full one.
    std::erase_if(bank, [&](const Preset& p) { return p.path().find(options.only) == std::string::npos; });
    return bank;
}

std::size_t index_of(const char* name) { return tool_kit::param_named(name); }

// One render of `material` with `values` through a fresh plug-in instance, kept in memory.
kit::Signal render_signal(const render::Plugin& plugin, const std::vector<float>& values, const kit::Material& material) {
    render::Recipe recipe;
    // Sends every value, including those that equal a default, so the render does not depend on
    // the state a new instance starts in.
    for (std::size_t i = 0; i < values.size(); ++i) recipe.changes.push_back({tarvik::PARAMS[i].id, double(values[i])});
    render::Input input = render::Input::open_file(material.file.string());
    // The renderer writes a sound file to a descriptor; one backed by memory keeps the many
    // renders off the disk and leaves nothing to delete.
    const int fd = ::memfd_create("tarvik-kit", MFD_CLOEXEC);
    if (fd < 0) throw Failure{"cannot make a file in memory"};
    // The renderer takes a cancel flag; this one is never set, so a render runs until it finishes
    // or fails.
    std::atomic<bool> never{false};
    // Catches everything only to close the descriptor, then passes the exception on unchanged.
    try {
        render::render_one(plugin, recipe, input, fd, material.name, SF_FORMAT_WAV | SF_FORMAT_FLOAT, never);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::lseek(fd, 0, SEEK_SET);
    // libsndfile wants the format field zero when it opens a file for reading. The sound is read
    // after fd has been closed below, so f must not depend on this descriptor.
    SF_INFO info{};
    SNDFILE* f = render::open_sound(fd, SFM_READ, info);
    ::close(fd);
    if (!f) throw Failure{"cannot read a render back: " + render::sound_error(nullptr)};
    // Counts on the render having two channels: frames are interleaved, so frame 3 is at data[6]
    // and data[7].
    std::vector<float> data(std::size_t(info.frames) * 2);
    sf_readf_float(f, data.data(), info.frames);
    sf_close(f);
    kit::Signal s;
    for (std::size_t i = 0; i < std::size_t(info.frames); ++i) {
        s.left.push_back(data[2 * i]);
        s.right.push_back(data[2 * i + 1]);
    }
    return s;
}

// The figures for one preset, with the maps keyed by recording name. The rest is filled from the
// mix alone. Both mix signals are kept whole because the search for the closest preset compares
// outputs and can start only when all presets are rendered.
struct Measured {
    std::map<std::string, double> loudness_change, depth, true_peak, sample_peak;
    std::array<double, 3> bands{};  // change on the mix, dB
    double correlation = 0.0, side_over_mid = 0.0;
    kit::Signal mix_out, mix_dry;
};

std::string fixed(double v, int decimals = 1, bool sign = true) {
    // A longer number would be cut off by snprintf, not overflow the buffer. With the defaults
    // 1.234 becomes "+1.2".
    char text[32];
    std::snprintf(text, sizeof text, sign ? "%+.*f" : "%.*f", decimals, v);
    return text;
}

// Goes through fixed stages: load the presets, assemble and measure the recordings, render and
// measure on several threads, compare the presets with each other, print the table, write the
// spectra, and finally turn the faults into an exit status. The later stages run on one thread,
// after the workers have been joined.
int run(const Options& options) {
    const auto bank = load_bank(options);
    if (bank.empty()) throw Failure{"no preset matches \"" + options.only + "\""};
    const auto materials = kit::assemble(options.work, options.seconds);
    std::map<std::string, kit::Loudness> input_loudness;
    std::map<std::string, std::array<double, 3>> input_bands;
    for (const auto& m : materials) input_loudness[m.name] = kit::loudness({m.left, m.right});
    // Relies on the mix being the last recording. The workers recognise it by its address, so
    // materials must not change after this.
    const kit::Material& mix = materials.back();
    const kit::Signal mix_in{mix.left, mix.right};
    const auto mix_bands = kit::band_energies(mix_in);

    fs::path plugin_path;
    if (options.plugin) {
        plugin_path = *options.plugin;
    } else {
        std::error_code ec;
        // Strips the program's name and two folders: /b/tools/tarvik-kit/tarvik-kit gives
        // /b/Tarvik.clap. Should the link be unreadable, the path is empty and the plug-in is
        // looked for in the current folder.
        plugin_path = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path().parent_path() / "Tarvik.clap";
    }
    const auto plugin = render::Plugin::load(plugin_path);

    // At Mix 0 % only the crossover and the solo shape the output, so presets
    // that share them share their dry renders.
    std::mutex dry_mutex;
    std::map<std::string, kit::Signal> dry_renders;
    // Looks the key up under the lock but renders outside it, so that threads do not wait for each
    // other's renders. Two threads can then render the same key at once; emplace keeps the first
    // result and the other is dropped, which costs only time. The signal is returned as a copy,
    // made while the lock is still held.
    const auto dry_render = [&](const Preset& p, const kit::Material& m) {
        std::string key = m.name;
        // Any further parameter that shapes the output at Mix 0 % must be added here, or presets
        // that differ in it would share a wrong dry render.
        for (const char* name : {"Low Xover", "High Xover", "Solo"}) key += " " + std::to_string(p.values[index_of(name)]);
        {
            const std::lock_guard lock(dry_mutex);
            if (const auto found = dry_renders.find(key); found != dry_renders.end()) return found->second;
        }
        std::vector<float> dry_values = p.values;
        dry_values[index_of("Mix")] = 0.0f;
        kit::Signal dry = render_signal(*plugin, dry_values, m);
        const std::lock_guard lock(dry_mutex);
        return dry_renders.emplace(key, std::move(dry)).first->second;
    };

    // Sized before the threads start and never resized, so each worker can fill its own elements
    // without a lock.
    std::vector<Measured> results(bank.size());
    std::atomic<std::size_t> next{0};
    std::mutex failed_mutex;
    std::optional<Failure> failed;
    const auto work = [&] {
        try {
            // fetch_add gives each index to one worker only, and a worker that finishes early
            // simply takes the next preset.
            for (std::size_t i; (i = next.fetch_add(1)) < bank.size();) {
                const Preset& p = bank[i];
                Measured& r = results[i];
                for (const auto& m : materials) {
                    const kit::Signal out = render_signal(*plugin, p.values, m);
                    const kit::Signal dry = dry_render(p, m);
                    const kit::Loudness l = kit::loudness(out);
                    r.loudness_change[m.name] = l.lufs - input_loudness[m.name].lufs;
                    r.true_peak[m.name] = l.true_peak_db;
                    r.sample_peak[m.name] = l.sample_peak_db;
                    // The dry render serves both as what is subtracted and as the reference level,
                    // so the depth tells how strong the effect is beside the untreated sound.
                    r.depth[m.name] = kit::difference_db(out, dry, dry);
                    if (&m == &mix) {
                        const auto bands = kit::band_energies(out);
                        for (std::size_t b = 0; b < 3; ++b) r.bands[b] = bands[b] - mix_bands[b];
                        r.correlation = kit::correlation(out);
                        r.side_over_mid = kit::side_over_mid_db(out);
                        r.mix_out = out;
                        r.mix_dry = dry;
                    }
                }
            }
        } catch (const Failure& f) {
            // Moving the counter to the end makes the other workers stop once they finish their
            // current preset. If several fail, the last one stored is reported.
            const std::lock_guard lock(failed_mutex);
            failed = f;
            next = bank.size();
        }
    };
    std::vector<std::thread> threads;
    // At least one worker runs even if the core count comes back as 0. After the joins, failed and
    // results can be read without a lock.
    for (unsigned t = 0; t < std::max(1u, render::available_cores()); ++t) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    if (failed) throw *failed;

    // The other preset whose effect on the mix lies closest, relative to this one's effect.
    std::vector<std::pair<std::size_t, double>> closest(bank.size(), {bank.size(), 1e9});
    for (std::size_t a = 0; a < bank.size(); ++a) {
        // A copy, because the subtraction below works in place and the full output is still needed
        // for the other presets. What remains is the part that the effect adds to or takes from
        // the dry sound.
        kit::Signal effect = results[a].mix_out;
        for (std::size_t i = 0; i < effect.left.size(); ++i) {
            effect.left[i] -= results[a].mix_dry.left[i];
            effect.right[i] -= results[a].mix_dry.right[i];
        }
        for (std::size_t b = 0; b < bank.size(); ++b) {
            if (a == b) continue;
            // Measured against the effect of preset a, not the whole output, so subtle presets are
            // not taken for alike just because the dry sound dominates both. It also makes the
            // relation one-sided: b can be the closest to a while a, seen from b, is further off.
            // At -20 dB the difference holds a hundredth of the effect's energy.
            const double d = kit::difference_db(results[a].mix_out, results[b].mix_out, effect);
            if (d < closest[a].second) closest[a] = {b, d};
        }
    }

    std::printf("Recordings: %.0f s each at 48 kHz, peaks at -1 dBFS; input loudness", options.seconds);
    for (const auto& m : materials) std::printf(" %s %.1f LUFS", m.name.c_str(), input_loudness[m.name].lufs);
    std::printf(" (mix: correlation %.2f, side/mid %.1f dB)\n\n", kit::correlation(mix_in), kit::side_over_mid_db(mix_in));
    std::printf("| Preset | Category | LU drums | LU bass | LU voice | LU keys | LU mix | Depth (own) | Depth mix | "
                "Peak dBTP | Bands mix L/M/H dB | Corr | S/M dB | Closest (dB) |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    // Collected on every run, but reported only with --check.
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < bank.size(); ++i) {
        const Preset& p = bank[i];
        const Measured& r = results[i];
        const auto own = materials_for(p.category);
        // The depth shown is the weakest over the category's own recordings, while the peak is the
        // highest over all of them. The huge starting values give way to the first figure
        // compared.
        double own_depth = 1e9, peak = -1e9;
        for (const auto& name : own) own_depth = std::min(own_depth, r.depth.at(name));
        for (const auto& [name, tp] : r.true_peak) peak = std::max(peak, tp);
        std::printf("| %s | %s |", p.name.c_str(), p.category.c_str());
        for (const auto& m : materials) std::printf(" %s |", fixed(r.loudness_change.at(m.name)).c_str());
        const std::string nearest = closest[i].first < bank.size() ? bank[closest[i].first].name + " (" +
                                                                        fixed(closest[i].second, 0) + ")"
                                                                  : "-";
        std::printf(" %s | %s | %s | %s/%s/%s | %.2f | %s | %s |\n", fixed(own_depth, 0).c_str(),
                    fixed(r.depth.at("mix"), 0).c_str(), fixed(peak).c_str(), fixed(r.bands[0]).c_str(),
                    fixed(r.bands[1]).c_str(), fixed(r.bands[2]).c_str(), r.correlation,
                    fixed(r.side_over_mid).c_str(), nearest.c_str());

        const double limit = p.category == "Extreme" ? EXTREME_LOUDNESS_LIMIT : LOUDNESS_LIMIT;
        for (const auto& name : own) {
            const double change = r.loudness_change.at(name);
            // Counts in both directions: with a limit of 1.5, changes of +1.6 and -1.6 are faults,
            // while exactly 1.5 still passes.
            if (std::fabs(change) > limit)
                faults.push_back(p.path() + ": loudness " + fixed(change) + " LU on " + name + ", outside ±" +
                                 fixed(limit, 1, false) + " LU");
            if (r.depth.at(name) < DEPTH_LIMIT)
                faults.push_back(p.path() + ": effect depth " + fixed(r.depth.at(name)) + " dB on " + name +
                                 ", below " + fixed(DEPTH_LIMIT, 0) + " dB");
        }
        // More negative means more alike, so -12 dB is a fault and -8 dB is not.
        if (closest[i].first < bank.size() && closest[i].second < DISTINCT_LIMIT)
            faults.push_back(p.path() + ": its effect on the mix differs from " + bank[closest[i].first].path() +
                             "'s by only " + fixed(closest[i].second) + " dB");
    }
    // Written before the exit status is decided, so the spectra are there even when --check goes
    // on to fail.
    if (options.spectra) {
        const kit::Spectrum before = kit::third_octaves(mix_in);
        for (std::size_t i = 0; i < bank.size(); ++i) {
            const kit::Spectrum after = kit::third_octaves(results[i].mix_out);
            std::string text;
            // Each line pairs the two spectra by band index, with the frequency taken from the
            // input's.
            for (std::size_t k = 0; k < before.hz.size(); ++k)
                text += fixed(before.hz[k], 1, false) + " " + fixed(before.db[k]) + " " + fixed(after.db[k]) + "\n";
            const fs::path file = *options.spectra / bank[i].category / (bank[i].name + ".spectrum");
            std::error_code ec;
            // The error code keeps a failure here from throwing; the write that follows needs the
            // folder in any case.
            fs::create_directories(file.parent_path(), ec);
            tool_kit::write_atomically(file, text);
        }
    }
    // Without --check the table is the whole result, and presets outside their limits do not
    // affect the exit status.
    if (!options.check) return 0;
    for (const auto& f : faults) std::fprintf(stderr, "tarvik-kit: %s\n", f.c_str());
    return faults.empty() ? 0 : 1;
}

// Has three outcomes: options to run with, help set to true, or no options and a message in error.
// A request for help returns at once, before the required folder is checked, so the caller must
// look at help first.
std::optional<Options> parse(int argc, char** argv, std::string& error, bool& help) {
    Options o;
    tool_kit::Args args(argc, argv);
    bool have_work = false;
    while (args.next()) {
        const std::string_view arg = args.current();
        if (arg == "-h" || arg == "--help") {
            help = true;
            return o;
        }
        if (arg == "--check") {
            o.check = true;
            continue;
        }
        // The options that stand alone are dealt with above, so from here on each takes a value,
        // fetched once before the name is looked at.
        const char* v = args.value(error);
        if (!v) return std::nullopt;
        if (arg == "--work") {
            o.work = v;
            have_work = true;
        } else if (arg == "--seconds") {
            const auto n = tool_kit::read_count(v, 2, 30);
            if (!n) {
                error = std::string("--seconds expects 2 to 30, got \"") + v + "\"";
                return std::nullopt;
            }
            o.seconds = *n;
        } else if (arg == "--bank") {
            o.bank = v;
        } else if (arg == "--only") {
            o.only = v;
        } else if (arg == "--plugin") {
            o.plugin = v;
        } else if (arg == "--spectra") {
            o.spectra = v;
        } else {
            error = "unknown option " + std::string(arg) + " (see --help)";
            return std::nullopt;
        }
    }
    // A flag of its own tells a missing --work apart from one that was given, whatever its value.
    if (!have_work) {
        error = "no folder for the recordings: use --work FOLDER (see --help)";
        return std::nullopt;
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    bool help = false;
    const auto options = parse(argc, argv, error, help);
    // Comes before the options are used, since with --help they can lack the work folder.
    if (help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (!options) {
        std::fprintf(stderr, "tarvik-kit: %s\n", error.c_str());
        return 1;
    }
    // Failure carries its message in its own text field and so gets its own handler. Both handlers
    // lead to status 1, the same as presets that miss their limits under --check; the messages on
    // stderr tell the cases apart.
    try {
        return run(*options);
    } catch (const Failure& f) {
        std::fprintf(stderr, "tarvik-kit: %s\n", f.text.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarvik-kit: %s\n", e.what());
    }
    return 1;
}
