#pragma once

// Loads the built Tarvik.lv2 from the build tree through lilv, as LV2 hosts
// load it, and runs instances of it block by block.

#include <lilv/lilv.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <lv2/urid/urid.h>

#include <tarvik/params.hpp>

inline constexpr const char* TARVIK_URI = "urn:labs.zanthe:tarvik";
inline constexpr std::uint32_t FIRST_PARAM_PORT = 4;
inline constexpr std::uint32_t CONTROL_PORT = FIRST_PARAM_PORT + 38;
inline constexpr std::uint32_t NOTIFY_PORT = CONTROL_PORT + 1;

// A sanitizer build's plug-in needs the sanitizer's runtime loaded first,
// which the system's own hosts (lv2file, lv2apply, lv2bench, jalv) do not do.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool OUTSIDE_HOSTS_CAN_LOAD = false;
#else
inline constexpr bool OUTSIDE_HOSTS_CAN_LOAD = true;
#endif
inline constexpr const char* SANITIZED_SKIP = "a sanitizer build's plug-in cannot be loaded by an uninstrumented host";

// A lilv world holding only the bundle under test (and the LV2 specifications).
class World {
public:
    World() : m_world(lilv_world_new()) {
        LilvNode* bundle = lilv_new_file_uri(m_world, nullptr, TARVIK_LV2_BUNDLE);
        lilv_world_load_specifications(m_world);
        lilv_world_load_plugin_classes(m_world);
        lilv_world_load_bundle(m_world, bundle);
        lilv_node_free(bundle);
        LilvNode* uri = lilv_new_uri(m_world, TARVIK_URI);
        m_plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(m_world), uri);
        lilv_node_free(uri);
    }
    ~World() {
        for (auto& [_, node] : m_nodes) lilv_node_free(node);
        lilv_world_free(m_world);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] LilvWorld* world() const { return m_world; }
    [[nodiscard]] const LilvPlugin* plugin() const { return m_plugin; }
    // A node that lives as long as the world.
    const LilvNode* uri(const std::string& text) {
        auto& node = m_nodes[text];
        if (!node) node = lilv_new_uri(m_world, text.c_str());
        return node;
    }

private:
    LilvWorld* m_world;
    const LilvPlugin* m_plugin = nullptr;
    std::map<std::string, LilvNode*> m_nodes;
};

// A URID map and unmap in the test, for the hosts that offer them.
class UridMap {
public:
    UridMap() {
        m_map.handle = this;
        m_map.map = [](LV2_URID_Map_Handle h, const char* uri) -> LV2_URID {
            auto& self = *static_cast<UridMap*>(h);
            auto [it, added] = self.m_ids.emplace(uri, LV2_URID(self.m_uris.size() + 1));
            if (added) self.m_uris.push_back(uri);
            return it->second;
        };
        m_unmap.handle = this;
        m_unmap.unmap = [](LV2_URID_Unmap_Handle h, LV2_URID id) -> const char* {
            auto& self = *static_cast<UridMap*>(h);
            return id >= 1 && id <= self.m_uris.size() ? self.m_uris[id - 1].c_str() : nullptr;
        };
        m_features[0] = {LV2_URID__map, &m_map};
        m_features[1] = {LV2_URID__unmap, &m_unmap};
        m_list = {&m_features[0], &m_features[1], nullptr};
    }
    UridMap(const UridMap&) = delete;
    UridMap& operator=(const UridMap&) = delete;

    [[nodiscard]] const LV2_Feature* const* features() const { return m_list.data(); }
    [[nodiscard]] LV2_URID_Map* map() { return &m_map; }
    [[nodiscard]] LV2_URID_Unmap* unmap() { return &m_unmap; }

private:
    std::map<std::string, LV2_URID> m_ids;
    std::vector<std::string> m_uris;
    LV2_URID_Map m_map{};
    LV2_URID_Unmap m_unmap{};
    std::array<LV2_Feature, 2> m_features{};
    std::array<const LV2_Feature*, 3> m_list{};
};

// One instance with its own port memory: stereo audio and the 38 controls at
// their defaults; the atom ports stay unconnected unless a test connects them.
class Lv2Instance {
public:
    Lv2Instance(const World& world, double rate, std::size_t max_frames,
                const LV2_Feature* const* features = nullptr)
        : m_instance(lilv_plugin_instantiate(world.plugin(), rate, features)), in(2), out(2) {
        for (auto& c : in) c.assign(max_frames, 0.0f);
        for (auto& c : out) c.assign(max_frames, 0.0f);
        for (std::size_t i = 0; i < 38; ++i) controls[i] = tarvik::PARAMS[i].default_value;
        if (!m_instance) return;
        for (std::uint32_t c = 0; c < 2; ++c) {
            lilv_instance_connect_port(m_instance, c, in[c].data());
            lilv_instance_connect_port(m_instance, 2 + c, out[c].data());
        }
        for (std::uint32_t i = 0; i < 38; ++i) lilv_instance_connect_port(m_instance, FIRST_PARAM_PORT + i, &controls[i]);
    }
    ~Lv2Instance() {
        if (!m_instance) return;
        if (m_active) lilv_instance_deactivate(m_instance);
        lilv_instance_free(m_instance);
    }
    Lv2Instance(const Lv2Instance&) = delete;
    Lv2Instance& operator=(const Lv2Instance&) = delete;

    explicit operator bool() const { return m_instance != nullptr; }
    [[nodiscard]] LilvInstance* get() const { return m_instance; }
    void activate() {
        lilv_instance_activate(m_instance);
        m_active = true;
    }
    void connect(std::uint32_t port, void* data) { lilv_instance_connect_port(m_instance, port, data); }
    void run(std::uint32_t frames) { lilv_instance_run(m_instance, frames); }
    void set(std::string_view name, float value) {
        for (std::size_t i = 0; i < 38; ++i) {
            if (tarvik::PARAMS[i].name == name) {
                controls[i] = value;
                return;
            }
        }
        ADD_FAILURE() << "no parameter " << name;
    }

private:
    LilvInstance* m_instance;
    bool m_active = false;

public:
    std::vector<std::vector<float>> in, out;
    std::array<float, 38> controls{};
    // The atom:Float URID of the host's map, for state callbacks.
    std::uint32_t float_type = 0;
};
