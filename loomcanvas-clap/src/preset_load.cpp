/*
 * Loads a preset the host names, either a factory preset by its key or a file by its path, into
 * the editor state. The text is found, parsed and checked against the product and version before
 * the editor is borrowed, so a preset refused by those checks leaves the current sound alone. The
 * outcome goes back through the host's preset-load extension; errors go to the log if the host has
 * no error callback.
 */
#include <filesystem>
#include <string>

#include <loomcanvas/model/text_file.hpp>
#include <loomcanvas/quoted.hpp>

#include "instance.hpp"
#include "preset_provider.hpp"

namespace loomcanvas::clap {
namespace {

constexpr std::string_view BUSY = "editor state is busy";

namespace fs = std::filesystem;

// A preset the host named, ready to load: its text, the name it is known by
// and the place the browser would show it in.
struct Found {
    std::string text;
    std::string name;
    // Empty when the file has no place in the user folder.
    std::optional<Place> place;
};

model::Result<Found> find_factory(const plugin_ui::EditorProduct& product, const char* load_key) {
    if (!load_key) return model::Error{"a factory preset needs a load key"};
    for (const model::FactoryPreset& preset : product.factory_presets()) {
        // The key is worked out afresh for each preset, and the first match wins.
        if (factory_load_key(preset) == load_key) return Found{preset.text, preset.name, Place::factory(preset.category)};
    }
    return model::Error{"no factory preset " + in_quotes(load_key)};
}

// A file inside the user folder keeps its place there, so that Save writes back
// to it; any other file loads as an unsaved sound.
std::optional<Place> user_place(const plugin_ui::EditorProduct& product, const fs::path& file) {
    const auto folder = product.user_preset_folder();
    if (!folder) return std::nullopt;
    std::error_code ec;
    // Both paths are resolved before comparing, so links and dot segments do not hide a match. The
    // weak form also accepts a path whose last parts do not exist.
    const fs::path root = fs::weakly_canonical(*folder, ec);
    if (ec) return std::nullopt;
    const fs::path parent = fs::weakly_canonical(file, ec).parent_path();
    if (ec) return std::nullopt;
    // The folder itself and one level below it count. With root /p, /p/a has no category,
    // /p/Bass/a has the category Bass, and /p/Bass/Old/a has no place.
    if (parent == root) return Place::user(std::nullopt);
    if (parent.parent_path() == root) return Place::user(parent.filename().string());
    return std::nullopt;
}

model::Result<Found> find_file(const plugin_ui::EditorProduct& product, const char* location) {
    if (!location) return model::Error{"a preset file needs a path"};
    const fs::path path(location);
    const std::string file_name = path.filename().string();
    auto text = model::read_text_file(path);
    // The message names the file without its directories.
    if (!text) return model::Error{in_quotes(file_name) + ": " + text.error()};
    // The sound is named after the file without its extension: Warm Pad.txt becomes Warm Pad.
    return Found{std::move(*text), path.stem().string(), user_place(product, path)};
}

// Loads as the browser does: the listed name wins over the text's own, the
// whole change is one undo step, and the place follows.
model::Status load(Instance& self, std::uint32_t kind, const char* location, const char* load_key) {
    // Each kind uses its own argument: the key for a preset inside the plug-in, the path for a
    // file. Other kinds are an error.
    auto found = kind == CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN ? find_factory(*self.product.editor, load_key)
                 : kind == CLAP_PRESET_DISCOVERY_LOCATION_FILE ? find_file(*self.product.editor, location)
                                                               : model::Result<Found>(model::Error{"unknown location kind"});
    if (!found) return model::Error{found.error()};
    auto preset = model::Preset::parse(found->text);
    if (!preset) return model::Error{in_quotes(found->name) + ": " + preset.error()};
    const model::AppVersion app{std::string(self.product.editor->name()),
                                std::string(self.product.editor->version())};
    if (auto accepted = app.accepts(preset->product, preset->version); !accepted)
        return model::Error{in_quotes(found->name) + ": " + accepted.error()};
    {
        // Borrowed only for the change itself; a busy editor makes the load fail instead of
        // waiting.
        auto editor = self.main->editor.try_borrow_mut();
        if (!editor) return model::Error{std::string(BUSY)};
        preset->name = found->name;
        (*editor)->load_preset(*preset);
        (*editor)->session().place = found->place;
    }
    // Must stay outside the block above: it borrows the editor itself, and would find it busy and
    // ask for nothing.
    self.request_flush_if_needed();
    return {};
}

bool CLAP_ABI from_location(const clap_plugin* plugin, std::uint32_t location_kind, const char* location,
                            const char* load_key) noexcept {
    Instance* self = Instance::usable(plugin, "preset-load.from_location");
    if (!self) return false;
    // Starts as a failure, so that an exception from load() still reaches the error report below
    // with a message.
    model::Status loaded = model::Error{"could not load the preset"};
    try {
        loaded = load(*self, location_kind, location, load_key);
    } catch (...) {
    }
    const clap_host_preset_load* host = self->host_ext.preset_load;
    if (loaded) {
        if (host && host->loaded) host->loaded(self->host, location_kind, location, load_key);
        return true;
    }
    // The error goes to one place only, the host's callback or the log. The 0 stands where an
    // operating system error code would go.
    if (host && host->on_error) {
        host->on_error(self->host, location_kind, location, load_key, 0, loaded.error().c_str());
    } else {
        self->log.error(loaded.error());
    }
    return false;
}

const clap_plugin_preset_load PRESET_LOAD{&from_location};

}  // namespace

const clap_plugin_preset_load* preset_load_extension() noexcept { return &PRESET_LOAD; }

}  // namespace loomcanvas::clap
