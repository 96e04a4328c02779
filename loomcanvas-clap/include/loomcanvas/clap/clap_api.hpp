/*
 * Gathers the CLAP C headers behind one include and declares the log, posix-fd and preset
 * interfaces itself where __has_include doesn't find them. The fallbacks are a binary contract
 * with hosts built elsewhere: member order, integer widths, function signatures and id strings
 * must stay exactly as they are, or calls land in the wrong slot. The two preset headers are used
 * only as a pair; if either is absent, both interfaces are declared here. The closing part fixes
 * the reported CLAP version and checks event sizes at compile time.
 */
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
// Extensions are looked up by comparing this string, so a single changed character makes the
// lookup fail. Being static, it can be included in many source files without clashing at link
// time.
static const CLAP_CONSTEXPR char CLAP_EXT_LOG[] = "clap.log";

// Unnamed, because the values travel as clap_log_severity, whose 32-bit width doesn't depend on
// the type a compiler picks for an enum.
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

// Filled in by the host and called by the plug-in, which hands the host pointer back as the first
// argument.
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

// Single bits that combine: watching for both reading and writing is 1 | 2 = 3.
enum {
    CLAP_POSIX_FD_READ = 1 << 0,
    CLAP_POSIX_FD_WRITE = 1 << 1,
    CLAP_POSIX_FD_ERROR = 1 << 2,
};
typedef uint32_t clap_posix_fd_flags_t;

// The plug-in's half: the host calls on_fd when a registered descriptor is ready, with the bits
// that apply.
typedef struct clap_plugin_posix_fd_support {
    void(CLAP_ABI* on_fd)(const clap_plugin_t* plugin, int fd, clap_posix_fd_flags_t flags);
} clap_plugin_posix_fd_support_t;

// The host's half. A descriptor is registered first, and modify_fd then changes the events it is
// watched for; false means that the request failed.
typedef struct clap_host_posix_fd_support {
    bool(CLAP_ABI* register_fd)(const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
    bool(CLAP_ABI* modify_fd)(const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
    // Belongs before the descriptor is closed, since the system may give the same number to
    // another file that the host would then go on watching.
    bool(CLAP_ABI* unregister_fd)(const clap_host_t* host, int fd);
} clap_host_posix_fd_support_t;
}
#endif

// Preset discovery (a factory of its own beside the plug-in factory) and the
// preset-load extension through which a host loads what it indexed.
#if __has_include(<clap/factory/preset-discovery.h>) && __has_include(<clap/ext/preset-load.h>)
#include <clap/factory/preset-discovery.h>
#include <clap/ext/preset-load.h>
#else
extern "C" {
typedef uint64_t clap_timestamp;
// Zero is reserved for "not known", so it can't be used as a real time.
static const CLAP_CONSTEXPR clap_timestamp CLAP_TIMESTAMP_UNKNOWN = 0;

// The id means something only together with its ABI, as the same plug-in has differently formed
// ids in different formats.
typedef struct clap_universal_plugin_id {
    const char* abi;  // "clap", "vst3", ...
    const char* id;   // the plug-in's id in that ABI
} clap_universal_plugin_id_t;

// Hosts that follow the draft ask with the second id, so a plug-in that wants to serve them as
// well has to compare with both.
static const CLAP_CONSTEXPR char CLAP_PRESET_DISCOVERY_FACTORY_ID[] = "clap.preset-discovery-factory/2";
static const CLAP_CONSTEXPR char CLAP_PRESET_DISCOVERY_FACTORY_ID_COMPAT[] = "clap.preset-discovery-factory/draft-2";

// The structs and calls below carry this as a uint32_t, so a receiver should expect values outside
// the list.
enum clap_preset_discovery_location_kind {
    CLAP_PRESET_DISCOVERY_LOCATION_FILE = 0,    // location is a path to a file or a folder
    CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN = 1,  // inside the plug-in; location is null
};

// Bits that combine in a `flags` member: a factory preset that is also a favourite is 1 | 8 = 9.
enum clap_preset_discovery_flags {
    CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT = 1 << 0,
    CLAP_PRESET_DISCOVERY_IS_USER_CONTENT = 1 << 1,
    CLAP_PRESET_DISCOVERY_IS_DEMO_CONTENT = 1 << 2,
    CLAP_PRESET_DISCOVERY_IS_FAVORITE = 1 << 3,
};

// The host's side of get_metadata: one begin_preset per preset, then its details.
typedef struct clap_preset_discovery_metadata_receiver {
    // Belongs to the host. Its callbacks get the receiver pointer back and find their own state
    // through this member.
    void* receiver_data;
    void(CLAP_ABI* on_error)(const struct clap_preset_discovery_metadata_receiver* receiver, int32_t os_error,
                             const char* error_message);
    // Opens a preset, to which the calls that follow apply until the next begin_preset. The load
    // key tells apart several presets in one container. After a false return the provider must
    // stop calling the receiver.
    bool(CLAP_ABI* begin_preset)(const struct clap_preset_discovery_metadata_receiver* receiver, const char* name,
                                 const char* load_key);
    // Called once for each plug-in that can load the preset.
    void(CLAP_ABI* add_plugin_id)(const struct clap_preset_discovery_metadata_receiver* receiver,
                                  const clap_universal_plugin_id_t* plugin_id);
    void(CLAP_ABI* set_soundpack_id)(const struct clap_preset_discovery_metadata_receiver* receiver,
                                     const char* soundpack_id);
    void(CLAP_ABI* set_flags)(const struct clap_preset_discovery_metadata_receiver* receiver, uint32_t flags);
    void(CLAP_ABI* add_creator)(const struct clap_preset_discovery_metadata_receiver* receiver, const char* creator);
    void(CLAP_ABI* set_description)(const struct clap_preset_discovery_metadata_receiver* receiver,
                                    const char* description);
    // Either time may be CLAP_TIMESTAMP_UNKNOWN.
    void(CLAP_ABI* set_timestamps)(const struct clap_preset_discovery_metadata_receiver* receiver,
                                   clap_timestamp creation_time, clap_timestamp modification_time);
    void(CLAP_ABI* add_feature)(const struct clap_preset_discovery_metadata_receiver* receiver, const char* feature);
    void(CLAP_ABI* add_extra_info)(const struct clap_preset_discovery_metadata_receiver* receiver, const char* key,
                                   const char* value);
} clap_preset_discovery_metadata_receiver_t;

typedef struct clap_preset_discovery_filetype {
    const char* name;
    const char* description;     // may be null
    const char* file_extension;  // without the dot; empty: every file
} clap_preset_discovery_filetype_t;

// `kind` decides how `location` is read: a path for FILE, null for PLUGIN. The flags describe the
// presets found there.
typedef struct clap_preset_discovery_location {
    uint32_t flags;
    const char* name;
    uint32_t kind;
    const char* location;
} clap_preset_discovery_location_t;

// The `id` is what set_soundpack_id refers to, linking a preset to its pack.
typedef struct clap_preset_discovery_soundpack {
    uint32_t flags;
    const char* id;
    const char* name;
    const char* description;
    const char* homepage_url;
    const char* vendor;
    const char* image_path;
    clap_timestamp release_timestamp;
} clap_preset_discovery_soundpack_t;

// The `id` is the string a host hands to the factory's create.
typedef struct clap_preset_discovery_provider_descriptor {
    clap_version_t clap_version;
    const char* id;
    const char* name;
    const char* vendor;
} clap_preset_discovery_provider_descriptor_t;

// Made by the factory's create, then set up by init, used through get_metadata and ended by
// destroy, which releases it. The provider keeps its own state behind provider_data.
typedef struct clap_preset_discovery_provider {
    const clap_preset_discovery_provider_descriptor_t* desc;
    void* provider_data;
    // The place to declare file types, locations and sound packs to the indexer.
    bool(CLAP_ABI* init)(const struct clap_preset_discovery_provider* provider);
    void(CLAP_ABI* destroy)(const struct clap_preset_discovery_provider* provider);
    // Reads one location and reports what it holds through the receiver, so a file with three
    // presets leads to three begin_preset calls.
    bool(CLAP_ABI* get_metadata)(const struct clap_preset_discovery_provider* provider, uint32_t location_kind,
                                 const char* location,
                                 const clap_preset_discovery_metadata_receiver_t* metadata_receiver);
    const void*(CLAP_ABI* get_extension)(const struct clap_preset_discovery_provider* provider,
                                         const char* extension_id);
} clap_preset_discovery_provider_t;

// The host's side of discovery, passed to create. The provider has to remember the pointer,
// because init doesn't receive it again.
typedef struct clap_preset_discovery_indexer {
    clap_version_t clap_version;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    void* indexer_data;
    bool(CLAP_ABI* declare_filetype)(const struct clap_preset_discovery_indexer* indexer,
                                     const clap_preset_discovery_filetype_t* filetype);
    bool(CLAP_ABI* declare_location)(const struct clap_preset_discovery_indexer* indexer,
                                     const clap_preset_discovery_location_t* location);
    bool(CLAP_ABI* declare_soundpack)(const struct clap_preset_discovery_indexer* indexer,
                                      const clap_preset_discovery_soundpack_t* soundpack);
    const void*(CLAP_ABI* get_extension)(const struct clap_preset_discovery_indexer* indexer,
                                         const char* extension_id);
} clap_preset_discovery_indexer_t;

// A host asks for the count, reads the descriptor at each index below it and passes a descriptor's
// id to create along with its indexer.
typedef struct clap_preset_discovery_factory {
    uint32_t(CLAP_ABI* count)(const struct clap_preset_discovery_factory* factory);
    const clap_preset_discovery_provider_descriptor_t*(CLAP_ABI* get_descriptor)(
        const struct clap_preset_discovery_factory* factory, uint32_t index);
    // Null when the id isn't one of this factory's.
    const clap_preset_discovery_provider_t*(CLAP_ABI* create)(const struct clap_preset_discovery_factory* factory,
                                                              const clap_preset_discovery_indexer_t* indexer,
                                                              const char* provider_id);
} clap_preset_discovery_factory_t;

// As with the factory, the second id serves hosts that follow the draft.
static const CLAP_CONSTEXPR char CLAP_EXT_PRESET_LOAD[] = "clap.preset-load/2";
static const CLAP_CONSTEXPR char CLAP_EXT_PRESET_LOAD_COMPAT[] = "clap.preset-load.draft/2";

// Takes the same location kind, location and load key that discovery dealt in, so an indexed
// preset can be loaded without translation.
typedef struct clap_plugin_preset_load {
    // Loads the preset a provider named by location and load key (main thread).
    bool(CLAP_ABI* from_location)(const clap_plugin_t* plugin, uint32_t location_kind, const char* location,
                                  const char* load_key);
} clap_plugin_preset_load_t;

// How the plug-in reports the outcome. Handing back the same kind, location and key lets the host
// match the report to an indexed preset.
typedef struct clap_host_preset_load {
    void(CLAP_ABI* on_error)(const clap_host_t* host, uint32_t location_kind, const char* location,
                             const char* load_key, int32_t os_error, const char* msg);
    void(CLAP_ABI* loaded)(const clap_host_t* host, uint32_t location_kind, const char* location,
                           const char* load_key);
} clap_host_preset_load_t;
}
#endif

// CLAP_PARAM_IS_ENUM arrived with 1.2.0, whose headers also define CLAP_VERSION_LT.
#if defined(CLAP_VERSION_LT)
#if CLAP_VERSION_LT(1, 2, 0)
#define CLAP_PARAM_IS_ENUM (1u << 16)
#endif
#else
// Headers without CLAP_VERSION_LT predate the flag. The version test above sits in a nested #if
// because calling an undefined macro in a condition is a syntax error.
#define CLAP_PARAM_IS_ENUM (1u << 16)
#endif

namespace loomcanvas::clap {

// The version the plug-in and its descriptor report, whatever headers built it.
inline constexpr ::clap_version_t PLUGIN_CLAP_VERSION{1, 2, 2};

// The event records the plug-in writes must keep the ABI's sizes.
static_assert(sizeof(::clap_event_param_value_t) == 56);
// The 16-byte header plus a 4-byte parameter id.
static_assert(sizeof(::clap_event_param_gesture_t) == 20);
// Every event begins with this header, so a change in its size would shift the fields of all the
// records.
static_assert(sizeof(::clap_event_header_t) == 16);

}  // namespace loomcanvas::clap
