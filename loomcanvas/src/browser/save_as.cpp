#include <loomcanvas/browser/save_as.hpp>

#include <loomcanvas/browser/shared.hpp>
#include <loomcanvas/model/unicode.hpp>
#include <loomcanvas/state/editor_state.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace loomcanvas::browser {
namespace {

constexpr float WIDTH = 280.0f;
constexpr float HEIGHT = 130.0f;
constexpr float CONFIRM_WIDTH = 260.0f;
constexpr float CONFIRM_HEIGHT = 74.0f;

// Everything a dialog needs to be made again, with a message, when the write
// after a confirmation fails.
struct Setup {
    SharedStore store;
    core::Rect over;
    core::Size editor;
    std::vector<std::string> folders;
    std::function<void()> saved;
};

std::unique_ptr<SaveAs> make(const Setup& setup, std::string_view name, std::optional<std::string> folder);

// Reports a preset written under `written`; the dialog then closes.
void saved(const Setup& setup, EditorState& state, const std::string& written) {
    state.flash_preset("Saved " + in_quotes(written));
    if (setup.saved) setup.saved();
}

// The dialog again, showing why nothing was saved.
Reply shown_again(const Setup& setup, const std::string& name, const std::optional<std::string>& folder,
                  const std::string& why) {
    std::unique_ptr<SaveAs> again = make(setup, name, folder);
    again->set_message(why);
    return {Reply::Replace{std::move(again)}};
}

// What has the name, looked at on the store's reader: why nothing can be
// saved there, or the stamp of the preset a save would replace (none: free).
struct NameCheck {
    std::optional<std::string> refused;
    std::optional<PresetStamp> stamp;
};

NameCheck check_name(const PresetStore& store, const PresetPath& path) {
    // Anything under the name is asked about, a preset that can't be read
    // too; what is no preset file at all is never replaced.
    NameCheck check;
    const model::Result<bool> taken = store.occupied(path);
    if (!taken) {
        check.refused = couldnt("save", path.name, taken.error());
        return check;
    }
    if (!*taken) return check;
    const model::Result<std::optional<PresetStamp>> stamp = store.stamp(path);
    if (!stamp) {
        check.refused = couldnt("save", path.name, stamp.error());
    } else {
        check.stamp = *stamp;
    }
    return check;
}

SaveAs::Outcome on_save(const Setup& setup, std::string typed, std::optional<std::string> folder,
                        EditorState& state);

// Saves, or asks "Replace “{}”?", once the name has been looked at.
SaveAs::Answer checked(const Setup& setup, const std::string& name, const std::optional<std::string>& folder,
                       const NameCheck& check, EditorState& state) {
    if (check.refused) return *check.refused;
    if (!check.stamp) {
        // A name another instance takes meanwhile is passed over, never replaced.
        const model::Result<std::string> written = state.write_new_user_preset(name, folder);
        if (!written) return written.error();
        saved(setup, state, *written);
        return Reply{Reply::Close{}};
    }
    const core::Rect rect =
        dialog::centred_over(setup.over, CONFIRM_WIDTH, CONFIRM_HEIGHT, setup.editor.width, setup.editor.height);
    auto confirm = std::make_shared<Confirm>(
        rect, "Replace " + in_quotes(name) + "?", "Replace",
        [setup, name, folder, asked = *check.stamp](EditorState& confirmed) -> Reply {
            const model::Result<bool> replaced = confirmed.replace_user_preset(name, folder, asked);
            if (!replaced) return shown_again(setup, name, folder, replaced.error());
            if (*replaced) {
                saved(setup, confirmed, name);
                return {Reply::Close{}};
            }
            // What was asked about has changed since: it is looked at, and
            // asked about, afresh, from the dialog made again.
            SaveAs::Outcome again = on_save(setup, name, folder, confirmed);
            if (auto* why = std::get_if<std::string>(&again)) return shown_again(setup, name, folder, *why);
            if (auto* later = std::get_if<SaveAs::Later>(&again)) {
                std::unique_ptr<SaveAs> waiting = make(setup, name, folder);
                waiting->wait_for(std::move(*later));
                return {Reply::Replace{std::move(waiting)}};
            }
            return std::get<Reply>(std::move(again));
        });
    return Reply{Reply::Replace{std::move(confirm)}};
}

SaveAs::Outcome on_save(const Setup& setup, std::string typed, std::optional<std::string> folder,
                        EditorState& state) {
    const model::Result<std::string> name = valid_name(typed);
    if (!name) return name.error();
    // The name is looked at on the store's reader; the dialog waits for the
    // answer on its ticks.
    auto answer = std::make_shared<std::optional<NameCheck>>();
    SharedStore store = setup.store;
    store.ask<NameCheck>([path = PresetPath(folder, *name)](const PresetStore& disk) { return check_name(disk, path); },
                         [answer](NameCheck check) { *answer = std::move(check); });
    SaveAs::Later later = [setup, name = *name, folder, answer](EditorState& s) -> std::optional<SaveAs::Answer> {
        if (!*answer) return std::nullopt;
        return checked(setup, name, folder, **answer, s);
    };
    // A store read here and now has answered already.
    if (*answer) {
        SaveAs::Answer now = *later(state);
        if (auto* why = std::get_if<std::string>(&now)) return std::move(*why);
        return std::get<Reply>(std::move(now));
    }
    return later;
}

std::unique_ptr<SaveAs> make(const Setup& setup, std::string_view name, std::optional<std::string> folder) {
    const core::Rect rect = dialog::centred_over(setup.over, WIDTH, HEIGHT, setup.editor.width, setup.editor.height);
    return std::make_unique<SaveAs>(
        rect, name, std::move(folder), setup.folders, setup.editor.width, setup.editor.height,
        [setup](std::string typed, std::optional<std::string> chosen, EditorState& state) {
            return on_save(setup, std::move(typed), std::move(chosen), state);
        });
}

}  // namespace

std::unique_ptr<SaveAs> save_as_dialog(const EditorState& state, const core::Rect& over,
                                       std::optional<std::string> folder, std::function<void()> saved) {
    std::optional<PresetSetup> presets = state.preset_setup();
    if (!presets) return nullptr;
    const PresetSession& session = state.session();
    Setup setup{presets->store, over, state.layout().size, {}, std::move(saved)};
    // The folders as last read: the dialog never waits on the disk.
    setup.folders = setup.store.known_folders();

    std::optional<std::string> start = std::move(folder);
    const Place::User* user = session.place ? session.place->as_user() : nullptr;
    if (user != nullptr) {
        start = user->folder;
    } else if (session.suggested_folder) {
        const std::string& suggested = *session.suggested_folder;
        const auto existing = std::find_if(setup.folders.begin(), setup.folders.end(), [&](const std::string& f) {
            return model::unicode::ascii_iequal(f, suggested);
        });
        if (existing != setup.folders.end()) {
            start = *existing;
        } else {
            start = suggested;
            setup.folders.push_back(suggested);
            sort_names(setup.folders);
        }
    }
    return make(setup, session.name.value_or("New Preset"), std::move(start));
}

}  // namespace loomcanvas::browser
