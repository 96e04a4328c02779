// The factory bank as shipped: its texts, its coverage of the controls, and the
// build step that refuses a malformed bank.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <loomcanvas/model/preset.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/params.hpp>

#include "command.hpp"

namespace {

namespace fs = std::filesystem;
namespace lm = loomcanvas::model;

// A parse failure is recorded with EXPECT because ASSERT needs a function that returns void. The
// caller then gets an empty Preset and goes on, so its own comparisons fail as well.
lm::Preset parsed(const lm::FactoryPreset& entry) {
    auto preset = lm::Preset::parse(entry.text);
    EXPECT_TRUE(preset.ok()) << entry.name << ": " << (preset.ok() ? "" : preset.error());
    return preset.ok() ? *preset : lm::Preset{};
}

TEST(FactoryBank, EveryPresetIsInTheWritersFormWithItsMetadata) {
    // Product and version of each preset are checked against this one pair, so a preset written
    // for a release this app does not accept fails.
    const lm::AppVersion app{"Tarvik", "0.2.0"};
    for (const lm::FactoryPreset& entry : tarvik::factory_presets()) {
        SCOPED_TRACE(entry.category + "/" + entry.name);
        const lm::Preset preset = parsed(entry);
        EXPECT_EQ(preset.name, entry.name);
        EXPECT_EQ(preset.category, entry.category);
        EXPECT_EQ(preset.author, "Zanthe Labs");
        ASSERT_TRUE(preset.comment.has_value());
        EXPECT_GT(preset.comment->size(), 20u);
        EXPECT_TRUE(app.accepts(preset.product, preset.version).ok());
        // The file is exactly what the writer makes of it, so it reads back bit for bit.
        EXPECT_EQ(preset.to_text(tarvik::PARAMS), entry.text);
        // One value per parameter, in table order, each already in range.
        ASSERT_EQ(preset.values.size(), tarvik::PARAMS.size());
        // values_for yields one float per table row. Comparing it with the raw values of the file
        // shows that loading changed nothing: a value outside its range would be clamped and come
        // back different. The size check above must stay an ASSERT, as the loop indexes
        // preset.values by table row.
        const std::vector<float> loaded = preset.values_for(tarvik::PARAMS);
        for (std::size_t i = 0; i < tarvik::PARAMS.size(); ++i) {
            EXPECT_EQ(preset.values[i].id, tarvik::PARAMS[i].id);
            EXPECT_EQ(preset.values[i].value, loaded[i]) << tarvik::PARAMS[i].name;
        }
    }
}

TEST(FactoryBank, CategoriesComeInOneRunEachWithUniqueNames) {
    const auto& bank = tarvik::factory_presets();
    ASSERT_GE(bank.size(), 28u);
    std::vector<std::string> runs;
    std::set<std::string> names;
    for (const lm::FactoryPreset& entry : bank) {
        // A category is added only when it differs from the one before it. Drums, Drums, Bass,
        // Drums gives three runs but two distinct categories, and the size comparison below then
        // fails.
        if (runs.empty() || runs.back() != entry.category) runs.push_back(entry.category);
        // The key holds the category too, so two categories may each have a preset of the same
        // name.
        EXPECT_TRUE(names.insert(entry.category + "/" + entry.name).second) << entry.name;
        // Category and name are joined with a slash to identify a preset, so a slash inside a name
        // would blur where the category ends.
        EXPECT_EQ(entry.name.find('/'), std::string::npos);
    }
    const std::set<std::string> categories(runs.begin(), runs.end());
    EXPECT_EQ(categories.size(), runs.size()) << "a category is split in the list";
    EXPECT_GE(categories.size(), 5u);
    EXPECT_LE(categories.size(), 7u);
}

// Every control moves in some preset; every switch and mode is used both (all) ways.
TEST(FactoryBank, UsesEveryControl) {
    // One set per parameter, in table order, collecting each distinct value that the bank gives
    // it.
    std::vector<std::set<float>> seen(tarvik::PARAMS.size());
    for (const lm::FactoryPreset& entry : tarvik::factory_presets()) {
        const std::vector<float> values = parsed(entry).values_for(tarvik::PARAMS);
        for (std::size_t i = 0; i < values.size(); ++i) seen[i].insert(values[i]);
    }
    for (std::size_t i = 0; i < tarvik::PARAMS.size(); ++i) {
        const lm::ParamSpec& spec = tarvik::PARAMS[i];
        SCOPED_TRACE(std::string(spec.name));
        EXPECT_TRUE(std::any_of(seen[i].begin(), seen[i].end(), [&](float v) { return v != spec.default_value; }));
        // Solo is exempt from the full sweep only; the check above still wants one preset that
        // moves it off its default.
        if (spec.kind != lm::ParamKind::Continuous && spec.name != "Solo") {
            // Both ends are included, so a switch from 0 to 1 needs presets with 0 and with 1.
            // Small whole numbers are exact in a float, which lets the set find them by equality.
            for (float v = spec.min; v <= spec.max; v += 1.0f) EXPECT_TRUE(seen[i].contains(v)) << "value " << v;
        }
    }
}

// The build step: a bank it refuses fails the build with the file and the reason.
class BankBuild : public TempDirTest {
protected:
    // The tests edit and delete presets, so they work on a copy under dir and leave the shipped
    // folder as it is.
    void SetUp() override {
        TempDirTest::SetUp();
        fs::copy(TARVIK_PRESETS, dir / "presets", fs::copy_options::recursive);
    }
    // The place is "Category/Name" without extension, as in bank.list. The file need not exist:
    // the "unlisted" case uses this path to create one.
    fs::path preset(const std::string& place) const { return dir / "presets" / (place + ".preset"); }
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before a build reads it.
    void write(const fs::path& path, const std::string& text) const { std::ofstream(path) << text; }
    // A file that cannot be opened reads as an empty string, so a missing output shows up as a
    // failed search in the caller.
    std::string read(const fs::path& path) const {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Changes the first match only. The ASSERT reports a shipped preset that no longer holds the
    // expected text; otherwise the case would build an unspoilt bank. It leaves just this helper,
    // and the test itself runs on.
    void replace(const fs::path& path, const std::string& from, const std::string& to) const {
        std::string text = read(path);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        write(path, text.replace(at, from.size(), to));
    }
    Outcome build() const {
        return run_command(std::string(TARVIK_BANK) + " '" + (dir / "presets").string() + "' '" +
                           (dir / "bank.cpp").string() + "'");
    }
};

TEST_F(BankBuild, ShippedBankBuilds) {
    const Outcome outcome = build();
    EXPECT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_NE(read(dir / "bank.cpp").find("Punchy Grit"), std::string::npos);
}

TEST_F(BankBuild, RefusesAMalformedBank) {
    const fs::path punchy = preset("Drums/Punchy Grit");
    // The spoiling step is stored as a function so that it runs inside the loop, after the folder
    // has been put back. The file and the reason are both searched for in the output of the build.
    const struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* file;
        const char* reason;
    } cases[] = {
        {"syntax", [&] { replace(punchy, "p1 = 0", "p1 0"); }, "Punchy Grit.preset", "expected `key = value`"},
        {"unknown id", [&] { replace(punchy, "p38 = 0", "p38 = 0\np99 = 1"); }, "Punchy Grit.preset",
         "p99 names no parameter"},
        {"out of range", [&] { replace(punchy, "p4 = 4", "p4 = 40"); }, "Punchy Grit.preset", "outside its range"},
        {"missing value", [&] { replace(punchy, "p38 = 0  # Solo: Off\n", ""); }, "Punchy Grit.preset",
         "does not set every parameter"},
        {"wrong name", [&] { replace(punchy, "name = Punchy Grit", "name = Punchy"); }, "Punchy Grit.preset",
         "its name line says"},
        {"wrong category", [&] { replace(punchy, "category = Drums", "category = Bass"); }, "Punchy Grit.preset",
         "its category line"},
        {"no comment", [&] { replace(punchy, "comment = ", "# "); }, "Punchy Grit.preset", "it has no comment"},
        {"not UTF-8", [&] { replace(punchy, "author = Zanthe Labs", "author = Zanthe\xff"); }, "Punchy Grit.preset",
         "not valid UTF-8"},
        {"unlisted", [&] { fs::copy_file(punchy, preset("Drums/Stray")); }, "Stray.preset", "not in bank.list"},
        {"listed, missing", [&] { fs::remove(punchy); }, "Punchy Grit.preset", "No such file"},
    };
    // Taken before the first case spoils anything, and kept beside the presets folder so that the
    // build is not given it.
    const fs::path pristine = dir / "pristine";
    fs::copy(dir / "presets", pristine, fs::copy_options::recursive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is removed rather than copied over: Stray.preset would otherwise survive into
        // the next case, and fs::copy without an overwrite option reports an error on files that
        // exist.
        fs::remove_all(dir / "presets");
        fs::copy(pristine, dir / "presets", fs::copy_options::recursive);
        c.spoil();
        const Outcome outcome = build();
        EXPECT_EQ(outcome.code, 1);
        EXPECT_NE(outcome.out.find(c.file), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.out.find(c.reason), std::string::npos) << outcome.out;
        // Nothing clears bank.cpp between cases, so a refused build that wrote it would make the
        // later cases fail here too.
        EXPECT_FALSE(fs::exists(dir / "bank.cpp"));
    }
}

}  // namespace
