#pragma once

#include <string_view>

#include <loomcanvas/clap/clap_api.hpp>

namespace loomcanvas::clap {

// Reports to the host's clap.log, or to standard error when the host has none.
// The log extension is looked up on first use: a host may not be called during create.
class HostLog {
public:
    HostLog(const clap_host* host, std::string_view plugin_id) noexcept : m_host(host), m_plugin_id(plugin_id) {}

    // Looks the log extension up now. Called from init, before the audio thread
    // can log, so that the lookup is never raced between threads.
    void look_up() noexcept;

    void error(std::string_view text) noexcept { write(CLAP_LOG_ERROR, text); }
    void warning(std::string_view text) noexcept { write(CLAP_LOG_WARNING, text); }
    void host_misbehaving(std::string_view text) noexcept { write(CLAP_LOG_HOST_MISBEHAVING, text); }
    // One standard-error line: the plug-in id, a colon, a blank and the detail.
    void detail(std::string_view text) const noexcept;

private:
    void write(clap_log_severity severity, std::string_view text) noexcept;

    const clap_host* m_host;
    std::string_view m_plugin_id;
    const clap_host_log* m_log = nullptr;
    bool m_looked_up = false;
};

}  // namespace loomcanvas::clap
