#pragma once

#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/presets/preset_session.hpp>
#include <loomcanvas/presets/store.hpp>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace loomcanvas::browser {

// One row of the places column: a place, a header, or the row that makes a
// new folder.
struct PlaceRow {
    enum class Kind : std::uint8_t { Place, Header, NewFolder };

    Kind kind = Kind::Place;
    Place place;         // Kind::Place only
    std::string header;  // Kind::Header only

    // Headers show their text; the others are indented: "   Bass", "   Uncategorised", "   + New Folder".
    [[nodiscard]] std::string label() const;
    [[nodiscard]] bool is_user_folder() const;

    friend bool operator==(const PlaceRow&, const PlaceRow&) = default;
};

// One preset the browser can show, with where it lives.
struct Entry {
    std::string name;
    Place place;

    // "Name" without a search; "Name  ·  User · Pads" with one.
    [[nodiscard]] std::string label(bool searching) const;
    [[nodiscard]] bool is_user() const { return place.as_user() != nullptr; }
    // The store address of a user entry.
    [[nodiscard]] PresetPath path() const;

    friend bool operator==(const Entry&, const Entry&) = default;
};

// How a place reads in messages and labels: "Factory · Bass", "User · Uncategorised".
[[nodiscard]] std::string place_label(const Place& place);

// The factory categories (header "FACTORY" when there are any), the header
// "USER", the top level and every folder of the tree, and the new-folder row.
[[nodiscard]] std::vector<PlaceRow> place_rows(std::span<const model::FactoryPreset> factory,
                                               std::span<const Folder> tree);

// One reading of the store with the factory list: the place rows and every
// entry, factory presets first, then the tree in tree order. The browser keeps
// it between rebuilds, so switching place and searching never read the disk.
class Catalogue {
public:
    Catalogue() = default;
    [[nodiscard]] static Catalogue read(const PresetStore& store, std::span<const model::FactoryPreset> factory);
    // The same from a tree read elsewhere.
    [[nodiscard]] static Catalogue of(std::vector<Folder> tree, std::span<const model::FactoryPreset> factory);

    [[nodiscard]] std::span<const Folder> tree() const { return m_tree; }
    [[nodiscard]] std::span<const PlaceRow> rows() const { return m_rows; }
    [[nodiscard]] std::span<const Entry> entries() const { return m_entries; }

    // Indices of the entries whose name contains `query` in any letter case
    // (full Unicode lowercasing); with an empty query (after trimming), the
    // entries of `place`.
    [[nodiscard]] std::vector<std::size_t> matching(std::string_view query, const Place& place) const;

private:
    std::vector<Folder> m_tree;
    std::vector<PlaceRow> m_rows;
    std::vector<Entry> m_entries;
    mutable std::vector<std::string> m_lowered;  // made on the first search
};

}  // namespace loomcanvas::browser
