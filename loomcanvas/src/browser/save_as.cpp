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

// Writes the current sound; on success the flash says so and the dialog closes.
model::Status write(const Setup& setup, EditorState& state, const std::string& name,
                    const std::optional<std::string>& folder) {
    const model::Status written = state.write_user_preset(name, folder);
    if (!written) return written;
    state.flash_preset("Saved " + in_quotes(state.session().name.value_or(name)));
    if (setup.saved) setup.saved();
    return written;
}

SaveAs::Outcome on_save(const Setup& setup, std::string typed, std::optional<std::string> folder,
                        EditorState& state) {
    const model::Result<std::string> name = valid_name(typed);
    if (!name) return name.error();
    // Anything under the name is asked about, a preset that can't be read
    // too; what is no preset file at all is never replaced.
    const model::Result<bool> taken = setup.store.occupied(PresetPath(folder, *name));
    if (!taken) return couldnt("save", *name, taken.error());
    if (!*taken) {
        const model::Status written = write(setup, state, *name, folder);
        if (!written) return written.error();
        return Reply{Reply::Close{}};
    }
    const core::Rect rect =
        dialog::centred_over(setup.over, CONFIRM_WIDTH, CONFIRM_HEIGHT, setup.editor.width, setup.editor.height);
    auto confirm = std::make_shared<Confirm>(
        rect, "Replace " + in_quotes(*name) + "?", "Replace",
        [setup, name = *name, folder](EditorState& confirmed) -> Reply {
            const model::Status written = write(setup, confirmed, name, folder);
            if (written) return {Reply::Close{}};
            // The dialog is gone; it comes back to show why nothing was saved.
            std::unique_ptr<SaveAs> again = make(setup, name, folder);
            again->set_message(written.error());
            return {Reply::Replace{std::move(again)}};
        });
    return Reply{Reply::Replace{std::move(confirm)}};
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
    for (const Folder& f : setup.store.tree()) {
        if (f.name) setup.folders.push_back(*f.name);
    }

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
