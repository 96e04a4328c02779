// The desktop's file chooser through the XDG desktop portal on the session
// bus. The plug-in opens a private bus connection of its own for each dialog,
// so it never takes messages from, or blocks the main loop of, a host that
// uses D-Bus itself. Nothing here waits: messages are written and read when
// poll() is called and the socket is ready.

#include "attempt.hpp"

#include <loomcanvas/model/unicode.hpp>

#include <dbus/dbus.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace loomcanvas::host_native {

namespace {

constexpr const char* BUS = "org.freedesktop.DBus";
constexpr const char* BUS_PATH = "/org/freedesktop/DBus";
constexpr const char* PORTAL = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";
constexpr const char* FILE_CHOOSER = "org.freedesktop.portal.FileChooser";
constexpr const char* REQUEST = "org.freedesktop.portal.Request";
constexpr std::string_view REQUEST_PATH = "/org/freedesktop/portal/desktop/request/";
// The bus may start the portal on demand, which can take a while; a portal
// that has not taken the request by the dialog's give-up time is given up.
// Writes still queued when a dialog is abandoned get this many non-blocking
// tries; closing the connection removes its matches at the bus anyway.
constexpr int FLUSH_TRIES = 16;

constexpr std::uint32_t RESPONSE_SUCCESS = 0;
constexpr std::uint32_t RESPONSE_CANCELLED = 1;
// "Ended some other way": what the portal answers when its dialog window is
// closed or Escape is pressed, which the user means as a cancel.
constexpr std::uint32_t RESPONSE_ENDED = 2;
constexpr std::string_view NO_USABLE_PATH = "the file dialog gave no usable path";
constexpr std::string_view NOT_LOCAL = "the chosen file is not on this computer";
constexpr std::string_view DIALOG_FAILED = "the desktop's file dialog failed";
constexpr std::string_view PORTAL_GONE = "the desktop's file dialog stopped answering";

struct Message {
    explicit Message(DBusMessage* m) : raw(m) {}
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    ~Message() {
        if (raw) dbus_message_unref(raw);
    }
    DBusMessage* raw;
};

// Strings on the bus must be valid UTF-8.
bool append_string(DBusMessageIter* iter, std::string_view text) {
    const std::string valid = model::unicode::utf8_lossy(text);
    const char* c = valid.c_str();
    return dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &c);
}

// One "{sv}" entry; `fill` appends the value inside the variant.
template <class Fill>
bool append_option(DBusMessageIter* dict, const char* key, const char* signature, Fill fill) {
    DBusMessageIter entry;
    DBusMessageIter variant;
    return dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
           append_string(&entry, key) &&
           dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant) && fill(&variant) &&
           dbus_message_iter_close_container(&entry, &variant) && dbus_message_iter_close_container(dict, &entry);
}

// Filters as the portal takes them: a(sa(us)), each pattern a glob (type 0).
bool append_filters(DBusMessageIter* variant, const std::vector<FileFilter>& filters) {
    DBusMessageIter list;
    if (!dbus_message_iter_open_container(variant, DBUS_TYPE_ARRAY, "(sa(us))", &list)) return false;
    for (const FileFilter& filter : filters) {
        DBusMessageIter item;
        DBusMessageIter patterns;
        if (!dbus_message_iter_open_container(&list, DBUS_TYPE_STRUCT, nullptr, &item) ||
            !append_string(&item, filter.name) ||
            !dbus_message_iter_open_container(&item, DBUS_TYPE_ARRAY, "(us)", &patterns)) {
            return false;
        }
        for (const std::string& extension : filter.extensions) {
            DBusMessageIter pattern;
            const dbus_uint32_t glob = 0;
            if (!dbus_message_iter_open_container(&patterns, DBUS_TYPE_STRUCT, nullptr, &pattern) ||
                !dbus_message_iter_append_basic(&pattern, DBUS_TYPE_UINT32, &glob) ||
                !append_string(&pattern, "*." + extension) ||
                !dbus_message_iter_close_container(&patterns, &pattern)) {
                return false;
            }
        }
        if (!dbus_message_iter_close_container(&item, &patterns) || !dbus_message_iter_close_container(&list, &item)) {
            return false;
        }
    }
    return dbus_message_iter_close_container(variant, &list);
}

DBusMessage* file_chooser_call(const FileDialog& dialog, const std::string& token) {
    DBusMessage* call = dbus_message_new_method_call(PORTAL, PORTAL_PATH, FILE_CHOOSER,
                                                     dialog.kind == DialogKind::Save ? "SaveFile" : "OpenFile");
    if (call == nullptr) return nullptr;
    char parent[32] = "";
    if (dialog.parent != 0) std::snprintf(parent, sizeof parent, "x11:%x", dialog.parent);
    DBusMessageIter args;
    DBusMessageIter options;
    dbus_message_iter_init_append(call, &args);
    const bool built =
        append_string(&args, parent) && append_string(&args, dialog.title) &&
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &options) &&
        append_option(&options, "handle_token", "s", [&](DBusMessageIter* v) { return append_string(v, token); }) &&
        append_option(&options, "modal", "b",
                      [](DBusMessageIter* v) {
                          const dbus_bool_t yes = TRUE;
                          return dbus_message_iter_append_basic(v, DBUS_TYPE_BOOLEAN, &yes) != 0;
                      }) &&
        append_option(&options, "filters", "a(sa(us))",
                      [&](DBusMessageIter* v) { return append_filters(v, dialog.filters); }) &&
        (dialog.kind != DialogKind::Save || dialog.default_name.empty() ||
         append_option(&options, "current_name", "s",
                       [&](DBusMessageIter* v) { return append_string(v, dialog.default_name); })) &&
        dbus_message_iter_close_container(&args, &options);
    if (!built) {
        dbus_message_unref(call);
        return nullptr;
    }
    return call;
}

// The portal leaving the bus (a crash) ends the dialog instead of leaving it open forever.
std::string vanish_rule(const std::string& portal) {
    return "type='signal',sender='" + std::string(BUS) + "',interface='" + BUS +
           "',member='NameOwnerChanged',arg0='" + portal + "'";
}

std::string response_rule(const std::string& path) {
    return "type='signal',sender='" + std::string(PORTAL) + "',interface='" + REQUEST +
           "',member='Response',path='" + path + "'";
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path of a file:// URI, percent-decoded; other URIs are refused.
AttemptState path_from_uri(std::string_view uri) {
    constexpr std::string_view SCHEME = "file://";
    if (uri.size() < SCHEME.size() || !model::unicode::ascii_iequal(uri.substr(0, SCHEME.size()), SCHEME)) {
        return dialog::Failed{std::string(NOT_LOCAL)};
    }
    uri.remove_prefix(SCHEME.size());
    const std::size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return dialog::Failed{std::string(NO_USABLE_PATH)};
    const std::string_view host = uri.substr(0, slash);
    if (!host.empty() && !model::unicode::ascii_iequal(host, "localhost")) {
        return dialog::Failed{std::string(NOT_LOCAL)};
    }
    std::string path;
    for (std::size_t i = slash; i < uri.size(); ++i) {
        const char c = uri[i];
        // A query or fragment has no place in the URI of a chosen file.
        if (c == '?' || c == '#') return dialog::Failed{std::string(NO_USABLE_PATH)};
        if (c != '%') {
            path += c;
            continue;
        }
        const int high = i + 2 < uri.size() ? hex_digit(uri[i + 1]) : -1;
        const int low = i + 2 < uri.size() ? hex_digit(uri[i + 2]) : -1;
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return dialog::Failed{std::string(NO_USABLE_PATH)};
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return dialog::Chosen{std::filesystem::path(std::move(path))};
}

// Response(u code, a{sv} results): the first of the results' "uris".
AttemptState read_response(DBusMessage* signal) {
    DBusMessageIter args;
    if (!dbus_message_iter_init(signal, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_UINT32) {
        return dialog::Failed{std::string(DIALOG_FAILED)};
    }
    dbus_uint32_t code = 0;
    dbus_message_iter_get_basic(&args, &code);
    if (code == RESPONSE_CANCELLED || code == RESPONSE_ENDED) return dialog::Chosen{std::nullopt};
    if (code != RESPONSE_SUCCESS) return dialog::Failed{std::string(DIALOG_FAILED)};
    if (!dbus_message_iter_next(&args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY) {
        return dialog::Failed{std::string(NO_USABLE_PATH)};
    }
    DBusMessageIter entries;
    dbus_message_iter_recurse(&args, &entries);
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&entries)) {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&entries, &entry);
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        if (std::string_view(key) != "uris" || !dbus_message_iter_next(&entry) ||
            dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_VARIANT) {
            continue;
        }
        DBusMessageIter value;
        dbus_message_iter_recurse(&entry, &value);
        if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_ARRAY) break;
        DBusMessageIter uris;
        dbus_message_iter_recurse(&value, &uris);
        if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) break;
        const char* uri = nullptr;
        dbus_message_iter_get_basic(&uris, &uri);
        return path_from_uri(uri);
    }
    return dialog::Failed{std::string(NO_USABLE_PATH)};
}

class PortalDialog final : public Attempt {
public:
    PortalDialog(DBusConnection* connection, FileDialog dialog)
        : m_c(connection), m_dialog(std::move(dialog)), m_started(std::chrono::steady_clock::now()) {}
    PortalDialog(const PortalDialog&) = delete;
    PortalDialog& operator=(const PortalDialog&) = delete;

    ~PortalDialog() override {
        if (!m_answered) close_requests();
        for (const std::string& path : m_request_paths) {
            dbus_bus_remove_match(m_c, response_rule(path).c_str(), nullptr);
        }
        if (!m_portal.empty()) dbus_bus_remove_match(m_c, vanish_rule(m_portal).c_str(), nullptr);
        for (int i = 0; i < FLUSH_TRIES && dbus_connection_has_messages_to_send(m_c); ++i) {
            if (!dbus_connection_read_write(m_c, 0)) break;
        }
        dbus_connection_close(m_c);
        dbus_connection_unref(m_c);
    }

    // The bus takes nothing before Hello; our request's path needs the name it gives.
    bool send_hello() {
        Message hello(dbus_message_new_method_call(BUS, BUS_PATH, BUS, "Hello"));
        return hello.raw != nullptr && dbus_connection_send(m_c, hello.raw, &m_serial);
    }

    AttemptState poll() override {
        dbus_connection_read_write(m_c, 0);
        while (DBusMessage* raw = dbus_connection_pop_message(m_c)) {
            Message message(raw);
            if (std::optional<AttemptState> state = take(raw)) {
                m_answered = !std::holds_alternative<Unavailable>(*state);
                return *state;
            }
        }
        if (!dbus_connection_get_is_connected(m_c)) {
            if (m_phase == Phase::Waiting) return dialog::Failed{std::string(PORTAL_GONE)};
            return Unavailable{};
        }
        if (m_phase == Phase::Waiting) return dialog::Running{};
        // The portal has not yet taken the request, so no dialog is shown.
        const auto waited = std::chrono::steady_clock::now() - m_started;
        if (waited > m_dialog.times.give_up) return Unavailable{DIALOG_SILENT};
        return dialog::Running{waited > m_dialog.times.notice};
    }

private:
    enum class Phase : std::uint8_t { Hello, Calling, Waiting };

    std::optional<AttemptState> take(DBusMessage* message) {
        const int type = dbus_message_get_type(message);
        if ((type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) &&
            m_phase != Phase::Waiting && dbus_message_get_reply_serial(message) == m_serial) {
            // An error here means no dialog was shown: the portal is absent
            // (ServiceUnknown) or refused; the next service is tried.
            if (type == DBUS_MESSAGE_TYPE_ERROR) return Unavailable{};
            if (m_phase == Phase::Hello) {
                if (!call_portal(message)) return Unavailable{};
                return std::nullopt;
            }
            const char* handle = nullptr;
            if (!dbus_message_get_args(message, nullptr, DBUS_TYPE_OBJECT_PATH, &handle, DBUS_TYPE_INVALID)) {
                return Unavailable{};
            }
            // An older portal ignores the token and names its own request.
            if (m_request_paths.front() != handle) watch_request(handle);
            const char* sender = dbus_message_get_sender(message);
            if (sender == nullptr) return Unavailable{};
            m_portal = sender;
            dbus_bus_add_match(m_c, vanish_rule(m_portal).c_str(), nullptr);
            m_phase = Phase::Waiting;
            return std::nullopt;
        }
        if (m_phase == Phase::Waiting && dbus_message_is_signal(message, BUS, "NameOwnerChanged") &&
            from_bus(message)) {
            const char* name = nullptr;
            const char* old_owner = nullptr;
            const char* new_owner = nullptr;
            if (dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &old_owner,
                                      DBUS_TYPE_STRING, &new_owner, DBUS_TYPE_INVALID) &&
                m_portal == name && *new_owner == '\0') {
                return dialog::Failed{std::string(PORTAL_GONE)};
            }
        }
        if (type == DBUS_MESSAGE_TYPE_SIGNAL && m_phase == Phase::Waiting &&
            dbus_message_is_signal(message, REQUEST, "Response") && from_portal(message) && ours(message)) {
            return read_response(message);
        }
        return std::nullopt;
    }

    bool call_portal(DBusMessage* hello_reply) {
        const char* unique = nullptr;
        if (!dbus_message_get_args(hello_reply, nullptr, DBUS_TYPE_STRING, &unique, DBUS_TYPE_INVALID)) return false;
        // The request's path is known before the call, so the answer cannot
        // slip past the match: /…/request/{sender without ':', '.' → '_'}/{token}.
        std::string sender = unique;
        if (sender.starts_with(':')) sender.erase(0, 1);
        for (char& c : sender) {
            if (c == '.') c = '_';
        }
        // Unique per connection is enough; each dialog has a connection of its own.
        static std::atomic<unsigned> serial = 0;
        const std::string token = "loomcanvas" + std::to_string(++serial);
        watch_request(std::string(REQUEST_PATH) + sender + "/" + token);
        Message call(file_chooser_call(m_dialog, token));
        if (call.raw == nullptr || !dbus_connection_send(m_c, call.raw, &m_serial)) return false;
        m_phase = Phase::Calling;
        return true;
    }

    void watch_request(std::string path) {
        // Without an error to fill in, this only queues the request: it never waits.
        dbus_bus_add_match(m_c, response_rule(path).c_str(), nullptr);
        m_request_paths.push_back(std::move(path));
    }

    bool ours(DBusMessage* message) const {
        const char* path = dbus_message_get_path(message);
        if (path == nullptr) return false;
        for (const std::string& request : m_request_paths) {
            if (request == path) return true;
        }
        return false;
    }

    static bool from_bus(DBusMessage* message) {
        const char* sender = dbus_message_get_sender(message);
        return sender != nullptr && std::string_view(sender) == BUS;
    }

    bool from_portal(DBusMessage* message) const {
        const char* sender = dbus_message_get_sender(message);
        return sender != nullptr && m_portal == sender;
    }

    void close_requests() {
        if (m_phase == Phase::Hello) return;
        const char* destination = m_portal.empty() ? PORTAL : m_portal.c_str();
        for (const std::string& path : m_request_paths) {
            Message close(dbus_message_new_method_call(destination, path.c_str(), REQUEST, "Close"));
            if (close.raw == nullptr) continue;
            dbus_message_set_no_reply(close.raw, TRUE);
            dbus_connection_send(m_c, close.raw, nullptr);
        }
    }

    DBusConnection* m_c;
    FileDialog m_dialog;
    std::chrono::steady_clock::time_point m_started;
    Phase m_phase = Phase::Hello;
    dbus_uint32_t m_serial = 0;
    std::vector<std::string> m_request_paths;
    std::string m_portal;
    bool m_answered = false;
};

}  // namespace

std::unique_ptr<Attempt> start_portal(const FileDialog& dialog) {
    // No session bus: no portal. Nothing is started on demand.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr || *address == '\0') return nullptr;
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address, &error);
    if (connection == nullptr) {
        dbus_error_free(&error);
        return nullptr;
    }
    // A bus that goes away must not end the host.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    auto portal = std::make_unique<PortalDialog>(connection, dialog);
    if (!portal->send_hello()) return nullptr;
    return portal;
}

}  // namespace loomcanvas::host_native
