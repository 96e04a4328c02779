/*
 * Reduces stereo signals to figures for loudness, peaks, energy per band, channel similarity and
 * the difference between two signals. The functions are independent, keep nothing between calls
 * and leave their input unchanged. Loudness and peaks come from libebur128, the band figures from
 * Biquad filters run over each channel, and the rest from plain sums of products. Energies become
 * decibels through db. Several loops index the right channel by the length of the left, so both
 * must be equally long.
 */
#include "measure.hpp"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <tool_kit/tool_kit.hpp>

#include "material.hpp"

namespace kit {
namespace {

// Stands in for the logarithm of zero. It is no lower limit: a positive ratio below 1e-20 still
// gives less than -200.
constexpr double FLOOR_DB = -200.0;

// Takes a ratio of energies, so 0.01 gives -20 dB; a ratio of amplitudes needs the result doubled.
double db(double energy_ratio) { return energy_ratio > 0.0 ? 10.0 * std::log10(energy_ratio) : FLOOR_DB; }

// One second-order Butterworth section (bilinear transform), direct form I.
class Biquad {
public:
    // A band-pass of constant peak gain with the given quality.
    static Biquad band(double frequency, double q) {
        constexpr double PI = 3.14159265358979323846;
        const double w = 2.0 * PI * frequency / RATE;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        // The constructor is used only to get an object with cleared history; all five
        // coefficients are replaced below.
        Biquad b(frequency, false);
        b.m_b0 = alpha / a0;
        b.m_b1 = 0.0;
        b.m_b2 = -alpha / a0;
        b.m_a1 = -2.0 * std::cos(w) / a0;
        b.m_a2 = (1.0 - alpha) / a0;
        return b;
    }
    Biquad(double frequency, bool high) {
        constexpr double PI = 3.14159265358979323846;
        const double w = 2.0 * PI * frequency / RATE;
        // A quality of sqrt(0.5) makes one section a Butterworth filter, 3 dB down at its corner;
        // two in series are 6 dB down there.
        const double alpha = std::sin(w) / (2.0 * std::sqrt(0.5));
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        // This scaling gives the low-pass a gain of 1 at zero frequency and the high-pass a gain
        // of 0 there.
        const double edge = high ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
        m_b0 = edge / a0;
        m_b1 = (high ? -2.0 * edge : 2.0 * edge) / a0;
        m_b2 = edge / a0;
        m_a1 = -2.0 * c / a0;
        m_a2 = (1.0 - alpha) / a0;
    }
    double step(double x) {
        const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        // The older value has to be shifted before the newer one is overwritten. This history ties
        // a filter to one channel, fed in sample order.
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0, m_b1, m_b2, m_a1, m_a2;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

struct Meter {
    ebur128_state* state;
    ~Meter() { ebur128_destroy(&state); }
};

}  // namespace

Loudness loudness(const Signal& s) {
    Meter meter{ebur128_init(2, RATE, EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK | EBUR128_MODE_TRUE_PEAK)};
    if (!meter.state) throw tool_kit::Failure{"libebur128 cannot measure 48 kHz stereo"};
    std::vector<float> frames(s.left.size() * 2);
    for (std::size_t i = 0; i < s.left.size(); ++i) {
        frames[2 * i] = s.left[i];
        frames[2 * i + 1] = s.right[i];
    }
    ebur128_add_frames_float(meter.state, frames.data(), s.left.size());
    Loudness l;
    // For a silent signal libebur128 reports minus infinity here, not FLOOR_DB.
    ebur128_loudness_global(meter.state, &l.lufs);
    double sample = 0.0, truth = 0.0;
    for (unsigned c = 0; c < 2; ++c) {
        double p = 0.0;
        ebur128_sample_peak(meter.state, c, &p);
        sample = std::max(sample, p);
        ebur128_true_peak(meter.state, c, &p);
        truth = std::max(truth, p);
    }
    // Peaks are amplitudes, hence the doubling: 0.5 gives -3.01 from db and -6.02 dBFS here.
    l.sample_peak_db = 2.0 * db(sample);
    l.true_peak_db = 2.0 * db(truth);
    return l;
}

std::array<double, 3> band_energies(const Signal& s) {
    std::array<double, 3> energy{};
    for (const auto* channel : {&s.left, &s.right}) {
        // Fresh filters for each channel keep the tail of the left one from ringing into the
        // right.
        Biquad low[2] = {{300, false}, {300, false}};
        Biquad mid[4] = {{300, true}, {300, true}, {3400, false}, {3400, false}};
        Biquad high[2] = {{3400, true}, {3400, true}};
        for (const float x : *channel) {
            const double l = low[1].step(low[0].step(x));
            const double m = mid[3].step(mid[2].step(mid[1].step(mid[0].step(x))));
            const double h = high[1].step(high[0].step(x));
            energy[0] += l * l;
            energy[1] += m * m;
            energy[2] += h * h;
        }
    }
    // The sums are not divided by the length, so twice the duration reads about 3 dB higher;
    // compare signals of equal length.
    for (double& e : energy) e = db(e);
    return energy;
}

Spectrum third_octaves(const Signal& s) {
    Spectrum out;
    // A third of an octave spans a quality of about 4.32.
    constexpr double Q = 4.318;
    // Three steps make an octave: k = -15 is 31.25 Hz, 0 is 1 kHz and 12 is 16 kHz, 28 bands in
    // all.
    for (int k = -15; k <= 12; ++k) {
        const double hz = 1000.0 * std::pow(2.0, k / 3.0);
        double energy = 0.0;
        for (const auto* channel : {&s.left, &s.right}) {
            // Two sections in series steepen the slopes, while the gain at the centre stays 1.
            Biquad first = Biquad::band(hz, Q), second = Biquad::band(hz, Q);
            for (const float x : *channel) {
                const double y = second.step(first.step(x));
                energy += y * y;
            }
        }
        out.hz.push_back(hz);
        // This is the mean energy per sample over both channels; the lower bound of 1 avoids
        // dividing by zero for an empty signal.
        out.db.push_back(db(energy / double(std::max<std::size_t>(1, 2 * s.left.size()))));
    }
    return out;
}

double correlation(const Signal& s) {
    double lr = 0.0, ll = 0.0, rr = 0.0;
    for (std::size_t i = 0; i < s.left.size(); ++i) {
        lr += double(s.left[i]) * s.right[i];
        ll += double(s.left[i]) * s.left[i];
        rr += double(s.right[i]) * s.right[i];
    }
    // Identical channels give 1 and inverted ones -1. A silent channel would make the divisor
    // zero, so that case counts as 1.
    return ll > 0.0 && rr > 0.0 ? lr / std::sqrt(ll * rr) : 1.0;
}

double side_over_mid_db(const Signal& s) {
    double side = 0.0, mid = 0.0;
    for (std::size_t i = 0; i < s.left.size(); ++i) {
        // Halving keeps mono at its own level in mid. Left 1 and right 0 give 0.5 for both mid and
        // side, which is 0 dB.
        const double m = 0.5 * (double(s.left[i]) + s.right[i]);
        const double d = 0.5 * (double(s.left[i]) - s.right[i]);
        mid += m * m;
        side += d * d;
    }
    return mid > 0.0 ? db(side / mid) : FLOOR_DB;
}

double difference_db(const Signal& a, const Signal& b, const Signal& reference) {
    double diff = 0.0, ref = 0.0;
    // Frames beyond the shortest of the three signals are ignored. There is no alignment in time,
    // so a delay between `a` and `b` counts as difference.
    const std::size_t n = std::min({a.left.size(), b.left.size(), reference.left.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const double dl = double(a.left[i]) - b.left[i], dr = double(a.right[i]) - b.right[i];
        diff += dl * dl + dr * dr;
        ref += double(reference.left[i]) * reference.left[i] + double(reference.right[i]) * reference.right[i];
    }
    return ref > 0.0 ? db(diff / ref) : FLOOR_DB;
}

}  // namespace kit
