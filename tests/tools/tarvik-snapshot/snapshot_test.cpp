// Golden snapshots of the editor faceplate, drawn by tarvik-snapshot.
//
// After an intended change to the art or the rendering, regenerate the golden
// images with
//
//   TARVIK_UPDATE_GOLDEN=1 build/tests/tools/tarvik-snapshot/test_tarvik_snapshot
//
// and look at the new files in tests/tools/tarvik-snapshot/golden/ before
// committing them. The panel images are drawn over a small fixed user store
// that the test writes into its own XDG_DATA_HOME.

#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/text/fallback.hpp>
#include <tarvik/params.hpp>

#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <tarvik/factory.hpp>

#include "command.hpp"
#include "fifo_guard.hpp"
#include "requirement.hpp"

namespace fs = std::filesystem;
namespace lc = loomcanvas::core;

namespace {

// Font rasterisers and Cairo versions differ in the last bits of anti-aliased
// edges; a real change moves more pixels, further: one knob turned to the end
// of its travel changes about 0.02 % of a frame by more than the tolerance.
constexpr int CHANNEL_TOLERANCE = 16;
constexpr double MAX_DIFFERING = 0.00005;


struct Crop {
    std::uint32_t x, y, width, height;  // frame pixels
};

struct Difference {
    bool same_size = false;
    double differing = 1.0;  // fraction of pixels beyond the tolerance
};

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<lc::Pixmap> read_png(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = read_bytes(path);
    std::string error;
    return lc::Pixmap::decode_png(bytes, &error);
}

lc::Pixmap cropped(const lc::Pixmap& frame, const Crop& crop) {
    auto out = lc::Pixmap::create(crop.width, crop.height);
    for (std::uint32_t y = 0; y < crop.height; ++y)
        for (std::uint32_t x = 0; x < crop.width; ++x) out->set_pixel(x, y, frame.pixel(crop.x + x, crop.y + y));
    out->mark_dirty();
    return std::move(*out);
}

Difference compare(const lc::Pixmap& a, const lc::Pixmap& b) {
    Difference d;
    d.same_size = a.width() == b.width() && a.height() == b.height();
    if (!d.same_size) return d;
    std::size_t differing = 0;
    for (std::uint32_t y = 0; y < a.height(); ++y) {
        for (std::uint32_t x = 0; x < a.width(); ++x) {
            const lc::Rgba8 p = a.pixel(x, y), q = b.pixel(x, y);
            const int worst = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                                        std::abs(p.a - q.a)});
            if (worst > CHANNEL_TOLERANCE) ++differing;
        }
    }
    d.differing = double(differing) / (double(a.width()) * a.height());
    return d;
}

struct Snapshot : TempDirTest {
    Outcome run(const std::string& args) const { return run_command(std::string(TARVIK_SNAPSHOT) + " " + args); }

    // Renders with `args` and answers the picture, cropped when asked.
    std::optional<lc::Pixmap> snapshot(const std::string& args, std::optional<Crop> crop = std::nullopt) {
        const std::string out = path("snapshot.png");
        const Outcome outcome = run("-o " + out + " " + args);
        EXPECT_EQ(outcome.code, 0) << outcome.out;
        auto frame = read_png(out);
        EXPECT_TRUE(frame.has_value()) << "tarvik-snapshot wrote no readable PNG";
        if (!frame || !crop) return frame;
        return cropped(*frame, *crop);
    }
    // As snapshot, with XDG_DATA_HOME in the test's folder, where the user store is.
    std::optional<lc::Pixmap> snapshot_with_data(const std::string& args, const Crop& crop) {
        const std::string out = path("snapshot.png");
        const Outcome outcome = run_command("XDG_DATA_HOME=" + path("data") + " " + std::string(TARVIK_SNAPSHOT) +
                                            " -o " + out + " " + args);
        EXPECT_EQ(outcome.code, 0) << outcome.out;
        auto frame = read_png(out);
        EXPECT_TRUE(frame.has_value()) << "tarvik-snapshot wrote no readable PNG";
        if (!frame) return frame;
        return cropped(*frame, crop);
    }
};

struct GoldenCase {
    const char* golden;
    const char* args;
    std::optional<Crop> crop;
};

const GoldenCase GOLDEN_CASES[] = {
    {"default@1.png", "", std::nullopt},
    // Mid off dims its column, Low on fixed gain dims its detector, High
    // soloed, the stereo switch in the middle, a coarse crush on High.
    {"dimmed@0.75.png",
     "--zoom 0.75 --set \"Low On=On\" --set \"Low Auto Gain=Off\" --set \"Mid On=Off\" --set \"Solo=High\" "
     "--set \"Stereo=Separate\" --set \"High Bit Depth=2.5\" --set \"High Gamma=0.3\" "
     "--set \"Mix=40 %\" --set \"Low Xover=120 Hz\"",
     std::nullopt},
    // The Low display and the knobs around it at 200 %.
    {"low-crop@2.png", "--zoom 2 --set \"Low On=On\" --set \"Low Bit Depth=3\" --set \"Low Smoothing=40 %\"",
     Crop{100, 140, 560, 460}},
};

bool updating_golden() {
    const char* update = std::getenv("TARVIK_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

// Compares a picture with its golden image, or replaces the image when asked to.
void check_golden(const lc::Pixmap& picture, const char* name) {
    const fs::path golden = fs::path(TARVIK_GOLDEN_DIR) / name;
    if (updating_golden()) {
        ASSERT_TRUE(picture.write_png(golden.string())) << golden;
        return;
    }
    const auto expected = read_png(golden);
    ASSERT_TRUE(expected.has_value()) << "no golden image " << golden
                                      << "; run with TARVIK_UPDATE_GOLDEN=1 to make it";
    const Difference d = compare(picture, *expected);
    ASSERT_TRUE(d.same_size) << picture.width() << " x " << picture.height() << " against " << expected->width()
                             << " x " << expected->height();
    EXPECT_LE(d.differing, MAX_DIFFERING) << "the snapshot no longer matches " << golden
                                          << " (to accept it: TARVIK_UPDATE_GOLDEN=1)";
}

TEST_F(Snapshot, MatchesTheGoldenImages) {
    for (const GoldenCase& c : GOLDEN_CASES) {
        SCOPED_TRACE(c.golden);
        const auto picture = snapshot(c.args, c.crop);
        ASSERT_TRUE(picture.has_value());
        check_golden(*picture, c.golden);
    }
}

// A small fixed user store: three top-level presets, two folders with
// presets and an empty one.
void write_store(const fs::path& data) {
    const fs::path root = data / "Tarvik" / "presets";
    const std::pair<const char*, const char*> presets[] = {
        {"", "Bright Fuzz"}, {"", "Gentle Grit"},      {"", "Tape Crush"},    {"Bass", "Growl"},
        {"Bass", "Sub Smash"}, {"Bass", "Warm Floor"}, {"Drums", "Kick Crumble"}, {"Drums", "Snare Bits"},
    };
    fs::create_directories(root / "Pads");
    for (const auto& [folder, name] : presets) {
        fs::create_directories(root / folder);
        std::ofstream(root / folder / (std::string(name) + ".preset"))
            << "# loomcanvas preset\nformat = 1\nproduct = Tarvik\nversion = 0.2.0\nname = " << name << "\n";
    }
}

TEST_F(Snapshot, PanelsOpenOverTheFaceplateMatchTheirGoldenImages) {
    write_store(dir / "data");
    const struct {
        const char* golden;
        const char* open;
        int zoom;
        Crop crop;  // the panel and a margin of 8 units, at zoom 1
    } cases[] = {
        {"browser@1.png", "browser", 1, {218, 182, 536, 336}},
        {"browser@2.png", "browser", 2, {218, 182, 536, 336}},
        {"save-as@1.png", "save-as", 1, {338, 277, 296, 146}},
        {"save-as@2.png", "save-as", 2, {338, 277, 296, 146}},
        // The editor menu of a right click on the faceplate and Mid Bit
        // Depth's control menu, with the store and a file-dialog service as
        // in the plug-in, so that every row that can run is lit.
        {"menu@1.png", "menu", 1, {440, 270, 220, 230}},
        {"menu@2.png", "menu", 2, {440, 270, 220, 230}},
        {"control-menu@1.png", "control-menu", 1, {420, 330, 220, 110}},
        {"control-menu@2.png", "control-menu", 2, {420, 330, 220, 110}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const auto z = static_cast<std::uint32_t>(c.zoom);
        const Crop crop{c.crop.x * z, c.crop.y * z, c.crop.width * z, c.crop.height * z};
        const std::string args = std::string("--open ") + c.open + " --zoom " + std::to_string(c.zoom);
        const auto picture = snapshot_with_data(args, crop);
        ASSERT_TRUE(picture.has_value());
        check_golden(*picture, c.golden);
    }
}

// Browser rows whose names need fonts other than the embedded one or need
// shaping: Japanese, Devanagari, Thai and Korean names, emoji (one ZWJ
// family, 🎛 and 🔥 in colour), an e with a combining acute that must sit over
// it, a right-to-left override that must read "reverse", and Hebrew and
// Arabic names that end at the row's right edge (a Latin name holding a
// Hebrew word stays at the left), beside Latin ones. The golden images were
// drawn with the fonts scripts/setup.sh installs.
TEST_F(Snapshot, BrowserRowsInOtherScriptsMatchTheirGoldenImages) {
    loomcanvas::text::FallbackFaces fonts;
    for (const auto& [c, family, package] : {std::tuple{U"夜", "Droid Sans Fallback", "fonts-droid-fallback"},
                                             std::tuple{U"🔥", "Noto Color Emoji", "fonts-noto-color-emoji"},
                                             std::tuple{U"न", "Lohit Devanagari", "fonts-lohit-deva"},
                                             std::tuple{U"ส", "Loma", "fonts-tlwg-loma-ttf"},
                                             std::tuple{U"안", "Bandal", "fonts-alee"},
                                             std::tuple{U"ש", "DejaVu Sans", "fonts-dejavu-core"},
                                             std::tuple{U"ص", "DejaVu Sans", "fonts-dejavu-core"}}) {
        const std::optional<std::string> found = fonts.family_for(std::u32string_view(c));
        if (found != family) {
            TARVIK_MISSING("the golden images were drawn with " << family << " (" << package
                           << "), but this machine draws U+" << std::hex << std::uint32_t(c[0]) << " with "
                           << found.value_or("no font"));
        }
    }
    const fs::path root = dir / "data" / "Tarvik" / "presets";
    fs::create_directories(root);
    for (const char* name : {"Fire 🔥 Crush", "Tape Crush", "夜の音 Night", "नमस्ते Crush", "สวัสดี Tape", "안녕 Bass",
                             "Cafe\u0301 Grit", "Family 👨\u200D👩\u200D👧 Fuzz", "Knobs 🎛 Drive",
                             "\u202Eesrever\u202C Mode", "שלום Crush", "صوت دافئ", "Drive עמוק"}) {
        std::ofstream(root / (std::string(name) + ".preset"))
            << "# loomcanvas preset\nformat = 1\nproduct = Tarvik\nversion = 0.2.0\nname = " << name << "\n";
    }
    for (const int zoom : {1, 2}) {
        const std::string golden = "browser-scripts@" + std::to_string(zoom) + ".png";
        SCOPED_TRACE(golden);
        const auto z = static_cast<std::uint32_t>(zoom);
        // The thirteen rows of the browser's preset list.
        const auto picture = snapshot_with_data("--open browser --zoom " + std::to_string(zoom),
                                                Crop{404 * z, 218 * z, 340 * z, 242 * z});
        ASSERT_TRUE(picture.has_value());
        check_golden(*picture, golden.c_str());
    }
}

TEST_F(Snapshot, APanelNeedsAStoreAndAKnownName) {
    const std::string out = path("never.png");
    const Outcome unknown = run("-o " + out + " --open drawer");
    EXPECT_EQ(unknown.code, 1);
    EXPECT_NE(unknown.out.find("--open expects browser, save-as, menu or control-menu, got \"drawer\""), std::string::npos)
        << unknown.out;
    const Outcome homeless = run_command("env -u XDG_DATA_HOME -u HOME " + std::string(TARVIK_SNAPSHOT) + " -o " +
                                         out + " --open browser");
    EXPECT_EQ(homeless.code, 1);
    EXPECT_NE(homeless.out.find("no preset store"), std::string::npos) << homeless.out;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Snapshot, TheComparisonSeesOneTurnedKnob) {
    const auto golden = read_png(fs::path(TARVIK_GOLDEN_DIR) / "default@1.png");
    ASSERT_TRUE(golden.has_value());
    const auto turned = snapshot("--set \"High Level=+12 dB\"");
    ASSERT_TRUE(turned.has_value());
    EXPECT_GT(compare(*turned, *golden).differing, MAX_DIFFERING);
}

TEST_F(Snapshot, ZoomTakesTheStepsAsFactorsOrPercentages) {
    for (auto [zoom, width, height] : {std::tuple{"1.5", 1458u, 1050u}, {"150%", 1458u, 1050u}, {"75%", 729u, 525u}}) {
        SCOPED_TRACE(zoom);
        const auto frame = snapshot(std::string("--zoom ") + zoom);
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->width(), width);
        EXPECT_EQ(frame->height(), height);
    }
}

TEST_F(Snapshot, APresetDrawsLikeTheSameSettings) {
    std::vector<float> values;
    for (const auto& spec : tarvik::PARAMS) values.push_back(spec.default_value);
    const auto at = [](std::string_view name) {
        for (std::size_t i = 0; i < tarvik::PARAMS.size(); ++i)
            if (tarvik::PARAMS[i].name == name) return i;
        return tarvik::PARAMS.size();
    };
    values[at("Mid On")] = 0.0f;
    values[at("Stereo")] = *tarvik::PARAMS[at("Stereo")].parse("Mono");
    auto preset = loomcanvas::model::Preset::capture("Grey mid", tarvik::PARAMS, values);
    preset.product = "Tarvik";
    preset.version = "0.2.0";
    std::ofstream(path("grey.preset")) << preset.to_text(tarvik::PARAMS);

    const auto from_preset = snapshot("--zoom 0.75 --preset " + path("grey.preset"));
    // Names match in any case.
    const auto from_settings = snapshot("--zoom 0.75 --set \"mid ON=Off\" --set \"Stereo=Mono\"");
    const auto plain = snapshot("--zoom 0.75");
    ASSERT_TRUE(from_preset && from_settings && plain);
    EXPECT_EQ(compare(*from_preset, *from_settings).differing, 0.0);
    EXPECT_GT(compare(*from_preset, *plain).differing, MAX_DIFFERING);
}

TEST_F(Snapshot, BadInputIsOneLineAndExitCodeOne) {
    std::vector<float> values;
    for (const auto& spec : tarvik::PARAMS) values.push_back(spec.default_value);
    auto foreign = loomcanvas::model::Preset::capture("Elsewhere", tarvik::PARAMS, values);
    foreign.product = "Other";
    foreign.version = "1.0.0";
    std::ofstream(path("foreign.preset")) << foreign.to_text(tarvik::PARAMS);
    std::ofstream(path("garbage.preset")) << "not a preset at all\n";
    FifoGuard fifo(path("fifo.preset"));
    ASSERT_TRUE(fifo.made());
    fs::create_directory(path("folder.png"));
    const std::string out = path("never.png");
    const struct {
        std::string args;
        std::string expected;
    } cases[] = {
        {"-o " + out + " --set \"Low Bitdepth=3\"", "unknown parameter \"Low Bitdepth\" (see --list-params)"},
        {"-o " + out + " --set \"Low Bit Depth=lots\"", "cannot read \"lots\" as a value of \"Low Bit Depth\""},
        {"-o " + out + " --set \"Low On\"", "--set expects \"NAME=TEXT\""},
        {"-o " + out + " --zoom big", "--zoom expects 0.75, 1, 1.25, 1.5 or 2 (or 75%, 100%, 125%, 150% or 200%)"},
        // Not a step: refused, never snapped to one.
        {"-o " + out + " --zoom 150", "--zoom expects 0.75, 1, 1.25, 1.5 or 2"},
        {"-o " + out + " --zoom 1.3", "--zoom expects 0.75, 1, 1.25, 1.5 or 2"},
        {"-o " + path("never.jpg"),
         "-o must name a .png file (the snapshot is a PNG image), not \"" + path("never.jpg") + "\""},
        {"-o " + out + " --preset " + path("missing.preset"), "cannot read \"" + path("missing.preset") + "\""},
        {"-o " + out + " --preset " + path("foreign.preset"), "cannot use preset"},
        {"-o " + out + " --preset " + path("garbage.preset"), "cannot read preset"},
        {"--zoom 1", "no output file given"},
        {"-o " + path("no-such-dir") + "/x.png", "cannot write"},
        {"-o " + out + " --preset " + path("fifo.preset"),
         "cannot read \"" + path("fifo.preset") + "\": not a regular file\n"},
        {"-o " + path("folder.png"),
         "cannot write \"" + path("folder.png") + "\": it exists and is not a regular file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.code, 1);
        EXPECT_NE(outcome.out.find(std::string("tarvik-snapshot: ") + c.expected), std::string::npos) << outcome.out;
        EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1) << outcome.out;
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(path("never.jpg")));
    }
    EXPECT_FALSE(fifo.had_to_unblock());
    EXPECT_TRUE(fs::is_directory(path("folder.png")));
    const Outcome help = run("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* words : {"Usage: tarvik-snapshot -o OUT.png", "150%", "\"Category/Name\"", "--list-params",
                              ".local/share/Tarvik/presets", "exit code 1"})
        EXPECT_NE(help.out.find(words), std::string::npos) << words;
}

TEST_F(Snapshot, OutputNamesUpToTheLongestFileNameFit) {
    const std::string name = std::string(255 - 4, 's') + ".png";
    const Outcome outcome = run("-o " + path(name));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_TRUE(read_png(path(name)).has_value());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// The contact sheets in docs/: every factory preset, two to a row, each
// picture drawn at half the editor's size with its name and comment under it;
// one category alone, and with each preset's spectrum beside it.
TEST_F(Snapshot, ContactSheetShowsEveryFactoryPreset) {
    const Outcome outcome = run("--contact-sheet -o " + path("sheet.png"));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const auto sheet = read_png(path("sheet.png"));
    ASSERT_TRUE(sheet.has_value());
    const std::size_t rows = (tarvik::factory_presets().size() + 1) / 2;
    EXPECT_EQ(sheet->width(), 16u + 2u * (486u + 16u));
    EXPECT_EQ(sheet->height(), 16u + rows * (350u + 52u + 16u));
    // The last preset's cell holds a faceplate, the cell after it only background.
    const std::size_t last = tarvik::factory_presets().size() - 1;
    const std::uint32_t x = 16 + std::uint32_t(last % 2) * 502 + 240, y = 16 + std::uint32_t(last / 2) * 418 + 160;
    EXPECT_NE(sheet->pixel(x, y), sheet->pixel(x + 502 < sheet->width() ? x + 502 : 2, y));
}

TEST_F(Snapshot, ACategorySheetCarriesTheSpectraBesideItsPresets) {
    std::size_t drums = 0;
    for (const auto& p : tarvik::factory_presets()) {
        if (p.category != "Drums") continue;
        ++drums;
        fs::create_directories(dir / "spectra" / "Drums");
        // A flat input and a tilted output, three bands.
        std::ofstream(dir / "spectra" / "Drums" / (p.name + ".spectrum")) << "100 -20 -20\n1000 -20 -26\n10000 -20 -32\n";
    }
    ASSERT_GT(drums, 0u);
    const Outcome outcome = run("--contact-sheet --category drums --spectra " + path("spectra") + " -o " + path("d.png"));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const auto sheet = read_png(path("d.png"));
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->width(), 16u + 2u * (486u + 16u + 300u + 16u));
    EXPECT_EQ(sheet->height(), 16u + (drums + 1) / 2 * (350u + 52u + 16u));
    // The plot's panel beside the first faceplate is not the sheet's background.
    EXPECT_NE(sheet->pixel(16 + 486 + 16 + 150, 16 + 300), sheet->pixel(4, 4));

    struct Case {
        std::string args;
        std::string says;
    };
    fs::remove(dir / "spectra" / "Drums" / (tarvik::factory_presets().front().name + ".spectrum"));
    const Case cases[] = {
        {"--contact-sheet --category Nowhere", "no factory preset in the category \"Nowhere\""},
        {"--contact-sheet --category Drums --spectra " + path("spectra"), "cannot read \""},
        {"--category Drums", "--category and --spectra shape a --contact-sheet"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args + " -o " + path("x.png"));
        EXPECT_EQ(r.code, 1) << c.args;
        EXPECT_NE(r.out.find("tarvik-snapshot: " + c.says), std::string::npos) << r.out;
        EXPECT_FALSE(fs::exists(path("x.png")));
    }
}

}  // namespace
