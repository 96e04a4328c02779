/*
 * Sends messages to the host's log when it offers one and to standard error otherwise, whereas
 * detail() bypasses the host altogether.
 */
#include "host_log.hpp"

#include <cstdio>
#include <string>

namespace loomcanvas::clap {

void HostLog::detail(std::string_view text) const noexcept {
    std::fprintf(stderr, "%.*s: %.*s\n", int(m_plugin_id.size()), m_plugin_id.data(), int(text.size()),
                 text.data());
}

void HostLog::look_up() noexcept {
    if (m_looked_up) return;
    // Set before the query, so that a host without the extension is asked only once.
    m_looked_up = true;
    if (m_host && m_host->get_extension) {
        m_log = static_cast<const clap_host_log*>(m_host->get_extension(m_host, CLAP_EXT_LOG));
    }
}

void HostLog::write(clap_log_severity severity, std::string_view text) noexcept {
    look_up();
    if (m_log && m_log->log) {
        try {
            // A view need not end in a zero byte, which the host's C string does.
            const std::string message(text);
            m_log->log(m_host, severity, message.c_str());
            return;
        } catch (...) {
            // Out of memory for the message: fall back to standard error below.
        }
    }
    std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
}

}  // namespace loomcanvas::clap
