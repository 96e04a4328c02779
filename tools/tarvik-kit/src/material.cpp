/*
 * Builds five stereo test recordings at RATE and stores each one as a float WAV. assemble decodes
 * the source sounds with load, repeats them to one common frame count with looped, brings their
 * peaks level with normalise, layers them with add and hands the results to write_stereo. Speech
 * comes from a child process that writes a file, which is then read back like the other sounds.
 * Helpers index both channels by the length of the left one, so the two sides of a Stereo must
 * stay equally long.
 */
#include "material.hpp"

#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <tool_kit/tool_kit.hpp>

#include "resample.hpp"

namespace fs = std::filesystem;

namespace kit {
namespace {

using tool_kit::Failure;

struct Stereo {
    std::vector<float> left, right;
};

// A sound file as stereo at 48 kHz: mono plays on both sides.
Stereo load(const fs::path& file, const std::string& package) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) throw Failure{"cannot read \"" + file.string() + "\" (Debian package " + package + "): " + sf_strerror(nullptr)};
    std::vector<float> data(std::size_t(info.frames) * std::size_t(info.channels));
    const sf_count_t got = sf_readf_float(f, data.data(), info.frames);
    sf_close(f);
    Stereo s;
    const auto channels = std::size_t(info.channels);
    // Only the `got` frames that were really decoded are copied, since a file may deliver fewer
    // than its header says.
    for (std::size_t i = 0; i < std::size_t(got); ++i) {
        s.left.push_back(data[i * channels]);
        // Offset 0 repeats the single channel of a mono file; with more than two channels, the
        // third and later ones are dropped.
        s.right.push_back(data[i * channels + (channels > 1 ? 1 : 0)]);
    }
    s.left = resample(s.left, info.samplerate, RATE);
    s.right = resample(s.right, info.samplerate, RATE);
    return s;
}

// Repeats `s` (with `gap` seconds of silence after each pass) to exactly `frames`.
Stereo looped(const Stereo& s, std::size_t frames, double gap = 0.0) {
    Stereo out;
    // A gap of 0.4 s adds 19200 silent frames to the period at 48 kHz.
    const std::size_t period = s.left.size() + std::size_t(gap * RATE);
    for (std::size_t i = 0; i < frames; ++i) {
        // An empty source without a gap has a period of 0, which must not reach the modulus; the
        // result is then silence.
        const std::size_t at = period ? i % period : 0;
        out.left.push_back(at < s.left.size() ? s.left[at] : 0.0f);
        out.right.push_back(at < s.right.size() ? s.right[at] : 0.0f);
    }
    return out;
}

// Scales to a peak of -1 dBFS, as a mastered recording might sit.
void normalise(Stereo& s) {
    float peak = 0.0f;
    for (std::size_t i = 0; i < s.left.size(); ++i) peak = std::max({peak, std::fabs(s.left[i]), std::fabs(s.right[i])});
    // A silent recording stays as it is, because the gain below divides by the peak.
    if (peak <= 0.0f) return;
    // -1 dBFS is a factor of about 0.891, so a peak of 0.5 gets a gain of about 1.78. One gain for
    // both sides keeps the stereo balance.
    const float gain = std::pow(10.0f, -1.0f / 20.0f) / peak;
    for (std::size_t i = 0; i < s.left.size(); ++i) {
        s.left[i] *= gain;
        s.right[i] *= gain;
    }
}

// `s` must be at least as long as `into`; in assemble both come from looped with the same frame
// count.
void add(Stereo& into, const Stereo& s, float gain) {
    for (std::size_t i = 0; i < into.left.size(); ++i) {
        into.left[i] += gain * s.left[i];
        into.right[i] += gain * s.right[i];
    }
}

// Speech from espeak-ng, written to `file`.
void speak(const std::string& speaker, const fs::path& file) {
    static const char* const TEXT =
        "She sells sea shells by the sea shore. The quick brown fox jumps over the lazy dog, "
        "and six thick thistle sticks stand still.";
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execlp(speaker.c_str(), speaker.c_str(), "-v", "en", "-s", "150", "-w", file.c_str(), TEXT, nullptr);
        ::_exit(127);
    }
    int status = 0;
    // An exit status of 127 means that execlp could not start the program; a failed fork and a
    // child killed by a signal end in the same Failure.
    if (child < 0 || ::waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Failure{"cannot make speech with " + speaker + " (Debian package espeak-ng)"};
}

}  // namespace

void write_stereo(const fs::path& file, const std::vector<float>& left, const std::vector<float>& right) {
    SF_INFO info{};
    info.samplerate = RATE;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!f) throw Failure{"cannot write \"" + file.string() + "\": " + sf_strerror(nullptr)};
    std::vector<float> data(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        data[2 * i] = left[i];
        data[2 * i + 1] = right[i];
    }
    // libsndfile stores a time stamp in the PEAK chunk of float files; without the chunk, equal
    // samples give equal files. This has to be set before the samples are written.
    sf_command(f, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    const sf_count_t written = sf_writef_float(f, data.data(), sf_count_t(left.size()));
    sf_close(f);
    if (written != sf_count_t(left.size())) throw Failure{"cannot write \"" + file.string() + "\""};
}

std::vector<Material> assemble(const fs::path& folder, double seconds, const Sources& sources) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw Failure{"cannot make \"" + folder.string() + "\": " + ec.message()};
    const auto frames = std::size_t(seconds * RATE);
    const auto sample = [&](const char* name) { return load(sources.samples / name, "lmms-common"); };

    const fs::path speech = folder / "speech-22k.wav";
    // The speech file outlives the run, so a change to TEXT or to the speaker takes effect only
    // once the old file is deleted.
    if (!fs::exists(speech, ec)) speak(sources.speaker, speech);

    Stereo drums = looped(sample("beats/break01.ogg"), frames);
    Stereo bass = looped(sample("bassloops/tb303_01.ogg"), frames);
    Stereo voice = looped(load(speech, "espeak-ng"), frames, 0.4);
    Stereo keys = looped(sample("instruments/e_piano_accord01.ogg"), frames);
    const Stereo pad = looped(sample("stringsnpads/chorus01.ogg"), frames);
    Stereo mix = drums;
    for (Stereo* s : {&drums, &bass, &voice, &keys}) normalise(*s);
    // The pad goes in at half its own level after the piano has been scaled, and the sum needs
    // scaling again because adding moves the peak.
    add(keys, pad, 0.5f);
    normalise(keys);
    normalise(mix);
    // Bass and voice are already at the common peak here, so these gains set their level relative
    // to the drums.
    add(mix, bass, 0.7f);
    add(mix, voice, 0.8f);
    add(mix, pad, 0.4f);
    normalise(mix);

    std::vector<Material> out;
    const std::pair<const char*, Stereo*> all[] = {
        {"drums", &drums}, {"bass", &bass}, {"voice", &voice}, {"keys", &keys}, {"mix", &mix}};
    for (const auto& [name, s] : all) {
        // The samples are moved out of the Stereo, so all mixing must be finished before this
        // loop.
        Material m{name, folder / (std::string(name) + ".wav"), std::move(s->left), std::move(s->right)};
        write_stereo(m.file, m.left, m.right);
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace kit
