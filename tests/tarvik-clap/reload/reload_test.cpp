#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "plugin_fixture.hpp"

namespace {

long resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// A host that rescans loads and unloads the plug-in each time: dlopen,
// clap_entry init, one instance made and destroyed, deinit, dlclose.
void load_once() {
    std::string error;
    auto library = test_host::Library::open(plugin_path(), error);
    ASSERT_TRUE(library) << error;
    test_host::Host host;
    auto instance = test_host::Instance::create(*library, host, "labs.zanthe.tarvik", error);
    ASSERT_TRUE(instance) << error;
}

TEST(TarvikReload, ThreeHundredReloadsLeaveMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "sanitizer allocators hold freed memory back; LeakSanitizer checks leaks there";
#endif
    for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(load_once());
    const long resident_before = resident_kib();
    const std::size_t heap_before = mallinfo2().uordblks;
    for (int i = 0; i < 300; ++i) ASSERT_NO_FATAL_FAILURE(load_once());
    const long resident_growth = resident_kib() - resident_before;
    const long heap_growth = long(mallinfo2().uordblks) - long(heap_before);
    // What each reload left behind once added up to 25 MB of heap and 21 MB resident.
    EXPECT_LT(heap_growth, 2L << 20) << "bytes still allocated after 300 reloads";
    EXPECT_LT(resident_growth, 2L << 10) << "KiB more resident after 300 reloads";
}

}  // namespace
