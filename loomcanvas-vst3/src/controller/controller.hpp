#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <loomcanvas/plugin/ui_pairs.hpp>
#include <loomcanvas/plugin/param_ids.hpp>
#include <loomcanvas/vst3/plugin.hpp>
#include <loomcanvas/vst3/vst3_api.hpp>

#include <loomcanvas/borrow_cell.hpp>

#include "../com.hpp"
#include "../connection/point.hpp"
#include "../programs/bank.hpp"
#include "edit_link.hpp"

namespace loomcanvas::vst3 {

class View;

// The edit controller class: IEditController over the product's parameter
// table and IUnitInfo over its factory bank. Main thread only. Pinned: its
// interface slots are handed to the host.
class Controller final : public EditSink {
public:
    // Null when the product's table is unusable.
    static Controller* create(const Module& module);
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    void* query(const v3_tuid iid) noexcept;
    std::uint32_t ref() noexcept { return m_refs.add(); }
    std::uint32_t unref() noexcept;

    // IEditController.
    v3_result set_component_state(v3_bstream** stream) noexcept;
    v3_result set_state(v3_bstream** stream) noexcept;
    v3_result get_state(v3_bstream** stream) noexcept;
    [[nodiscard]] std::int32_t parameter_count() const noexcept;
    v3_result parameter_info(std::int32_t index, v3_param_info* out) const noexcept;
    v3_result string_for_value(v3_param_id id, double normalized, std::int16_t* out) const noexcept;
    v3_result value_for_string(v3_param_id id, const std::int16_t* text, double* out) const noexcept;
    [[nodiscard]] double to_plain(v3_param_id id, double normalized) const noexcept;
    [[nodiscard]] double to_normalized(v3_param_id id, double plain) const noexcept;
    [[nodiscard]] double normalized(v3_param_id id) const noexcept;
    v3_result set_normalized(v3_param_id id, double normalized) noexcept;
    v3_result set_handler(void* handler) noexcept;
    void drop_host() noexcept {
        m_handler2.reset();
        m_handler.reset();
        m_peer.disconnect();
    }
    // IConnectionPoint: the component says nothing the controller needs.
    v3_result notify(v3_message**) noexcept { return V3_OK; }
    connection::Peer& peer() noexcept { return m_peer; }

    // The editor: built at the first view, kept while the controller lives.
    [[nodiscard]] void* create_view() noexcept;
    [[nodiscard]] BorrowCell<EditorState>* editor() noexcept;
    [[nodiscard]] const plugin_ui::EditorProduct& product() const noexcept { return *m_product; }
    float zoom = 1.0f;
    // The view whose window is open, which a loaded zoom resizes; null when none.
    void shown(View* view) noexcept { m_shown = view; }
    [[nodiscard]] View* shown() const noexcept { return m_shown; }

    // EditSink: the editor's edits, told to the host.
    void editor_begin(std::uint32_t index) noexcept override;
    void editor_set(std::uint32_t index, float value) noexcept override;
    void editor_end(std::uint32_t index) noexcept override;
    void editor_load(std::span<const float> values) noexcept override;
    void editor_group(bool open) noexcept override;

    // IUnitInfo.
    [[nodiscard]] std::int32_t unit_count() const noexcept;
    v3_result unit_info(std::int32_t index, v3_unit_info* out) const noexcept;
    [[nodiscard]] std::int32_t program_list_count() const noexcept;
    v3_result program_list_info(std::int32_t index, v3_program_list_info* out) const noexcept;
    v3_result program_name(std::int32_t list_id, std::int32_t program, std::int16_t* out) const noexcept;

private:
    Controller(std::unique_ptr<plugin_ui::EditorProduct> product, plugin::ParamIds ids);
    ~Controller();

    [[nodiscard]] const model::ParamSpec* spec_of(v3_param_id id) const noexcept;
    void load_program(const programs::Bank::List& list, std::size_t program) noexcept;
    // Tells the component the values of `rows` as they stand here.
    void share(std::size_t first, std::size_t count) noexcept;
    // The host gave a value: the editor shows it at its next poll.
    void show(std::size_t index) noexcept;
    void perform(std::uint32_t index) noexcept;

    com::Slot<Controller> m_controller_slot;
    com::Slot<Controller> m_units_slot;
    com::Slot<Controller> m_point_slot;
    com::RefCount m_refs;

    std::unique_ptr<plugin_ui::EditorProduct> m_product;
    std::span<const model::ParamSpec> m_table;
    plugin::ParamIds m_ids;
    programs::Bank m_bank;
    // Plain values in table order, and the program each list last selected.
    std::vector<float> m_values;
    std::vector<std::size_t> m_programs;
    // The editor's UI pairs, kept across save and load.
    std::vector<plugin::UiPair> m_ui;
    com::HostRef<ComponentHandlerTable> m_handler;
    // The host's group edits, when its handler offers them.
    com::HostRef<ComponentHandler2Table> m_handler2;
    std::uint32_t m_group_depth = 0;
    View* m_shown = nullptr;
    connection::Peer m_peer;
    // Declared last: the editor state holds the link, which points back here.
    EditLink* m_link = nullptr;
    std::vector<bool> m_gestures;
    std::optional<BorrowCell<EditorState>> m_editor;
};

}  // namespace loomcanvas::vst3
