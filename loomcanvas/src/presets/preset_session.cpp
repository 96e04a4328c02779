/*
 * Turns seeds into short text and random numbers, and lists factory and user presets together. Rng
 * mixes its starting value once and then steps its state on each draw, so equal starts give equal
 * sequences. The preset list is rebuilt from the store's tree on each call.
 */
#include <loomcanvas/presets/preset_session.hpp>

#include <algorithm>

namespace loomcanvas {

namespace {

constexpr std::string_view CROCKFORD = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

std::uint64_t splitmix64(std::uint64_t value) {
    std::uint64_t z = value + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// Shows the low 25 bits as five characters of five bits, highest first: 33 is one 32 and one 1, so
// it reads "00011".
std::string Seed::display() const {
    std::string text(5, '0');
    for (std::size_t i = 0; i < 5; ++i) {
        text[i] = CROCKFORD[(value >> (5 * (4 - i))) & 31u];
    }
    return text;
}

// xorshift has a fixed point at zero, so a zero start is replaced by 1.
Rng::Rng(std::uint64_t value) : m_state(splitmix64(value)) {
    if (m_state == 0) m_state = 1;
}

// The multiplication shapes only the returned value; the state itself must stay nonzero, or every
// draw would be zero.
std::uint64_t Rng::next() {
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and never
// rounds up to 1.
float Rng::uniform() { return static_cast<float>(next() >> 40) * 0x1p-24f; }

bool PresetSession::has_factory_category(std::string_view category) const {
    return std::any_of(factory.begin(), factory.end(),
                       [category](const model::FactoryPreset& preset) { return preset.category == category; });
}

// Without a store the list is empty, factory presets included.
std::vector<PresetEntry> PresetSession::all_presets() const {
    if (!store) return {};
    return entries_of(factory, store->tree());
}

std::vector<PresetEntry> PresetSession::entries_of(std::span<const model::FactoryPreset> factory,
                                                   const std::vector<Folder>& tree) {
    std::vector<PresetEntry> entries;
    for (const model::FactoryPreset& preset : factory) {
        entries.push_back({preset.name, Place::factory(preset.category)});
    }
    for (const Folder& folder : tree) {
        for (const std::string& preset : folder.presets) {
            entries.push_back({preset, Place::user(folder.name)});
        }
    }
    return entries;
}

}  // namespace loomcanvas
