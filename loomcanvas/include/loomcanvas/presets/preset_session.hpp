#pragma once

#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/presets/preset_io.hpp>
#include <loomcanvas/presets/store.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace loomcanvas {

// Where the current preset lives: a factory preset of a category, or a user
// preset in a store folder (no folder: the top level).
struct Place {
    struct Factory {
        std::string category;
        friend bool operator==(const Factory&, const Factory&) = default;
    };
    struct User {
        std::optional<std::string> folder;
        friend bool operator==(const User&, const User&) = default;
    };

    std::variant<Factory, User> where;

    [[nodiscard]] static Place factory(std::string category) { return {Factory{std::move(category)}}; }
    [[nodiscard]] static Place user(std::optional<std::string> folder) { return {User{std::move(folder)}}; }

    [[nodiscard]] const Factory* as_factory() const { return std::get_if<Factory>(&where); }
    [[nodiscard]] const User* as_user() const { return std::get_if<User>(&where); }

    friend bool operator==(const Place&, const Place&) = default;
};

// The number behind a random preset: 25 bits, shown as five Crockford Base32
// characters, most significant first.
struct Seed {
    static constexpr std::uint32_t MASK = (1u << 25) - 1;

    std::uint32_t value = 0;

    // The low 25 bits of a generator output.
    [[nodiscard]] static Seed from_bits(std::uint64_t bits) { return {static_cast<std::uint32_t>(bits & MASK)}; }
    // "0SJFX" and the like.
    [[nodiscard]] std::string display() const;

    friend bool operator==(Seed, Seed) = default;
};

// xorshift64* started from SplitMix64 of a 64-bit value, so that every seed
// (0 included) gives a usable, reproducible sequence.
class Rng {
public:
    explicit Rng(std::uint64_t value);

    std::uint64_t next();
    // A position in [0, 1) from the top 24 bits of the next output.
    float uniform();

private:
    std::uint64_t m_state;
};

enum class StepDirection : std::uint8_t { Backward, Forward };

// What a product randomiser makes of a generator and the current values.
struct RandomSound {
    std::vector<float> values;  // plain values in table order
    std::string name;
    std::optional<std::string> suggested_folder;
    std::optional<std::string> flavour;  // opens the comment: "{flavour}, seed {}"
};
// Called with the generator, the current values and the defaults (table order).
using Randomiser = std::function<RandomSound(Rng& rng, std::span<const float> current, std::span<const float> defaults)>;
// Groups seeds into classes so that two random presets in a row rarely share one.
using SeedClassifier = std::function<std::uint32_t(Seed seed)>;

// One preset that stepping can reach, with where it lives.
struct PresetEntry {
    std::string name;
    Place place;
    friend bool operator==(const PresetEntry&, const PresetEntry&) = default;
};

// Steps through the presets asked for and not taken in yet. Each is worked
// out on the store's reader from where the one before it went, so quick
// steps add up; only the last one loads.
struct StepReads {
    std::size_t pending = 0;             // the editor's thread only
    std::optional<PresetEntry> reached;  // the reader's thread only, while steps are pending
};

// The editor's record of the current preset and the services presets need.
// The preset operations that work on it live with the editor state.
struct PresetSession {
    std::optional<std::uint32_t> last_seed_class;  // only with a seed classifier
    std::optional<std::string> name;     // absent: the initial sound, shown as "Init"
    std::optional<std::string> flash;    // a one-line message until the view clears it
    bool modified = false;               // changed since loaded or saved
    std::optional<std::string> comment;
    std::optional<std::string> suggested_folder;  // where Save As starts for a random preset
    std::optional<Place> place;          // absent for unsaved sounds
    std::shared_ptr<StepReads> steps;    // the steps being read on the store's reader
    std::optional<SharedStore> store;    // the user presets, shared with the browser
    std::vector<model::FactoryPreset> factory;
    std::shared_ptr<PresetIo> io;        // the native import and export service
    std::optional<model::AppVersion> app;
    Randomiser randomiser;               // unset: every parameter drawn uniformly
    SeedClassifier seed_classifier;      // unset: no classes
    std::uint64_t rng_state = 0;
    bool loading = false;                // set while a preset's values are applied

    // Whether the factory list has a preset of this category.
    [[nodiscard]] bool has_factory_category(std::string_view category) const;
    // Every preset stepping goes through: the factory list in order, then the
    // store's tree in tree order. Empty without a store.
    [[nodiscard]] std::vector<PresetEntry> all_presets() const;
    // The same from a factory list and a tree.
    [[nodiscard]] static std::vector<PresetEntry> entries_of(std::span<const model::FactoryPreset> factory,
                                                             const std::vector<Folder>& tree);
};

}  // namespace loomcanvas
