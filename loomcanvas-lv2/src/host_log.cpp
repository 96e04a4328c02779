/*
 * Writes error lines to the host's log, or to standard error when that log cannot be used.
 */
#include "host_log.hpp"

#include <cstdio>

namespace loomcanvas::lv2 {

// The log needs a working map too, since its printf takes a mapped type. The URI is only viewed,
// so its text must outlive this object.
HostLog::HostLog(std::string_view uri, const LV2_Log_Log* log, const LV2_URID_Map* map) noexcept
    : m_uri(uri), m_log(log && log->printf && map && map->map ? log : nullptr) {
    if (m_log) m_error = map->map(map->handle, LV2_LOG__Error);
}

void HostLog::error(std::string_view text) const noexcept {
    const int uri_len = int(m_uri.size());
    const int len = int(text.size());
    if (m_log) {
        m_log->printf(m_log->handle, m_error, "%.*s: %.*s\n", uri_len, m_uri.data(), len, text.data());
    } else {
        std::fprintf(stderr, "%.*s: %.*s\n", uri_len, m_uri.data(), len, text.data());
    }
}

}  // namespace loomcanvas::lv2
