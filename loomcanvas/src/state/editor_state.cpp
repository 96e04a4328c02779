/*
 * Joins the parameter model, the control bindings and the engine link, and keeps the editor's
 * pages and preset session beside them. Edits are recorded in the model's log, from which
 * flush_engine sends those that did not come from the host; host changes come in through
 * handle_host and pump. Code that changes the model calls flush_engine afterwards, and also
 * beforehand where earlier edits must stay out of a group. Pages and the preset's identity are
 * saved and restored as text pairs. A layout, table and set of bindings that do not fit together
 * are fatal at construction.
 */
#include <loomcanvas/state/editor_state.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/bridge/message.hpp>
#include <loomcanvas/core/widget_kind.hpp>
#include <loomcanvas/model/unicode.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

namespace loomcanvas {

namespace {

using bridge::fatal;
using bridge::Message;

constexpr std::string_view PAGE_PREFIX = "page.";
constexpr std::string_view KEY_NAME = "preset.name";
constexpr std::string_view KEY_COMMENT = "preset.comment";
constexpr std::string_view KEY_PLACE = "preset.place";
constexpr std::string_view KEY_MODIFIED = "preset.modified";
constexpr std::string_view FACTORY_PREFIX = "factory:";
constexpr std::string_view USER_PREFIX = "user:";

// An unsigned 16-bit decimal: an optional "+", then digits only, no overflow.
std::optional<std::uint16_t> parse_u16(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        // Tested after each digit, so the 32-bit sum cannot overflow: 65536 is refused when 6553 *
        // 10 + 6 passes 65535.
        if (value > UINT16_MAX) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace

EditorState::EditorState(const core::Layout& layout, std::span<const model::ParamSpec> table,
                         std::size_t param_count, std::vector<controls::BindingPtr> bindings,
                         std::unique_ptr<bridge::EngineLink> link)
    : m_layout(&layout),
      m_model(table.first(std::min(param_count, table.size()))),
      m_controller(std::move(bindings)),
      m_link(std::move(link)),
      m_live(layout) {
    // The model was built above with the smaller of the two counts, since a span may not be asked
    // for more rows than it has. The mismatch itself is reported here.
    if (param_count != table.size()) {
        fatal("the param count " + std::to_string(param_count) + " differs from the table's " +
              std::to_string(table.size()) + " rows");
    }
    if (!m_link) fatal("the editor state needs an engine link");
    const auto all = m_controller.bindings();
    if (all.size() != layout.controls.size()) fatal("one binding per control is required");

    for (const core::Control& control : layout.controls) {
        // A control's id is its index into the bindings, so every id must lie below their count.
        if (control.id >= all.size() || !all[control.id]) fatal("one binding per control is required");
        controls::Binding& binding = *all[control.id];
        for (const std::uint32_t param : binding.params()) {
            if (param >= table.size()) {
                fatal("control \"" + svg_id(control.id) + "\" is bound to param " + std::to_string(param) +
                      " but the param table has only " + std::to_string(table.size()) + " entries");
            }
        }
        if (const model::Status attached = binding.attach(control, table); !attached) {
            fatal("control \"" + svg_id(control.id) + "\" " + attached.error());
        }
    }

    // The reverse of the bindings' own lists: for each parameter, the controls that show it, as
    // controls_of returns them.
    m_controls_of_param.resize(table.size());
    for (const core::Control& control : layout.controls) {
        for (const std::uint32_t param : all[control.id]->params()) {
            auto& controls = m_controls_of_param[param];
            // A binding naming a parameter twice still damages the control once.
            if (std::find(controls.begin(), controls.end(), control.id) == controls.end()) {
                controls.push_back(control.id);
            }
        }
    }

    // The last of 65536 groups has index 65535, the highest that the cast below can hold.
    if (layout.page_groups.size() > 65536) fatal("page groups fit u16");
    for (std::size_t group = 0; group < layout.page_groups.size(); ++group) {
        // Tells the engine that each group starts on page 0, matching m_pages. It is needed
        // because show_page sends nothing when the page stays the same.
        m_link->send(Message::page_shown(static_cast<std::uint16_t>(group), 0));
    }
    m_pages.assign(layout.page_groups.size(), 0);
    // Both readers start at the end of the log, so nothing logged during construction is sent or
    // shown as a change.
    m_engine_cursor = m_model.log().end();
    m_view_cursor = m_model.log().end();
}

const core::Control& EditorState::control_ref(core::ControlId control) const {
    const core::Control* found = m_layout->control(control);
    if (found == nullptr) fatal("no control " + std::to_string(control) + " in the layout");
    return *found;
}

std::span<const core::ControlId> EditorState::controls_of(std::uint32_t param) const {
    if (param >= m_controls_of_param.size()) {
        fatal("no param " + std::to_string(param) + " in a table of " + std::to_string(m_controls_of_param.size()));
    }
    return m_controls_of_param[param];
}

void EditorState::set_widget(core::ControlId control, WidgetFactory factory) {
    // The old entry goes first, so a control has one factory at most. A pointer that
    // widget_factory gave out for it must not be used after this.
    std::erase_if(m_widget_factories, [control](const auto& entry) { return entry.first == control; });
    m_widget_factories.emplace_back(control, std::move(factory));
}

const WidgetFactory* EditorState::widget_factory(core::ControlId control) const {
    for (const auto& [id, factory] : m_widget_factories) {
        if (id == control) return &factory;
    }
    return nullptr;
}

void EditorState::handle_host(const controls::HostChange& change) {
    m_controller.handle_host(m_model, change);
    flush_engine();
    if (std::holds_alternative<controls::HostState>(change)) {
        // flush_engine skips events of host origin, so a whole state from the host goes to the
        // link in one load of the model's values.
        m_link->load(m_model.values());
        m_host_flush_needed = true;
    }
}

// Returns how many values the host had sent. They are gathered first and applied afterwards, so
// the model does not change while the link is still being polled.
std::size_t EditorState::pump() {
    m_polled.clear();
    m_link->poll_host([this](std::uint32_t index, float value) { m_polled.push_back({index, value}); });
    for (const controls::HostValue& pair : m_polled) {
        m_controller.handle_host(m_model, pair);
    }
    flush_engine();
    return m_polled.size();
}

void EditorState::flush_engine() {
    bool value_sent = false;
    for (const model::ModelEvent& event : m_model.log().read(m_engine_cursor)) {
        // The host already has these values; sending them would echo its own change back to it.
        if (event.origin == model::Origin::Host) continue;
        m_host_flush_needed = true;
        switch (event.kind) {
        case model::EventKind::Set:
            m_link->send(Message::set(event.index, event.value));
            value_sent = true;
            break;
        case model::EventKind::BeginGesture:
            m_link->send(Message::begin_gesture(event.index));
            break;
        case model::EventKind::EndGesture:
            m_link->send(Message::end_gesture(event.index));
            break;
        }
    }
    // Just a sent value marks the preset as modified. A gesture without a change does not, nor
    // does a value sent while load_preset is loading.
    if (value_sent && !m_session.loading && !m_session.modified) m_session.modified = true;
    compact_log();
}

void EditorState::compact_log() {
    // The engine and the view read the log at their own pace, so compacting has to know both
    // positions.
    const std::array<std::uint64_t, 2> cursors{m_engine_cursor, m_view_cursor};
    m_model.log().compact(cursors);
}

bool EditorState::undo() {
    // Undoing a preset load moves many values: one step for the host too.
    flush_engine();
    const bool undone = m_model.undo();
    m_link->begin_group();
    flush_engine();
    m_link->end_group();
    return undone;
}

bool EditorState::redo() {
    // As in undo, waiting edits are kept out of the group.
    flush_engine();
    const bool redone = m_model.redo();
    m_link->begin_group();
    flush_engine();
    m_link->end_group();
    return redone;
}

// The binding's own text comes first, then the session's comment for a preset control, then the
// name and value of the first bound parameter. A control with none of these has no description.
std::optional<std::string> EditorState::describe(core::ControlId control) const {
    const core::Control& found = control_ref(control);
    const controls::Binding& binding = m_controller.binding(control);
    if (auto own = binding.describe()) return own;
    if (found.kind == core::ControlKind::Preset) return m_session.comment;
    const std::vector<std::uint32_t> params = binding.params();
    if (params.empty()) return std::nullopt;
    const model::ParamSpec& spec = m_model.table()[params.front()];
    return std::string(spec.name) + "  " + spec.format(m_model.value(params.front()));
}

// Writes what restore_ui_state reads back. Unset values get no pair, so a missing key stands for
// none. A place is written as factory:Bass, user:Leads, or a bare user: for a preset outside any
// folder.
std::vector<UiPair> EditorState::ui_state() const {
    std::vector<UiPair> pairs;
    for (std::size_t group = 0; group < m_pages.size(); ++group) {
        pairs.emplace_back(std::string(PAGE_PREFIX) + std::string(m_layout->page_groups[group].name),
                           std::to_string(m_pages[group]));
    }
    if (m_session.name) pairs.emplace_back(std::string(KEY_NAME), *m_session.name);
    if (m_session.comment) pairs.emplace_back(std::string(KEY_COMMENT), *m_session.comment);
    if (m_session.place) {
        if (const auto* factory = m_session.place->as_factory()) {
            pairs.emplace_back(std::string(KEY_PLACE), std::string(FACTORY_PREFIX) + factory->category);
        } else if (const auto* user = m_session.place->as_user()) {
            pairs.emplace_back(std::string(KEY_PLACE), std::string(USER_PREFIX) + user->folder.value_or(""));
        }
    }
    if (m_session.modified) pairs.emplace_back(std::string(KEY_MODIFIED), "1");
    return pairs;
}

// A restored state comes from outside: a name is cut to what the store
// keeps, a place must be one the store has (a factory category or a user
// folder that exists, never a path), unknown keys are dropped.
void EditorState::restore_ui_state(std::span<const UiPair> pairs) {
    // Cleared first, so keys missing from the pairs do not leave the previous preset's details
    // behind. Pages are different: a group that is not mentioned keeps its page.
    m_session.name.reset();
    m_session.comment.reset();
    m_session.place.reset();
    m_session.modified = false;

    for (const auto& [key, value] : pairs) {
        if (key == KEY_NAME) {
            m_session.name = std::string(model::unicode::utf8_prefix(value, NAME_LIMIT));
        } else if (key == KEY_COMMENT) {
            m_session.comment = value;
        } else if (key == KEY_MODIFIED) {
            m_session.modified = value == "1";
        } else if (key == KEY_PLACE) {
            // Needs the store and the factory list, so set_presets has to come before this;
            // without a store the place is dropped.
            m_session.place = restored_place(value);
        } else if (std::string_view(key).starts_with(PAGE_PREFIX)) {
            const auto group = m_layout->page_group(std::string_view(key).substr(PAGE_PREFIX.size()));
            const auto page = parse_u16(value);
            // Unknown groups and pages out of range are skipped here, because show_page treats
            // them as fatal.
            if (group && page && *page < m_layout->page_groups[*group].pages.size()) {
                show_page(*group, *page);
            }
        }
    }
}

std::optional<Place> EditorState::restored_place(std::string_view text) const {
    if (!m_session.store) return std::nullopt;
    if (text.starts_with(FACTORY_PREFIX)) {
        const std::string_view category = text.substr(FACTORY_PREFIX.size());
        if (m_session.has_factory_category(category)) return Place::factory(std::string(category));
        return std::nullopt;
    }
    // Nothing after the prefix means the user's presets outside any folder, which needs no lookup.
    if (text == USER_PREFIX) return Place::user(std::nullopt);
    if (!text.starts_with(USER_PREFIX)) return std::nullopt;
    const std::string_view folder = text.substr(USER_PREFIX.size());
    // Only a folder the store lists by exactly this name: "..", a path or a
    // name that trims to another one never reaches a dialog.
    const model::Result<std::string> checked = valid_folder_name(folder);
    if (!checked || *checked != folder) return std::nullopt;
    const std::vector<std::string> folders = m_session.store->folder_names();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) return std::nullopt;
    return Place::user(std::string(folder));
}

// Both indexes must exist in the layout. The flag and the message to the engine follow a real
// change, so showing the current page again does nothing.
void EditorState::show_page(std::uint16_t group, std::uint16_t page) {
    if (group >= m_pages.size()) fatal("no page group " + std::to_string(group));
    const core::PageGroup& found = m_layout->page_groups[group];
    if (page >= found.pages.size()) {
        fatal("page group " + std::string(found.name) + " has no page " + std::to_string(page));
    }
    if (m_pages[group] == page) return;
    m_pages[group] = page;
    pages_changed = true;
    m_link->send(Message::page_shown(group, page));
}

// Sets a parameter, taken as a linear gain, so that the source's measured peak lands on the target
// level. False means that nothing was changed.
bool EditorState::match_level(std::uint32_t source, std::uint32_t param, float target_db) {
    if (source > 3) return false;
    const auto [first, second] = m_live.engine_peaks[source];
    // Gives NaN just when both peaks are NaN. If the second alone is NaN, the comparison inside
    // max is false and the first is returned, so the order of the arguments matters.
    const float peak = std::isnan(first) ? second : std::max(first, second);
    // A peak of 0.001 is -60 dB; at or below that, the division would ask for a huge gain.
    if (std::isnan(peak) || peak <= 0.001f || param >= m_model.count()) return false;
    // For -6 dB the target amplitude is about 0.501, so a peak of 0.25 needs a gain of about 2.0.
    // The clamp may stop short of the target, and the call still returns true.
    const float gain = m_model.table()[param].clamp(std::pow(10.0f, target_db / 20.0f) / peak);
    model::Edit edit = m_model.edit(model::Origin::User);
    // Wrapped in a gesture, so the host receives the change as one complete move.
    edit.begin(param);
    edit.set(param, gain);
    edit.end(param);
    flush_engine();
    return true;
}

// Radio buttons are told apart by group and position, as in radio.wave.2; other controls use their
// kind and name.
std::string EditorState::svg_id(core::ControlId control) const {
    const core::Control& found = control_ref(control);
    if (found.kind == core::ControlKind::Radio) {
        return "radio." + std::string(found.group) + "." + std::to_string(found.position);
    }
    return std::string(core::kind_name(found.kind)) + "." + std::string(found.name);
}

void EditorState::set_app(std::string product, std::string version) {
    m_session.app = model::AppVersion{std::move(product), std::move(version)};
}

EditorState::~EditorState() {
    // Joins the worker's thread and drops its job while the editor's members still exist, since
    // they are destroyed after this body.
    if (m_session.store && m_session.store->worker() != nullptr) m_session.store->worker()->shutdown();
}

void EditorState::set_presets(std::unique_ptr<PresetStore> store, std::vector<model::FactoryPreset> factory) {
    // The old store's worker is stopped before the store is let go. A null store leaves the
    // session without one, and stepping and saving then answer with an error.
    if (m_session.store && m_session.store->worker() != nullptr) m_session.store->worker()->shutdown();
    m_session.store.reset();
    if (store) m_session.store.emplace(std::move(store));
    m_session.factory = std::move(factory);
}

void EditorState::update_live() {
    // A link without telemetry leaves the live values as they were.
    if (bridge::TelemetryReader* reader = m_link->telemetry()) m_live.update(*reader, now);
}

}  // namespace loomcanvas
