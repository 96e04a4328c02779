/*
 * Gives each test a plug-in instance created through the library's entry, with a host of its own.
 * A test may call open again with another offer: the library stays loaded, while host and instance
 * are made anew.
 */
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <test_host/events.hpp>
#include <test_host/host.hpp>

// Loads the built Tarvik.clap through clap_entry, as a host does.
inline std::string plugin_path() {
    const char* path = std::getenv("TARVIK_CLAP");
    return path ? path : "Tarvik.clap";
}

struct PluginFixture : testing::Test {
    void SetUp() override { open(test_host::Host::Offer{}); }

    void open(test_host::Host::Offer offer) {
        // The old instance goes first, because the host it was created with is replaced below.
        instance.reset();
        std::string error;
        if (!library) library = test_host::Library::open(plugin_path(), error);
        ASSERT_TRUE(library) << error;
        host = std::make_unique<test_host::Host>(offer);
        instance = test_host::Instance::create(*library, *host, "labs.zanthe.tarvik", error);
        ASSERT_TRUE(instance) << error;
        plugin = instance->plugin();
    }
    void TearDown() override {
        // Reverse of the order in open: the library leaves last.
        instance.reset();
        host.reset();
        library.reset();
    }

    std::unique_ptr<test_host::Library> library;
    std::unique_ptr<test_host::Host> host;
    std::unique_ptr<test_host::Instance> instance;
    const clap_plugin* plugin = nullptr;
};
