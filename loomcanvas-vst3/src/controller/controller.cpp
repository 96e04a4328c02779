/*
 * Answers the host's edit controller and unit calls for one product: parameter values, their text,
 * factory programs, saved UI state and the editor view. The free functions find the Controller
 * behind an interface pointer and forward to its methods. m_values holds the plain value of each
 * table row and is what both sides share: changes from the host are written there and shown in the
 * editor, changes from the editor are written there and reported to the host. Parameter changes
 * and program loads also go to the connected peer through share. The editor is built on first need
 * and then given what was set before.
 */
#include "controller.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <variant>

#include <loomcanvas/plugin/host_value.hpp>
#include <loomcanvas/plugin/state.hpp>
#include <loomcanvas/plugin/zoom.hpp>
#include <loomcanvas/plugin_ui/editor_setup.hpp>
#include <loomcanvas/model/unicode.hpp>

#include "../connection/message.hpp"
#include "../params/normalized.hpp"
#include "../params/product_parts.hpp"
#include "../state/stream_io.hpp"
#include "../text/utf16.hpp"
#include "../view/view.hpp"

namespace loomcanvas::vst3 {
namespace {

// A host's text for a value is one short line; anything longer is cut here.
constexpr std::size_t LONGEST_INPUT = 128;

Controller* self_of(void* self) noexcept { return com::owner_of<Controller>(self); }

// The host context is not used: create has already built everything the controller needs.
v3_result V3_API initialize(void* self, v3_funknown**) { return self_of(self) ? V3_OK : V3_INVALID_ARG; }
v3_result V3_API terminate(void* self) {
    Controller* c = self_of(self);
    if (!c) return V3_INVALID_ARG;
    c->drop_host();
    return V3_OK;
}

v3_result V3_API set_component_state(void* self, v3_bstream** stream) {
    Controller* c = self_of(self);
    return c ? c->set_component_state(stream) : V3_INVALID_ARG;
}
v3_result V3_API set_state(void* self, v3_bstream** stream) {
    Controller* c = self_of(self);
    return c ? c->set_state(stream) : V3_INVALID_ARG;
}
v3_result V3_API get_state(void* self, v3_bstream** stream) {
    Controller* c = self_of(self);
    return c ? c->get_state(stream) : V3_INVALID_ARG;
}
std::int32_t V3_API get_parameter_count(void* self) {
    Controller* c = self_of(self);
    return c ? c->parameter_count() : 0;
}
v3_result V3_API get_parameter_info(void* self, std::int32_t index, v3_param_info* out) {
    Controller* c = self_of(self);
    return c && out ? c->parameter_info(index, out) : V3_INVALID_ARG;
}
v3_result V3_API get_parameter_string_for_value(void* self, v3_param_id id, double normalized, v3_str_128 out) {
    Controller* c = self_of(self);
    return c && out ? c->string_for_value(id, normalized, out) : V3_INVALID_ARG;
}
v3_result V3_API get_parameter_value_for_string(void* self, v3_param_id id, std::int16_t* text, double* out) {
    Controller* c = self_of(self);
    return c && text && out ? c->value_for_string(id, text, out) : V3_INVALID_ARG;
}
double V3_API normalised_parameter_to_plain(void* self, v3_param_id id, double normalized) {
    Controller* c = self_of(self);
    return c ? c->to_plain(id, normalized) : 0.0;
}
double V3_API plain_parameter_to_normalised(void* self, v3_param_id id, double plain) {
    Controller* c = self_of(self);
    return c ? c->to_normalized(id, plain) : 0.0;
}
double V3_API get_parameter_normalised(void* self, v3_param_id id) {
    Controller* c = self_of(self);
    return c ? c->normalized(id) : 0.0;
}
v3_result V3_API set_parameter_normalised(void* self, v3_param_id id, double normalized) {
    Controller* c = self_of(self);
    return c ? c->set_normalized(id, normalized) : V3_INVALID_ARG;
}
v3_result V3_API set_component_handler(void* self, v3_component_handler** handler) {
    Controller* c = self_of(self);
    return c ? c->set_handler(handler) : V3_INVALID_ARG;
}
v3_plugin_view** V3_API create_view(void* self, const char* name) {
    Controller* c = self_of(self);
    // Only the editor view exists.
    if (!c || !name || std::strcmp(name, "editor") != 0) return nullptr;
    return static_cast<v3_plugin_view**>(c->create_view());
}

std::int32_t V3_API get_unit_count(void* self) {
    Controller* c = self_of(self);
    return c ? c->unit_count() : 0;
}
v3_result V3_API get_unit_info(void* self, std::int32_t index, v3_unit_info* out) {
    Controller* c = self_of(self);
    return c && out ? c->unit_info(index, out) : V3_INVALID_ARG;
}
std::int32_t V3_API get_program_list_count(void* self) {
    Controller* c = self_of(self);
    return c ? c->program_list_count() : 0;
}
v3_result V3_API get_program_list_info(void* self, std::int32_t index, v3_program_list_info* out) {
    Controller* c = self_of(self);
    return c && out ? c->program_list_info(index, out) : V3_INVALID_ARG;
}
v3_result V3_API get_program_name(void* self, std::int32_t list_id, std::int32_t program, v3_str_128 out) {
    Controller* c = self_of(self);
    return c && out ? c->program_name(list_id, program, out) : V3_INVALID_ARG;
}
// Programs carry no attributes and no pitch names, so these three answer false for any list.
v3_result V3_API get_program_info(void*, std::int32_t, std::int32_t, const char*, v3_str_128) { return V3_FALSE; }
v3_result V3_API has_program_pitch_names(void*, std::int32_t, std::int32_t) { return V3_FALSE; }
v3_result V3_API get_program_pitch_name(void*, std::int32_t, std::int32_t, std::int16_t, v3_str_128) {
    return V3_FALSE;
}
// No unit selection is kept: the root unit is reported as selected, and a selection by the host is
// accepted without effect.
std::int32_t V3_API get_selected_unit(void*) { return 0; }
v3_result V3_API select_unit(void*, std::int32_t) { return V3_OK; }
// Every bus belongs to the root unit, whatever the arguments say.
v3_result V3_API get_unit_by_bus(void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t* unit) {
    if (!unit) return V3_INVALID_ARG;
    *unit = 0;
    return V3_OK;
}
v3_result V3_API set_unit_program_data(void*, std::int32_t, std::int32_t, v3_bstream**) { return V3_NOT_IMPLEMENTED; }

// The entries must follow the member order of the interface. set_component_state, set_state and
// get_state have the same signature, so the compiler would not notice if they were swapped.
constexpr v3_edit_controller_cpp CONTROLLER_TABLE = [] {
    v3_edit_controller_cpp t{};
    com::fill_unknown<Controller>(t);
    t.base = {&initialize, &terminate};
    t.ctrl = {&set_component_state,       &set_state,
              &get_state,                 &get_parameter_count,
              &get_parameter_info,        &get_parameter_string_for_value,
              &get_parameter_value_for_string, &normalised_parameter_to_plain,
              &plain_parameter_to_normalised,  &get_parameter_normalised,
              &set_parameter_normalised,  &set_component_handler,
              &create_view};
    return t;
}();

// Order matters here too: the three functions that return a bare count or unit number share a
// signature and could trade places unnoticed.
constexpr v3_unit_information_cpp UNITS_TABLE = [] {
    v3_unit_information_cpp t{};
    com::fill_unknown<Controller>(t);
    t.unit = {&get_unit_count,         &get_unit_info,          &get_program_list_count, &get_program_list_info,
              &get_program_name,       &get_program_info,       &has_program_pitch_names, &get_program_pitch_name,
              &get_selected_unit,      &select_unit,            &get_unit_by_bus,        &set_unit_program_data};
    return t;
}();

}  // namespace

// The product and its ids are obtained before the object is made, so a failure of either returns
// null with no controller left behind.
Controller* Controller::create(const Module& module) {
    auto product = module.make_editor();
    if (!product) return nullptr;
    auto ids = ids_of(product->params());
    if (!ids) return nullptr;
    return new Controller(std::move(product), std::move(*ids));
}

// Members are initialised in the order the class declares them, not the order written here, so
// m_product must stay declared before m_table, and both before the members computed from them.
// m_programs has one entry for each program list and starts at program 0; m_gestures has one flag
// for each table row.
Controller::Controller(std::unique_ptr<plugin_ui::EditorProduct> product, plugin::ParamIds ids)
    : m_controller_slot{&CONTROLLER_TABLE, this},
      m_units_slot{&UNITS_TABLE, this},
      m_point_slot{&connection::POINT_TABLE<Controller>, this},
      m_product(std::move(product)),
      m_table(m_product->params()),
      m_ids(std::move(ids)),
      m_bank(m_product->factory_presets(), m_table),
      m_values(model::defaults(m_table)),
      m_programs(m_bank.lists().size(), 0),
      m_gestures(m_table.size(), false) {}

Controller::~Controller() {
    // The editor goes before the host objects it may still tell about a gesture.
    m_editor.reset();
}

// Builds the editor on the first call and returns the same one afterwards; null when building it
// throws. The editor owns the link, and m_link is a plain pointer to it, set only after the build
// has succeeded.
BorrowCell<EditorState>* Controller::editor() noexcept {
    if (m_editor) return &*m_editor;
    try {
        auto link = std::make_unique<EditLink>(*this, m_table.size());
        EditLink* link_ptr = link.get();
        m_editor.emplace(plugin_ui::build_editor(*m_product, std::move(link)));
        m_link = link_ptr;
        if (auto editor = m_editor->try_borrow_mut()) (*editor)->restore_ui_state(m_ui);
        // The host may have set values long before an editor existed, so each row is replayed into
        // the new one.
        for (std::size_t i = 0; i < m_values.size(); ++i) show(i);
        return &*m_editor;
    } catch (...) {
        return nullptr;
    }
}

void* Controller::create_view() noexcept {
    if (!editor()) return nullptr;
    return View::create(*this);
}

// Does nothing until an editor exists; the value stays in m_values and reaches the editor when it
// is built.
void Controller::show(std::size_t index) noexcept {
    if (m_link) m_link->host_value(std::uint32_t(index), m_values[index]);
}

// Reports what m_values holds, so the new value must be stored before the call. The index is not
// checked here; the callers keep it within the table.
void Controller::perform(std::uint32_t index) noexcept {
    if (m_handler && (*m_handler).handler.perform_edit) {
        (*m_handler).handler.perform_edit(m_handler.get(), m_table[index].id,
                                          params::normalized_value(m_table[index], m_values[index]));
    }
}

// The flag makes begin and end strictly paired for each row: a second begin is dropped, and so is
// an end without a begin. It is kept even when there is no handler, so the pairing does not depend
// on the host.
void Controller::editor_begin(std::uint32_t index) noexcept {
    if (index >= m_gestures.size() || m_gestures[index]) return;
    m_gestures[index] = true;
    if (m_handler && (*m_handler).handler.begin_edit) (*m_handler).handler.begin_edit(m_handler.get(), m_table[index].id);
}

void Controller::editor_end(std::uint32_t index) noexcept {
    if (index >= m_gestures.size() || !m_gestures[index]) return;
    m_gestures[index] = false;
    if (m_handler && (*m_handler).handler.end_edit) (*m_handler).handler.end_edit(m_handler.get(), m_table[index].id);
}

// The path of one change from the editor: limit, store, share with the peer, then report to the
// host. The peer is told first, so a host that saves the state on hearing of the edit already
// finds the value in it.
void Controller::editor_set(std::uint32_t index, float value) noexcept {
    if (index >= m_values.size()) return;
    const auto limited = plugin::port_value(m_table[index], value);
    // A value that port_value refuses leaves the row, the peer and the host untouched.
    if (!limited) return;
    m_values[index] = *limited;
    share(index, 1);
    // A change outside a gesture (a click on a switch) is a gesture of its own.
    const bool alone = !m_gestures[index];
    if (alone) editor_begin(index);
    perform(index);
    if (alone) editor_end(index);
}

void Controller::editor_group(bool open) noexcept {
    // Nested groups are one: only the outermost pair reaches the host.
    if (!open && m_group_depth == 0) return;
    // Both arms give the depth outside the pair being opened or closed, which is 0 for the
    // outermost pair alone. Two nested groups (open, open, close, close) give 0, 1, 1, 0, so only
    // the first and last calls go on.
    const std::uint32_t depth = open ? m_group_depth++ : --m_group_depth;
    if (depth != 0 || !m_handler2) return;
    const v3_component_handler2& h = (*m_handler2).handler;
    if (open && h.start_group_edit) h.start_group_edit(m_handler2.get());
    if (!open && h.finish_group_edit) h.finish_group_edit(m_handler2.get());
}

// Takes a whole set of values from the editor as one group edit. Everything is stored and shared
// before the first report, so a host that reads other parameters back during the edits sees the
// complete new set. With 3 values for a table of 5 rows, rows 3 and 4 keep their values, yet all
// five are reported.
void Controller::editor_load(std::span<const float> values) noexcept {
    editor_group(true);
    for (std::size_t i = 0; i < values.size() && i < m_values.size(); ++i) {
        if (const auto limited = plugin::port_value(m_table[i], values[i])) m_values[i] = *limited;
    }
    share(0, m_values.size());
    for (std::uint32_t i = 0; i < m_values.size(); ++i) {
        // A row the editor is already holding stays in its gesture; its end comes from the editor
        // later.
        const bool alone = !m_gestures[i];
        if (alone) editor_begin(i);
        perform(i);
        if (alone) editor_end(i);
    }
    editor_group(false);
}

// All three slots lead to this one object and its one count, so a reference taken through any
// interface keeps the whole controller alive.
void* Controller::query(const v3_tuid iid) noexcept {
    void* found = nullptr;
    if (com::same_id(iid, v3_funknown_iid) || com::same_id(iid, v3_plugin_base_iid) ||
        com::same_id(iid, v3_edit_controller_iid)) {
        found = &m_controller_slot;
    } else if (com::same_id(iid, v3_unit_information_iid)) {
        found = &m_units_slot;
    } else if (com::same_id(iid, v3_connection_point_iid)) {
        found = &m_point_slot;
    }
    if (found) ref();
    return found;
}

std::uint32_t Controller::unref() noexcept {
    const std::uint32_t left = m_refs.release();
    if (left == 0) delete this;
    return left;
}

const model::ParamSpec* Controller::spec_of(v3_param_id id) const noexcept {
    const auto index = m_ids.index(id);
    return index ? &m_table[*index] : nullptr;
}

// Brings the controller in line with the state the component has loaded. Only the rows the decoded
// state lists are written, and nothing is shared back, since the values are the component's own.
v3_result Controller::set_component_state(v3_bstream** stream) noexcept {
    try {
        std::vector<std::uint8_t> bytes;
        if (!state::read_all(stream, bytes)) return V3_FALSE;
        auto decoded = plugin::state::decode(bytes, m_ids);
        // An unreadable state is refused before any row is touched.
        if (!std::holds_alternative<plugin::state::Decoded>(decoded)) return V3_FALSE;
        for (const auto& [index, value] : std::get<plugin::state::Decoded>(decoded).values) {
            m_values[index] = plugin::host_value(m_table[index], value);
            show(index);
        }
        return V3_OK;
    } catch (...) {
        return V3_NOMEM;
    }
}

// Writes the format number, the UI pairs and then the zoom as four bytes; set_state reads them in
// the same order. Parameter values are not included, as they belong to the component's state.
v3_result Controller::get_state(v3_bstream** stream) noexcept {
    try {
        if (m_editor) {
            // While the editor is borrowed elsewhere its state cannot be read, and the pairs last
            // kept in m_ui are saved instead. Without an editor, the pairs a host restored are
            // written back as they came.
            if (auto editor = m_editor->try_borrow()) m_ui = (*editor)->ui_state();
        }
        std::vector<std::uint8_t> bytes;
        plugin::put_u32(bytes, plugin::UI_FORMAT);
        plugin::append_ui_pairs(bytes, m_ui);
        // The zoom follows the pairs, where a build that reads only the pairs ignores it.
        plugin::put_u32(bytes, std::bit_cast<std::uint32_t>(zoom));
        return state::write_all(stream, bytes) ? V3_OK : V3_FALSE;
    } catch (...) {
        return V3_NOMEM;
    }
}

v3_result Controller::set_state(v3_bstream** stream) noexcept {
    try {
        std::vector<std::uint8_t> bytes;
        if (!state::read_all(stream, bytes)) return V3_FALSE;
        // Hosts may hand an empty state to a controller that never saved one.
        if (bytes.empty()) return V3_OK;
        // The size is tested first because reading the format number needs four bytes.
        if (bytes.size() < 4 || plugin::get_u32(bytes, 0) != plugin::UI_FORMAT) return V3_FALSE;
        std::size_t end = 0;
        // Decoding starts just after the format number, and end receives the place where the pairs
        // stop, which is where the zoom begins.
        auto pairs = plugin::decode_ui_pairs(bytes, 4, &end);
        if (!pairs) return V3_FALSE;
        // Replaced only once the pairs have decoded, so a damaged state leaves the present UI
        // state alone.
        m_ui = std::move(*pairs);
        // States saved before the zoom was kept end with the pairs.
        if (bytes.size() >= end + 4) {
            const float saved = std::bit_cast<float>(plugin::get_u32(bytes, end));
            // A stored NaN or infinity is ignored and the current zoom stays; the pairs are still
            // restored.
            if (std::isfinite(saved)) {
                const float snapped = plugin::nearest_zoom(saved);
                // With m_shown set, the change is requested through it and the zoom field is not
                // written here.
                if (m_shown) {
                    m_shown->request_zoom(snapped);
                } else {
                    zoom = snapped;
                }
            }
        }
        // A standing editor takes the pairs at once; otherwise they wait in m_ui until editor
        // builds one.
        if (m_editor) {
            if (auto editor = m_editor->try_borrow_mut()) (*editor)->restore_ui_state(m_ui);
        }
        return V3_OK;
    } catch (...) {
        return V3_NOMEM;
    }
}

// The table rows come first, followed by one program change parameter for each program list. With
// 10 rows and 2 lists the count is 12, and index 10 is the first list.
std::int32_t Controller::parameter_count() const noexcept {
    return std::int32_t(m_table.size() + m_bank.lists().size());
}

v3_result Controller::parameter_info(std::int32_t index, v3_param_info* out) const noexcept {
    if (index < 0 || index >= parameter_count()) return V3_INVALID_ARG;
    *out = v3_param_info{};
    if (std::size_t(index) >= m_table.size()) {
        const auto& list = m_bank.lists()[std::size_t(index) - m_table.size()];
        out->param_id = list.param_id;
        text::to_utf16(list.category, out->title);
        text::to_utf16(list.category, out->short_title);
        // Steps are counted between values, so a list of 5 programs has 4.
        out->step_count = std::int32_t(list.names.size()) - 1;
        // The list's id doubles as the id of its unit, matching what unit_info reports.
        out->unit_id = list.id;
        out->flags = V3_PARAM_PROGRAM_CHANGE | V3_PARAM_IS_LIST;
        return V3_OK;
    }
    const model::ParamSpec& spec = m_table[std::size_t(index)];
    out->param_id = spec.id;
    text::to_utf16(spec.name, out->title);
    text::to_utf16(spec.name, out->short_title);
    text::to_utf16(spec.unit, out->units);
    out->step_count = params::step_count(spec);
    out->default_normalised_value = params::normalized_value(spec, spec.default_value);
    out->unit_id = 0;
    // The bar binds tighter than the conditional, so a row that cannot be automated gets both the
    // hidden and the read-only flag.
    out->flags = spec.automatable ? V3_PARAM_CAN_AUTOMATE : V3_PARAM_IS_HIDDEN | V3_PARAM_READ_ONLY;
    if (spec.kind == model::ParamKind::Choice) out->flags |= V3_PARAM_IS_LIST;
    return V3_OK;
}

v3_result Controller::string_for_value(v3_param_id id, double normalized, std::int16_t* out) const noexcept {
    try {
        // Program parameters are not rows of the table, so the bank is asked before the table,
        // here and in the methods below.
        if (const auto* list = m_bank.list_of_param(id)) {
            const auto program = programs::Bank::program_at(*list, normalized);
            if (!program) return V3_INVALID_ARG;
            text::to_utf16(list->names[*program], out, 128);
            return V3_OK;
        }
        const model::ParamSpec* spec = spec_of(id);
        if (!spec) return V3_INVALID_ARG;
        const auto plain = params::plain_value(*spec, normalized);
        if (!plain) return V3_INVALID_ARG;
        text::to_utf16(spec->format(*plain), out, 128);
        return V3_OK;
    } catch (...) {
        return V3_NOMEM;
    }
}

// Tells two failures apart: an unknown id is an invalid argument, while text that matches no
// program or does not parse gives false. The output is written only on success.
v3_result Controller::value_for_string(v3_param_id id, const std::int16_t* input, double* out) const noexcept {
    try {
        const std::string utf8 = text::from_utf16(input, LONGEST_INPUT);
        if (const auto* list = m_bank.list_of_param(id)) {
            for (std::size_t p = 0; p < list->names.size(); ++p) {
                // The whole name must match, case included; if two programs share a name, the
                // first wins.
                if (list->names[p] == utf8) {
                    *out = programs::Bank::normalized_of(*list, p);
                    return V3_OK;
                }
            }
            return V3_FALSE;
        }
        const model::ParamSpec* spec = spec_of(id);
        if (!spec) return V3_INVALID_ARG;
        const auto plain = spec->parse(utf8);
        if (!plain) return V3_FALSE;
        *out = params::normalized_value(*spec, *plain);
        return V3_OK;
    } catch (...) {
        return V3_NOMEM;
    }
}

double Controller::to_plain(v3_param_id id, double normalized) const noexcept {
    // The plain value of a program parameter is the program's number, and 0 stands in when the
    // normalized value names no program.
    if (const auto* list = m_bank.list_of_param(id)) return double(programs::Bank::program_at(*list, normalized).value_or(0));
    const model::ParamSpec* spec = spec_of(id);
    if (!spec) return 0.0;
    // A NaN has no plain value; the row's default stands in for it.
    return double(params::plain_value(*spec, normalized).value_or(spec->default_value));
}

double Controller::to_normalized(v3_param_id id, double plain) const noexcept {
    if (const auto* list = m_bank.list_of_param(id)) {
        // NaN and negative numbers are handled first because converting them to an unsigned
        // integer is undefined.
        if (std::isnan(plain) || plain < 0.0) return 0.0;
        // The cap of 1e9 keeps even infinity convertible, and the second limit holds the result at
        // the last program. In a list of 5 programs, 2.9 becomes program 2 and 7.0 becomes program
        // 4.
        return programs::Bank::normalized_of(*list, std::min(std::size_t(std::fmin(plain, 1e9)), list->names.size() - 1));
    }
    const model::ParamSpec* spec = spec_of(id);
    return spec ? params::normalized_value(*spec, plugin::host_value(*spec, plain)) : 0.0;
}

double Controller::normalized(v3_param_id id) const noexcept {
    if (const auto* list = m_bank.list_of_param(id)) {
        // List ids start at 1 because unit 0 is the root, so the program of list 3 is kept at
        // m_programs[2].
        return programs::Bank::normalized_of(*list, m_programs[std::size_t(list->id - 1)]);
    }
    const auto index = m_ids.index(id);
    return index ? params::normalized_value(m_table[*index], m_values[*index]) : 0.0;
}

// The path of a change from the host: store, share with the peer, show in the editor. It is not
// reported back through perform, as the host already knows the value. A program parameter loads
// the whole preset instead.
v3_result Controller::set_normalized(v3_param_id id, double normalized) noexcept {
    if (const auto* list = m_bank.list_of_param(id)) {
        const auto program = programs::Bank::program_at(*list, normalized);
        if (!program) return V3_FALSE;
        load_program(*list, *program);
        return V3_OK;
    }
    const auto index = m_ids.index(id);
    if (!index) return V3_INVALID_ARG;
    const auto plain = params::plain_value(m_table[*index], normalized);
    if (!plain) return V3_FALSE;
    m_values[*index] = *plain;
    share(*index, 1);
    show(*index);
    return V3_OK;
}

// Sends a run of rows to the peer: share(4, 1) sends row 4 alone, and share(0, m_values.size())
// sends them all. The range is cut at the end of the table.
void Controller::share(std::size_t first, std::size_t count) noexcept {
    try {
        std::vector<connection::ValueChange> changes;
        for (std::size_t i = first; i < first + count && i < m_values.size(); ++i) {
            changes.push_back({std::uint32_t(i), m_values[i]});
        }
        connection::Message* message = connection::Message::values(changes);
        m_peer.send(message->get());
        // Gives up the reference that Message::values returned; a receiver that keeps the message
        // must have taken its own.
        message->unref();
    } catch (...) {
        // The component still takes the change from its queue at the next block.
    }
}

// Replaces the values with those of a preset, updating the editor and the peer as well. The
// program must be within the list, which set_normalized ensures through program_at. Rows beyond
// the preset's values are left as they are.
void Controller::load_program(const programs::Bank::List& list, std::size_t program) noexcept {
    m_programs[std::size_t(list.id - 1)] = program;
    const std::vector<float>& values = list.values[program];
    for (std::size_t i = 0; i < values.size() && i < m_values.size(); ++i) {
        m_values[i] = values[i];
        show(i);
    }
    share(0, m_values.size());
    // The component applies the preset from the program change itself; the
    // host only has to read the new values back, so the load stays one edit.
    if (m_handler && (*m_handler).handler.restart_component) {
        (*m_handler).handler.restart_component(m_handler.get(), V3_RESTART_PARAM_VALUES_CHANGED);
    }
}

v3_result Controller::set_handler(void* handler) noexcept {
    // The old second interface is dropped first, so a new handler that lacks it does not leave
    // group edits going to the previous one.
    m_handler2.reset();
    m_handler = com::HostRef<ComponentHandlerTable>(handler);
    void* second = nullptr;
    // The second interface is optional. Without it editor_group still counts its depth but tells
    // the host nothing.
    if (handler && (*m_handler).query_interface(handler, v3_component_handler2_iid, &second) == V3_OK && second) {
        m_handler2 = com::HostRef<ComponentHandler2Table>(second);
        // The query already added a reference and m_handler2 holds its own, so the one from the
        // query is given back here.
        com::table_of<v3_funknown>(second).unref(second);
    }
    return V3_OK;
}

// The root unit, plus one unit for each program list.
std::int32_t Controller::unit_count() const noexcept { return std::int32_t(1 + m_bank.lists().size()); }

v3_result Controller::unit_info(std::int32_t index, v3_unit_info* out) const noexcept {
    if (index < 0 || index >= unit_count()) return V3_INVALID_ARG;
    *out = v3_unit_info{};
    // The root has neither a parent nor a program list, and -1 says so for both.
    if (index == 0) {
        out->id = 0;
        out->parent_unit_id = -1;
        text::to_utf16("Root", out->name);
        out->program_list_id = -1;
        return V3_OK;
    }
    // Index 0 was the root, so unit 1 is the first list of the bank.
    const auto& list = m_bank.lists()[std::size_t(index) - 1];
    out->id = list.id;
    out->parent_unit_id = 0;
    text::to_utf16(list.category, out->name);
    out->program_list_id = list.id;
    return V3_OK;
}

std::int32_t Controller::program_list_count() const noexcept { return std::int32_t(m_bank.lists().size()); }

v3_result Controller::program_list_info(std::int32_t index, v3_program_list_info* out) const noexcept {
    if (index < 0 || index >= program_list_count()) return V3_INVALID_ARG;
    const auto& list = m_bank.lists()[std::size_t(index)];
    *out = v3_program_list_info{};
    out->id = list.id;
    text::to_utf16(list.category, out->name);
    out->programCount = std::int32_t(list.names.size());
    return V3_OK;
}

// Takes the list's id, not its position as program_list_info does: the first list has position 0
// but id 1.
v3_result Controller::program_name(std::int32_t list_id, std::int32_t program, std::int16_t* out) const noexcept {
    const auto* list = m_bank.list_by_id(list_id);
    // The sign is tested before the cast, so the comparison with the unsigned size only sees valid
    // numbers.
    if (!list || program < 0 || std::size_t(program) >= list->names.size()) return V3_INVALID_ARG;
    text::to_utf16(list->names[std::size_t(program)], out, 128);
    return V3_OK;
}

}  // namespace loomcanvas::vst3
