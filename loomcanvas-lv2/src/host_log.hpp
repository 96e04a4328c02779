#pragma once

#include <string>
#include <string_view>

#include <lv2/core/lv2.h>
#include <lv2/log/log.h>
#include <lv2/urid/urid.h>

namespace loomcanvas::lv2 {

// Errors for the user: through the host's log when it offers one, else on
// standard error, each line led by the plug-in's URI. Main thread only.
class HostLog {
public:
    HostLog(std::string_view uri, const LV2_Log_Log* log, const LV2_URID_Map* map) noexcept;
    void error(std::string_view text) const noexcept;

private:
    std::string_view m_uri;
    const LV2_Log_Log* m_log;
    LV2_URID m_error = 0;
};

}  // namespace loomcanvas::lv2
