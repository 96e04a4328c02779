// A stand-in for the desktop portal's FileChooser on a private test bus.
//
//   fake_portal DIR
//
// Owns org.freedesktop.portal.Desktop and appends one line per event to
// DIR/portal.log: "ready" once it owns the name, one line describing each
// OpenFile or SaveFile call, "closed PATH" for each Request.Close. Each call is
// answered as the first line of DIR/portal-answer says:
//   uri URI      Response 0 with the URI
//   other URI    the same, on a request path other than the token's
//   cancel       Response 1
//   fail         Response 2
//   error        an error reply instead of a request
//   hold         no Response until the request is closed
//   silent       no reply to the call at all: no dialog is ever shown

#include <dbus/dbus.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Set once from the command line in main before the first message is handled; the log and the
// answer file are both found under it.
std::string g_dir;

// The file is opened, appended to and closed for each event, so a line is there for a polling test
// as soon as this returns. The tests count lines and look at the last one, so an event must stay
// exactly one line.
void log_line(const std::string& line) {
    std::ofstream out(g_dir + "/portal.log", std::ios::app);
    out << line << '\n';
}

// Read anew for each call, so a test can change the answer between dialogs without restarting the
// portal. A missing or empty file gives an empty string, which matches no case in file_chooser:
// the caller then gets a request path but no Response, as with "hold".
std::string answer() {
    std::ifstream in(g_dir + "/portal-answer");
    std::string line;
    std::getline(in, line);
    return line;
}

// Does not advance the iterator; the caller steps on itself. An argument of another type reads as
// empty. The text is copied into the result because libdbus keeps the characters inside the
// message.
std::string read_string(DBusMessageIter* it) {
    const char* s = "";
    if (dbus_message_iter_get_arg_type(it) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(it, &s);
    return s;
}

// "name:*.a,*.b;name2:*.c"
std::string read_filters(DBusMessageIter* variant) {
    std::string out;
    DBusMessageIter list;
    dbus_message_iter_recurse(variant, &list);
    // The argument type turns invalid at the end of an array, which ends the loop, so an empty
    // filter list gives an empty text.
    for (; dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRUCT; dbus_message_iter_next(&list)) {
        DBusMessageIter item;
        dbus_message_iter_recurse(&list, &item);
        if (!out.empty()) out += ';';
        out += read_string(&item) + ":";
        dbus_message_iter_next(&item);
        DBusMessageIter patterns;
        dbus_message_iter_recurse(&item, &patterns);
        bool first = true;
        for (; dbus_message_iter_get_arg_type(&patterns) == DBUS_TYPE_STRUCT; dbus_message_iter_next(&patterns)) {
            DBusMessageIter pattern;
            dbus_message_iter_recurse(&patterns, &pattern);
            dbus_uint32_t kind = 9;
            dbus_message_iter_get_basic(&pattern, &kind);
            dbus_message_iter_next(&pattern);
            // The kind is glued to the front of its pattern: kind 0 with "*.preset" is written as
            // "0*.preset", and a second pattern follows after a comma.
            out += (first ? "" : ",") + std::to_string(kind) + read_string(&pattern);
            first = false;
        }
    }
    return out;
}

// Without a destination the signal is broadcast and reaches only connections with a matching rule;
// with one it goes straight to that connection. The body is the code followed by a dictionary of
// results.
void emit_response(DBusConnection* c, const std::string& path, const std::string& destination, dbus_uint32_t code,
                   const std::string& uri) {
    DBusMessage* signal = dbus_message_new_signal(path.c_str(), "org.freedesktop.portal.Request", "Response");
    if (!destination.empty()) dbus_message_set_destination(signal, destination.c_str());
    DBusMessageIter args, results, entry, variant, uris;
    dbus_message_iter_init_append(signal, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &code);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &results);
    // Without a URI the dictionary is still opened and closed, only empty, so the signal keeps the
    // same signature. Containers must be closed in the reverse order of their opening.
    if (!uri.empty()) {
        const char* key = "uris";
        const char* value = uri.c_str();
        dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &variant);
        dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "s", &uris);
        dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &value);
        dbus_message_iter_close_container(&variant, &uris);
        dbus_message_iter_close_container(&entry, &variant);
        dbus_message_iter_close_container(&results, &entry);
    }
    dbus_message_iter_close_container(&args, &results);
    dbus_connection_send(c, signal, nullptr);
    dbus_message_unref(signal);
}

// Expects the arguments in the order parent window, title, options. The call is logged first, then
// answered as the answer file says.
void file_chooser(DBusConnection* c, DBusMessage* call) {
    DBusMessageIter args;
    dbus_message_iter_init(call, &args);
    const std::string parent = read_string(&args);
    dbus_message_iter_next(&args);
    const std::string title = read_string(&args);
    dbus_message_iter_next(&args);
    std::string token, name, filters, modal;
    DBusMessageIter options;
    dbus_message_iter_recurse(&args, &options);
    // Options are picked by key, so their order does not matter and unknown ones are skipped. One
    // that was not sent shows as an empty field in the log.
    for (; dbus_message_iter_get_arg_type(&options) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&options)) {
        DBusMessageIter entry, value;
        dbus_message_iter_recurse(&options, &entry);
        const std::string key = read_string(&entry);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &value);
        if (key == "handle_token") token = read_string(&value);
        if (key == "current_name") name = read_string(&value);
        if (key == "filters") filters = read_filters(&value);
        if (key == "modal") {
            dbus_bool_t b = FALSE;
            dbus_message_iter_get_basic(&value, &b);
            modal = b ? "true" : "false";
        }
    }
    // Logged before the answer is chosen, so refused and unanswered calls leave a line too. The
    // tests compare this text literally, including the order of its fields.
    log_line(std::string(dbus_message_get_member(call)) + " parent=" + parent + " title=" + title + " name=" + name +
             " filters=" + filters + " modal=" + modal);

    const std::string how = answer();
    if (how == "silent") return;
    if (how == "error") {
        DBusMessage* error = dbus_message_new_error(call, DBUS_ERROR_ACCESS_DENIED, "refused");
        dbus_connection_send(c, error, nullptr);
        dbus_message_unref(error);
        return;
    }
    // The caller can work out the request path before it calls: a unique name such as ":1.42"
    // loses its colon and has its dots replaced, which gives "1_42", and the token follows as the
    // last element.
    std::string sender = dbus_message_get_sender(call);
    sender.erase(0, 1);
    for (char& ch : sender) {
        if (ch == '.') ch = '_';
    }
    const bool other = how.rfind("other ", 0) == 0;
    const std::string path = "/org/freedesktop/portal/desktop/request/" + sender + "/" + (other ? "elsewhere" : token);
    DBusMessage* reply = dbus_message_new_method_return(call);
    const char* handle = path.c_str();
    dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &handle, DBUS_TYPE_INVALID);
    // Queued ahead of any Response, so the caller learns the request path before the answer to it
    // arrives.
    dbus_connection_send(c, reply, nullptr);
    dbus_message_unref(reply);
    // A path the caller could not know in advance is answered to it alone,
    // as a portal does, so its match cannot be late.
    const std::string to = other ? dbus_message_get_sender(call) : "";
    // The URI is whatever follows the first space, which serves both "uri ..." and "other ...".
    // With "hold" none of these lines applies and the request stays open.
    if (how.rfind("uri ", 0) == 0 || other) emit_response(c, path, to, 0, how.substr(how.find(' ') + 1));
    if (how == "cancel") emit_response(c, path, to, 1, "");
    if (how == "fail") emit_response(c, path, to, 2, "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    g_dir = argv[1];
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* c = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (c == nullptr) return 3;
    // Not queueing makes a second owner fail at once with its own exit status instead of waiting
    // for the name.
    if (dbus_bus_request_name(c, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
        DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        return 4;
    }
    log_line("ready");
    // Waits without a time limit for traffic, and ends the loop once the connection is gone.
    while (dbus_connection_read_write(c, -1)) {
        // One read can bring in several messages, so the queue is emptied before waiting again;
        // otherwise a message already read could sit there unanswered.
        while (DBusMessage* m = dbus_connection_pop_message(c)) {
            if (dbus_message_is_method_call(m, "org.freedesktop.portal.FileChooser", "OpenFile") ||
                dbus_message_is_method_call(m, "org.freedesktop.portal.FileChooser", "SaveFile")) {
                file_chooser(c, m);
            } else if (dbus_message_is_method_call(m, "org.freedesktop.portal.Request", "Close")) {
                log_line(std::string("closed ") + dbus_message_get_path(m));
            }
            dbus_message_unref(m);
        }
        // Sending only queues a message; this writes the answers out before the next wait.
        dbus_connection_flush(c);
    }
    return 0;
}
