// The factory bank measured on real recordings: every preset keeps its
// loudness, has an audible effect and differs from the others.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "command.hpp"
#include "requirement.hpp"

namespace fs = std::filesystem;

namespace {

struct Kit : TempDirTest {
    void SetUp() override {
        TempDirTest::SetUp();
        if (!fs::exists("/usr/share/lmms/samples/beats/break01.ogg"))
            TARVIK_MISSING("the lmms sample packs (Debian package lmms-common)");
        if (run_command("espeak-ng --version").code != 0) TARVIK_MISSING("espeak-ng (Debian package espeak-ng)");
    }
    Outcome run(const std::string& args) const {
        return run_command(std::string(TARVIK_KIT) + " --plugin " + TARVIK_CLAP_FILE + " --work " + path("work") +
                           " --seconds 4 " + args);
    }
};

TEST_F(Kit, EveryFactoryPresetHoldsItsLimitsOnRealRecordings) {
    const Outcome r = run("--check");
    EXPECT_EQ(r.code, 0) << r.out;
    // One row per preset of the bank.
    std::ifstream list(std::string(TARVIK_PRESETS_DIR) + "/bank.list");
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::string name = line.substr(line.find('/') + 1);
        EXPECT_NE(r.out.find("| " + name + " | "), std::string::npos) << name << "\n" << r.out;
    }
}

TEST_F(Kit, APresetOutsideItsLimitsIsNamedWithItsFigure) {
    std::ifstream in(std::string(TARVIK_PRESETS_DIR) + "/Drums/Kick Thump.preset");
    std::stringstream text;
    text << in.rdbuf();
    // The preset renamed, with the given parameter lines ("p37 = 1") in place of its own.
    const auto with = [&](const std::string& name, std::initializer_list<std::string> lines) {
        std::string t = text.str();
        t.replace(t.find("name = Kick Thump"), 17, "name = " + name);
        for (const std::string& line : lines) {
            const auto at = t.find("\n" + line.substr(0, line.find('=') + 1)) + 1;
            t.replace(at, t.find('\n', at) - at, line);
        }
        return t;
    };
    fs::create_directories(dir / "bank" / "Drums");
    std::ofstream(dir / "bank" / "bank.list") << "Drums/Faint\nDrums/Loud\n";
    // Mix at 1 % leaves the effect 40 dB down; the three band levels at +12 dB jump in loudness.
    std::ofstream(dir / "bank" / "Drums" / "Faint.preset") << with("Faint", {"p37 = 1"});
    std::ofstream(dir / "bank" / "Drums" / "Loud.preset") << with("Loud", {"p8 = 12", "p19 = 12", "p30 = 12"});

    const Outcome r = run("--check --bank " + path("bank"));
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("tarvik-kit: Drums/Faint: effect depth -"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("tarvik-kit: Drums/Loud: loudness +1"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("tarvik-kit: Drums/Loud: effect depth"), std::string::npos) << r.out;
}

}  // namespace
