#pragma once

#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/presets/preset_session.hpp>
#include <loomcanvas/presets/store.hpp>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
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
// An entry is found in the tree it holds rather than copied out of it, so a
// catalogue of tens of thousands of presets is made in a few steps per folder.
class Catalogue {
public:
    Catalogue() = default;
    // `before`, the catalogue this one replaces, gives the search keys of
    // names still there, so a search typed while the store changes elsewhere
    // does not fold every name again.
    [[nodiscard]] static Catalogue of(std::vector<Folder> tree, std::span<const model::FactoryPreset> factory,
                                      Catalogue before = {});

    [[nodiscard]] std::span<const Folder> tree() const { return m_tree; }
    [[nodiscard]] std::span<const PlaceRow> rows() const { return m_rows; }
    // Entries are numbered from 0 to size() - 1.
    [[nodiscard]] std::size_t size() const;
    [[nodiscard]] const std::string& name(std::size_t entry) const;
    [[nodiscard]] const Place& place(std::size_t entry) const;
    [[nodiscard]] Entry entry(std::size_t entry) const { return {name(entry), place(entry)}; }
    // "Name" without a search; "Name  ·  User · Pads" with one.
    [[nodiscard]] std::string label(std::size_t entry, bool searching) const;

    // Puts into `out`, in entry order, the entries whose name contains
    // `query` in any letter case (full Unicode lowercasing); with an empty
    // query (after trimming), the entries of `place`. Reuses `out`'s storage.
    void matching(std::string_view query, const Place& place, std::vector<std::size_t>& out) const;

private:
    // The folder of the tree holding a user entry.
    [[nodiscard]] std::size_t folder_of(std::size_t entry) const;
    [[nodiscard]] bool contains(const std::string& name, std::string_view wanted) const;

    std::vector<Folder> m_tree;
    std::vector<PlaceRow> m_rows;
    std::vector<Entry> m_factory;
    std::vector<Place> m_places;        // one per folder of the tree
    std::vector<std::size_t> m_starts;  // the entry of each folder's first preset
    // Lowercased names that are not ASCII, by name, made as searches meet
    // them; ASCII names are compared as they stand.
    mutable std::unordered_map<std::string, std::string> m_keys;
};

}  // namespace loomcanvas::browser
