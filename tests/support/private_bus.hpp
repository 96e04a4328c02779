/*
 * Writes a bus configuration into the caller's folder, starts the daemon on it and reads the bus
 * address from the daemon's standard output through a pipe. The address is stored only once a
 * whole line has arrived, so up() tells whether the start succeeded and should be asked before the
 * address is used. The object owns the daemon process and ends it in its destructor. Each
 * statistics query opens and closes a connection of its own.
 */
#pragma once

// A D-Bus session bus of the test's own: a dbus-daemon with a configuration
// that activates no services, so a name nobody owns stays unknown.

#include <dbus/dbus.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "eventually.hpp"

extern char** environ;

namespace {

enum class Stderr { Keep, Discard };

// Starts a program with its standard output on a pipe; -1 when it cannot run.
inline pid_t spawn_with_output(const std::vector<std::string>& argv, int& out, Stderr stderr_to = Stderr::Keep) {
    int fds[2];
    // Both ends close on exec, so the child keeps only the copy that adddup2 puts on its standard
    // output.
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (stderr_to == Stderr::Discard) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> args;
    // The pointers borrow the strings in argv, which must stay unchanged until the spawn call
    // returns.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write end, a reader would see no end of file after the child
    // exits.
    close(fds[1]);
    if (failed != 0) {
        close(fds[0]);
        return -1;
    }
    // From here the caller owns both the read end and the process; on failure `out` is left as it
    // was.
    out = fds[0];
    return pid;
}

inline void stop_process(pid_t& pid) {
    // Besides skipping a daemon that never started, this keeps kill from getting 0 or -1, which
    // address a whole group of processes. Setting pid to -1 below makes a second call harmless.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// The program's path as the current PATH finds it; empty when it is not there.
inline std::string program_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    // With "/usr/bin::/bin" the pieces are 0 to 8, 9 to 9 and 10 to 14; then start is 15, past the
    // size of 14, and the loop ends. The empty middle piece is skipped, as it would look in the
    // current folder.
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

class PrivateBus {
public:
    // `daemon` is the dbus-daemon program to run.
    PrivateBus(const std::string& daemon, const std::filesystem::path& dir) {
        const std::filesystem::path config = dir / "bus.conf";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the daemon reads it.
        std::ofstream(config) << "<busconfig><type>session</type><listen>unix:dir=" << dir.string()
                              << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                 "<allow own=\"*\"/></policy></busconfig>\n";
        int out = -1;
        // An empty name, as program_on_path returns for a missing program, leaves the bus down.
        if (daemon.empty()) return;
        // With --nofork the daemon stays the very process whose id is kept here, so stop_process
        // can signal it and wait for it.
        m_daemon = spawn_with_output(
            {daemon, "--config-file=" + config.string(), "--nofork", "--print-address=1"}, out,
                                      Stderr::Discard);
        if (m_daemon < 0) return;
        // The address is the first line; a daemon that does not start says nothing.
        pollfd ready{out, POLLIN, 0};
        char buffer[512];
        std::string line;
        // The line may come in pieces. The 20 seconds bound each wait, not the whole loop, and a
        // daemon that exits ends it through a read of 0 bytes.
        while (line.find('\n') == std::string::npos && poll(&ready, 1, 20000) == 1) {
            const ssize_t got = read(out, buffer, sizeof buffer);
            if (got <= 0) break;
            line.append(buffer, static_cast<std::size_t>(got));
        }
        close(out);
        if (line.find('\n') == std::string::npos) {
            stop_process(m_daemon);
            return;
        }
        m_address = line.substr(0, line.find('\n'));
    }
    // A copy would stop the same process a second time.
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    ~PrivateBus() { stop_process(m_daemon); }

    [[nodiscard]] bool up() const { return !m_address.empty(); }
    [[nodiscard]] const std::string& address() const { return m_address; }

    // How many match rules the bus holds for all its connections, from its
    // statistics; none when it will not say.
    [[nodiscard]] std::optional<std::uint32_t> match_rules() const {
        DBusError error;
        dbus_error_init(&error);
        DBusConnection* c = dbus_connection_open_private(m_address.c_str(), &error);
        if (c == nullptr) {
            dbus_error_free(&error);
            return std::nullopt;
        }
        std::optional<std::uint32_t> rules;
        // The bus accepts other calls only after a connection has registered.
        if (dbus_bus_register(c, &error)) {
            DBusMessage* call = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                             "org.freedesktop.DBus.Debug.Stats", "GetStats");
            // An error reply also comes back as null, for instance from a daemon without the
            // statistics interface, and the result stays empty.
            DBusMessage* reply = dbus_connection_send_with_reply_and_block(c, call, 10000, &error);
            dbus_message_unref(call);
            if (reply != nullptr) {
                rules = read_match_rules(reply);
                dbus_message_unref(reply);
            }
        }
        dbus_error_free(&error);
        // libdbus requires a private connection to be closed before its last reference is dropped.
        dbus_connection_close(c);
        dbus_connection_unref(c);
        return rules;
    }

private:
    static std::optional<std::uint32_t> read_match_rules(DBusMessage* reply) {
        DBusMessageIter args, entries;
        if (!dbus_message_iter_init(reply, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY) {
            return std::nullopt;
        }
        dbus_message_iter_recurse(&args, &entries);
        // The reply is an array of pairs, each a string key and a variant, so the value needs one
        // more recurse to reach the number inside.
        for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&entries)) {
            DBusMessageIter entry, value;
            dbus_message_iter_recurse(&entries, &entry);
            const char* key = nullptr;
            dbus_message_iter_get_basic(&entry, &key);
            dbus_message_iter_next(&entry);
            dbus_message_iter_recurse(&entry, &value);
            if (std::string(key) == "MatchRules" && dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_UINT32) {
                dbus_uint32_t n = 0;
                dbus_message_iter_get_basic(&value, &n);
                return n;
            }
        }
        return std::nullopt;
    }

    pid_t m_daemon = -1;
    std::string m_address;
};

}  // namespace
