#pragma once

// A private Xvfb, a host window on it and the built Tarvik.clap loaded through
// clap_entry, for benchmarks that open the editor as a host does.

#include <cstdint>
#include <memory>
#include <string>

#include <test_host/host.hpp>

namespace bench_support {

// The plug-in path: TARVIK_CLAP, else the one this build made.
[[nodiscard]] std::string plugin_path();

// The shared X server of the benchmark process and one top-level window on it
// that plays the host's editor window. Empty with `error` set when there is
// no Xvfb or the server cannot be reached.
class HostWindow {
public:
    static std::unique_ptr<HostWindow> open(std::uint16_t width, std::uint16_t height, std::string& error);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    [[nodiscard]] std::uint32_t id() const { return m_window; }
    // Waits until the server has handled every request of every client sent
    // so far through this connection's view (one round trip).
    void sync() const;
    // Waits until the pixel at (x, y) no longer shows the window's own
    // background, that is until a child's frame covers it; false after a few
    // seconds without.
    [[nodiscard]] bool wait_until_covered(std::int16_t x, std::int16_t y) const;

private:
    HostWindow() = default;
    struct Connection;
    std::unique_ptr<Connection> m_connection;
    std::uint32_t m_window = 0;
};

// One loaded library, one host and one instance with the gui extension.
class GuiPlugin {
public:
    // `offer` says which host extensions the host gives the plug-in.
    static std::unique_ptr<GuiPlugin> load(const test_host::Host::Offer& offer, std::string& error);
    ~GuiPlugin();
    GuiPlugin(const GuiPlugin&) = delete;
    GuiPlugin& operator=(const GuiPlugin&) = delete;

    // gui.create, set_size for `zoom` at host scale 1, set_parent and show.
    [[nodiscard]] bool open_editor(std::uint32_t parent, float zoom);
    // gui.destroy.
    void close_editor();
    // One tick of the host's timer.
    void tick();

    [[nodiscard]] test_host::Host& host() { return *m_host; }
    [[nodiscard]] const clap_plugin* plugin() const { return m_instance->plugin(); }

private:
    GuiPlugin() = default;
    std::unique_ptr<test_host::Library> m_library;
    std::unique_ptr<test_host::Host> m_host;
    std::unique_ptr<test_host::Instance> m_instance;
    const clap_plugin_gui* m_gui = nullptr;
    const clap_plugin_timer_support* m_timer = nullptr;
};

}  // namespace bench_support
