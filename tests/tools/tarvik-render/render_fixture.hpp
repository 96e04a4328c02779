#pragma once

// What the renderer's tests share: running the tool and making and reading
// small audio files in a temporary folder.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command.hpp"

struct Render : TempDirTest {
    Outcome run(const std::string& args) const {
        return run_command(std::string(TARVIK_RENDER) + " --plugin " + TARVIK_CLAP_FILE + " " + args);
    }

    // A short sine with the given channel count, in the format the name's extension says.
    void write_wav(const std::string& name, int channels, int frames, int rate = 44100) const {
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        const std::string ext = std::filesystem::path(name).extension().string();
        info.format = ext == ".flac"                    ? SF_FORMAT_FLAC | SF_FORMAT_PCM_16
                      : ext == ".aiff" || ext == ".aif" ? SF_FORMAT_AIFF | SF_FORMAT_PCM_16
                                                        : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(path(name).c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        std::vector<float> data(std::size_t(frames * channels));
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c) data[std::size_t(i * channels + c)] = 0.5f * std::sin(0.02f * float(i * (c + 1)));
        sf_writef_float(f, data.data(), frames);
        sf_close(f);
    }
    // Noise in a stereo FLAC file, which compresses badly so that it has many frames.
    void write_flac(const std::string& name, int frames) const {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(path(name).c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        std::vector<float> data(std::size_t(frames) * 2);
        std::uint32_t x = 12345;
        for (float& v : data) {
            x = x * 1664525u + 1013904223u;
            v = float(x >> 8) / float(1u << 24) - 0.5f;
        }
        sf_writef_float(f, data.data(), frames);
        sf_close(f);
    }
    std::string bytes_of(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // The names in the folder, sorted: what a failed run must leave as it found.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<float> read_wav(const std::string& file, SF_INFO& info) {
        info = SF_INFO{};
        SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
        if (!f) return {};
        std::vector<float> data(std::size_t(info.frames * info.channels));
        sf_readf_float(f, data.data(), info.frames);
        sf_close(f);
        return data;
    }

};
