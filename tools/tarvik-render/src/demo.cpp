#include <render/demo.hpp>

#include <cmath>
#include <cstdint>

namespace render {
namespace {

constexpr double PI = 3.14159265358979323846;

// Small deterministic noise source (xorshift32).
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

}  // namespace

std::vector<std::vector<float>> demo_signal() {
    const auto frames = std::size_t(DEMO_RATE * DEMO_SECONDS);
    std::vector<std::vector<float>> out(2, std::vector<float>(frames, 0.0f));
    const double beat = 0.5;  // 120 BPM
    Noise noise;
    float hat_state = 0.0f;

    // Chord: A minor seventh, detuned saws through a one-pole low-pass.
    const double chord[] = {110.0, 220.0, 261.63, 329.63, 392.0};
    double phase[5][2] = {};
    float lp[2] = {0.0f, 0.0f};

    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / DEMO_RATE;
        const double in_beat = std::fmod(t, beat);
        const int beat_index = int(t / beat);
        float left = 0.0f, right = 0.0f;

        // Kick on every beat: a falling sine with a fast decay.
        {
            const double f = 45.0 + 90.0 * std::exp(-in_beat * 30.0);
            const double k = std::sin(2.0 * PI * f * in_beat) * std::exp(-in_beat * 7.0);
            left += float(0.55 * k);
            right += float(0.55 * k);
        }
        // Snare on beats 2 and 4: noise and a tone.
        const float n = noise.next();
        if (beat_index % 2 == 1) {
            const double env = std::exp(-in_beat * 18.0);
            const double s = 0.25 * n * env + 0.15 * std::sin(2.0 * PI * 190.0 * in_beat) * env;
            left += float(s);
            right += float(s);
        }
        // Hats on eighths: differentiated noise, slightly to the right.
        {
            const double in_eighth = std::fmod(t, beat / 2);
            const float hp = n - hat_state;
            hat_state = n;
            const double h = 0.08 * hp * std::exp(-in_eighth * 60.0);
            left += float(0.7 * h);
            right += float(h);
        }
        // Chord, swelling in over the first second.
        const double swell = std::min(1.0, t) * (0.8 + 0.2 * std::sin(2.0 * PI * 0.25 * t));
        for (int c = 0; c < 2; ++c) {
            double pad = 0.0;
            for (int v = 0; v < 5; ++v) {
                const double detune = c == 0 ? 0.998 : 1.002;
                phase[v][c] += chord[v] * detune / DEMO_RATE;
                phase[v][c] -= std::floor(phase[v][c]);
                pad += 2.0 * phase[v][c] - 1.0;
            }
            lp[c] += 0.08f * (float(pad * 0.05 * swell) - lp[c]);
        }
        out[0][i] = left + lp[0];
        out[1][i] = right + lp[1];
    }
    // Normalise to -3 dBFS.
    float peak = 0.0f;
    for (const auto& ch : out)
        for (float s : ch) peak = std::max(peak, std::fabs(s));
    const float gain = peak > 0.0f ? 0.708f / peak : 1.0f;
    for (auto& ch : out)
        for (float& s : ch) s *= gain;
    return out;
}

}  // namespace render
