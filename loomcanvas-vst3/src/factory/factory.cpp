/*
 * Answers the host's factory calls: it describes two classes, the processor and the controller,
 * and creates either by its class id. The calls are free functions gathered in FACTORY_TABLE, and
 * those that need the product go from `self` to g_factory and its Module through module_of.
 * plugin_factory has to run first, since it ties the slot to the table and stores the module. The
 * three class info calls share start_info and then add the fields of their own generation.
 */
#include <algorithm>
#include <cstring>
#include <string_view>

#include <loomcanvas/vst3/plugin.hpp>

#include "../com.hpp"
#include "../component/component.hpp"
#include "../controller/controller.hpp"
#include "../text/utf16.hpp"

namespace loomcanvas::vst3 {
namespace {

// Hosts compare these two category texts literally to tell processors from edit controllers, so
// their spelling is part of the interface.
constexpr std::string_view PROCESSOR_CATEGORY = "Audio Module Class";
constexpr std::string_view CONTROLLER_CATEGORY = "Component Controller Class";
// The interface generation hosts read our classes as.
constexpr std::string_view SDK_VERSION = "VST 3.7.7";
constexpr std::int32_t MANY_INSTANCES = 0x7FFFFFFF;
constexpr std::int32_t UNICODE_FACTORY = 0x10;

// The one factory of the library; it lives as long as the library.
struct Factory {
    com::Slot<Factory> slot;
    // Borrowed, and null until plugin_factory runs; the module must stay alive as long as the host
    // may call the factory.
    const Module* module = nullptr;
};
Factory g_factory;

// Cuts text that does not fit: an 8-byte field takes at most 7 bytes and the terminator. N is
// deduced from the array, so the bound follows the field's declared size.
template <std::size_t N>
void copy_text(char (&out)[N], std::string_view text) noexcept {
    const std::size_t n = std::min(text.size(), N - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

const Module* module_of(void* self) noexcept {
    const Factory* f = com::owner_of<Factory>(self);
    return f ? f->module : nullptr;
}

v3_result V3_API query_interface(void* self, const v3_tuid iid, void** out) {
    if (!out) return V3_INVALID_ARG;
    *out = nullptr;
    if (!self || !iid) return V3_NO_INTERFACE;
    // One table carries all the factory generations, so the same pointer answers for each of these
    // ids. No reference is added, because ref and unref count nothing here.
    if (com::same_id(iid, v3_funknown_iid) || com::same_id(iid, v3_plugin_factory_iid) ||
        com::same_id(iid, v3_plugin_factory_2_iid) || com::same_id(iid, v3_plugin_factory_3_iid)) {
        *out = self;
        return V3_OK;
    }
    return V3_NO_INTERFACE;
}
// The factory is static: counting its references would only invite a double free.
std::uint32_t V3_API ref(void*) { return 1; }
std::uint32_t V3_API unref(void*) { return 1; }

v3_result V3_API get_factory_info(void* self, v3_factory_info* info) {
    const Module* m = module_of(self);
    if (!m || !info) return V3_INVALID_ARG;
    *info = v3_factory_info{};
    copy_text(info->vendor, m->identity.maker);
    info->flags = UNICODE_FACTORY;
    return V3_OK;
}

std::int32_t V3_API num_classes(void* self) { return module_of(self) ? 2 : 0; }

struct ClassText {
    const unsigned char* id;
    std::string_view category;
    std::string_view subcategories;
};

// The indexes 0 and 1 must agree with the count num_classes reports; a negative or larger index
// fails.
bool class_text(const Module& m, std::int32_t index, ClassText& out) noexcept {
    if (index == 0) {
        out = {m.identity.vst3_processor_id, PROCESSOR_CATEGORY, m.identity.vst3_categories};
    } else if (index == 1) {
        out = {m.identity.vst3_controller_id, CONTROLLER_CATEGORY, {}};
    } else {
        return false;
    }
    return true;
}

// What every generation of class info starts with; false for a bad call.
template <class Info>
bool start_info(void* self, std::int32_t index, Info* info, const Module*& m, ClassText& c) noexcept {
    m = module_of(self);
    // The order of the tests matters: `m` is checked before it is dereferenced, and class_text
    // fills `c` before its id is read. A class without an id is refused, as there would be nothing
    // to copy.
    if (!m || !info || !class_text(*m, index, c) || !c.id) return false;
    *info = Info{};
    std::copy_n(c.id, sizeof info->class_id, info->class_id);
    info->cardinality = MANY_INSTANCES;
    copy_text(info->category, c.category);
    return true;
}

v3_result V3_API get_class_info(void* self, std::int32_t index, v3_class_info* info) {
    const Module* m = nullptr;
    ClassText c;
    if (!start_info(self, index, info, m, c)) return V3_INVALID_ARG;
    copy_text(info->name, m->identity.name);
    return V3_OK;
}

v3_result V3_API get_class_info_2(void* self, std::int32_t index, v3_class_info_2* info) {
    const Module* m = nullptr;
    ClassText c;
    if (!start_info(self, index, info, m, c)) return V3_INVALID_ARG;
    copy_text(info->name, m->identity.name);
    copy_text(info->sub_categories, c.subcategories);
    copy_text(info->vendor, m->identity.maker);
    copy_text(info->version, m->identity.version);
    copy_text(info->sdk_version, SDK_VERSION);
    return V3_OK;
}

v3_result V3_API get_class_info_utf16(void* self, std::int32_t index, v3_class_info_3* info) {
    const Module* m = nullptr;
    ClassText c;
    if (!start_info(self, index, info, m, c)) return V3_INVALID_ARG;
    // Name, maker, version and SDK version are UTF-16 in this generation, while the category and
    // subcategories remain 8-bit text.
    text::to_utf16(m->identity.name, info->name);
    copy_text(info->sub_categories, c.subcategories);
    text::to_utf16(m->identity.maker, info->vendor);
    text::to_utf16(m->identity.version, info->version);
    text::to_utf16(SDK_VERSION, info->sdk_version);
    return V3_OK;
}

v3_result V3_API set_host_context(void*, v3_funknown**) { return V3_OK; }

// Turns a fresh object into the single reference the host receives. The query has to come before
// unref, or the object could be gone before it is asked; if it lacks the interface, the same unref
// gives it up.
template <class Object>
v3_result hand_out(Object* object, const v3_tuid iid, void** out) noexcept {
    if (!object) return V3_INTERNAL_ERR;
    *out = object->query(iid);
    // The creation's own reference goes; the host holds the one query added.
    object->unref();
    return *out ? V3_OK : V3_NO_INTERFACE;
}

v3_result V3_API create_instance(void* self, const v3_tuid class_id, const v3_tuid iid, void** out) {
    if (!out) return V3_INVALID_ARG;
    *out = nullptr;
    const Module* m = module_of(self);
    if (!m || !class_id || !iid) return V3_INVALID_ARG;
    // Building an object may throw, and no exception may cross the function table into the host,
    // so whatever is thrown becomes a result code.
    try {
        const auto& id = m->identity;
        if (id.vst3_processor_id && com::same_id(class_id, id.vst3_processor_id)) {
            return hand_out(Component::create(*m), iid, out);
        }
        if (id.vst3_controller_id && com::same_id(class_id, id.vst3_controller_id)) {
            return hand_out(Controller::create(*m), iid, out);
        }
    } catch (...) {
        return V3_NOMEM;
    }
    return V3_NO_INTERFACE;
}

// Built at compile time, so the table is complete before any start-up code runs.
constexpr v3_plugin_factory_cpp FACTORY_TABLE = [] {
    v3_plugin_factory_cpp t{};
    t.query_interface = &query_interface;
    t.ref = &ref;
    t.unref = &unref;
    t.v1 = {&get_factory_info, &num_classes, &get_class_info, &create_instance};
    t.v2 = {&get_class_info_2};
    t.v3 = {&get_class_info_utf16, &set_host_context};
    return t;
}();

}  // namespace

void* plugin_factory(const Module& module) noexcept {
    g_factory.slot = {&FACTORY_TABLE, &g_factory};
    g_factory.module = &module;
    return &g_factory.slot;
}

}  // namespace loomcanvas::vst3
