/*
 * Runs a plug-in's editor inside a window the host supplies and keeps its state in step with the
 * DSP object over the LV2 atom ports. The free function instantiate gathers the host's features,
 * builds an Editor and opens its window; after that the host drives it through idle, port_event
 * and resized. Parameter values go through the PortLink, while UI pairs and zoom travel as atom
 * objects built in one shared buffer. Opening sends a request for the stored state, and m_synced
 * holds back outgoing state until an answer arrives or the wait runs out.
 */
#include "editor.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include <lv2/atom/util.h>
#include <lv2/options/options.h>

#include <loomcanvas/host_native/gui_size.hpp>
#include <loomcanvas/lv2/ports.hpp>
#include <loomcanvas/lv2/uris.hpp>
#include <loomcanvas/plugin/ui_pairs.hpp>
#include <loomcanvas/plugin/zoom.hpp>
#include <loomcanvas/plugin_ui/editor_setup.hpp>

namespace loomcanvas::lv2_ui {
namespace {

// Idle calls between two looks at the UI state (hosts call about 30 to 60 times a second).
constexpr unsigned SYNC_EVERY = 15;
// Idle calls to wait for the DSP object's answer before the editor's own state counts.
constexpr unsigned ANSWER_WAIT = 120;

}  // namespace

// The member order matters here: m_product, m_host and m_link are declared before m_editor, so
// build can read the first two and its write to m_link is not undone by that member's own
// initializer.
Editor::Editor(std::unique_ptr<plugin_ui::EditorProduct> product, std::string plugin_uri, const UiHost& host)
    : m_product(std::move(product)), m_uri(std::move(plugin_uri)), m_host(host),
      m_message(lv2::ports::ATOM_BUFFER_SIZE), m_editor(build(*m_product, m_host.ports, m_link)) {
    const LV2_URID_Map& map = *m_host.map;
    auto urid = [&](const std::string& uri) { return map.map(map.handle, uri.c_str()); };
    // The values must stand in the order of the fields of Urids, because the aggregate is filled
    // by position.
    m_urids = Urids{
        urid(LV2_ATOM__eventTransfer), urid(lv2::uris::ui_state(m_uri)), urid(lv2::uris::ui_request(m_uri)),
        urid(lv2::uris::ui_pairs(m_uri)), urid(lv2::uris::zoom(m_uri)), urid(LV2_ATOM__Chunk),
        urid(LV2_ATOM__Float), urid(LV2_ATOM__Object),
    };
    lv2_atom_forge_init(&m_forge, const_cast<LV2_URID_Map*>(m_host.map));
}

BorrowCell<EditorState> Editor::build(const plugin_ui::EditorProduct& product, const HostPorts& ports,
                                      PortLink*& link_out) {
    // The raw pointer is taken before the move; it stays valid because moving a unique_ptr leaves
    // the object where it is.
    auto link = std::make_unique<PortLink>(ports, product.params());
    link_out = link.get();
    return plugin_ui::build_editor(product, std::move(link));
}

// The window goes first, while the editor state it shows is still alive.
Editor::~Editor() { m_window.reset(); }

void Editor::error(std::string_view text) const noexcept {
    std::fprintf(stderr, "%s: %.*s\n", m_uri.c_str(), int(text.size()), text.data());
}

// The host's factor wins over the window's own; 1.0 only stands in until the window is open.
double Editor::scale() const noexcept {
    if (m_host.scale) return *m_host.scale;
    return m_window ? m_window->scale() : 1.0;
}

// Returns nullopt on success. The zoom can be applied only once m_window is filled, since
// apply_zoom stops early without a window.
std::optional<std::string> Editor::open() {
    auto opened = plugin_ui::open_editor(*m_product, host_native::XlibParent{m_host.parent}, m_editor, m_zoom,
                                         m_host.scale);
    if (!opened) return opened.error();
    m_window.emplace(std::move(*opened));
    apply_zoom(m_zoom, true);
    send_request();
    return std::nullopt;
}

// The zoom is stored even with no window, so open can start from it. A failing set_zoom is
// swallowed because this is noexcept, and the host is still asked for the new size. The function
// borrows the editor itself, so callers let go of their own borrow first.
void Editor::apply_zoom(float zoom, bool tell_host) noexcept {
    m_zoom = zoom;
    if (!m_window) return;
    try {
        m_window->set_zoom(zoom);
    } catch (...) {
    }
    if (!tell_host || !m_host.resize || !m_host.resize->ui_resize) return;
    auto editor = m_editor.try_borrow();
    if (!editor) return;
    const core::Size base = (*editor)->layout().size;
    const auto size = host_native::gui::size_for(base.width, base.height, zoom, scale());
    m_host.resize->ui_resize(m_host.resize->handle, int(size.width), int(size.height));
}

// Returns 0 when the size is taken and 1 when it is refused. If snap gives 800 by 600 for a host
// size of 803 by 601, the host is asked for 800 by 600; when it then reports that size, exact is
// true and the exchange ends.
int Editor::resized(int width, int height) noexcept {
    auto editor = m_editor.try_borrow();
    if (!editor || width <= 0 || height <= 0) return 1;
    const core::Size base = (*editor)->layout().size;
    // Released before apply_zoom borrows the editor again.
    editor.reset();
    const auto snapped = host_native::gui::snap(base.width, base.height, scale(), std::uint32_t(width),
                                                std::uint32_t(height));
    // The host hears back only when its size is not already a step's.
    const bool exact = snapped.size.width == std::uint32_t(width) && snapped.size.height == std::uint32_t(height);
    apply_zoom(snapped.zoom, !exact);
    return 0;
}

// The request is an object without properties; its type alone carries the meaning. It goes to the
// atom input just after the parameters, so port 14 for a product with 10 of them.
void Editor::send_request() noexcept {
    if (!m_host.ports.write) return;
    lv2_atom_forge_set_buffer(&m_forge, m_message.data(), m_message.size());
    LV2_Atom_Forge_Frame frame;
    const LV2_Atom_Forge_Ref ref = lv2_atom_forge_object(&m_forge, &frame, 0, m_urids.ui_request);
    lv2_atom_forge_pop(&m_forge, &frame);
    if (!ref) return;
    const auto* atom = reinterpret_cast<const LV2_Atom*>(m_message.data());
    m_host.ports.write(m_host.ports.controller, lv2::ports::control(m_product->params().size()),
                       std::uint32_t(lv2_atom_total_size(atom)), m_urids.event_transfer, atom);
}

void Editor::send_ui_state_if_changed() {
    if (!m_host.ports.write) return;
    std::vector<UiPair> pairs;
    {
        // The borrow lasts only for the copy, and the rest works on pairs. If the editor is in
        // use, the next sync tries again.
        auto editor = m_editor.try_borrow();
        if (!editor) return;
        pairs = (*editor)->ui_state();
    }
    // m_sent_pairs is empty until something was sent or restored, so the first call gets past this
    // test whatever the state is.
    if (m_sent_pairs && *m_sent_pairs == pairs && m_sent_zoom == m_zoom) return;
    // The chunk starts with the format number in four bytes and the pairs follow, which is how
    // take_ui_state reads it. The 128 bytes kept free below cover the object and property headers,
    // the zoom and the padding; with a buffer of 81920 bytes the largest chunk is 81792.
    std::vector<std::uint8_t> chunk;
    plugin::put_u32(chunk, plugin::UI_FORMAT);
    plugin::append_ui_pairs(chunk, pairs);
    // The DSP object keeps at most this much; a larger state stays unsent.
    if (chunk.size() + 128 > m_message.size()) return;
    lv2_atom_forge_set_buffer(&m_forge, m_message.data(), m_message.size());
    LV2_Atom_Forge_Frame frame;
    if (!lv2_atom_forge_object(&m_forge, &frame, 0, m_urids.ui_state)) return;
    lv2_atom_forge_key(&m_forge, m_urids.ui_pairs);
    // This writes only the chunk's header; the next call adds the body and pads it to eight bytes,
    // where the following key has to start.
    lv2_atom_forge_atom(&m_forge, std::uint32_t(chunk.size()), m_urids.atom_chunk);
    lv2_atom_forge_write(&m_forge, chunk.data(), std::uint32_t(chunk.size()));
    lv2_atom_forge_key(&m_forge, m_urids.zoom);
    lv2_atom_forge_float(&m_forge, m_zoom);
    lv2_atom_forge_pop(&m_forge, &frame);
    const auto* atom = reinterpret_cast<const LV2_Atom*>(m_message.data());
    m_host.ports.write(m_host.ports.controller, lv2::ports::control(m_product->params().size()),
                       std::uint32_t(lv2_atom_total_size(atom)), m_urids.event_transfer, atom);
    // Recorded only after the write, so a state that was not sent still counts as changed at the
    // next sync.
    m_sent_pairs = std::move(pairs);
    m_sent_zoom = m_zoom;
}

void Editor::take_ui_state(const LV2_Atom* atom) noexcept {
    if (atom->type != m_urids.atom_object) return;
    const auto* object = reinterpret_cast<const LV2_Atom_Object*>(atom);
    if (object->body.otype != m_urids.ui_state) return;
    const LV2_Atom* pairs = nullptr;
    const LV2_Atom* zoom = nullptr;
    // A property that is missing leaves its pointer null, and the closing 0 ends the argument
    // list.
    lv2_atom_object_get(object, m_urids.ui_pairs, &pairs, m_urids.zoom, &zoom, 0);
    // Any object of this type counts as the answer, even one without pairs or zoom, so the editor
    // may send from now on.
    m_synced = true;
    try {
        // The size test guarantees the four bytes of the format number. A format other than
        // UI_FORMAT leaves the editor's pairs alone, but the zoom below is still taken.
        if (pairs && pairs->type == m_urids.atom_chunk && pairs->size >= 4) {
            const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(LV2_ATOM_BODY_CONST(pairs)),
                                                      pairs->size);
            const auto decoded = plugin::get_u32(bytes, 0) == plugin::UI_FORMAT ? plugin::decode_ui_pairs(bytes, 4)
                                                                                  : std::nullopt;
            if (decoded) {
                if (auto editor = m_editor.try_borrow_mut()) {
                    (*editor)->restore_ui_state(*decoded);
                    // The reference is what the editor holds after the restore, not the decoded
                    // pairs, so a difference between the two is not sent back as a change.
                    m_sent_pairs = (*editor)->ui_state();
                }
            }
        }
        if (zoom && zoom->type == m_urids.atom_float) {
            const float z = reinterpret_cast<const LV2_Atom_Float*>(zoom)->body;
            if (std::isfinite(z)) apply_zoom(plugin::nearest_zoom(z), true);
        }
        m_sent_zoom = m_zoom;
    } catch (...) {
    }
}

// With 10 parameters, ports 4 to 13 carry plain floats, so port 13 is parameter 9, and port 15
// brings the DSP object's atoms. Anything else is ignored. The float is copied with memcpy, which
// asks no alignment of the host's buffer.
void Editor::port_event(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer) noexcept {
    if (!buffer) return;
    const std::size_t n = m_product->params().size();
    if (format == 0 && size == sizeof(float) && port >= lv2::ports::FIRST_PARAM && port < lv2::ports::control(n)) {
        float value = 0.0f;
        std::memcpy(&value, buffer, sizeof value);
        m_link->host_value(port - lv2::ports::FIRST_PARAM, value);
    } else if (format == m_urids.event_transfer && port == lv2::ports::notify(n) && size >= sizeof(LV2_Atom)) {
        take_ui_state(static_cast<const LV2_Atom*>(buffer));
    }
}

// The editor is pumped before the window ticks, and its borrow ends in between. The zoom request
// is taken out with exchange, so each one is acted on once.
int Editor::idle() noexcept {
    try {
        std::optional<float> asked;
        if (auto editor = m_editor.try_borrow_mut()) {
            (*editor)->pump();
            asked = std::exchange((*editor)->zoom_request, std::nullopt);
        }
        if (m_window) m_window->tick();
        // A zoom chosen in the editor's menu asks the host for the size; one
        // the window took from a host's resize is kept for the state.
        if (asked) {
            apply_zoom(*asked, true);
        } else if (m_window && m_window->zoom() > 0.0f) {
            m_zoom = m_window->zoom();
        }
        ++m_idles;
        // At 30 to 60 calls a second the wait is two to four seconds. Since 120 is a multiple of
        // 15, an unanswered editor first looks for a state to send in this same call.
        if (!m_synced && m_idles >= ANSWER_WAIT) m_synced = true;
        if (m_synced && m_idles % SYNC_EVERY == 0) send_ui_state_if_changed();
    } catch (...) {
    }
    return m_window && !m_window->is_connected() ? 1 : 0;
}

namespace {

// Walks the null-terminated feature list. A null result means either that the feature is absent or
// that it came without data.
const void* feature(const LV2_Feature* const* features, const char* uri) noexcept {
    if (!features) return nullptr;
    for (const LV2_Feature* const* f = features; *f; ++f) {
        if ((*f)->URI && std::strcmp((*f)->URI, uri) == 0) return (*f)->data;
    }
    return nullptr;
}

// The host's ui:scaleFactor, when it gives one as a positive float.
std::optional<double> scale_option(const LV2_Options_Option* options, const LV2_URID_Map& map) {
    if (!options) return std::nullopt;
    const LV2_URID key = map.map(map.handle, LV2_UI__scaleFactor);
    const LV2_URID type = map.map(map.handle, LV2_ATOM__Float);
    // The list ends at an entry whose key and value are both zero. An entry of the wrong type or
    // size is skipped before its value is read.
    for (const LV2_Options_Option* o = options; o->key != 0 || o->value != nullptr; ++o) {
        if (o->key != key || o->type != type || o->size != sizeof(float) || !o->value) continue;
        const float scale = *static_cast<const float*>(o->value);
        if (std::isfinite(scale) && scale > 0.0f) return double(scale);
    }
    return std::nullopt;
}

// A missing handle answers 1, which tells the host to stop calling.
int idle_of(LV2UI_Handle handle) { return handle ? static_cast<Editor*>(handle)->idle() : 1; }
int resize_of(LV2UI_Feature_Handle handle, int width, int height) {
    return handle ? static_cast<Editor*>(handle)->resized(width, height) : 1;
}

constexpr LV2UI_Idle_Interface IDLE{&idle_of};
// The handle field stays null because the host passes the UI's own handle when it calls this
// function.
constexpr LV2UI_Resize RESIZE{nullptr, &resize_of};

}  // namespace

LV2UI_Handle instantiate(plugin_ui::EditorFactory make_product, const char* plugin_uri, LV2UI_Write_Function write_function,
                         LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features) noexcept {
    const auto* map = static_cast<const LV2_URID_Map*>(feature(features, LV2_URID__map));
    const void* parent = feature(features, LV2_UI__parent);
    if (!map || !map->map || !widget) {
        std::fprintf(stderr, "%s: the host offers no urid:map\n", plugin_uri);
        return nullptr;
    }
    if (!parent) {
        std::fprintf(stderr, "%s: host window has no usable handle\n", plugin_uri);
        return nullptr;
    }
    UiHost host;
    host.ports = HostPorts{write_function, controller, static_cast<const LV2UI_Touch*>(feature(features, LV2_UI__touch))};
    host.map = map;
    host.resize = static_cast<const LV2UI_Resize*>(feature(features, LV2_UI__resize));
    host.log = static_cast<const LV2_Log_Log*>(feature(features, LV2_LOG__log));
    // The feature's data is the X window id itself, not a pointer to one.
    host.parent = reinterpret_cast<unsigned long>(parent);
    host.scale = scale_option(static_cast<const LV2_Options_Option*>(feature(features, LV2_OPTIONS__options)), *map);
    // No exception may cross into the host's C code. Until release the unique_ptr owns the editor,
    // so a failed open also frees it, and the widget is set only on success.
    try {
        auto editor = std::make_unique<Editor>(make_product(), plugin_uri, host);
        if (auto failed = editor->open()) {
            editor->error(*failed);
            editor->error("could not open the editor window");
            return nullptr;
        }
        *widget = reinterpret_cast<LV2UI_Widget>(std::uintptr_t(editor->window_id()));
        return editor.release();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", plugin_uri, e.what());
        return nullptr;
    } catch (...) {
        return nullptr;
    }
}

// Ends the ownership that instantiate handed over with release; a null handle does nothing.
void cleanup(LV2UI_Handle handle) noexcept { delete static_cast<Editor*>(handle); }

void port_event(LV2UI_Handle handle, std::uint32_t port, std::uint32_t size, std::uint32_t format,
                const void* buffer) noexcept {
    if (handle) static_cast<Editor*>(handle)->port_event(port, size, format, buffer);
}

const void* extension_data(const char* uri) noexcept {
    if (!uri) return nullptr;
    if (std::strcmp(uri, LV2_UI__idleInterface) == 0) return &IDLE;
    if (std::strcmp(uri, LV2_UI__resize) == 0) return &RESIZE;
    return nullptr;
}

}  // namespace loomcanvas::lv2_ui
