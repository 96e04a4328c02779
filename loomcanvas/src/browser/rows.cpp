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
    if (kind != Kind::Place) return false;
    const auto* user = place.as_user();
    return user != nullptr && user->folder.has_value();
}

std::string place_label(const Place& place) {
    return (place.as_factory() ? "Factory \u00B7 " : "User \u00B7 ") + place_name(place);
}

std::string Entry::label(bool searching) const {
    if (!searching) return name;
    return name + "  \u00B7  " + place_label(place);
}

PresetPath Entry::path() const {
    const auto* user = place.as_user();
    return PresetPath(user ? user->folder : std::nullopt, name);
}

std::vector<PlaceRow> place_rows(std::span<const model::FactoryPreset> factory, std::span<const Folder> tree) {
    std::vector<PlaceRow> rows;
    std::vector<std::string_view> categories;
    for (const model::FactoryPreset& preset : factory) {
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

Catalogue Catalogue::read(const PresetStore& store, std::span<const model::FactoryPreset> factory) {
    return of(store.tree(), factory);
}

Catalogue Catalogue::of(std::vector<Folder> tree, std::span<const model::FactoryPreset> factory) {
    Catalogue catalogue;
    catalogue.m_tree = std::move(tree);
    catalogue.m_rows = place_rows(factory, catalogue.m_tree);
    std::size_t count = factory.size();
    for (const Folder& folder : catalogue.m_tree) count += folder.presets.size();
    catalogue.m_entries.reserve(count);
    for (const model::FactoryPreset& preset : factory) {
        catalogue.m_entries.push_back({preset.name, Place::factory(preset.category)});
    }
    for (const Folder& folder : catalogue.m_tree) {
        const Place place = Place::user(folder.name);
        for (const std::string& name : folder.presets) catalogue.m_entries.push_back({name, place});
    }
    return catalogue;
}

std::vector<std::size_t> Catalogue::matching(std::string_view query, const Place& place) const {
    std::vector<std::size_t> out;
    const std::string wanted = model::unicode::lowercase(model::unicode::trim(query));
    if (wanted.empty()) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].place == place) out.push_back(i);
        }
        return out;
    }
    if (m_lowered.size() != m_entries.size()) {
        m_lowered.clear();
        m_lowered.reserve(m_entries.size());
        for (const Entry& entry : m_entries) m_lowered.push_back(model::unicode::lowercase(entry.name));
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_lowered[i].find(wanted) != std::string::npos) out.push_back(i);
    }
    return out;
}

}  // namespace loomcanvas::browser
