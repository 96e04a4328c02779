#pragma once

#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/presets.hpp>

#include <optional>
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

// The editor's record of the current preset and the services presets need.
// The preset operations that work on it live with the editor state.
struct PresetSession {
    std::optional<std::string> name;     // absent: the initial sound, shown as "Init"
    std::optional<std::string> flash;    // a one-line message until the view clears it
    bool modified = false;               // changed since loaded or saved
    std::optional<std::string> comment;
    std::optional<Place> place;          // absent for unsaved sounds
    std::optional<SharedStore> store;    // the user presets, shared with the browser
    std::vector<model::FactoryPreset> factory;
    std::optional<model::AppVersion> app;
    bool loading = false;                // set while a preset's values are applied

    // Whether the factory list has a preset of this category.
    [[nodiscard]] bool has_factory_category(std::string_view category) const;
};

}  // namespace loomcanvas
