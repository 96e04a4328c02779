/*
 * Turns the factory presets and the user's folder tree into what the browser lists: the rows of
 * places, the labels and a flat, numbered catalogue of presets. Catalogue::of() numbers the
 * factory presets first and then the folders' presets in tree order, noting where each folder
 * starts, so that a single index finds a name and its place. matching() fills a list of such
 * indices, for one place or, with a query, across the whole catalogue. An index is only good for
 * the catalogue it came from, since a changed tree can shift the numbers.
 */
#include <loomcanvas/browser/rows.hpp>

#include <loomcanvas/model/unicode.hpp>

#include <algorithm>

namespace loomcanvas::browser {
namespace {

constexpr std::string_view INDENT = "   ";
constexpr std::string_view UNCATEGORISED = "Uncategorised";

std::string place_name(const Place& place) {
    if (const auto* factory = place.as_factory()) return factory->category;
    const auto* user = place.as_user();
    return user->folder ? *user->folder : std::string(UNCATEGORISED);
}

}  // namespace

std::string PlaceRow::label() const {
    switch (kind) {
        case Kind::Header:
            return header;
        case Kind::NewFolder:
            return std::string(INDENT) + "+ New Folder";
        case Kind::Place:
            break;
    }
    return std::string(INDENT) + place_name(place);
}

bool PlaceRow::is_user_folder() const {
    // Headers and the New Folder row carry a default place, so the kind is tested before the place
    // is looked at. The uncategorised user presets have no folder and give false.
    if (kind != Kind::Place) return false;
    const auto* user = place.as_user();
    return user != nullptr && user->folder.has_value();
}

std::string place_label(const Place& place) {
    return (place.as_factory() ? "Factory \u00B7 " : "User \u00B7 ") + place_name(place);
}

namespace {

std::string entry_label(const std::string& name, const Place& place, bool searching) {
    if (!searching) return name;
    return name + "  \u00B7  " + place_label(place);
}

}  // namespace

std::string Entry::label(bool searching) const { return entry_label(name, place, searching); }

// A factory entry gets a path without a folder, just as an uncategorised user preset does, so the
// path alone cannot tell the two apart.
PresetPath Entry::path() const {
    const auto* user = place.as_user();
    return PresetPath(user ? user->folder : std::nullopt, name);
}

std::vector<PlaceRow> place_rows(std::span<const model::FactoryPreset> factory, std::span<const Folder> tree) {
    std::vector<PlaceRow> rows;
    std::vector<std::string_view> categories;
    for (const model::FactoryPreset& preset : factory) {
        // Keeps each category once, in order of first appearance: Bass, Lead, Bass gives Bass,
        // Lead.
        if (std::find(categories.begin(), categories.end(), preset.category) == categories.end()) {
            categories.push_back(preset.category);
        }
    }
    if (!categories.empty()) {
        rows.push_back({PlaceRow::Kind::Header, {}, "FACTORY"});
        for (std::string_view category : categories) {
            rows.push_back({PlaceRow::Kind::Place, Place::factory(std::string(category)), {}});
        }
    }
    rows.push_back({PlaceRow::Kind::Header, {}, "USER"});
    for (const Folder& folder : tree) rows.push_back({PlaceRow::Kind::Place, Place::user(folder.name), {}});
    rows.push_back({PlaceRow::Kind::NewFolder, {}, {}});
    return rows;
}

Catalogue Catalogue::of(std::vector<Folder> tree, std::span<const model::FactoryPreset> factory, Catalogue before) {
    Catalogue catalogue;
    catalogue.m_tree = std::move(tree);
    // Reads the member, because the parameter has just been moved from.
    catalogue.m_rows = place_rows(factory, catalogue.m_tree);
    catalogue.m_factory.reserve(factory.size());
    for (const model::FactoryPreset& preset : factory) {
        catalogue.m_factory.push_back({preset.name, Place::factory(preset.category)});
    }
    catalogue.m_places.reserve(catalogue.m_tree.size());
    catalogue.m_starts.reserve(catalogue.m_tree.size());
    // Folder starts are running totals. With 10 factory presets and folders of 3, 0 and 4, the
    // starts are 10, 13 and 13, and size() is 17.
    std::size_t start = factory.size();
    for (const Folder& folder : catalogue.m_tree) {
        catalogue.m_places.push_back(Place::user(folder.name));
        catalogue.m_starts.push_back(start);
        start += folder.presets.size();
    }
    // A lowercase key depends on the name alone, not on its index or folder, so the previous
    // catalogue's keys still hold and need not be made again.
    catalogue.m_keys = std::move(before.m_keys);
    return catalogue;
}

std::size_t Catalogue::size() const {
    if (m_tree.empty()) return m_factory.size();
    return m_starts.back() + m_tree.back().presets.size();
}

// Only for entries past the factory presets; for a smaller one the subtraction would wrap round.
// With starts 10, 13 and 13, entry 13 gives 3 - 1 = 2, the third folder, passing over the empty
// one.
std::size_t Catalogue::folder_of(std::size_t entry) const {
    // The last folder starting at or before the entry; empty folders before it share its start.
    return static_cast<std::size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), entry) - m_starts.begin()) - 1;
}

const std::string& Catalogue::name(std::size_t entry) const {
    if (entry < m_factory.size()) return m_factory[entry].name;
    const std::size_t folder = folder_of(entry);
    return m_tree[folder].presets[entry - m_starts[folder]];
}

const Place& Catalogue::place(std::size_t entry) const {
    if (entry < m_factory.size()) return m_factory[entry].place;
    return m_places[folder_of(entry)];
}

std::string Catalogue::label(std::size_t entry, bool searching) const {
    return entry_label(name(entry), place(entry), searching);
}

// The wanted text must already be lowercase, as only the name is folded here.
bool Catalogue::contains(const std::string& name, std::string_view wanted) const {
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        // Lowercasing ASCII changes A-Z alone, so the name need not be copied.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return std::search(name.begin(), name.end(), wanted.begin(), wanted.end(),
                           [&](char a, char b) { return lower(a) == b; }) != name.end();
    }
    // Names with other characters need full Unicode lowercasing, so the result is kept under the
    // original name for the next search.
    auto key = m_keys.find(name);
    if (key == m_keys.end()) key = m_keys.emplace(name, model::unicode::lowercase(name)).first;
    return key->second.find(wanted) != std::string::npos;
}

void Catalogue::matching(std::string_view query, const Place& place, std::vector<std::size_t>& out) const {
    out.clear();
    // Trimming first means that a query of spaces alone counts as no search and lists the chosen
    // place.
    const std::string wanted = model::unicode::lowercase(model::unicode::trim(query));
    if (wanted.empty()) {
        if (place.as_factory() != nullptr) {
            for (std::size_t i = 0; i < m_factory.size(); ++i) {
                if (m_factory[i].place == place) out.push_back(i);
            }
            return;
        }
        const auto folder = std::find(m_places.begin(), m_places.end(), place);
        // A place that is not in the tree, such as a folder since removed, leaves the result
        // empty.
        if (folder == m_places.end()) return;
        const auto f = static_cast<std::size_t>(folder - m_places.begin());
        for (std::size_t i = 0; i < m_tree[f].presets.size(); ++i) out.push_back(m_starts[f] + i);
        return;
    }
    // Keys of names long gone are let go now and then; the search makes the live ones again.
    if (m_keys.size() > 2 * size() + 64) m_keys.clear();
    // A search disregards the chosen place and gives its hits in catalogue order, factory presets
    // first.
    for (std::size_t i = 0; i < m_factory.size(); ++i) {
        if (contains(m_factory[i].name, wanted)) out.push_back(i);
    }
    for (std::size_t f = 0; f < m_tree.size(); ++f) {
        const std::vector<std::string>& presets = m_tree[f].presets;
        for (std::size_t k = 0; k < presets.size(); ++k) {
            if (contains(presets[k], wanted)) out.push_back(m_starts[f] + k);
        }
    }
}

}  // namespace loomcanvas::browser
