#pragma once

#include <loomcanvas/bridge/link.hpp>
#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/controls/binding.hpp>
#include <loomcanvas/controls/controller.hpp>
#include <loomcanvas/model/model.hpp>
#include <loomcanvas/model/param.hpp>
#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/model/ui_pair.hpp>
#include <loomcanvas/presets/preset_session.hpp>
#include <loomcanvas/presets/store.hpp>
#include <loomcanvas/state/editor_widget.hpp>
#include <loomcanvas/state/live.hpp>
#include <loomcanvas/state/store_jobs.hpp>
#include <loomcanvas/state/theme.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace loomcanvas {

class Panel;

// A panel a control opens; the product registers none.
using PanelFactory = std::function<std::unique_ptr<Panel>(EditorState& state)>;

using UiPair = model::UiPair;

// What the Save As dialog needs: the store and the factory list.
struct PresetSetup {
    SharedStore store;
    std::vector<model::FactoryPreset> factory;
};

// A preset's name with its text.
struct PresetText {
    std::string name;
    std::string text;
};

// Everything the editor knows that outlives its window: the model and the
// bindings, the engine link, the preset session, live telemetry and the shown
// pages. Built once per plug-in instance by the product. Main thread only;
// callers guard against re-entrant use with the shared handle's busy flag.
class EditorState {
public:
    // Checks that the product's tables fit (a misfit stops the program with a
    // message naming the control), attaches every binding and tells the engine
    // the initial pages. `layout` and `table` must outlive the state; the
    // bindings are indexed by control id.
    EditorState(const core::Layout& layout, std::span<const model::ParamSpec> table, std::size_t param_count,
                std::vector<controls::BindingPtr> bindings, std::unique_ptr<bridge::EngineLink> link);

    EditorState(const EditorState&) = delete;
    // Stops the store's worker after the preset in hand and waits for it:
    // a job may hold handles to the store, so it never outlives the editor.
    ~EditorState();
    EditorState& operator=(const EditorState&) = delete;

    [[nodiscard]] const core::Layout& layout() const { return *m_layout; }
    [[nodiscard]] model::Model& model() { return m_model; }
    [[nodiscard]] const model::Model& model() const { return m_model; }
    [[nodiscard]] controls::Controller& controller() { return m_controller; }
    [[nodiscard]] const controls::Controller& controller() const { return m_controller; }
    [[nodiscard]] bridge::EngineLink& link() { return *m_link; }
    // The current plain value of every parameter, in table order.
    [[nodiscard]] std::span<const float> values() const { return m_model.values(); }

    // The controls whose binding reads `param`, in layout order.
    [[nodiscard]] std::span<const core::ControlId> controls_of(std::uint32_t param) const;
    // The shown page of every page group.
    [[nodiscard]] std::span<const std::uint16_t> pages() const { return m_pages; }

    // Replaces any widget factory of `control`. Call before a view is made.
    void set_widget(core::ControlId control, WidgetFactory factory);
    [[nodiscard]] const WidgetFactory* widget_factory(core::ControlId control) const;
    [[nodiscard]] std::span<const std::pair<core::ControlId, WidgetFactory>> widget_factories() const {
        return m_widget_factories;
    }
    [[nodiscard]] std::span<const std::pair<core::ControlId, PanelFactory>> panel_factories() const {
        return m_panel_factories;
    }

    // A host-side change: one value, or a complete state (which also goes to the
    // engine as one bulk load and asks for a host flush).
    void handle_host(const controls::HostChange& change);
    // Takes in the values the engine side published; gives how many.
    std::size_t pump();
    // Sends the model's new user and replay events to the engine link.
    void flush_engine();
    // Both refuse while a gesture is open; each flushes to the engine.
    bool undo();
    bool redo();

    // The tooltip text of a control.
    [[nodiscard]] std::optional<std::string> describe(core::ControlId control) const;

    [[nodiscard]] std::vector<UiPair> ui_state() const;
    // Applies saved pairs; malformed pairs are skipped one by one, names are
    // cut to the store's limit and a place the store lacks is dropped.
    void restore_ui_state(std::span<const UiPair> pairs);

    // A page outside the group stops the program.
    void show_page(std::uint16_t group, std::uint16_t page);
    // Sets `param` so that the peak of engine source `source` reaches `target_db`,
    // as one user edit; false without a usable measurement.
    bool match_level(std::uint32_t source, std::uint32_t param, float target_db);
    // The control's name in messages: "knob.low_gain", "radio.{group}.{position}".
    [[nodiscard]] std::string svg_id(core::ControlId control) const;

    // Whether something went to the engine since the host was last asked for a
    // parameter flush. take_host_flush() reads and clears it.
    [[nodiscard]] bool host_flush_needed() const { return m_host_flush_needed; }
    bool take_host_flush() { return std::exchange(m_host_flush_needed, false); }

    // The product's identity, written into presets and checked on import.
    void set_app(std::string product, std::string version);
    // Takes the user preset store and the factory list; replaces any earlier store.
    void set_presets(std::unique_ptr<PresetStore> store, std::vector<model::FactoryPreset> factory);
    [[nodiscard]] PresetSession& session() { return m_session; }
    [[nodiscard]] const PresetSession& session() const { return m_session; }

    // Preset operations. Failures leave the sound and the session as they were.
    // Replaces the import and export service.
    void set_preset_io(std::shared_ptr<PresetIo> io);
    // A new handle to the store with the factory list; nothing without a store.
    [[nodiscard]] std::optional<PresetSetup> preset_setup() const;
    // Makes the preset the current sound as one undo step; the caller sets the place.
    void load_preset(const model::Preset& preset);
    // To the next or previous of all presets, wrapping around. With a store
    // reader the list and the preset are read there and the preset loads on
    // a later tick, a failure then going to the flash text.
    model::Status step_preset(StepDirection direction);
    // Every parameter back to its default; no name, no place.
    void init_preset();
    // The random preset of a fresh seed drawn from the session's generator.
    void randomise_preset();
    // Always the same sound for the same seed.
    void randomise_preset_seeded(Seed seed);
    // The current sound under `name`, with the product's identity and the comment.
    [[nodiscard]] model::Preset capture_preset(std::string name) const;
    // The current sound as preset text, named after the current preset or "Init".
    [[nodiscard]] PresetText current_preset_text() const;
    // Writes the current sound into the store, replacing a preset of that name.
    model::Status write_user_preset(std::string_view name, std::optional<std::string> folder);
    // Writes the current sound as a new preset, never replacing one: under the
    // first free name of "{name}", "{name} 2", ... Gives the name written.
    model::Result<std::string> write_new_user_preset(std::string_view name, std::optional<std::string> folder);
    // Replaces the preset of that name only while it is still what `expected`
    // stamped when the user was asked: false, with nothing written, otherwise.
    model::Result<bool> replace_user_preset(std::string_view name, std::optional<std::string> folder,
                                            const PresetStamp& expected);
    // Writes the current sound over its user preset on the store's reader, in
    // order with the reads. Nothing, and no write, when the current preset has
    // no user place: the caller asks for a name. Else the outcome when known
    // at once (refused, or a store read here), success while the write is
    // pending; `done` has the final outcome once, on the tick that takes it in.
    std::optional<model::Status> save_preset_in_place(std::function<void(model::Status)> done = {});
    // Loads a preset text that passes the version gate as an unsaved sound; gives its name.
    model::Result<std::string> import_preset_text(std::string_view text);
    // Imports a preset or a bank text and reports the outcome in the flash text.
    void import_and_flash(std::string_view text);
    void flash_preset(std::string text);

    // Long store work. With a store worker the job runs on its thread and is
    // finished by a later `collect_store_work`; a store without one runs it
    // here and now. Refused, with the reason, while the worker holds a job;
    // without a store the job is dropped.
    model::Status start_store_job(WorkKind kind, std::unique_ptr<EditorJob> job);
    // Answers the store's reads that have run, then finishes the worker's job
    // once it has run; never waits. True when a job finished.
    bool collect_store_work();
    // The record of an import stopped by a plug-in's going, once, when this
    // instance's worker found one on opening the store.
    [[nodiscard]] std::optional<InterruptedImport> take_interrupted_import();
    // Imports the rest of that bank as store work.
    void resume_import(InterruptedImport record);
    // "Importing 1,200 of 5,000…" while the worker holds a job.
    [[nodiscard]] std::optional<std::string> store_progress() const;

    [[nodiscard]] Live& live() { return m_live; }
    [[nodiscard]] const Live& live() const { return m_live; }
    // Runs the live telemetry update at `now` when the link has a reader.
    void update_live();

    // Calls `visit` with every model event the view has not seen yet.
    template <class F>
    void read_view(F&& visit) {
        for (const model::ModelEvent& event : m_model.log().read(m_view_cursor)) visit(event);
        compact_log();
    }

    // Bookkeeping the view and the window keep here so it survives them.
    double now = 0.0;                                        // ms of the last tick or input
    std::function<std::optional<std::string>()> paste_source; // unset in this product
    bool pointer_inside = false;
    core::Point pointer{};
    bool pages_changed = false;  // since the view last synchronised its pages
    Theme theme;                 // the colours of everything drawn above the faceplate
    float zoom = 1.0f;           // the window's zoom, for the editor menu to show
    // A zoom step the user chose in the editor menu, until the binding takes
    // it and asks the host for the size.
    std::optional<float> zoom_request;

private:
    [[nodiscard]] const core::Control& control_ref(core::ControlId control) const;
    void compact_log();
    // The place a saved "preset.place" names, if the store has it.
    [[nodiscard]] std::optional<Place> restored_place(std::string_view text) const;
    // Loads the text a step reached, naming and placing it as the entry.
    model::Status load_step(const PresetEntry& entry, const std::optional<std::string>& text);
    // Captures the current sound under the checked name and hands it to `put`,
    // which may change the name it was written under; once written, the
    // session names and places the preset as stored.
    model::Result<bool> store_user_preset(
        std::string_view name, std::optional<std::string> folder,
        const std::function<model::Result<bool>(PresetPath&, std::string_view)>& put);

    const core::Layout* m_layout;
    model::Model m_model;
    controls::Controller m_controller;
    std::unique_ptr<bridge::EngineLink> m_link;
    PresetSession m_session;
    Live m_live;
    std::vector<std::vector<core::ControlId>> m_controls_of_param;
    std::vector<std::pair<core::ControlId, PanelFactory>> m_panel_factories;
    std::vector<std::pair<core::ControlId, WidgetFactory>> m_widget_factories;
    std::vector<std::uint16_t> m_pages;
    std::uint64_t m_engine_cursor = 0;
    std::uint64_t m_view_cursor = 0;
    std::vector<controls::HostValue> m_polled;
    bool m_host_flush_needed = false;
};

}  // namespace loomcanvas
