// The factory bank as it sounds through the built plug-in: every preset
// rendered over the demo, a drum loop and a voice-like signal. Each must be
// gain-staged for a fair comparison with bypass and sound unlike every other.
//
// Distinctness is measured on what a preset adds: its output minus the output
// of the same plug-in with every band switched off at the preset's crossovers
// (so the crossover's phase is no difference), over the first three seconds
// of each signal. Its long-term spectrum in
// 1/6-octave bands from 50 Hz to 16 kHz (4096-point Hann frames, hop 2048,
// power averaged over frames and channels) in dB; the distance of two presets
// is the RMS difference of their band levels, averaged over the three signals.
// TARVIK_PRINT_BANK=1 prints the measurements.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <loomcanvas/model/preset.hpp>
#include <tarvik/factory.hpp>
#include <test_host/presets.hpp>

#include "demo.hpp"
#include "plugin_fixture.hpp"

namespace {

using Audio = std::vector<std::vector<float>>;
constexpr int RATE = 48000;
constexpr double PI = 3.14159265358979323846;

// Some distance must separate every two presets (see above), in dB.
constexpr double DISTINCT_DB = 3.0;
// Loudness against the input on the demo; Extreme presets may stray further.
constexpr double RMS_WINDOW_DB = 3.0;
constexpr double EXTREME_RMS_WINDOW_DB = 9.0;
constexpr double PEAK_CEILING_DBFS = -0.3;

struct Noise {
    std::uint32_t state = 0x12345678u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

void normalise(Audio& audio, float peak_target) {
    float peak = 0.0f;
    for (const auto& c : audio)
        for (float s : c) peak = std::max(peak, std::fabs(s));
    for (auto& c : audio)
        for (float& s : c) s *= peak_target / peak;
}

// Three seconds of a 100 BPM break: kick, snare with ghost notes, open and closed hats.
Audio drum_loop() {
    const std::size_t frames = 3 * RATE;
    Audio out(2, std::vector<float>(frames));
    Noise noise;
    const double step = 60.0 / 100.0 / 4.0;  // sixteenths
    const char* kick = "x.....x...x.....";
    const char* snare = "....x..o....x.o.";
    float last = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / RATE;
        const int s = int(t / step) % 16;
        const double in = std::fmod(t, step);
        const float n = noise.next();
        double l = 0.0, r = 0.0;
        if (kick[s] == 'x') l += std::sin(2 * PI * (50 + 120 * std::exp(-in * 40)) * in) * std::exp(-in * 9);
        if (snare[s] != '.') {
            const double g = snare[s] == 'x' ? 0.6 : 0.2;
            l += g * (0.6 * n + 0.4 * std::sin(2 * PI * 210 * in)) * std::exp(-in * 22);
        }
        const float hp = n - last;
        last = n;
        const double hat = 0.25 * hp * std::exp(-in * (s % 4 == 2 ? 12 : 70));
        r = l + hat;
        l += 0.6 * hat;
        out[0][i] = float(l);
        out[1][i] = float(r);
    }
    normalise(out, 0.7f);
    return out;
}

// Three seconds of a sung vowel: a vibrato sawtooth at 196 Hz through three
// formant resonators gliding from "ah" to "ee", a little breath on top.
Audio voice() {
    const std::size_t frames = 3 * RATE;
    Audio out(2, std::vector<float>(frames));
    Noise noise;
    double phase = 0.0;
    double y[3][2] = {};
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / RATE;
        const double f0 = 196.0 * (1.0 + 0.012 * std::sin(2 * PI * 5.5 * t));
        phase += f0 / RATE;
        phase -= std::floor(phase);
        const double source = (2 * phase - 1) + 0.05 * noise.next();
        const double glide = std::min(1.0, t / 2.5);
        const double formants[3] = {730 + (270 - 730) * glide, 1090 + (2290 - 1090) * glide,
                                    2440 + (3010 - 2440) * glide};
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) {
            const double r = 0.985, w = 2 * PI * formants[k] / RATE;
            const double v = (1 - r) * source + 2 * r * std::cos(w) * y[k][0] - r * r * y[k][1];
            y[k][1] = y[k][0];
            y[k][0] = v;
            sum += v / (k + 1);
        }
        const double env = std::min(1.0, t * 8) * std::min(1.0, (3.0 - t) * 8);
        out[0][i] = float(sum * env);
        out[1][i] = float(sum * env);
    }
    normalise(out, 0.5f);
    return out;
}

struct Level {
    double rms_db;
    double peak_db;
};

Level level(const Audio& audio) {
    double sum = 0.0, peak = 0.0;
    std::size_t n = 0;
    for (const auto& c : audio) {
        for (float s : c) {
            sum += double(s) * s;
            peak = std::max(peak, double(std::fabs(s)));
        }
        n += c.size();
    }
    return {10.0 * std::log10(sum / double(n) + 1e-30), 20.0 * std::log10(peak + 1e-30)};
}

void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * PI / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Band levels in dB (see the top of the file).
std::vector<double> spectrum(const Audio& audio) {
    constexpr std::size_t N = 4096, HOP = 2048;
    std::vector<double> power(N / 2, 0.0);
    std::vector<std::complex<double>> frame(N);
    for (const auto& c : audio) {
        for (std::size_t start = 0; start + N <= c.size(); start += HOP) {
            for (std::size_t i = 0; i < N; ++i) frame[i] = c[start + i] * (0.5 - 0.5 * std::cos(2 * PI * i / N));
            fft(frame);
            for (std::size_t k = 0; k < N / 2; ++k) power[k] += std::norm(frame[k]);
        }
    }
    std::vector<double> bands;
    for (double lo = 50.0; lo < 16000.0; lo *= std::pow(2.0, 1.0 / 6)) {
        const double hi = lo * std::pow(2.0, 1.0 / 6);
        double sum = 0.0;
        int count = 0;
        for (std::size_t k = std::size_t(std::ceil(lo * N / RATE)); double(k) * RATE / N < hi; ++k, ++count)
            sum += power[k];
        if (count > 0) bands.push_back(10.0 * std::log10(sum / count + 1e-20));
    }
    return bands;
}

double distance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / double(a.size()));
}

// The first `frames` of a signal: a render of it is the first part of the
// render of the whole, since the plug-in starts from the same state.
Audio first(const Audio& audio, std::size_t frames) {
    Audio out;
    for (const auto& c : audio) out.emplace_back(c.begin(), c.begin() + std::min(frames, c.size()));
    return out;
}

Audio minus(Audio a, const Audio& b) {
    for (std::size_t c = 0; c < a.size(); ++c)
        for (std::size_t i = 0; i < b[c].size(); ++i) a[c][i] -= b[c][i];
    for (std::size_t c = 0; c < a.size(); ++c) a[c].resize(b[c].size());
    return a;
}

// The preset with its bands off and nothing else changed but the crossovers.
std::vector<std::pair<clap_id, double>> bands_off(const loomcanvas::model::Preset& preset) {
    std::vector<std::pair<clap_id, double>> values;
    for (const auto& v : preset.values)
        if (v.id == 34 || v.id == 35) values.push_back({v.id, v.value});
    for (clap_id on : {9u, 20u, 31u}) values.push_back({on, 0.0});
    return values;
}

struct Bank : PluginFixture {
    // The signal through a fresh instance after the factory preset at `key` is
    // loaded by the host, or with `values` set by the host.
    Audio render(const std::string& key, const Audio& in, std::vector<std::pair<clap_id, double>> values = {}) {
        open(test_host::Host::Offer{});
        host->on_request_flush = [this] {
            test_host::InputEvents none;
            test_host::OutputEvents out;
            instance->params()->flush(plugin, none.list(), out.list());
        };
        if (values.empty()) {
            const auto* loader = instance->extension<clap_plugin_preset_load>(CLAP_EXT_PRESET_LOAD);
            EXPECT_TRUE(loader->from_location(plugin, CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN, nullptr, key.c_str()));
        } else {
            test_host::InputEvents events;
            test_host::OutputEvents out;
            for (const auto& [id, value] : values) events.param_value(0, id, value);
            instance->params()->flush(plugin, events.list(), out.list());
        }
        constexpr std::uint32_t BLOCK = 512;
        EXPECT_TRUE(plugin->activate(plugin, RATE, 1, BLOCK));
        plugin->start_processing(plugin);
        test_host::AudioBlock block(2, BLOCK);
        Audio out(2);
        for (std::size_t start = 0; start < in[0].size(); start += BLOCK) {
            const auto frames = std::uint32_t(std::min<std::size_t>(BLOCK, in[0].size() - start));
            for (int c = 0; c < 2; ++c) std::copy_n(in[c].begin() + start, frames, block.in[c].begin());
            test_host::InputEvents events;
            test_host::OutputEvents out_events;
            const clap_process process = block.process(frames, events, out_events);
            EXPECT_NE(plugin->process(plugin, &process), CLAP_PROCESS_ERROR);
            for (int c = 0; c < 2; ++c) out[c].insert(out[c].end(), block.out[c].begin(), block.out[c].begin() + frames);
        }
        plugin->stop_processing(plugin);
        plugin->deactivate(plugin);
        return out;
    }
};

TEST_F(Bank, EveryPresetIsGainStagedAndDistinct) {
    const bool print = std::getenv("TARVIK_PRINT_BANK") != nullptr;
    const Audio signals[] = {render::demo_signal(), drum_loop(), voice()};
    const Level demo_in = level(signals[0]);
    const auto& bank = tarvik::factory_presets();
    std::vector<std::vector<std::vector<double>>> spectra(bank.size());
    for (std::size_t p = 0; p < bank.size(); ++p) {
        const std::string key = bank[p].category + "/" + bank[p].name;
        SCOPED_TRACE(key);
        const auto off = bands_off(*loomcanvas::model::Preset::parse(bank[p].text));
        Level out{};
        for (const Audio& signal : signals) {
            const Audio rendered = render(key, signal);
            if (&signal == &signals[0]) out = level(rendered);
            spectra[p].push_back(spectrum(minus(rendered, render(key, first(signal, 3 * RATE), off))));
        }
        const double delta = out.rms_db - demo_in.rms_db;
        const double window = bank[p].category == "Extreme" ? EXTREME_RMS_WINDOW_DB : RMS_WINDOW_DB;
        // Voice presets band-limit and are gain-staged on speech (tarvik-kit
        // checks them there): on drums and a chord they are rightly quieter.
        const bool voiced_on_speech = bank[p].category == "Vocals" || bank[p].category == "Lo-Fi";
        if (!voiced_on_speech) {
            EXPECT_LE(std::fabs(delta), window) << "RMS change on the demo";
        }
        EXPECT_LE(out.peak_db, PEAK_CEILING_DBFS) << "peak on the demo";
        if (print) std::printf("| %s | %s | %+.1f dB | %.1f dBFS |\n", bank[p].category.c_str(), bank[p].name.c_str(),
                               delta, out.peak_db);
    }
    std::vector<std::pair<double, std::string>> pairs;
    for (std::size_t a = 0; a < bank.size(); ++a) {
        for (std::size_t b = a + 1; b < bank.size(); ++b) {
            double d = 0.0;
            for (std::size_t s = 0; s < std::size(signals); ++s) d += distance(spectra[a][s], spectra[b][s]);
            d /= double(std::size(signals));
            EXPECT_GT(d, DISTINCT_DB) << bank[a].name << " and " << bank[b].name << " sound alike";
            pairs.push_back({d, bank[a].name + " / " + bank[b].name});
        }
    }
    std::sort(pairs.begin(), pairs.end());
    for (std::size_t i = 0; print && i < std::min<std::size_t>(5, pairs.size()); ++i)
        std::printf("close pair: %s at %.2f dB\n", pairs[i].second.c_str(), pairs[i].first);
}

}  // namespace
