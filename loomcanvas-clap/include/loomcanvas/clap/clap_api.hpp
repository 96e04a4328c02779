#pragma once

// The CLAP ABI as this framework uses it. Debian's dpf-source ships a 1.1.1
// subset of the headers; the ABI is stable across 1.x, so what that subset
// lacks is declared here and skipped when official 1.2.x headers are in use.

#include <clap/entry.h>
#include <clap/events.h>
#include <clap/host.h>
#include <clap/plugin-factory.h>
#include <clap/plugin.h>
#include <clap/process.h>
#include <clap/stream.h>
#include <clap/version.h>
#include <clap/ext/audio-ports.h>
#include <clap/ext/gui.h>
#include <clap/ext/latency.h>
#include <clap/ext/note-ports.h>
#include <clap/ext/params.h>
#include <clap/ext/state.h>
#include <clap/ext/timer-support.h>

#if __has_include(<clap/ext/log.h>)
#include <clap/ext/log.h>
#else
extern "C" {
static const CLAP_CONSTEXPR char CLAP_EXT_LOG[] = "clap.log";

enum {
    CLAP_LOG_DEBUG = 0,
    CLAP_LOG_INFO = 1,
    CLAP_LOG_WARNING = 2,
    CLAP_LOG_ERROR = 3,
    CLAP_LOG_FATAL = 4,
    CLAP_LOG_HOST_MISBEHAVING = 5,
    CLAP_LOG_PLUGIN_MISBEHAVING = 6,
};
typedef int32_t clap_log_severity;

typedef struct clap_host_log {
    void(CLAP_ABI* log)(const clap_host_t* host, clap_log_severity severity, const char* msg);
} clap_host_log_t;
}
#endif

#if __has_include(<clap/ext/posix-fd-support.h>)
#include <clap/ext/posix-fd-support.h>
#else
extern "C" {
static const CLAP_CONSTEXPR char CLAP_EXT_POSIX_FD_SUPPORT[] = "clap.posix-fd-support";

enum {
    CLAP_POSIX_FD_READ = 1 << 0,
    CLAP_POSIX_FD_WRITE = 1 << 1,
    CLAP_POSIX_FD_ERROR = 1 << 2,
};
typedef uint32_t clap_posix_fd_flags_t;

typedef struct clap_plugin_posix_fd_support {
    void(CLAP_ABI* on_fd)(const clap_plugin_t* plugin, int fd, clap_posix_fd_flags_t flags);
} clap_plugin_posix_fd_support_t;

typedef struct clap_host_posix_fd_support {
    bool(CLAP_ABI* register_fd)(const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
    bool(CLAP_ABI* modify_fd)(const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
    bool(CLAP_ABI* unregister_fd)(const clap_host_t* host, int fd);
} clap_host_posix_fd_support_t;
}
#endif

// CLAP_PARAM_IS_ENUM arrived with 1.2.0, whose headers also define CLAP_VERSION_LT.
#if defined(CLAP_VERSION_LT)
#if CLAP_VERSION_LT(1, 2, 0)
#define CLAP_PARAM_IS_ENUM (1u << 16)
#endif
#else
#define CLAP_PARAM_IS_ENUM (1u << 16)
#endif

namespace loomcanvas::clap {

// The version the plug-in and its descriptor report, whatever headers built it.
inline constexpr ::clap_version_t PLUGIN_CLAP_VERSION{1, 2, 2};

// The event records the plug-in writes must keep the ABI's sizes.
static_assert(sizeof(::clap_event_param_value_t) == 56);
static_assert(sizeof(::clap_event_param_gesture_t) == 20);
static_assert(sizeof(::clap_event_header_t) == 16);

}  // namespace loomcanvas::clap
