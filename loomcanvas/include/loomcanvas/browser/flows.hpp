#pragma once

#include <loomcanvas/browser/rows.hpp>
#include <loomcanvas/browser/shared.hpp>
#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/panel/dialog.hpp>
#include <loomcanvas/panel/list.hpp>
#include <loomcanvas/panel/textfield.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace loomcanvas::browser {

// The menus and dialogs the browser's rows and footer open. Each is a panel
// pushed above the browser; it works on the store through the shared record,
// leaves its outcome in the status message and asks the browser to rebuild.
// `field` is where a rename prompt goes: over the row, inside its list.

// "Rename", "Delete" for a user folder.
[[nodiscard]] std::unique_ptr<List> folder_menu(const SharedCell& shared, const Bounds& bounds, std::string folder,
                                                core::Point at, core::Rect field);
// "Rename", "Move to…", "Delete" for a user preset.
[[nodiscard]] std::unique_ptr<List> preset_menu(const SharedCell& shared, const Bounds& bounds, Entry entry,
                                                core::Point at, core::Rect field);

// The prompt "Folder Name" over the folder's row; submitting renames it.
[[nodiscard]] std::unique_ptr<TextField> folder_rename(const SharedCell& shared, std::string folder,
                                                      core::Rect field);
// "Delete “{}”?" (with the count of presets it holds); confirming removes it with them.
[[nodiscard]] std::unique_ptr<Confirm> folder_delete(const SharedCell& shared, const Bounds& bounds,
                                                     std::string folder);
// The prompt "Preset Name" over the preset's row; submitting renames it.
[[nodiscard]] std::unique_ptr<TextField> preset_rename(const SharedCell& shared, Entry entry, core::Rect field);
// "Delete “{}”?"; confirming removes the preset.
[[nodiscard]] std::unique_ptr<Confirm> preset_delete(const SharedCell& shared, const Bounds& bounds, Entry entry);
// Every user place but the preset's own; choosing one moves the preset there.
[[nodiscard]] std::unique_ptr<List> move_menu(const SharedCell& shared, const Bounds& bounds, Entry entry,
                                              core::Point at);
// "This preset…" and "All user presets…", above the Export button.
[[nodiscard]] std::unique_ptr<List> export_menu(const SharedCell& shared, const Bounds& bounds,
                                                core::Rect button);

// Runs a small change on the store away from the editor, in order with its
// reads; `done` has the outcome on a later tick, or at once when the store
// refuses changes now ("Couldn't {verb} “{name}”: …").
void change_store(const SharedCell& shared, std::string_view verb, std::string_view name,
                  std::function<model::Status(PresetStore&)> run, std::function<void(model::Status)> done);

// The current preset follows a preset that moved or was renamed, and loses
// its place when its preset or folder is deleted.
void follow_move(EditorState& state, const Entry& from, const Place& to);
void follow_rename(EditorState& state, const Entry& from, const std::string& new_name);

}  // namespace loomcanvas::browser
