#include <string>

#include <gtest/gtest.h>

#include "command.hpp"
#include "requirement.hpp"

namespace {

// A sanitizer build's plug-in needs the sanitizer's runtime loaded first,
// which Ardour does not do.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool OUTSIDE_HOSTS_CAN_LOAD = false;
#else
constexpr bool OUTSIDE_HOSTS_CAN_LOAD = true;
#endif

// Ardour's own scanner and headless session tools run the built bundle: a
// recorded track bounced through the VST3 build, before and after a reload,
// must be the LV2 build's bounce in the same session to the bit, crushed, with
// the controls back after the reload. The script says what it checked.
TEST(Ardour, Vst3SoundsAsTheLv2BuildAndRestoresAfterReload) {
    if (!OUTSIDE_HOSTS_CAN_LOAD) GTEST_SKIP() << "a sanitizer build's plug-in cannot be loaded by Ardour";
    if (run_command("command -v ardour7-lua").code != 0) {
        TARVIK_MISSING("Ardour's session tools (Debian package ardour; scripts/setup.sh installs it)");
    }
    const Outcome outcome = run_command("bash " TARVIK_SOURCE_DIR "/scripts/ardour-vst3-check.sh " TARVIK_BUILD_DIR);
    if (outcome.code == 77) TARVIK_MISSING(outcome.out);
    EXPECT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_NE(outcome.out.find("ardour-vst3-check: PASS"), std::string::npos) << outcome.out;
}

}  // namespace
