// The host's own preset browser: the built plug-in's preset-discovery factory
// indexed by the test host's indexer, and presets loaded through preset-load.

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include <loomcanvas/model/preset.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/params.hpp>
#include <test_host/presets.hpp>
#include <test_host/streams.hpp>

#include "command.hpp"
#include "plugin_fixture.hpp"

namespace {

namespace fs = std::filesystem;
namespace lm = loomcanvas::model;

// The name line differs from the file name `Top.preset` on purpose, so that tests can tell which
// of the two the plug-in uses.
constexpr char TOP[] = "# loomcanvas preset\nproduct = Tarvik\nversion = 0.2.0\nname = Inner Name\np4 = 2\np9 = 1\n";
// Carries an author and a comment, which the index must report as creator and description.
constexpr char WARM[] =
    "# loomcanvas preset\nproduct = Tarvik\nversion = 0.2.0\nname = Warm\nauthor = Me\ncomment = Soft steps\n"
    "p15 = 9\np16 = 40\n";

// A user preset folder in a fresh XDG_DATA_HOME with good presets and every
// kind of bad file the crawl and a load must refuse clearly.
struct UserPresets : TempDirTest {
    void SetUp() override {
        TempDirTest::SetUp();
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        root = dir / "data" / "Tarvik" / "presets";
        // Creates `root` as well as the category folder, so it must come before any `put`, which
        // does not create folders.
        fs::create_directories(root / "Pads");
        put("Top.preset", TOP);
        put("Pads/Warm.preset", WARM);
        // Lacks the `.preset` extension, so the crawl must pass over it without even reporting an
        // error.
        put("notes.txt", "not a preset at all");
        for (const auto& [file, text] : BAD_TEXTS) put(file, text);
        // A pipe with a matching extension: opening one for reading normally blocks until a writer
        // appears, so a reader that doesn't look at the file type first could hang here.
        ASSERT_EQ(::mkfifo((root / "Pipe.preset").c_str(), 0600), 0);
        put("Huge.preset", "");
        // One byte over 64 MiB, 67108865 in all. Resizing sets the length without the test having
        // to write that much data.
        fs::resize_file(root / "Huge.preset", (std::uintmax_t{64} << 20) + 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        TempDirTest::TearDown();
    }
    // Binary mode keeps the bytes as given, including the invalid UTF-8 in `Binary.preset`.
    void put(const std::string& file, const std::string& text) const {
        std::ofstream(root / file, std::ios::binary) << text;
    }

    inline static const std::map<std::string, std::string> BAD_TEXTS{
        {"Broken.preset", "# loomcanvas preset\nname = Broken\nthis is not a line\n"},
        {"Other.preset", "# loomcanvas preset\nproduct = Other\nversion = 1.0.0\nname = Other\n"},
        {"Binary.preset", "# loomcanvas preset\nname = \xff\xfe\n"},
    };
    // Each bad file and the words its error must carry.
    inline static const std::map<std::string, std::string> BAD{
        {"Broken.preset", "line 3: expected `key = value`, found \"this is not a line\""},
        {"Other.preset", "it is a Other preset, not Tarvik"},
        {"Binary.preset", "the file is not valid UTF-8"},
        {"Pipe.preset", "not a regular file"},
        {"Huge.preset", "the file is too large for a preset or bank"},
    };

    // The user preset folder, set in `SetUp`; paths given to `put` are relative to it.
    fs::path root;
};

// Returns null after recording a failure. An `EXPECT` does not stop the test, so callers assert on
// the result before using it.
std::unique_ptr<test_host::Library> open_library() {
    std::string error;
    auto library = test_host::Library::open(plugin_path(), error);
    EXPECT_TRUE(library) << error;
    return library;
}

lm::Preset parsed(const std::string& text) {
    auto preset = lm::Preset::parse(text);
    EXPECT_TRUE(preset.ok());
    // A failed parse has been recorded by now; the empty preset avoids dereferencing a result that
    // holds no value.
    return preset.ok() ? *preset : lm::Preset{};
}

using Discovery = UserPresets;

TEST_F(Discovery, IndexesTheBankInsideThePluginAndTheUserFolder) {
    auto library = open_library();
    ASSERT_TRUE(library);
    std::string error;
    const auto index = test_host::index_presets(*library, error);
    ASSERT_TRUE(index) << error;

    EXPECT_EQ(index->extensions, std::vector<std::string>{"preset"});
    ASSERT_EQ(index->locations.size(), 2u);
    EXPECT_EQ(index->locations[0].kind, CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN);
    EXPECT_EQ(index->locations[0].flags, CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT);
    // The bank lives inside the plug-in, so its location has no path; its presets are told apart
    // by load key.
    EXPECT_FALSE(index->locations[0].location.has_value());
    EXPECT_EQ(index->locations[1].kind, CLAP_PRESET_DISCOVERY_LOCATION_FILE);
    EXPECT_EQ(index->locations[1].flags, CLAP_PRESET_DISCOVERY_IS_USER_CONTENT);
    EXPECT_EQ(index->locations[1].location, root.string());

    const auto& bank = tarvik::factory_presets();
    // The 2 are `Top.preset` and `Pads/Warm.preset`. As an assertion it also guards the indexing
    // in both loops below.
    ASSERT_EQ(index->presets.size(), bank.size() + 2);
    for (std::size_t i = 0; i < bank.size(); ++i) {
        // Bank presets must come first and in bank order, which is what lets one index serve both
        // lists.
        const test_host::IndexedPreset& found = index->presets[i];
        SCOPED_TRACE(bank[i].name);
        EXPECT_EQ(found.kind, CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN);
        EXPECT_EQ(found.name, bank[i].name);
        EXPECT_EQ(found.load_key, bank[i].category + "/" + bank[i].name);
        EXPECT_EQ(found.plugin_ids, std::vector<std::string>{"clap:labs.zanthe.tarvik"});
        EXPECT_EQ(found.flags, CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT);
        EXPECT_EQ(found.creators, std::vector<std::string>{"Zanthe Labs"});
        // The expected text is read from the preset's own comment line, so editing a factory
        // preset needs no change here.
        EXPECT_EQ(found.description, parsed(bank[i].text).comment);
        EXPECT_EQ(found.features, std::vector<std::string>{bank[i].category});
    }

    // Keyed by name because a directory walk promises no order for the files.
    std::map<std::string, test_host::IndexedPreset> users;
    for (std::size_t i = bank.size(); i < index->presets.size(); ++i) users[index->presets[i].name] = index->presets[i];
    // The file's name is the preset's name; a folder stands for its category.
    ASSERT_TRUE(users.contains("Top") && users.contains("Warm"));
    EXPECT_EQ(users["Top"].location, (root / "Top.preset").string());
    // A file holds one preset, so its path alone identifies it.
    EXPECT_FALSE(users["Top"].load_key.has_value());
    EXPECT_EQ(users["Top"].flags, CLAP_PRESET_DISCOVERY_IS_USER_CONTENT);
    // Lies directly in the root, so there is no folder to give it a category; `Warm` below gets
    // `Pads` from its folder.
    EXPECT_TRUE(users["Top"].features.empty());
    EXPECT_EQ(users["Warm"].features, std::vector<std::string>{"Pads"});
    EXPECT_EQ(users["Warm"].creators, std::vector<std::string>{"Me"});
    EXPECT_EQ(users["Warm"].description, "Soft steps");

    // Every preset file once, notes.txt never; each bad one with its reason.
    EXPECT_EQ(index->files_offered, 2 + BAD.size());
    // With as many errors as bad files, and each error checked against `BAD` below, the reasons
    // can be compared by file name in whatever order the crawl met them.
    ASSERT_EQ(index->errors.size(), BAD.size());
    for (const test_host::IndexError& e : index->errors) {
        const std::string file = fs::path(e.location).filename().string();
        ASSERT_TRUE(BAD.contains(file)) << file;
        // The index quotes the full file name for each bad file, for example “Pipe.preset”: not a
        // regular file. A load words some of these differently, as the refusal test further down
        // shows.
        EXPECT_EQ(e.message, "\u201C" + file + "\u201D: " + BAD.at(file));
    }
}

TEST_F(Discovery, AMissingUserFolderIsStillDeclaredAndHoldsNothing) {
    // `SetUp` has just filled this folder; the environment variable still points to its parent.
    fs::remove_all(root);
    auto library = open_library();
    ASSERT_TRUE(library);
    std::string error;
    const auto index = test_host::index_presets(*library, error);
    ASSERT_TRUE(index) << error;
    EXPECT_EQ(index->locations.size(), 2u);
    EXPECT_EQ(index->presets.size(), tarvik::factory_presets().size());
    EXPECT_TRUE(index->errors.empty());
    EXPECT_FALSE(fs::exists(root)) << "indexing creates nothing";
}

// Loads through clap.preset-load, compared with the same values set by the host.
struct PresetLoad : UserPresets {
    void SetUp() override {
        UserPresets::SetUp();
        library = open_library();
        ASSERT_TRUE(library);
    }
    void TearDown() override {
        // Order matters: instances run code from the library and were created with a host, so they
        // go first, then the hosts, then the library. The base class comes last, as it clears up
        // the folder they used.
        instances.clear();
        hosts.clear();
        library.reset();
        UserPresets::TearDown();
    }
    // Adds a host and an instance at the same index, so `hosts[1]` belongs to the second instance
    // made. The returned reference survives later calls, because the vectors hold pointers and
    // growing them does not move the instances.
    test_host::Instance& make() {
        hosts.push_back(std::make_unique<test_host::Host>());
        std::string error;
        instances.push_back(test_host::Instance::create(*library, *hosts.back(), "labs.zanthe.tarvik", error));
        EXPECT_TRUE(instances.back()) << error;
        // As a host does: a requested flush comes soon, here at once.
        const test_host::Instance* made = instances.back().get();
        // The callback keeps a plain pointer to the instance, which must therefore outlive any
        // flush request its host receives.
        hosts.back()->on_request_flush = [made] {
            test_host::InputEvents none;
            test_host::OutputEvents out;
            made->params()->flush(made->plugin(), none.list(), out.list());
        };
        return *instances.back();
    }
    static const clap_plugin_preset_load* loader(const test_host::Instance& instance) {
        return instance.extension<clap_plugin_preset_load>(CLAP_EXT_PRESET_LOAD);
    }
    static std::vector<double> values(const test_host::Instance& instance) {
        std::vector<double> all;
        // A parameter without a value becomes -999 rather than being skipped, so the list keeps
        // its length and the mismatch shows up at the right position.
        for (const auto& spec : tarvik::PARAMS) all.push_back(instance.value(spec.id).value_or(-999));
        return all;
    }
    static std::vector<double> expected(const lm::Preset& preset) {
        // Both this list and the one from `values` are built from `tarvik::PARAMS`, so they can be
        // compared element by element.
        const auto v = preset.values_for(tarvik::PARAMS);
        return {v.begin(), v.end()};
    }
    // Two seconds of a kick-and-chord test signal through the instance.
    static std::vector<float> render(const test_host::Instance& instance) {
        const clap_plugin* plugin = instance.plugin();
        constexpr std::uint32_t frames = 256;
        EXPECT_TRUE(plugin->activate(plugin, 48000, 1, frames));
        plugin->start_processing(plugin);
        test_host::AudioBlock block(2, frames);
        std::vector<float> out;
        // 375 blocks of 256 frames make 96000 frames, two seconds at 48 kHz.
        for (std::uint32_t b = 0; b < 375; ++b) {
            for (std::uint32_t i = 0; i < frames; ++i) {
                // Time comes from the absolute frame number, not the position in the block, so the
                // signal runs on without a jump at block edges.
                const float t = float(b * frames + i) / 48000.0f;
                // The decay restarts every half second, giving four hits at 60 Hz.
                const float kick = std::sin(6.2831853f * 60.0f * t) * std::exp(-8.0f * std::fmod(t, 0.5f));
                const float chord = 0.2f * (std::sin(6.2831853f * 220.0f * t) + std::sin(6.2831853f * 330.0f * t));
                // The kick is equal in both channels and the chord has opposite sign in the right
                // one, so the signal has both a mid and a side part.
                block.in[0][i] = 0.5f * kick + chord;
                block.in[1][i] = 0.5f * kick - chord;
            }
            test_host::InputEvents events;
            test_host::OutputEvents out_events;
            const clap_process process = block.process(frames, events, out_events);
            EXPECT_NE(plugin->process(plugin, &process), CLAP_PROCESS_ERROR);
            // Appends 256 left samples and then 256 right ones for each block. That is enough to
            // compare two renders, but the result is not a continuous channel.
            for (std::uint32_t c = 0; c < 2; ++c) out.insert(out.end(), block.out[c].begin(), block.out[c].end());
        }
        plugin->stop_processing(plugin);
        plugin->deactivate(plugin);
        return out;
    }
    static std::vector<std::uint8_t> save(const test_host::Instance& instance) {
        test_host::OutStream out(SIZE_MAX);
        EXPECT_TRUE(instance.state()->save(instance.plugin(), out.stream()));
        return out.bytes;
    }
    static bool holds(const std::vector<std::uint8_t>& blob, const std::string& text) {
        // Looks for the bytes anywhere in the saved state, so the tests need not know its layout;
        // a match does not tell which field holds the text.
        return std::search(blob.begin(), blob.end(), text.begin(), text.end()) != blob.end();
    }

    // Declared before the hosts and instances because members are destroyed in reverse order,
    // which matches the order in `TearDown`.
    std::unique_ptr<test_host::Library> library;
    std::vector<std::unique_ptr<test_host::Host>> hosts;
    std::vector<std::unique_ptr<test_host::Instance>> instances;
};

TEST_F(PresetLoad, AFactoryPresetByKeySoundsAsTheSameValuesSetByTheHost) {
    const lm::FactoryPreset& entry = tarvik::factory_presets()[0];
    const lm::Preset preset = parsed(entry.text);
    const std::string key = entry.category + "/" + entry.name;

    // Made first, so it takes `hosts[0]`, and the loaded instance's reports are found in
    // `hosts[1]`.
    test_host::Instance& untouched = make();
    test_host::Instance& loaded = make();
    ASSERT_TRUE(loader(loaded)->from_location(loaded.plugin(), CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN, nullptr,
                                              key.c_str()));
    ASSERT_EQ(hosts[1]->preset_loads.size(), 1u);
    EXPECT_EQ(hosts[1]->preset_loads[0].load_key, key);
    EXPECT_FALSE(hosts[1]->preset_loads[0].error.has_value());
    EXPECT_EQ(values(loaded), expected(preset));

    test_host::Instance& by_host = make();
    test_host::InputEvents events;
    test_host::OutputEvents out_events;
    // Sends just the values the preset lists; the other parameters stay as a new instance has
    // them.
    for (const lm::PresetValue& v : preset.values) events.param_value(0, v.id, v.value);
    by_host.params()->flush(by_host.plugin(), events.list(), out_events.list());

    const auto reference = render(by_host);
    // Compared sample for sample without tolerance, so the same values must give identical output
    // whichever way they were set.
    EXPECT_EQ(render(loaded), reference);
    // Guards the check above: if the preset changed nothing audible, equal renders would prove
    // little.
    EXPECT_NE(render(untouched), reference);

    // The session remembers the factory place, and a new instance restores it.
    const auto blob = save(loaded);
    EXPECT_TRUE(holds(blob, entry.name));
    EXPECT_TRUE(holds(blob, "factory:" + entry.category));
    test_host::Instance& restored = make();
    test_host::InStream in(blob, SIZE_MAX);
    ASSERT_TRUE(restored.state()->load(restored.plugin(), in.stream()));
    // Saved again from the new instance, so the place must have been taken over by the load and
    // not just accepted.
    EXPECT_TRUE(holds(save(restored), "factory:" + entry.category));
}

TEST_F(PresetLoad, AUserFileByPathKeepsItsFolderAndFileName) {
    test_host::Instance& instance = make();
    const std::string path = (root / "Pads" / "Warm.preset").string();
    ASSERT_TRUE(loader(instance)->from_location(instance.plugin(), CLAP_PRESET_DISCOVERY_LOCATION_FILE, path.c_str(),
                                                nullptr));
    EXPECT_EQ(values(instance), expected(parsed(WARM)));
    // The folder below the preset root becomes the remembered place, with `user:` where a bank
    // preset has `factory:`.
    EXPECT_TRUE(holds(save(instance), "user:Pads"));

    const std::string top = (root / "Top.preset").string();
    // A second load into the same instance: its name must replace the one from `Warm`, and the
    // host must hear of both loads.
    ASSERT_TRUE(loader(instance)->from_location(instance.plugin(), CLAP_PRESET_DISCOVERY_LOCATION_FILE, top.c_str(),
                                                nullptr));
    const auto blob = save(instance);
    EXPECT_TRUE(holds(blob, "Top")) << "the file's name wins over its name line";
    EXPECT_FALSE(holds(blob, "Inner Name"));
    ASSERT_EQ(hosts[0]->preset_loads.size(), 2u);
    EXPECT_EQ(hosts[0]->preset_loads[1].location, top);
}

TEST_F(PresetLoad, ABadLocationIsRefusedWithItsReasonAndLeavesTheSound) {
    test_host::Instance& instance = make();
    ASSERT_TRUE(loader(instance)->from_location(instance.plugin(), CLAP_PRESET_DISCOVERY_LOCATION_FILE,
                                                (root / "Top.preset").c_str(), nullptr));
    // Taken after a good load, so each refusal below is measured against a preset that is in
    // place.
    const auto before = values(instance);
    struct Case {
        std::uint32_t kind;
        // Empty means that a null location is passed to the plug-in; the loop below makes the
        // conversion.
        std::string location;
        const char* key;
        std::string error;
    };
    std::vector<Case> cases{
        {CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN, "", "Drums/Nothing", "no factory preset \u201CDrums/Nothing\u201D"},
        {CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN, "", nullptr, "a factory preset needs a load key"},
        {CLAP_PRESET_DISCOVERY_LOCATION_FILE, (root / "Gone.preset").string(), nullptr,
         "\u201CGone.preset\u201D: No such file or directory"},
        {CLAP_PRESET_DISCOVERY_LOCATION_FILE, (root / "Pads").string(), nullptr, "\u201CPads\u201D: Is a directory"},
        {7, "", nullptr, "unknown location kind"},
    };
    for (const auto& [file, reason] : BAD) {
        // The name without its extension: `Other.preset` becomes `Other`.
        const std::string name = fs::path(file).stem().string();
        // Read errors name the file; a text that reads but is no Tarvik preset names the preset.
        const bool read_error = file == "Pipe.preset" || file == "Huge.preset" || file == "Binary.preset";
        cases.push_back({CLAP_PRESET_DISCOVERY_LOCATION_FILE, (root / file).string(), nullptr,
                         "\u201C" + (read_error ? file : name) + "\u201D: " + reason});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location + " " + (c.key ? c.key : ""));
        // Cleared for each case, so the count of one below means that this refusal was reported
        // exactly once.
        hosts[0]->preset_loads.clear();
        EXPECT_FALSE(loader(instance)->from_location(instance.plugin(), c.kind,
                                                     c.location.empty() ? nullptr : c.location.c_str(), c.key));
        ASSERT_EQ(hosts[0]->preset_loads.size(), 1u);
        EXPECT_EQ(hosts[0]->preset_loads[0].error, c.error);
        // Checked after each case, not once at the end, so a failure points to the location that
        // disturbed the values.
        EXPECT_EQ(values(instance), before);
    }
}

}  // namespace
