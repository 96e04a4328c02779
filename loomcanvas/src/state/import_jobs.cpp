// Imports that can be large — a bank, many dropped files — run as store jobs:
// the files are read and banks merged on the worker's thread, while loading a
// preset into the model waits for the editor's thread. The outcome, step by
// step, is what importing at once would have reported.

#include <loomcanvas/state/editor_presets.hpp>

#include <loomcanvas/model/text_file.hpp>
#include <loomcanvas/model/unicode.hpp>
#include <loomcanvas/presets/library.hpp>
#include <loomcanvas/quoted.hpp>

#include <filesystem>
#include <utility>
#include <variant>
#include <vector>

namespace loomcanvas {
namespace {

constexpr std::string_view COULDNT_IMPORT = "Couldn't import: ";

std::string couldnt_import(std::string_view why) { return std::string(COULDNT_IMPORT) + std::string(why); }

// A read failure in a user's words: "Couldn't import “Bass.preset”: permission denied".
std::string unreadable(const std::filesystem::path& path, std::string why) {
    if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z') why[0] = static_cast<char>(why[0] - 'A' + 'a');
    return couldnt("import", model::unicode::utf8_lossy(path.filename().native()), why);
}

// Merges a bank text into the store; gives the line for the flash.
std::string merge_bank(PresetStore& store, std::string_view text, const std::optional<model::AppVersion>& app,
                       WorkProgress* progress) {
    model::Result<Library> library = parse_library(text);
    if (!library) return couldnt_import(library.error());
    if (app) {
        if (model::Status accepted = app->accepts(library->product, library->version); !accepted) {
            return couldnt_import(accepted.error());
        }
    }
    const LibraryImport imported = import_library(store, *library, app, progress);
    // Stopped because the plug-in is going: the next editor reports it and offers the rest.
    if (progress && progress->stopping() && progress->done() < library->sections.size())
        store.record_interrupted(InterruptedImport{progress->done(), library->sections.size(), std::string(text)});
    return imported.summary();
}

// The rest of an import the plug-in's going stopped: the bank again, passing
// over what came in the first time.
class ResumedImport final : public EditorJob {
public:
    ResumedImport(InterruptedImport record, std::optional<model::AppVersion> app)
        : m_record(std::move(record)), m_app(std::move(app)) {}

    void run(PresetStore& store, WorkProgress& progress) override {
        model::Result<Library> library = parse_library(m_record.bank);
        if (!library) {
            m_outcome = couldnt_import(library.error());
            return;
        }
        const LibraryImport imported = import_library(store, *library, m_app, &progress, ImportStart::Resume);
        if (progress.stopping() && progress.done() < library->sections.size())
            store.record_interrupted(InterruptedImport{progress.done(), library->sections.size(), m_record.bank});
        m_record.bank = {};
        m_outcome = imported.summary();
    }
    void finish(EditorState& state) override { state.flash_preset(std::move(m_outcome)); }

private:
    InterruptedImport m_record;
    std::optional<model::AppVersion> m_app;
    std::string m_outcome;
};

// One bank text given to the editor (by the file dialog).
class BankImport final : public EditorJob {
public:
    BankImport(std::string text, std::optional<model::AppVersion> app) : m_text(std::move(text)), m_app(std::move(app)) {}

    void run(PresetStore& store, WorkProgress& progress) override {
        m_outcome = merge_bank(store, m_text, m_app, &progress);
        m_text = {};
    }
    void finish(EditorState& state) override { state.flash_preset(std::move(m_outcome)); }

private:
    std::string m_text;
    std::optional<model::AppVersion> m_app;
    std::string m_outcome;
};

// Dropped files, in order. A preset's text waits for the editor's thread; a
// bank is merged here; a file that can't be read is reported.
class DropImport final : public EditorJob {
public:
    DropImport(std::vector<std::filesystem::path> files, std::optional<model::AppVersion> app)
        : m_files(std::move(files)), m_app(std::move(app)) {}

    void run(PresetStore& store, WorkProgress& progress) override {
        // One bank counts its presets; otherwise the files are counted.
        const bool counting_files = m_files.size() > 1;
        if (counting_files) progress.set_total(m_files.size());
        for (const std::filesystem::path& path : m_files) {
            if (progress.stopping()) break;
            model::Result<std::string> text = model::read_text_file(path);
            if (!text) {
                m_steps.push_back(Flash{unreadable(path, text.error())});
            } else if (is_library(*text)) {
                m_steps.push_back(Flash{merge_bank(store, *text, m_app, counting_files ? nullptr : &progress)});
            } else {
                m_steps.push_back(Load{std::move(*text)});
            }
            if (counting_files) progress.advance();
        }
    }
    void finish(EditorState& state) override {
        for (Step& step : m_steps) {
            if (auto* load = std::get_if<Load>(&step)) {
                state.import_and_flash(load->text);
            } else {
                state.flash_preset(std::move(std::get<Flash>(step).text));
            }
        }
    }

private:
    struct Flash {
        std::string text;
    };
    struct Load {
        std::string text;
    };
    using Step = std::variant<Flash, Load>;

    std::vector<std::filesystem::path> m_files;
    std::optional<model::AppVersion> m_app;
    std::vector<Step> m_steps;
};

}  // namespace

bool is_import_file(std::string_view file_name) {
    const std::string lower = model::unicode::lowercase(file_name);
    const std::string_view name = lower;
    return name.ends_with(".preset") || name.ends_with(LIBRARY_EXTENSION);
}

bool import_drop(EditorState& state, const core::DropPayload& payload) {
    const auto* files = payload.files();
    if (files == nullptr) {
        const std::shared_ptr<PresetIo> io = state.session().io;
        const std::u32string* text = payload.text();
        return io && text != nullptr && io->import_dropped(*text);
    }
    std::vector<std::filesystem::path> accepted;
    bool bank = false;
    for (const std::filesystem::path& path : *files) {
        const std::string name = model::unicode::utf8_lossy(path.filename().native());
        if (!is_import_file(name)) continue;
        accepted.push_back(path);
        bank = bank || model::unicode::lowercase(name).ends_with(LIBRARY_EXTENSION);
    }
    if (accepted.empty()) return false;
    // One preset file is small and loads at once; banks and many files are
    // store work of the size the user chose.
    const std::optional<SharedStore>& store = state.session().store;
    if (store && store->worker() != nullptr && (bank || accepted.size() > 1)) {
        const model::Status started = state.start_store_job(
            WorkKind::Import, std::make_unique<DropImport>(std::move(accepted), state.session().app));
        if (!started) state.flash_preset(couldnt_import(started.error()));
        return true;
    }
    for (const std::filesystem::path& path : accepted) {
        // Never blocks on a FIFO or a device that merely carries a preset's name.
        model::Result<std::string> text = model::read_text_file(path);
        if (text) {
            state.import_and_flash(*text);
        } else {
            state.flash_preset(unreadable(path, text.error()));
        }
    }
    return true;
}

void EditorState::import_and_flash(std::string_view text) {
    if (!is_library(text)) {
        model::Result<std::string> imported = import_preset_text(text);
        flash_preset(imported ? "Imported " + in_quotes(*imported) : couldnt_import(imported.error()));
        return;
    }
    if (!m_session.store) {
        // The bank's own faults come first, as they would with a store.
        model::Result<Library> library = parse_library(text);
        if (!library) return flash_preset(couldnt_import(library.error()));
        if (m_session.app) {
            if (model::Status accepted = m_session.app->accepts(library->product, library->version); !accepted) {
                return flash_preset(couldnt_import(accepted.error()));
            }
        }
        return flash_preset(couldnt_import("this editor keeps no user presets"));
    }
    const model::Status started =
        start_store_job(WorkKind::Import, std::make_unique<BankImport>(std::string(text), m_session.app));
    if (!started) flash_preset(couldnt_import(started.error()));
}

model::Status EditorState::start_store_job(WorkKind kind, std::unique_ptr<EditorJob> job) {
    if (!m_session.store) return {};
    StoreWorker* worker = m_session.store->worker();
    if (worker == nullptr) {
        // One exclusive borrow for the whole job, so nothing reads it half done.
        WorkProgress progress;
        {
            const auto store = m_session.store->cell().borrow_mut();
            job->run(*store, progress);
        }
        job->finish(*this);
        return {};
    }
    if (std::optional<std::string> reason = worker->busy_reason()) return model::Error{std::move(*reason)};
    worker->start(kind, std::move(job));
    return {};
}

bool EditorState::collect_store_work() {
    if (!m_session.store) return false;
    m_session.store->collect_reads();
    StoreWorker* worker = m_session.store->worker();
    if (worker == nullptr) return false;
    std::unique_ptr<StoreJob> done = worker->take_finished();
    if (!done) return false;
    if (auto* job = dynamic_cast<EditorJob*>(done.get())) job->finish(*this);
    return true;
}

std::optional<InterruptedImport> EditorState::take_interrupted_import() {
    if (!m_session.store || m_session.store->worker() == nullptr) return std::nullopt;
    return m_session.store->worker()->take_interrupted();
}

void EditorState::resume_import(InterruptedImport record) {
    const model::Status started =
        start_store_job(WorkKind::Import, std::make_unique<ResumedImport>(std::move(record), m_session.app));
    if (!started) flash_preset(couldnt_import(started.error()));
}

std::optional<std::string> EditorState::store_progress() const {
    if (!m_session.store || m_session.store->worker() == nullptr) return std::nullopt;
    return m_session.store->worker()->progress();
}

}  // namespace loomcanvas
