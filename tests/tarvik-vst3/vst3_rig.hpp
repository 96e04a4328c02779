#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tarvik/params.hpp>
#include <test_host/vst3.hpp>

// Loads the built Tarvik.vst3 as a VST3 host does: one module, one plug-in
// (component, processor, controller) initialised in the documented order.
struct Vst3Rig : testing::Test {
    void SetUp() override {
        std::string error;
        module = test_host::vst3::Module::open(TARVIK_VST3_SO, error);
        ASSERT_TRUE(module) << error;
        plugin = test_host::vst3::Plugin::create(*module, error);
        ASSERT_TRUE(plugin) << error;
    }
    void TearDown() override {
        plugin.reset();
        module.reset();
    }

    std::unique_ptr<test_host::vst3::Plugin> another() {
        std::string error;
        auto other = test_host::vst3::Plugin::create(*module, error);
        EXPECT_TRUE(other) << error;
        return other;
    }

    const v3_edit_controller& controller() const { return plugin->controller_table().ctrl; }
    // The plain value the plug-in takes for a normalized one.
    double plain(std::uint32_t id, double normalized) const {
        return controller().normalised_parameter_to_plain(plugin->controller(), id, normalized);
    }
    double normalized(std::uint32_t id) const {
        return controller().get_parameter_normalised(plugin->controller(), id);
    }

    static std::uint32_t id_of(std::size_t row) { return tarvik::PARAMS[row].id; }

    std::unique_ptr<test_host::vst3::Module> module;
    std::unique_ptr<test_host::vst3::Plugin> plugin;
};

// A stereo test signal: a slow sine under noise, different per channel.
std::vector<std::vector<float>> test_signal(std::size_t frames);
