/*
 * Moves sounds between presets and the editor: stepping, randomising, saving, importing and
 * exporting. Every load here goes through load_preset, which writes the model and sends the values
 * to the engine as one group; capture_preset is the way back, from the model to a preset. The
 * session's name, place and modified flag record which preset the sound belongs to, and they
 * change once a load or write has succeeded. Stepping and saving in place hand their disk work to
 * the shared store and may be answered after the call has returned, while the other writes are
 * done within the call.
 */
#include <loomcanvas/state/editor_presets.hpp>

#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/model/text_file.hpp>
#include <loomcanvas/model/unicode.hpp>
#include <loomcanvas/presets/library.hpp>
#include <loomcanvas/quoted.hpp>

namespace loomcanvas {

namespace {

using model::Error;
using model::Preset;
using model::Status;

constexpr std::string_view INIT_NAME = "Init";
constexpr std::string_view RANDOM_NAME = "Random";
constexpr std::string_view NO_PRESETS_YET = "No presets yet";


}  // namespace

void EditorState::set_preset_io(std::shared_ptr<PresetIo> io) { m_session.io = std::move(io); }

std::optional<PresetSetup> EditorState::preset_setup() const {
    if (!m_session.store) return std::nullopt;
    return PresetSetup{*m_session.store, m_session.factory};
}

// Sets the name, comment and modified flag but leaves the place alone, so each caller must set or
// clear the place afterwards; otherwise the sound would still point at the preset loaded before.
void EditorState::load_preset(const Preset& preset) {
    m_session.suggested_folder.reset();
    m_session.comment = preset.comment;
    const std::vector<float> values = preset.values_for(m_model.table());
    // Sends edits that are still waiting, so that they stay outside the group and are not covered
    // by the loading flag.
    flush_engine();
    // While this is set, flush_engine does not mark the preset as modified for the values it
    // sends.
    m_session.loading = true;
    m_model.edit(model::Origin::User).group(values);
    m_link->begin_group();
    flush_engine();
    m_link->end_group();
    m_session.loading = false;
    m_session.name = preset.name;
    m_session.modified = false;
}

namespace {

// Where a step goes, with the text it loads; no entry when there are no presets.
struct Step {
    std::optional<PresetEntry> entry;
    std::optional<std::string> text;
};

// Runs on the store's reader when called from step_preset, so it works from its arguments alone
// and touches no editor state.
Step next_step(const PresetStore& store, std::span<const model::FactoryPreset> factory,
               const std::optional<PresetEntry>& from, StepDirection direction) {
    const std::vector<PresetEntry> entries = PresetSession::entries_of(factory, store.tree());
    if (entries.empty()) return {};
    const bool forward = direction == StepDirection::Forward;
    // Used when the starting preset is unknown or no longer listed: forward begins at the first
    // entry, backward at the last.
    std::size_t next = forward ? 0 : entries.size() - 1;
    if (from) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] == *from) {
                // Wraps at both ends. With 5 entries, forward from 4 gives 5 % 5 = 0 and backward
                // from 0 gives (0 + 4) % 5 = 4; adding the size first keeps the unsigned index
                // from dropping below zero.
                next = forward ? (i + 1) % entries.size() : (i + entries.size() - 1) % entries.size();
                break;
            }
        }
    }
    Step step{entries[next], std::nullopt};
    // The text stays empty when no text is found, which load_step reports as a preset that has
    // gone.
    if (const auto* user = step.entry->place.as_user()) {
        step.text = store.read(PresetPath(user->folder, step.entry->name));
    } else if (const auto* category = step.entry->place.as_factory()) {
        for (const model::FactoryPreset& preset : factory) {
            if (preset.category == category->category && preset.name == step.entry->name) {
                step.text = preset.text;
                break;
            }
        }
    }
    return step;
}

}  // namespace

// Quick presses share one StepReads, and each read goes on from where the one before it arrived.
// Three forward presses from A reach B, C and D while pending falls from 3 to 0, and just D is
// loaded. An empty Status can therefore mean that the step is still under way.
Status EditorState::step_preset(StepDirection direction) {
    if (!m_session.store) return Error{std::string(NO_PRESETS_YET)};
    // Once nothing is pending, a new run starts from the preset the session names, not from where
    // the last run ended.
    if (!m_session.steps || m_session.steps->pending == 0) m_session.steps = std::make_shared<StepReads>();
    const std::shared_ptr<StepReads> steps = m_session.steps;
    ++steps->pending;
    std::optional<PresetEntry> from;
    if (m_session.place && m_session.name) from = PresetEntry{*m_session.name, *m_session.place};
    struct Answer {
        bool later = false;  // the step has returned: a failure goes to the flash
        std::optional<Status> loaded;
    };
    // Shared with the callback, which may run after this function has returned.
    auto answer = std::make_shared<Answer>();
    // The list and the text are read on the store's reader; the preset loads
    // on the tick that has them.
    SharedStore store = *m_session.store;
    store.ask<Step>(
        [steps, from, factory = m_session.factory, direction](const PresetStore& disk) {
            Step step = next_step(disk, factory, steps->reached ? steps->reached : from, direction);
            if (step.entry) steps->reached = step.entry;
            return step;
        },
        [this, steps, answer](Step step) {
            // A later press is still being read, so this answer is dropped without loading it.
            if (--steps->pending != 0) return;
            answer->loaded = step.entry ? load_step(*step.entry, step.text) : Error{std::string(NO_PRESETS_YET)};
            if (answer->later && !*answer->loaded) flash_preset(answer->loaded->error());
        });
    // A store read here and now has answered already.
    if (answer->loaded) return *answer->loaded;
    // From here on nobody is waiting for the return value, so a failure has to be shown as a
    // flash.
    answer->later = true;
    return {};
}

// The text is checked and parsed before anything changes, so a failure leaves the current sound,
// name and place as they were.
Status EditorState::load_step(const PresetEntry& entry, const std::optional<std::string>& text) {
    if (!text) return Error{in_quotes(entry.name) + " has gone"};
    model::Result<Preset> parsed = Preset::parse(*text);
    if (!parsed) return Error{in_quotes(entry.name) + ": " + parsed.error()};
    // The file name wins over the name line inside the text.
    parsed->name = entry.name;
    load_preset(*parsed);
    m_session.place = entry.place;
    return {};
}

// The name is cleared again after the load, so the session has neither name nor place. Saving in
// place then answers nullopt, and current_preset_text falls back to the Init name.
void EditorState::init_preset() {
    load_preset(Preset{std::string(INIT_NAME), {}, {}, {}, {}, {}, {}});
    m_session.name.reset();
    m_session.place.reset();
}

void EditorState::randomise_preset() {
    Rng rng(m_session.rng_state);
    // The state for the next call is drawn first, so it does not depend on whether this call
    // redraws its seed.
    m_session.rng_state = rng.next();
    Seed seed = Seed::from_bits(rng.next());
    if (m_session.seed_classifier) {
        const std::uint32_t seed_class = m_session.seed_classifier(seed);
        // One redraw at most, half of the time, when the class repeats.
        if (m_session.last_seed_class == seed_class && rng.uniform() < 0.5f) {
            seed = Seed::from_bits(rng.next());
        }
        // Classified again, because the redraw may have changed the seed.
        m_session.last_seed_class = m_session.seed_classifier(seed);
    }
    randomise_preset_seeded(seed);
}

void EditorState::randomise_preset_seeded(Seed seed) {
    Rng rng(seed.value);
    const std::span<const model::ParamSpec> table = m_model.table();
    RandomSound sound;
    if (m_session.randomiser) {
        // The randomiser gets the current values as well as the defaults, so its result may depend
        // on more than the seed.
        sound = m_session.randomiser(rng, m_model.values(), model::defaults(table));
    } else {
        sound.name = std::string(RANDOM_NAME);
        sound.values.reserve(table.size());
        // Without a randomiser, one number is drawn for each parameter in table order. Adding or
        // moving a table row therefore changes the sound that an existing seed gives.
        for (const model::ParamSpec& spec : table) {
            std::size_t steps = 0;
            if (spec.kind == model::ParamKind::Toggle) {
                steps = 2;
            } else if (spec.kind == model::ParamKind::Choice) {
                steps = spec.labels.size();
            }
            // Zero steps means a continuous parameter, or a choice without labels; both take a
            // value from the whole range.
            if (steps == 0) {
                sound.values.push_back(spec.denormalize(rng.uniform()));
            } else {
                // With 4 labels, a draw of 10 gives step 2 and so the value min + 2.
                const auto step = static_cast<float>(rng.next() % steps);
                sound.values.push_back(spec.clamp(spec.min + step));
            }
        }
    }

    Preset preset{std::move(sound.name), {}, {}, {}, {}, {}, {}};
    // A randomiser may return more or fewer values than the table has rows: extra ones are
    // ignored, and missing ones are left out of the preset.
    const std::size_t count = std::min(sound.values.size(), table.size());
    preset.values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) preset.values.push_back({table[i].id, sound.values[i]});
    preset.comment = (sound.flavour ? *sound.flavour : std::string(RANDOM_NAME)) + ", seed " + seed.display();

    load_preset(preset);
    m_session.place.reset();
    // Has to follow load_preset, which clears the suggested folder.
    m_session.suggested_folder = std::move(sound.suggested_folder);
}

// Changes nothing in the session. The product and version written here are the fields that
// import_preset_text checks when the text comes back.
Preset EditorState::capture_preset(std::string name) const {
    Preset preset = Preset::capture(std::move(name), m_model.table(), m_model.values());
    if (m_session.app) {
        preset.product = m_session.app->product;
        preset.version = m_session.app->version;
    }
    preset.comment = m_session.comment;
    return preset;
}

// The function returned keeps a reference to the state, which must outlive it. It captures the
// sound when it is called, not when it is made, and a name that is not valid is replaced by the
// current preset's name.
ExportText current_sound_export(EditorState& state) {
    return [&state](std::string_view name) -> model::Result<std::string> {
        model::Result<std::string> valid = valid_name(name);
        std::string chosen = valid ? std::move(*valid) : state.current_preset_text().name;
        return state.capture_preset(std::move(chosen)).to_text(state.model().table());
    };
}

PresetText EditorState::current_preset_text() const {
    std::string name = m_session.name.value_or(std::string(INIT_NAME));
    std::string text = capture_preset(name).to_text(m_model.table());
    return {std::move(name), std::move(text)};
}

// The shared path of the named saves: checks the path, captures the sound, lets put write it, then
// updates the session. When put fails or answers false, the session is left untouched. The path is
// passed to put as changeable, so that put can settle on another name, and the session takes the
// name found there afterwards.
model::Result<bool> EditorState::store_user_preset(
    std::string_view name, std::optional<std::string> folder,
    const std::function<model::Result<bool>(PresetPath&, std::string_view)>& put) {
    if (!m_session.store) return Error{"no presets"};
    // The store keeps names trimmed; the session names the preset as stored, so
    // that stepping and saving in place find it again.
    model::Result<PresetPath> path = valid_path(PresetPath(std::move(folder), std::string(name)));
    if (!path) return Error{path.error()};
    const std::string text = capture_preset(path->name).to_text(m_model.table());
    model::Result<bool> written = put(*path, text);
    if (!written || !*written) return written;
    m_session.name = path->name;
    m_session.place = Place::user(path->folder);
    m_session.modified = false;
    return true;
}

Status EditorState::write_user_preset(std::string_view name, std::optional<std::string> folder) {
    model::Result<bool> written = store_user_preset(name, std::move(folder), [this](const PresetPath& path, std::string_view text) -> model::Result<bool> {
        if (Status done = m_session.store->write(path, text); !done) return Error{done.error()};
        return true;
    });
    if (!written) return Error{written.error()};
    return {};
}

model::Result<std::string> EditorState::write_new_user_preset(std::string_view name, std::optional<std::string> folder) {
    std::string chosen;
    model::Result<bool> written = store_user_preset(name, std::move(folder), [&](PresetPath& path, std::string_view text) -> model::Result<bool> {
        model::Result<std::string> free = write_under_free_name(*m_session.store, path, text);
        if (!free) return Error{free.error()};
        // Hands the free name back, so the session names the file that was really written. The
        // text still holds the name asked for, but load_step lets the file name win.
        path.name = std::move(*free);
        return true;
    });
    if (!written) return Error{written.error()};
    return *m_session.name;
}

// A false answer from the store is passed on as it is, without an error, and the preset stays
// marked as it was.
model::Result<bool> EditorState::replace_user_preset(std::string_view name, std::optional<std::string> folder,
                                                     const PresetStamp& expected) {
    return store_user_preset(name, std::move(folder), [&](const PresetPath& path, std::string_view text) {
        return m_session.store->replace(path, text, expected);
    });
}

// Answers nullopt when the sound has no name or does not come from a user preset, so there is no
// place to save to. Otherwise it returns the outcome if that is already known, or success while
// the write is under way. The done callback gets the final outcome in either case.
std::optional<Status> EditorState::save_preset_in_place(std::function<void(Status)> done) {
    if (!m_session.place || !m_session.name) return std::nullopt;
    const auto* user = m_session.place->as_user();
    if (user == nullptr) return std::nullopt;
    // Shared, because the write may finish after this function has returned.
    const auto outcome = std::make_shared<std::optional<Status>>();
    const auto finish = [outcome, done = std::move(done)](Status result) {
        *outcome = result;
        if (done) done(std::move(result));
    };
    model::Result<PresetPath> path = valid_path(PresetPath(user->folder, *m_session.name));
    if (!m_session.store) {
        finish(Error{"no presets"});
    } else if (!path) {
        finish(Error{path.error()});
    } else {
        // Captured now and compared again after the write: a parameter moved in between makes the
        // texts differ, and the preset stays modified.
        std::string text = capture_preset(path->name).to_text(m_model.table());
        SharedStore store = *m_session.store;
        store.change<Status>(
            store.refused("save", path->display()),
            [path = *path, text](PresetStore& disk) { return disk.write(path, text); },
            [this, path = *path, text, finish](Status written) {
                // Saved only if the sound is still the one written, in the same place.
                if (written && m_session.name == path.name && m_session.place == Place::user(path.folder) &&
                    capture_preset(path.name).to_text(m_model.table()) == text) {
                    m_session.modified = false;
                }
                finish(std::move(written));
            });
    }
    if (*outcome) return **outcome;
    return Status{};
}

model::Result<std::string> EditorState::import_preset_text(std::string_view text) {
    model::Result<Preset> parsed = Preset::parse(text);
    if (!parsed) return Error{parsed.error()};
    if (m_session.app) {
        // Checked before loading, so a refused preset leaves the current sound alone.
        if (Status accepted = m_session.app->accepts(parsed->product, parsed->version); !accepted) {
            return Error{accepted.error()};
        }
    }
    load_preset(*parsed);
    // Imported text has no place in the store, so saving in place does not apply until the sound
    // is saved under a name.
    m_session.place.reset();
    return parsed->name;
}

void EditorState::flash_preset(std::string text) { m_session.flash = std::move(text); }

}  // namespace loomcanvas
