/*
 * Plays the host's side of the VST3 C interface so that tests can load a plug-in, run it and see
 * what it asks for. A Module loads the shared library and makes objects from its factory; a Plugin
 * joins a component, its processor and its controller, then drives audio and state through them.
 * Stream, ParamChanges, ComponentHandler and Frame are the objects handed to the plug-in, each
 * reached through a slot that pairs a function table with its C++ owner. Calls coming back are
 * mostly recorded in plain vectors for a test to inspect. Destroy a Plugin before its Module,
 * since ~Module closes the library that holds the plug-in's code.
 */
#include <test_host/vst3.hpp>

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace test_host::vst3 {
namespace {

using loomcanvas::vst3::BStreamTable;
using loomcanvas::vst3::ComponentHandlerTable;

// An interface pointer given to the plug-in is the address of a Slot, so `self` casts straight
// back to it and yields the owner. Owners with two interfaces have two slots with the same owner,
// which lets one callback serve both tables.
template <class Owner>
Owner* owner(void* self) {
    return static_cast<Slot<Owner>*>(self)->owner;
}

// Host objects here live as long as the test that made them: no counting.
v3_result V3_API no_interface(void*, const v3_tuid, void** out) {
    if (out) *out = nullptr;
    return V3_NO_INTERFACE;
}
std::uint32_t V3_API one(void*) { return 1; }

// Gives back one reference the host holds; null is skipped so teardown can run over objects that
// were never obtained.
template <class Table>
void release(Table** object) {
    if (object) table<v3_funknown>(object).unref(object);
}

}  // namespace

// The Module sits in a unique_ptr from the start, so each early return runs ~Module and undoes the
// steps already taken.
std::unique_ptr<Module> Module::open(const std::string& path, std::string& error) {
    std::unique_ptr<Module> module(new Module);
    // RTLD_NOW makes an unresolved symbol fail here with a message instead of at some later call.
    // RTLD_LOCAL keeps the plug-in's symbols from resolving those of libraries loaded later.
    module->m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module->m_handle) {
        const char* why = dlerror();
        error = why ? why : "dlopen failed";
        return nullptr;
    }
    auto entry = reinterpret_cast<bool (*)(void*)>(dlsym(module->m_handle, "ModuleEntry"));
    module->m_exit = reinterpret_cast<bool (*)()>(dlsym(module->m_handle, "ModuleExit"));
    auto get_factory = reinterpret_cast<void* (*)()>(dlsym(module->m_handle, "GetPluginFactory"));
    if (!entry || !module->m_exit || !get_factory) {
        error = "missing ModuleEntry, ModuleExit or GetPluginFactory";
        return nullptr;
    }
    if (!entry(module->m_handle)) {
        // An entry that failed must not be paired with an exit, so the pointer is cleared before
        // ~Module sees it.
        module->m_exit = nullptr;
        error = "ModuleEntry failed";
        return nullptr;
    }
    module->m_factory = static_cast<v3_plugin_factory**>(get_factory());
    if (!module->m_factory) {
        error = "GetPluginFactory answered null";
        return nullptr;
    }
    return module;
}

// The order matters: the factory's unref and ModuleExit are both code inside the library, so they
// must run before dlclose, and the factory must go before the module shuts down.
Module::~Module() {
    release(m_factory);
    if (m_exit) m_exit();
    if (m_handle) dlclose(m_handle);
}

// Finds the first class whose category matches exactly. Entries the factory fails to describe are
// skipped, and `id` is left untouched when the answer is false.
bool Module::class_of(const std::string& category, ClassId& id) const {
    const auto& f = table();
    const std::int32_t count = f.v1.num_classes(m_factory);
    for (std::int32_t i = 0; i < count; ++i) {
        v3_class_info info{};
        if (f.v1.get_class_info(m_factory, i, &info) != V3_OK) continue;
        if (category == info.category) {
            std::copy(std::begin(info.class_id), std::end(info.class_id), id.begin());
            return true;
        }
    }
    return false;
}

// A non-null result carries a reference that the caller must release; the caller also casts it to
// the interface that `iid` names.
void* Module::create(const ClassId& id, const v3_tuid iid) const {
    void* object = nullptr;
    if (table().v1.create_instance(m_factory, id.data(), iid, &object) != V3_OK) return nullptr;
    return object;
}

// `chunk` caps how many bytes one read or write moves, which makes a plug-in deal with short
// transfers. The slot stores `this`, so a Stream must stay at its address while the plug-in can
// reach it.
Stream::Stream(std::vector<std::uint8_t> data, std::int32_t chunk) : bytes(std::move(data)), m_chunk(chunk) {
    static const BStreamTable TABLE = [] {
        BStreamTable t{};
        t.query_interface = &no_interface;
        t.ref = &one;
        t.unref = &one;
        // Filled by position, so the functions must stand in the order the interface declares
        // them.
        t.stream = {&Stream::read, &Stream::write, &Stream::seek, &Stream::tell};
        return t;
    }();
    m_slot = {&TABLE, this};
}

// Moves the smallest of the request, the bytes left and the chunk. With 8 bytes, a chunk of 3 and
// requests of 8, successive calls give 3, 3, 2 and then 0. The end of the data is still V3_OK,
// with `done` at 0; V3_FALSE comes only from `fail` or a negative size.
v3_result V3_API Stream::read(void* self, void* buffer, std::int32_t size, std::int32_t* done) {
    Stream* s = owner<Stream>(self);
    if (done) *done = 0;
    if (s->fail || size < 0) return V3_FALSE;
    const std::size_t n = std::min({std::size_t(size), s->bytes.size() - s->m_at, std::size_t(s->m_chunk)});
    if (n > 0) std::memcpy(buffer, s->bytes.data() + s->m_at, n);
    s->m_at += n;
    if (done) *done = std::int32_t(n);
    return V3_OK;
}

// Appends at the end whatever the read position is, and leaves that position alone. A request
// larger than the chunk is cut short with V3_OK, so the writer must look at `done` and send the
// rest itself.
v3_result V3_API Stream::write(void* self, void* buffer, std::int32_t size, std::int32_t* done) {
    Stream* s = owner<Stream>(self);
    if (done) *done = 0;
    if (s->fail || size < 0) return V3_FALSE;
    const std::size_t n = std::min(std::size_t(size), std::size_t(s->m_chunk));
    const auto* p = static_cast<const std::uint8_t*>(buffer);
    s->bytes.insert(s->bytes.end(), p, p + n);
    if (done) *done = std::int32_t(n);
    return V3_OK;
}

v3_result V3_API Stream::seek(void* self, std::int64_t pos, std::int32_t mode, std::int64_t* result) {
    Stream* s = owner<Stream>(self);
    const std::int64_t base = mode == V3_SEEK_CUR ? std::int64_t(s->m_at)
                              : mode == V3_SEEK_END ? std::int64_t(s->bytes.size())
                                                    : 0;
    // Clamping keeps the position within the data, which the subtraction in read relies on to
    // avoid wrapping around. With 10 bytes, -3 from the end lands on 7 and +5 from the end lands
    // on 10. A mode other than current or end counts from the start.
    const std::int64_t at = std::clamp<std::int64_t>(base + pos, 0, std::int64_t(s->bytes.size()));
    s->m_at = std::size_t(at);
    if (result) *result = at;
    return V3_OK;
}

v3_result V3_API Stream::tell(void* self, std::int64_t* pos) {
    if (pos) *pos = std::int64_t(owner<Stream>(self)->m_at);
    return V3_OK;
}

namespace {

using Queue = ParamChanges::Queue;

v3_param_id V3_API queue_id(void* self) { return owner<Queue>(self)->id; }
std::int32_t V3_API queue_count(void* self) { return std::int32_t(owner<Queue>(self)->points.size()); }
v3_result V3_API queue_point(void* self, std::int32_t index, std::int32_t* offset, double* value) {
    const Queue* q = owner<Queue>(self);
    if (index < 0 || std::size_t(index) >= q->points.size() || !offset || !value) return V3_INVALID_ARG;
    *offset = q->points[std::size_t(index)].first;
    *value = q->points[std::size_t(index)].second;
    return V3_OK;
}
// The plug-in may only read these queues; points come from the test through ParamChanges::add.
v3_result V3_API queue_add(void*, std::int32_t, double, std::int32_t*) { return V3_NOT_IMPLEMENTED; }

const v3_param_value_queue_cpp QUEUE_TABLE = [] {
    v3_param_value_queue_cpp t{};
    t.query_interface = &no_interface;
    t.ref = &one;
    t.unref = &one;
    t.queue = {&queue_id, &queue_count, &queue_point, &queue_add};
    return t;
}();

}  // namespace

ParamChanges::ParamChanges() {
    static const v3_param_changes_cpp TABLE = [] {
        v3_param_changes_cpp t{};
        t.query_interface = &no_interface;
        t.ref = &one;
        t.unref = &one;
        t.changes = {&ParamChanges::count, &ParamChanges::data, &ParamChanges::add_data};
        return t;
    }();
    m_slot = {&TABLE, this};
}

// Keeps one queue per parameter, in order of first use. Adding (7, 0, 0.2), (9, 0, 1.0) and (7,
// 64, 0.5) gives two queues: 7 with two points and 9 with one. Points are not sorted, so add them
// in rising offset order for the plug-in to see them that way.
void ParamChanges::add(std::uint32_t id, std::int32_t offset, double normalized) {
    auto it = std::find_if(m_queues.begin(), m_queues.end(), [&](const auto& q) { return q->id == id; });
    if (it == m_queues.end()) {
        // Queues are allocated one by one because their slots hold their own address, and the
        // plug-in gets a pointer to the slot; growth of the vector must not move them.
        auto queue = std::make_unique<Queue>();
        queue->slot = {&QUEUE_TABLE, queue.get()};
        queue->id = id;
        m_queues.push_back(std::move(queue));
        it = m_queues.end() - 1;
    }
    (*it)->points.emplace_back(offset, normalized);
}

std::int32_t V3_API ParamChanges::count(void* self) { return std::int32_t(owner<ParamChanges>(self)->m_queues.size()); }

v3_param_value_queue** V3_API ParamChanges::data(void* self, std::int32_t index) {
    auto& queues = owner<ParamChanges>(self)->m_queues;
    if (index < 0 || std::size_t(index) >= queues.size()) return nullptr;
    // The slot's address is the interface pointer itself, the same form that owner() turns back
    // into a Queue.
    return reinterpret_cast<v3_param_value_queue**>(&queues[std::size_t(index)]->slot);
}

v3_param_value_queue** V3_API ParamChanges::add_data(void*, v3_param_id*, std::int32_t*) { return nullptr; }

// Two interfaces need two tables and two slots, both pointing at this one object, so edits and
// edit groups land in the same `edits` list in the order they were made.
ComponentHandler::ComponentHandler() {
    static const ComponentHandlerTable TABLE = [] {
        ComponentHandlerTable t{};
        t.query_interface = &ComponentHandler::query;
        t.ref = &one;
        t.unref = &one;
        t.handler = {&ComponentHandler::begin, &ComponentHandler::perform, &ComponentHandler::end,
                     &ComponentHandler::restart};
        return t;
    }();
    static const loomcanvas::vst3::ComponentHandler2Table TABLE2 = [] {
        loomcanvas::vst3::ComponentHandler2Table t{};
        t.query_interface = &ComponentHandler::query;
        t.ref = &one;
        t.unref = &one;
        t.handler.start_group_edit = &ComponentHandler::start_group;
        t.handler.finish_group_edit = &ComponentHandler::finish_group;
        return t;
    }();
    m_slot = {&TABLE, this};
    m_slot2 = {&TABLE2, this};
}

// Works from either slot. The base interface is answered with the first slot whichever one was
// asked, so the object has a single identity, as COM-style rules require.
v3_result V3_API ComponentHandler::query(void* self, const v3_tuid iid, void** out) {
    ComponentHandler* h = owner<ComponentHandler>(self);
    if (!out) return V3_INVALID_ARG;
    *out = nullptr;
    if (v3_tuid_match(iid, v3_component_handler_iid) || v3_tuid_match(iid, v3_funknown_iid)) {
        *out = &h->m_slot;
    } else if (v3_tuid_match(iid, v3_component_handler2_iid)) {
        *out = &h->m_slot2;
    }
    return *out ? V3_OK : V3_NO_INTERFACE;
}
// Each edit call leaves one record: 's' and 'f' for the start and finish of a group, 'b', 'p' and
// 'e' for begin, perform and end. Group records carry id 0, and only 'p' carries a value, so a
// grouped change of parameter 5 to 0.5 reads s, b 5, p 5 0.5, e 5, f.
v3_result V3_API ComponentHandler::start_group(void* self) {
    owner<ComponentHandler>(self)->edits.push_back({'s', 0, 0.0});
    return V3_OK;
}
v3_result V3_API ComponentHandler::finish_group(void* self) {
    owner<ComponentHandler>(self)->edits.push_back({'f', 0, 0.0});
    return V3_OK;
}

v3_result V3_API ComponentHandler::begin(void* self, v3_param_id id) {
    owner<ComponentHandler>(self)->edits.push_back({'b', id, 0.0});
    return V3_OK;
}
v3_result V3_API ComponentHandler::perform(void* self, v3_param_id id, double value) {
    owner<ComponentHandler>(self)->edits.push_back({'p', id, value});
    return V3_OK;
}
v3_result V3_API ComponentHandler::end(void* self, v3_param_id id) {
    owner<ComponentHandler>(self)->edits.push_back({'e', id, 0.0});
    return V3_OK;
}
// The flags are only recorded; acting on a restart request is left to the test.
v3_result V3_API ComponentHandler::restart(void* self, std::int32_t flags) {
    owner<ComponentHandler>(self)->restarts.push_back(flags);
    return V3_OK;
}

// The frame doubles as the run loop: a plug-in that holds the frame queries it for the loop
// interface, and both slots lead to the same watches and timers.
Frame::Frame() {
    static const v3_plugin_frame_cpp FRAME_TABLE = [] {
        v3_plugin_frame_cpp t{};
        t.query_interface = &Frame::query;
        t.ref = &one;
        t.unref = &one;
        t.frame = {&Frame::resize_view};
        return t;
    }();
    static const v3_run_loop_cpp LOOP_TABLE = [] {
        v3_run_loop_cpp t{};
        t.query_interface = &Frame::query;
        t.ref = &one;
        t.unref = &one;
        t.loop = {&Frame::register_fd, &Frame::unregister_fd, &Frame::register_timer, &Frame::unregister_timer};
        return t;
    }();
    m_frame_slot = {&FRAME_TABLE, this};
    m_loop_slot = {&LOOP_TABLE, this};
}

v3_result V3_API Frame::query(void* self, const v3_tuid iid, void** out) {
    Frame* f = owner<Frame>(self);
    if (!out) return V3_INVALID_ARG;
    *out = nullptr;
    if (v3_tuid_match(iid, v3_plugin_frame_iid) || v3_tuid_match(iid, v3_funknown_iid)) {
        *out = &f->m_frame_slot;
    } else if (v3_tuid_match(iid, v3_run_loop_iid)) {
        *out = &f->m_loop_slot;
    }
    return *out ? V3_OK : V3_NO_INTERFACE;
}

// The request is recorded before the callback runs, so `on_resize` already finds it in `resizes`.
// Nothing here tells the view its new size; without a callback the request is noted and accepted.
v3_result V3_API Frame::resize_view(void* self, v3_plugin_view** view, v3_view_rect* rect) {
    if (!rect) return V3_INVALID_ARG;
    Frame* frame = owner<Frame>(self);
    frame->resizes.push_back(*rect);
    if (frame->on_resize) frame->on_resize(view, *rect);
    return V3_OK;
}

v3_result V3_API Frame::register_fd(void* self, v3_event_handler** handler, int fd) {
    owner<Frame>(self)->watches.push_back({handler, fd});
    return V3_OK;
}

// Removes every watch of this handler, whatever its descriptor, and answers V3_OK even when there
// was none.
v3_result V3_API Frame::unregister_fd(void* self, v3_event_handler** handler) {
    auto& w = owner<Frame>(self)->watches;
    w.erase(std::remove_if(w.begin(), w.end(), [&](const Watch& x) { return x.handler == handler; }), w.end());
    return V3_OK;
}

// The interval is stored with the handler, but run_once does not consult it.
v3_result V3_API Frame::register_timer(void* self, v3_timer_handler** handler, std::uint64_t ms) {
    owner<Frame>(self)->timers.push_back({handler, ms});
    return V3_OK;
}

v3_result V3_API Frame::unregister_timer(void* self, v3_timer_handler** handler) {
    auto& t = owner<Frame>(self)->timers;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.handler == handler; }), t.end());
    return V3_OK;
}

// One turn of the loop: waits up to about 16 ms for readable descriptors, dispatches them, then
// calls the timers. A test calls it repeatedly to let time pass for the plug-in.
void Frame::run_once() {
    std::vector<pollfd> watched;
    for (const Watch& w : watches) watched.push_back({w.fd, POLLIN, 0});
    if (watched.empty()) {
        // With nothing to poll, sleeping 16000 microseconds keeps the pace of the 16 ms poll
        // timeout, so callers looping on run_once do not spin.
        usleep(16000);
    } else if (poll(watched.data(), watched.size(), 16) > 0) {
        // `watched` was built from `watches` in the same order, so one index serves both. The
        // second bound is tested again each turn because a handler may unregister and shrink the
        // list.
        for (std::size_t i = 0; i < watched.size() && i < watches.size(); ++i) {
            if (!(watched[i].revents & POLLIN)) continue;
            void* handler = watches[i].handler;
            table<v3_event_handler_cpp>(handler).handler.on_fd_is_set(handler, watches[i].fd);
        }
    }
    // Iterates over a copy because on_timer may register or unregister timers, which would
    // invalidate iterators into the live vector. Each timer is called once per pass regardless of
    // its interval.
    for (const Timer& t : std::vector<Timer>(timers)) table<v3_timer_handler_cpp>(t.handler).timer.on_timer(t.handler);
}

// Brings the plug-in up in host order: component, processor, controller, handler, connection,
// state. An early return destroys the partly built Plugin, so its destructor has to cope with
// members still null.
std::unique_ptr<Plugin> Plugin::create(const Module& module, std::string& error) {
    std::unique_ptr<Plugin> plugin(new Plugin);
    ClassId processor_id{};
    if (!module.class_of("Audio Module Class", processor_id)) {
        error = "no audio module class";
        return nullptr;
    }
    plugin->m_component = static_cast<v3_component**>(module.create(processor_id, v3_component_iid));
    if (!plugin->m_component) {
        error = "the component was not created";
        return nullptr;
    }
    const auto& component = plugin->component_table();
    if (component.base.initialize(plugin->m_component, nullptr) != V3_OK) {
        error = "the component did not initialise";
        return nullptr;
    }
    // The result code is ignored; the pointer staying null is what signals a missing processor.
    component.query_interface(plugin->m_component, v3_audio_processor_iid, reinterpret_cast<void**>(&plugin->m_processor));
    if (!plugin->m_processor) {
        error = "no audio processor";
        return nullptr;
    }
    ClassId controller_id{};
    // The controller must be a class of its own that the component names; there is no fallback to
    // asking the component itself for the controller interface.
    if (component.comp.get_controller_class_id(plugin->m_component, controller_id.data()) != V3_OK) {
        error = "no controller class id";
        return nullptr;
    }
    plugin->m_controller = static_cast<v3_edit_controller**>(module.create(controller_id, v3_edit_controller_iid));
    if (!plugin->m_controller) {
        error = "the controller was not created";
        return nullptr;
    }
    const auto& controller = plugin->controller_table();
    if (controller.base.initialize(plugin->m_controller, nullptr) != V3_OK) {
        error = "the controller did not initialise";
        return nullptr;
    }
    controller.ctrl.set_component_handler(plugin->m_controller, plugin->handler.get());
    // Unit information is optional: m_units simply stays null when the controller lacks it.
    controller.query_interface(plugin->m_controller, v3_unit_information_iid, reinterpret_cast<void**>(&plugin->m_units));
    // Hosts connect the two directly, or through proxies of their own.
    v3_connection_point** component_point = nullptr;
    v3_connection_point** controller_point = nullptr;
    component.query_interface(plugin->m_component, v3_connection_point_iid, reinterpret_cast<void**>(&component_point));
    controller.query_interface(plugin->m_controller, v3_connection_point_iid,
                               reinterpret_cast<void**>(&controller_point));
    // Connecting takes both ends. If only one side offers a connection point, it is still kept in
    // m_points so that ~Plugin releases it.
    if (component_point && controller_point) {
        table<v3_connection_point_cpp>(component_point).point.connect(component_point, controller_point);
        table<v3_connection_point_cpp>(controller_point).point.connect(controller_point, component_point);
    }
    plugin->m_points = {component_point, controller_point};
    // Hosts hand the component's state to the controller once both are up.
    Stream state;
    if (component.comp.get_state(plugin->m_component, state.get()) == V3_OK) {
        // A fresh stream, because the component may have moved the position of the one it wrote
        // to.
        Stream copy(state.bytes);
        controller.ctrl.set_component_state(plugin->m_controller, copy.get());
    }
    return plugin;
}

// Undoes create in reverse: processing stops, the two halves are disconnected while both are still
// alive, and the controller loses its handler before it terminates. References go last, since
// terminate is called through m_controller and m_component.
Plugin::~Plugin() {
    stop();
    auto [component_point, controller_point] = m_points;
    if (component_point && controller_point) {
        table<v3_connection_point_cpp>(component_point).point.disconnect(component_point, controller_point);
        table<v3_connection_point_cpp>(controller_point).point.disconnect(controller_point, component_point);
    }
    release(component_point);
    release(controller_point);
    if (m_controller) {
        controller_table().ctrl.set_component_handler(m_controller, nullptr);
        controller_table().base.terminate(m_controller);
    }
    if (m_component) component_table().base.terminate(m_component);
    release(m_units);
    release(m_controller);
    release(m_processor);
    release(m_component);
}

// Sets up one stereo bus each way with 32-bit samples. Arrangement and setup come before
// activation because VST3 allows them only while the component is inactive.
bool Plugin::start(double rate, std::int32_t max_block) {
    v3_process_setup setup{V3_REALTIME, V3_SAMPLE_32, max_block, rate};
    const auto& p = processor_table();
    v3_speaker_arrangement stereo = V3_SPEAKER_L | V3_SPEAKER_R;
    if (p.proc.set_bus_arrangements(m_processor, &stereo, 1, &stereo, 1) != V3_OK) return false;
    if (p.proc.setup_processing(m_processor, &setup) != V3_OK) return false;
    if (component_table().comp.set_active(m_component, 1) != V3_OK) return false;
    // Set before the last step so that stop() deactivates the component even if set_processing is
    // refused.
    m_active = true;
    return p.proc.set_processing(m_processor, 1) == V3_OK;
}

// Mirrors start in reverse, processing off before the component goes inactive. Calling it again,
// or without a start, does nothing.
void Plugin::stop() {
    if (!m_active) return;
    processor_table().proc.set_processing(m_processor, 0);
    component_table().comp.set_active(m_component, 0);
    m_active = false;
}

// `in` and `out` must each hold two channel pointers with room for `frames` samples, and `frames`
// must not exceed the block size given to start.
v3_result Plugin::process(const float* const* in, float* const* out, std::int32_t frames, ParamChanges* changes) {
    // Without a separate input the output buffers serve as both, so the plug-in processes in place
    // and whatever they hold is its input.
    const float* const* inputs = in ? in : out;
    v3_audio_bus_buffers input{};
    input.num_channels = 2;
    input.channel_buffers_32 = const_cast<float**>(inputs);
    v3_audio_bus_buffers output{};
    output.num_channels = 2;
    output.channel_buffers_32 = const_cast<float**>(out);
    // Zeroed first, so what is not set below, such as events and the process context, reaches the
    // plug-in as absent.
    v3_process_data data{};
    data.process_mode = V3_REALTIME;
    data.symbolic_sample_size = V3_SAMPLE_32;
    data.nframes = frames;
    data.num_input_buses = 1;
    data.num_output_buses = 1;
    data.inputs = &input;
    data.outputs = &output;
    data.input_params = changes ? changes->get() : nullptr;
    return processor_table().proc.process(m_processor, &data);
}

// An empty result can mean either a refusal or a state with no bytes.
std::vector<std::uint8_t> Plugin::save() {
    Stream stream;
    if (component_table().comp.get_state(m_component, stream.get()) != V3_OK) return {};
    return stream.bytes;
}

// Restores the component first and tells the controller only if that worked, so a refused state
// does not leave the two out of step. The second stream lets the controller read from the start.
// The result is the component's alone.
v3_result Plugin::load(const std::vector<std::uint8_t>& bytes) {
    Stream stream(bytes);
    const v3_result result = component_table().comp.set_state(m_component, stream.get());
    if (result == V3_OK) {
        Stream copy(bytes);
        controller_table().ctrl.set_component_state(m_controller, copy.get());
    }
    return result;
}

// Reads at most 128 units, so a full buffer without a terminator is not overrun. Units take one to
// three bytes: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
std::string utf8(const std::int16_t* text) {
    std::string out;
    for (std::size_t i = 0; i < 128 && text[i]; ++i) {
        // The cast to unsigned comes first because units from 0x8000 up are negative as int16_t
        // and would pass the test for one byte.
        const auto unit = std::uint16_t(text[i]);
        if (unit < 0x80) {
            out += char(unit);
        } else if (unit < 0x800) {
            out += char(0xC0 | unit >> 6);
            out += char(0x80 | (unit & 0x3F));
        } else {
            out += char(0xE0 | unit >> 12);
            out += char(0x80 | (unit >> 6 & 0x3F));
            out += char(0x80 | (unit & 0x3F));
        }
    }
    return out;
}

// Turns each byte into one unit, stopping at 127 to leave room for the terminator: a text of 200
// bytes fills out[0] to out[126] and puts the zero in out[127]. Going through uint8_t keeps bytes
// above 0x7F from becoming negative.
void to_str128(const std::string& text, v3_str_128 out) {
    std::size_t i = 0;
    for (; i < text.size() && i < 127; ++i) out[i] = std::int16_t(std::uint8_t(text[i]));
    out[i] = 0;
}

}  // namespace test_host::vst3
