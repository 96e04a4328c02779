#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <lv2/atom/forge.h>
#include <lv2/core/lv2.h>
#include <lv2/log/log.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <loomcanvas/borrow_cell.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <loomcanvas/host_native/window.hpp>
#include <loomcanvas/lv2_ui/ui.hpp>
#include <loomcanvas/plugin_ui/product.hpp>

#include "port_link.hpp"

namespace loomcanvas::lv2_ui {

// Host features the UI looks up once; all but urid:map and the parent window are optional.
struct UiHost {
    HostPorts ports;
    const LV2_URID_Map* map = nullptr;
    const LV2UI_Resize* resize = nullptr;
    const LV2_Log_Log* log = nullptr;
    unsigned long parent = 0;
    std::optional<double> scale;
};

// The record behind one LV2UI_Handle: the editor state, its window and the
// editor state's exchange with the DSP object. Pinned; main thread only.
class Editor {
public:
    Editor(std::unique_ptr<plugin_ui::EditorProduct> product, std::string plugin_uri, const UiHost& host);
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    ~Editor();

    // Opens the window in the host's parent; the error text when it cannot.
    std::optional<std::string> open();
    [[nodiscard]] std::uint32_t window_id() const { return m_window ? m_window->window_id() : 0; }

    void port_event(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer) noexcept;
    // ui:idleInterface: input, animation, redraw, and the UI state's sync.
    // LV2 has no way to hand the host our X descriptor, so each call drains
    // every event that has arrived. Non-zero once the X server has dropped the
    // connection: the UI is gone and the host should stop calling.
    int idle() noexcept;
    // ui:resize from the host: snaps to the nearest zoom step and answers with
    // the exact size of that step.
    int resized(int width, int height) noexcept;

    void error(std::string_view text) const noexcept;

private:
    static BorrowCell<EditorState> build(const plugin_ui::EditorProduct& product, const HostPorts& ports, PortLink*& link_out);
    void take_ui_state(const LV2_Atom* atom) noexcept;
    void send_ui_state_if_changed();
    void send_request() noexcept;
    void apply_zoom(float zoom, bool tell_host) noexcept;
    [[nodiscard]] double scale() const noexcept;

    struct Urids {
        LV2_URID event_transfer, ui_state, ui_request, ui_pairs, zoom, atom_chunk, atom_float, atom_object;
    };

    std::unique_ptr<plugin_ui::EditorProduct> m_product;
    std::string m_uri;
    UiHost m_host;
    Urids m_urids{};
    LV2_Atom_Forge m_forge{};
    std::vector<std::uint8_t> m_message;
    PortLink* m_link = nullptr;  // owned by the editor state
    // Declared before the window so that it closes last, after the window that shows it.
    BorrowCell<EditorState> m_editor;
    std::optional<host_native::EmbeddedWindow> m_window;
    float m_zoom = 1.0f;
    // The UI state last sent to or taken from the DSP object; nothing is sent
    // before the DSP object answered (or is plainly not answering), so a
    // restored session is never overwritten by a fresh editor.
    std::optional<std::vector<UiPair>> m_sent_pairs;
    float m_sent_zoom = 0.0f;
    bool m_synced = false;
    unsigned m_idles = 0;
};

}  // namespace loomcanvas::lv2_ui
