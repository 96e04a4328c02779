#pragma once

#include <loomcanvas/borrow_cell.hpp>
#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/presets/preset_session.hpp>
#include <loomcanvas/presets/store.hpp>
#include <loomcanvas/quoted.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace loomcanvas::browser {

// What the browser shares with the menus and dialogs it opens. They report
// back only through it: a status message, a changed selection and the flag
// that asks the browser to read the store again at its next update.
struct Shared {
    Shared(SharedStore store_handle, std::vector<model::FactoryPreset> factory_list, Place selected_place)
        : store(std::move(store_handle)), factory(std::move(factory_list)), selected(std::move(selected_place)) {}

    SharedStore store;
    std::vector<model::FactoryPreset> factory;
    std::optional<std::string> status;
    Place selected;  // the place whose presets are listed when there is no search
    bool rebuild = false;
    std::optional<StoreWatch::Reading> reading;  // the tree the browser asked for, once read

    // A store outcome for the status line: a failure in the store's words, or
    // on success the given text (none clears the line).
    void report(const model::Status& outcome, std::optional<std::string> on_success = std::nullopt) {
        status = outcome ? std::move(on_success) : std::optional<std::string>(outcome.error());
        rebuild = true;
    }
};

using SharedCell = BorrowCell<Shared>;

// Where the browser's menus and dialogs go: the browser's rect and the
// editor's size, which they stay inside.
struct Bounds {
    core::Rect browser;
    core::Size editor;
};

}  // namespace loomcanvas::browser
