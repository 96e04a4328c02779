/*
 * Builds the browser's pop-up menus, rename prompts and delete confirmations, and carries out what
 * the user picks in them. Each builder returns a widget whose callback answers with a reply: the
 * folder and preset menus swap in the next step, while the other widgets start their work and
 * close. Single changes go through change_store(), whereas deleting a folder and exporting all
 * user presets run as jobs on the store's worker. Messages for the user go into the shared browser
 * record, and the session's place and name are kept in step when the open preset is moved, renamed
 * or deleted.
 */
#include <loomcanvas/browser/flows.hpp>

#include <loomcanvas/browser/geometry.hpp>
#include <loomcanvas/presets/library.hpp>
#include <loomcanvas/presets/store_work.hpp>
#include <loomcanvas/state/editor_presets.hpp>
#include <loomcanvas/state/editor_state.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace loomcanvas::browser {
namespace {

constexpr float CONFIRM_WIDTH = 260.0f;
constexpr float CONFIRM_HEIGHT = 74.0f;

Reply close() { return {Reply::Close{}}; }

core::Rect confirm_rect(const Bounds& bounds) {
    return dialog::centred_over(bounds.browser, CONFIRM_WIDTH, CONFIRM_HEIGHT, bounds.editor.width,
                                bounds.editor.height);
}

// Place and name must both match, since two folders can hold presets of the same name. A session
// without a place matches no entry, because an empty optional never equals a value.
bool is_current(const EditorState& state, const Entry& entry) {
    const PresetSession& session = state.session();
    return session.place == entry.place && session.name == entry.name;
}

// A folder and every preset in it, removed on the store's worker. The
// outcome reaches the browser's record, which outlives a closed browser.
class FolderDelete final : public EditorJob {
public:
    FolderDelete(SharedCell shared, std::string folder) : m_shared(std::move(shared)), m_folder(std::move(folder)) {}

    // Runs on the worker, so it keeps to the store and its own result; the session and the record
    // are left to finish().
    void run(PresetStore& store, WorkProgress& progress) override {
        m_removed = store.remove_folder_tracked(m_folder, progress);
    }
    void finish(EditorState& state) override {
        auto record = m_shared.borrow_mut();
        if (m_removed) {
            const Place place = Place::user(m_folder);
            // The folder is gone, so a session that pointed into it loses its place, and a browser
            // that had it selected falls back to the user presets outside any folder.
            if (state.session().place == place) state.session().place.reset();
            if (record->selected == place) record->selected = Place::user(std::nullopt);
        }
        // Reported for either outcome. After a failure the session and the selection have not been
        // touched.
        record->report(m_removed, "Deleted " + in_quotes(m_folder));
    }

private:
    SharedCell m_shared;
    std::string m_folder;
    model::Status m_removed;
};

// Every user preset as one bank, read on the store's worker and handed to
// the export service once done.
class BankExport final : public EditorJob {
public:
    BankExport(SharedCell shared, std::shared_ptr<PresetIo> io, std::optional<model::AppVersion> app)
        : m_shared(std::move(shared)), m_io(std::move(io)), m_app(std::move(app)) {}

    void run(PresetStore& store, WorkProgress& progress) override { m_bank = export_library(store, m_app, &progress); }
    void finish(EditorState&) override {
        // The count is known only after the worker has read the library, so the empty case is
        // answered here instead of when the menu row is picked.
        if (m_bank.count == 0) {
            m_shared.borrow_mut()->status = "No user presets to export";
        } else if (m_io) {
            // The bank was read on the worker; reading it again when the user
            // confirms would hold the editor's thread for as long.
            m_io->export_text("User presets.presetbank",
                              [text = std::move(m_bank.text)](std::string_view) -> model::Result<std::string> {
                                  return text;
                              });
        }
    }

private:
    SharedCell m_shared;
    std::shared_ptr<PresetIo> m_io;
    std::optional<model::AppVersion> m_app;
    LibraryExport m_bank;
};

// Words the question by what would be lost: 0 presets leaves the contents out, 1 asks about "its
// preset", and 4 asks about "its 4 presets".
std::string delete_question(const std::string& folder, std::size_t count) {
    if (count == 0) return "Delete " + in_quotes(folder) + "?";
    if (count == 1) return "Delete " + in_quotes(folder) + " and its preset?";
    return "Delete " + in_quotes(folder) + " and its " + std::to_string(count) + " presets?";
}

}  // namespace

// The shared route for changes to a single preset or a folder's name. Any refusal is worked out
// first and handed to the store together with the change, so the flows below need no check of
// their own before asking.
void change_store(const SharedCell& shared, std::string_view verb, std::string_view name,
                  std::function<model::Status(PresetStore&)> run, std::function<void(model::Status)> done) {
    // Copies the store handle out, so the borrow of the record ends with this statement and the
    // done callbacks are free to borrow it mutably.
    SharedStore store = shared.borrow()->store;
    std::optional<model::Error> refusal = store.refused(verb, name);
    store.change<model::Status>(std::move(refusal), std::move(run), std::move(done));
}

// Call this only after the move has succeeded, with the entry as it was before: the session is
// recognised by its old place.
void follow_move(EditorState& state, const Entry& from, const Place& to) {
    if (is_current(state, from)) state.session().place = to;
}

// The new name must be the one the store kept. With stray spaces left in, is_current() would no
// longer match the session to its entry in the list.
void follow_rename(EditorState& state, const Entry& from, const std::string& new_name) {
    if (is_current(state, from)) state.session().name = new_name;
}

// The callback goes by row number, so its tests must follow the order of the labels, and the 2
// given to menu_for() must equal their count because it sets the menu's height. The captures are
// copies, as the menu outlives this call.
std::unique_ptr<List> folder_menu(const SharedCell& shared, const Bounds& bounds, std::string folder,
                                  core::Point at, core::Rect field) {
    return std::make_unique<List>(
        menu_for(at, 2, bounds.editor), std::vector<std::string>{"Rename", "Delete"},
        [shared, bounds, folder = std::move(folder), field](std::size_t row, EditorState&) -> Reply {
            if (row == 0) return {Reply::Replace{folder_rename(shared, folder, field)}};
            return {Reply::Replace{folder_delete(shared, bounds, folder)}};
        });
}

std::unique_ptr<List> preset_menu(const SharedCell& shared, const Bounds& bounds, Entry entry, core::Point at,
                                  core::Rect field) {
    return std::make_unique<List>(
        menu_for(at, 3, bounds.editor), std::vector<std::string>{"Rename", "Move to\u2026", "Delete"},
        [shared, bounds, entry = std::move(entry), field](std::size_t row, EditorState& state) -> Reply {
            if (row == 0) return {Reply::Replace{preset_rename(shared, entry, field)}};
            // The pointer is read when the row is picked, so the second menu opens there and not
            // where the first one was opened.
            if (row == 1) return {Reply::Replace{move_menu(shared, bounds, entry, state.pointer)}};
            return {Reply::Replace{preset_delete(shared, bounds, entry)}};
        });
}

// The field starts with the present name. It closes whatever the store answers, so a rejected name
// is reported in the browser and not in the prompt.
std::unique_ptr<TextField> folder_rename(const SharedCell& shared, std::string folder, core::Rect field) {
    auto prompt = std::make_unique<TextField>(
        field, folder, [shared, folder](std::string text, EditorState& state) -> Reply {
            change_store(
                shared, "rename", folder,
                [folder, text](PresetStore& store) { return store.rename_folder(folder, text); },
                [shared, folder, text, &state](const model::Status& renamed) {
                    auto record = shared.borrow_mut();
                    if (renamed) {
                        // The store took the name, so it passes the rules; it is kept trimmed.
                        const model::Result<std::string> trimmed = valid_folder_name(text);
                        const Place old_place = Place::user(folder);
                        // Typed as " Pads ", the folder becomes the place "Pads", which is how the
                        // tree will list it.
                        const Place new_place = Place::user(trimmed ? *trimmed : text);
                        // Session and selection both refer to the folder by name, so each has to
                        // be carried over or it would point at a folder that no longer exists.
                        if (state.session().place == old_place) state.session().place = new_place;
                        if (record->selected == old_place) record->selected = new_place;
                    }
                    record->report(renamed);
                });
            return close();
        });
    prompt->set_prompt_title("Folder Name");
    return prompt;
}

std::unique_ptr<Confirm> folder_delete(const SharedCell& shared, const Bounds& bounds, std::string folder) {
    // Counted in the tree as last read: the question never waits on the disk.
    std::size_t count = 0;
    // With no tree known yet the count stays 0, and the question then mentions no presets.
    if (const std::optional<std::vector<Folder>>& tree = shared.borrow()->store.known_tree()) {
        for (const Folder& f : *tree)
            if (f.name == folder) count = f.presets.size();
    }
    return std::make_unique<Confirm>(confirm_rect(bounds), delete_question(folder, count), "Delete",
                                     [shared, folder](EditorState& state) -> Reply {
                                         // Starting the job and deleting the folder can fail
                                         // separately. A job that did not start is reported here;
                                         // the result of one that ran is reported by its finish().
                                         const model::Status started = state.start_store_job(
                                             WorkKind::DeleteFolder, std::make_unique<FolderDelete>(shared, folder));
                                         if (!started) {
                                             shared.borrow_mut()->report(
                                                 model::Error{couldnt("delete", folder, started.error())});
                                         }
                                         return close();
                                     });
}

std::unique_ptr<TextField> preset_rename(const SharedCell& shared, Entry entry, core::Rect field) {
    auto prompt = std::make_unique<TextField>(
        field, entry.name, [shared, entry](std::string text, EditorState& state) -> Reply {
            change_store(
                shared, "rename", entry.path().display(),
                [path = entry.path(), text](PresetStore& store) { return store.rename(path, text); },
                [shared, entry, text, &state](const model::Status& renamed) {
                    if (renamed) {
                        // The session takes the trimmed name, as typed text may carry spaces that
                        // the store drops; the raw text is only the fallback.
                        const model::Result<std::string> trimmed = valid_name(text);
                        follow_rename(state, entry, trimmed ? *trimmed : text);
                    }
                    shared.borrow_mut()->report(renamed);
                });
            return close();
        });
    prompt->set_prompt_title("Preset Name");
    return prompt;
}

std::unique_ptr<Confirm> preset_delete(const SharedCell& shared, const Bounds& bounds, Entry entry) {
    std::string question = "Delete " + in_quotes(entry.name) + "?";
    return std::make_unique<Confirm>(confirm_rect(bounds), std::move(question), "Delete",
                                     [shared, entry](EditorState& state) -> Reply {
                                         change_store(
                                             shared, "delete", entry.path().display(),
                                             [path = entry.path()](PresetStore& store) { return store.remove(path); },
                                             [shared, entry, &state](const model::Status& removed) {
                                                 // The session is detached only when the removal
                                                 // succeeded and this very preset was open. Its name
                                                 // is left as it was.
                                                 if (removed && is_current(state, entry)) state.session().place.reset();
                                                 shared.borrow_mut()->report(removed,
                                                                             "Deleted " + in_quotes(entry.name));
                                             });
                                         return close();
                                     });
}

// Offers each user destination except the one the preset is already in. The menu and the callback
// share one numbering, so labels and destinations must stay the same length and in the same order.
std::unique_ptr<List> move_menu(const SharedCell& shared, const Bounds& bounds, Entry entry, core::Point at) {
    // The folders as last read; a move to one gone since fails with the reason.
    std::vector<std::optional<std::string>> destinations{std::nullopt};
    for (const std::string& folder : shared.borrow()->store.known_folders()) destinations.emplace_back(folder);
    std::vector<std::string> labels;
    // Drops the entry's own place and writes the labels in the same pass. With folders Bass and
    // Pads and a preset in Bass, the destinations become nullopt and Pads, the labels
    // Uncategorised and Pads, so row 1 moves to Pads.
    for (auto it = destinations.begin(); it != destinations.end();) {
        if (Place::user(*it) == entry.place) {
            // erase() returns the element after the removed one, so the iterator must not be
            // advanced as well or that element would be skipped.
            it = destinations.erase(it);
            continue;
        }
        labels.push_back(*it ? **it : std::string("Uncategorised"));
        ++it;
    }
    // Measured before the labels are moved into the list, since their count could not be relied on
    // afterwards.
    const core::Rect rect = menu_for(at, labels.size(), bounds.editor);
    return std::make_unique<List>(
        rect, std::move(labels),
        [shared, entry = std::move(entry), destinations = std::move(destinations)](std::size_t row,
                                                                                    EditorState& state) -> Reply {
            if (row >= destinations.size()) return close();
            const std::optional<std::string>& folder = destinations[row];
            change_store(
                shared, "move", entry.path().display(),
                [path = entry.path(), folder](PresetStore& store) {
                    // The view points into the callback's own copy of the folder name, which lives
                    // throughout the call.
                    return store.move_to(path, folder ? std::optional<std::string_view>(*folder) : std::nullopt);
                },
                [shared, entry, folder, &state](const model::Status& moved) {
                    if (moved) follow_move(state, entry, Place::user(folder));
                    shared.borrow_mut()->report(moved);
                });
            return close();
        });
}

std::unique_ptr<List> export_menu(const SharedCell& shared, const Bounds& bounds, core::Rect button) {
    std::vector<std::string> rows{"This preset\u2026", "All user presets\u2026"};
    const core::Rect rect = export_menu_rect(button, rows.size(), bounds.editor);
    return std::make_unique<List>(rect, std::move(rows), [shared](std::size_t row, EditorState& state) -> Reply {
        // Fetched when a row is picked, and held as a shared pointer so that the bank job can keep
        // the service alive until it finishes.
        const std::shared_ptr<PresetIo> io = state.session().io;
        if (row == 0) {
            if (io) io->export_text(state.current_preset_text().name + ".preset", current_sound_export(state));
            return close();
        }
        // Reading every preset takes time, so this row only starts the job, and the export is
        // offered from BankExport::finish().
        const model::Status started =
            state.start_store_job(WorkKind::Export, std::make_unique<BankExport>(shared, io, state.session().app));
        if (!started) shared.borrow_mut()->status = "Couldn't export: " + started.error();
        return close();
    });
}

}  // namespace loomcanvas::browser
