#pragma once

#include <array>
#include <vector>

namespace kit {

// Two channels of equal length at 48 kHz.
struct Signal {
    std::vector<float> left, right;
};

// Loudness by ITU-R BS.1770 (libebur128) and the peaks of a signal.
struct Loudness {
    double lufs = 0.0;             // integrated loudness, LUFS
    double sample_peak_db = 0.0;   // dBFS
    double true_peak_db = 0.0;     // dBTP, four times oversampled
};
Loudness loudness(const Signal& s);

// Energy below 300 Hz, from 300 Hz to 3.4 kHz and above 3.4 kHz, in dB, both
// channels together (fourth-order Butterworth splits).
std::array<double, 3> band_energies(const Signal& s);

// Energy per third of an octave from 31.5 Hz to 16 kHz, in dB, both channels
// together: the centre frequencies and their levels.
struct Spectrum {
    std::vector<double> hz, db;
};
Spectrum third_octaves(const Signal& s);

// The normalised correlation of the two channels (1 for mono, 0 for unrelated).
double correlation(const Signal& s);
// The energy of the side signal over that of the mid signal, in dB.
double side_over_mid_db(const Signal& s);

// The energy of a - b over the energy of `reference`, in dB (-200 for none).
double difference_db(const Signal& a, const Signal& b, const Signal& reference);

}  // namespace kit
