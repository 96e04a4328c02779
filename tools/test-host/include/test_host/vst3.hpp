#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include <loomcanvas/vst3/vst3_api.hpp>

// A small VST3 host: loads a module as hosts do, creates the processor and the
// controller through the factory, and hands them host objects of its own.
namespace test_host::vst3 {

using ClassId = std::array<std::uint8_t, 16>;

// A loaded VST3 module: dlopen, ModuleEntry, GetPluginFactory; ModuleExit and
// dlclose at the end.
class Module {
public:
    // Empty with `error` set when the file cannot be loaded or lacks an entry.
    static std::unique_ptr<Module> open(const std::string& path, std::string& error);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    [[nodiscard]] v3_plugin_factory** factory() const { return m_factory; }
    [[nodiscard]] const v3_plugin_factory_cpp& table() const { return **reinterpret_cast<v3_plugin_factory_cpp**>(m_factory); }
    // The first class of `category` ("Audio Module Class", "Component Controller Class").
    [[nodiscard]] bool class_of(const std::string& category, ClassId& id) const;
    // An instance of `id` seen through `iid`, or null.
    [[nodiscard]] void* create(const ClassId& id, const v3_tuid iid) const;

private:
    Module() = default;
    void* m_handle = nullptr;
    v3_plugin_factory** m_factory = nullptr;
    bool (*m_exit)() = nullptr;
};

// The function table of a plug-in interface pointer.
template <class Table>
const Table& table(void* object) {
    return **static_cast<Table* const*>(object);
}

// Where a host object's interface pointer points: its table, then its owner.
template <class Owner>
struct Slot {
    const void* table;
    Owner* owner;
};

// A memory stream; can be told to fail or to move few bytes per call.
class Stream {
public:
    explicit Stream(std::vector<std::uint8_t> data = {}, std::int32_t chunk = INT32_MAX);
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    [[nodiscard]] v3_bstream** get() { return reinterpret_cast<v3_bstream**>(&m_slot); }
    std::vector<std::uint8_t> bytes;
    bool fail = false;

private:
    static v3_result V3_API read(void* self, void* buffer, std::int32_t size, std::int32_t* done);
    static v3_result V3_API write(void* self, void* buffer, std::int32_t size, std::int32_t* done);
    static v3_result V3_API seek(void* self, std::int64_t pos, std::int32_t mode, std::int64_t* result);
    static v3_result V3_API tell(void* self, std::int64_t* pos);

    Slot<Stream> m_slot;
    std::size_t m_at = 0;
    std::int32_t m_chunk;
};

// Parameter changes for one process call: one queue per parameter id.
class ParamChanges {
public:
    ParamChanges();
    ParamChanges(const ParamChanges&) = delete;
    ParamChanges& operator=(const ParamChanges&) = delete;

    void add(std::uint32_t id, std::int32_t offset, double normalized);
    void clear() { m_queues.clear(); }
    [[nodiscard]] v3_param_changes** get() { return reinterpret_cast<v3_param_changes**>(&m_slot); }

    struct Queue {
        Slot<Queue> slot;
        std::uint32_t id;
        std::vector<std::pair<std::int32_t, double>> points;
    };

private:
    static std::int32_t V3_API count(void* self);
    static v3_param_value_queue** V3_API data(void* self, std::int32_t index);
    static v3_param_value_queue** V3_API add_data(void* self, v3_param_id* id, std::int32_t* index);

    Slot<ParamChanges> m_slot;
    // Stable addresses: the plug-in holds queue pointers for the whole call.
    std::vector<std::unique_ptr<Queue>> m_queues;
};

// What the controller tells the host.
class ComponentHandler {
public:
    ComponentHandler();
    ComponentHandler(const ComponentHandler&) = delete;
    ComponentHandler& operator=(const ComponentHandler&) = delete;
    [[nodiscard]] v3_component_handler** get() { return reinterpret_cast<v3_component_handler**>(&m_slot); }

    struct Edit {
        char kind;  // 'b'egin, 'p'erform, 'e'nd; group 's'tart and 'f'inish
        std::uint32_t id;
        double value;
    };
    std::vector<Edit> edits;
    std::vector<std::int32_t> restarts;

private:
    static v3_result V3_API begin(void* self, v3_param_id id);
    static v3_result V3_API perform(void* self, v3_param_id id, double value);
    static v3_result V3_API end(void* self, v3_param_id id);
    static v3_result V3_API restart(void* self, std::int32_t flags);
    static v3_result V3_API query(void* self, const v3_tuid iid, void** out);
    static v3_result V3_API start_group(void* self);
    static v3_result V3_API finish_group(void* self);

    Slot<ComponentHandler> m_slot;
    Slot<ComponentHandler> m_slot2;
};

// The host's frame around a view, with its run loop: it records what the view
// registers and runs the registered handlers when the test asks.
class Frame {
public:
    Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    [[nodiscard]] v3_plugin_frame** get() { return reinterpret_cast<v3_plugin_frame**>(&m_frame_slot); }

    // One round: waits up to 16 ms for a registered descriptor and hands the
    // readable ones to their handlers, then fires every registered timer.
    void run_once();

    struct Watch {
        void* handler;
        int fd;
    };
    struct Timer {
        void* handler;
        std::uint64_t ms;
    };
    std::vector<Watch> watches;
    std::vector<Timer> timers;
    std::vector<v3_view_rect> resizes;
    // Runs inside resize_view, as a host that resizes its window and tells
    // the view at once does.
    std::function<void(v3_plugin_view** view, const v3_view_rect& rect)> on_resize;

private:
    static v3_result V3_API query(void* self, const v3_tuid iid, void** out);
    static v3_result V3_API resize_view(void* self, v3_plugin_view** view, v3_view_rect* rect);
    static v3_result V3_API register_fd(void* self, v3_event_handler** handler, int fd);
    static v3_result V3_API unregister_fd(void* self, v3_event_handler** handler);
    static v3_result V3_API register_timer(void* self, v3_timer_handler** handler, std::uint64_t ms);
    static v3_result V3_API unregister_timer(void* self, v3_timer_handler** handler);

    Slot<Frame> m_frame_slot;
    Slot<Frame> m_loop_slot;
};

// One plug-in as a host runs it: the processor's component and audio
// processor, the controller, initialised in the documented order.
class Plugin {
public:
    // Null with `error` set when a class is missing or refuses to start.
    static std::unique_ptr<Plugin> create(const Module& module, std::string& error);
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    [[nodiscard]] v3_component** component() const { return m_component; }
    [[nodiscard]] v3_audio_processor** processor() const { return m_processor; }
    [[nodiscard]] v3_edit_controller** controller() const { return m_controller; }
    [[nodiscard]] const v3_component_cpp& component_table() const { return table<v3_component_cpp>(m_component); }
    [[nodiscard]] const v3_audio_processor_cpp& processor_table() const {
        return table<v3_audio_processor_cpp>(m_processor);
    }
    [[nodiscard]] const v3_edit_controller_cpp& controller_table() const {
        return table<v3_edit_controller_cpp>(m_controller);
    }
    // The controller's unit interface, or null.
    [[nodiscard]] v3_unit_information** units() const { return m_units; }

    // setupProcessing, setActive(true), setProcessing(true).
    [[nodiscard]] bool start(double rate, std::int32_t max_block);
    // setProcessing(false), setActive(false).
    void stop();
    // One process call over stereo buffers (in place when `in` is null).
    v3_result process(const float* const* in, float* const* out, std::int32_t frames, ParamChanges* changes);

    // The component's state, handed to the controller as a host does on load.
    [[nodiscard]] std::vector<std::uint8_t> save();
    v3_result load(const std::vector<std::uint8_t>& bytes);

    ComponentHandler handler;

private:
    Plugin() = default;
    v3_component** m_component = nullptr;
    v3_audio_processor** m_processor = nullptr;
    v3_edit_controller** m_controller = nullptr;
    v3_unit_information** m_units = nullptr;
    std::pair<v3_connection_point**, v3_connection_point**> m_points{};
    bool m_active = false;
};

// A text of a VST3 string field.
[[nodiscard]] std::string utf8(const std::int16_t* text);
// A VST3 string from ASCII text.
void to_str128(const std::string& text, v3_str_128 out);

}  // namespace test_host::vst3
