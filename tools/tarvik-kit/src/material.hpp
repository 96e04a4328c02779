#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kit {

constexpr int RATE = 48000;

// A stereo test recording at 48 kHz, its peak at -1 dBFS.
struct Material {
    std::string name;                // "drums", "bass", "voice", "keys" or "mix"
    std::filesystem::path file;      // the float WAV the renders read
    std::vector<float> left, right;  // the same samples
};

// Where the recordings come from, for messages: the Debian packages and the
// files of theirs that the kit reads.
struct Sources {
    std::filesystem::path samples = "/usr/share/lmms/samples";  // lmms-common
    std::string speaker = "espeak-ng";                           // espeak-ng
};

// Assembles the five recordings of `seconds` each into `folder` (made if
// missing; rebuilt on every run, the speech made once): a sampled drum
// break, a 303 bass loop, synthesised speech, an electric piano over a choir
// pad, and all of them mixed. Throws tool_kit::Failure naming the package
// when a source is missing.
std::vector<Material> assemble(const std::filesystem::path& folder, double seconds, const Sources& sources = {});

// A stereo float WAV at 48 kHz; throws tool_kit::Failure.
void write_stereo(const std::filesystem::path& file, const std::vector<float>& left, const std::vector<float>& right);

}  // namespace kit
