#include <string>

#include <gtest/gtest.h>

#include "command.hpp"
#include "lv2_rig.hpp"
#include "requirement.hpp"

namespace {

// Ardour's own headless session tools run the built bundle: a recorded track
// through the plug-in, bounced before and after a reload, must be lv2file's
// samples to the bit, crushed, with the controls and the editor's state back
// after the reload. The script says what it checked and the figures.
TEST(Ardour, SessionSoundsAsSetAndRestoresAfterReload) {
    if (!OUTSIDE_HOSTS_CAN_LOAD) GTEST_SKIP() << SANITIZED_SKIP;
    if (run_command("command -v ardour7-lua").code != 0) {
        TARVIK_MISSING("Ardour's session tools (Debian package ardour; scripts/setup.sh installs it)");
    }
    const Outcome outcome = run_command("bash " TARVIK_SOURCE_DIR "/scripts/ardour-check.sh " TARVIK_LV2_BUNDLE "/..");
    if (outcome.code == 77) TARVIK_MISSING(outcome.out);
    EXPECT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_NE(outcome.out.find("ardour-check: PASS"), std::string::npos) << outcome.out;
}

// The editor in Ardour's own GUI on a private Xvfb under openbox, driven as a
// user would: slow knob drags, a resize of the plug-in window, the Zoom
// submenu and a typed value, each read back from the saved session or the
// screen. The script says what each step showed.
TEST(Ardour, EditorWorksInArdoursOwnWindowUnderAWindowManager) {
    if (!OUTSIDE_HOSTS_CAN_LOAD) GTEST_SKIP() << SANITIZED_SKIP;
    const Outcome outcome =
        run_command("bash " TARVIK_SOURCE_DIR "/scripts/ardour-gui-check.sh lv2 " TARVIK_LV2_BUNDLE "/../..");
    if (outcome.code == 77) TARVIK_MISSING(outcome.out);
    EXPECT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_NE(outcome.out.find("ardour-gui-check (lv2): PASS"), std::string::npos) << outcome.out;
}

}  // namespace
