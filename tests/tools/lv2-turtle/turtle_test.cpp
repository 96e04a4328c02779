/*
 * Checks the Turtle writer in two ways: its number and string formatting directly, and a whole
 * generated bundle by loading it with lilv. The formatting is tested under a locale with a decimal
 * comma, which is compiled on the spot. For the bundle, factory presets are turned into port
 * values, written to a temporary folder together with the plugin description, and one of them is
 * read back as a state. The last test feeds presets that must be refused and looks for the cause
 * in the error.
 */
#include <lilv/lilv.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <map>
#include <string>

#include <lv2/presets/presets.h>
#include <lv2/urid/urid.h>

#include <lv2_turtle/turtle.hpp>
#include <tarvik/params.hpp>

#include "command.hpp"
#include "requirement.hpp"

namespace {

using loomcanvas::model::FactoryPreset;

const lv2_turtle::Bundle BUNDLE{
    .uri = "urn:test:crusher",
    .ui_uri = "urn:test:crusher#ui",
    .name = "Crusher",
    .vendor = "Test",
    .version = "1.4.2",
    .binary = "crusher.so",
    .plugin_ttl = "crusher.ttl",
    .ui_binary = std::nullopt,
    .ui_ttl = "ui.ttl",
    .presets_ttl = "presets.ttl",
};

// The name line is the same for every fixture, so a label read back later must come from the
// FactoryPreset entry and not from this text.
std::string preset_text(const std::string& body) {
    return "# loomcanvas preset\nformat = 1\nproduct = Tarvik\nversion = 0.2.0\nname = x\n" + body;
}

// A German locale compiled into the test's folder, so the check does not
// hang on which locales the machine happens to have generated.
struct Numbers : TempDirTest {};

TEST_F(Numbers, ReadBackExactlyWhateverTheLocale) {
    if (run_command("command -v localedef").code != 0 || !std::filesystem::exists("/usr/share/i18n/locales/de_DE")) {
        TARVIK_MISSING("localedef and the de_DE locale source (Debian package locales)");
    }
    // Success is judged by the file below and not by the exit code, as localedef can return
    // non-zero for mere warnings after writing the locale.
    const Outcome made = run_command("localedef -i de_DE -f UTF-8 " + path("de_DE.UTF-8"));
    ASSERT_TRUE(std::filesystem::exists(dir / "de_DE.UTF-8" / "LC_NUMERIC")) << made.out;
    // A later setlocale call may overwrite the string this points to, so it is copied before the
    // switch.
    const char* kept = std::setlocale(LC_NUMERIC, nullptr);
    const std::string restore = kept ? kept : "C";
    // glibc looks at LOCPATH when setlocale loads a locale, so it is needed for that one call and
    // removed right after.
    ASSERT_EQ(::setenv("LOCPATH", dir.c_str(), 1), 0);
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    ::unsetenv("LOCPATH");
    ASSERT_TRUE(switched) << "the compiled locale did not load";
    char comma[8];
    std::snprintf(comma, sizeof comma, "%.1f", 1.5);
    EXPECT_STREQ(comma, "1,5") << "the locale has no decimal comma, so the check below proves nothing";

    // A decimal comma would make every range unreadable.
    const std::pair<float, const char*> cases[] = {
        {20.0f, "20.0"}, {-1.0f, "-1.0"}, {0.1f, "0.1"}, {2449.49f, "2449.49"}, {70.710678f, "70.71068"},
    };
    // Whole numbers keep a ".0", and 70.710678f comes out as 70.71068, one digit shorter but still
    // the same float.
    for (const auto& [value, text] : cases) EXPECT_EQ(lv2_turtle::number(value), text);
    // The locale is process-wide. Between the switch and this line only EXPECT is used, so a
    // failed check cannot return early and leave the comma in force.
    std::setlocale(LC_NUMERIC, restore.c_str());
    EXPECT_EQ(lv2_turtle::literal("say \"hi\"\\"), "\"say \\\"hi\\\"\\\\\"");
}

struct Presets : TempDirTest {};

// The generator against a small fixture bank, read back as a host reads presets.
TEST_F(Presets, EachFactoryPresetBecomesAPresetWithItsPortValues) {
    // The first preset sets p36 to 7, beyond its range, to show the clamping. The second has
    // quotes in its name, which the written Turtle must escape for the bundle to load.
    const std::vector<FactoryPreset> factory{
        {"Bass", "Sub Grit", preset_text("p4 = 2.5\np9 = 1\np36 = 7\n")},
        {"Mix Bus", "Air \"Lift\"", preset_text("p37 = 40\n")},
    };
    auto ports = lv2_turtle::preset_ports(factory, tarvik::PARAMS);
    ASSERT_TRUE(ports) << ports.error();
    ASSERT_TRUE(lv2_turtle::write_bundle(dir, BUNDLE, tarvik::PARAMS, *ports));

    LilvWorld* world = lilv_world_new();
    // lilv wants the URI of a bundle folder to end in a slash.
    LilvNode* bundle = lilv_new_file_uri(world, nullptr, (dir.string() + "/").c_str());
    // Loads this bundle alone, so plugins installed on the machine play no part.
    lilv_world_load_bundle(world, bundle);
    LilvNode* uri = lilv_new_uri(world, BUNDLE.uri.c_str());
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
    ASSERT_NE(plugin, nullptr);
    LilvNode* preset_class = lilv_new_uri(world, LV2_PRESETS__Preset);
    LilvNodes* presets = lilv_plugin_get_related(plugin, preset_class);
    EXPECT_EQ(lilv_nodes_size(presets), 2u);

    std::map<std::string, LV2_URID> ids;
    // Numbers start at 1 because LV2 reserves 0 for a failed mapping. emplace leaves an existing
    // entry alone, so a repeated URI gets its first number back. The map travels through the
    // handle, as a C callback cannot capture.
    LV2_URID_Map map{&ids, [](LV2_URID_Map_Handle h, const char* u) -> LV2_URID {
                         auto& m = *static_cast<std::map<std::string, LV2_URID>*>(h);
                         return m.emplace(u, LV2_URID(m.size() + 1)).first->second;
                     }};
    const std::string first = lv2_turtle::preset_uri(BUNDLE.uri, "Bass", "Sub Grit");
    LilvNode* first_node = lilv_new_uri(world, first.c_str());
    // Finding the related presets needs only the manifest; the port values are in a file it refers
    // to, which has to be loaded before the state is made.
    lilv_world_load_resource(world, first_node);
    LilvState* state = lilv_state_new_from_world(world, &map, first_node);
    ASSERT_NE(state, nullptr);
    EXPECT_STREQ(lilv_state_get_label(state), "Sub Grit");
    std::map<std::string, float> values;
    lilv_state_emit_port_values(
        state,
        [](const char* symbol, void* user, const void* value, std::uint32_t size, std::uint32_t) {
            // A value that is not the size of a float is dropped, and the count of ports below
            // then comes out short.
            if (size == sizeof(float)) (*static_cast<std::map<std::string, float>*>(user))[symbol] = *static_cast<const float*>(value);
        },
        &values);
    // Every port, the preset's values clamped and the rest at their defaults.
    EXPECT_EQ(values.size(), 38u);
    // The count has to be checked before these lookups, since operator[] adds a missing symbol
    // with the value 0.
    EXPECT_EQ(values["low_bit_depth"], 2.5f);
    EXPECT_EQ(values["low_on"], 1.0f);
    // The text asked for 7; the top of the range is 2.
    EXPECT_EQ(values["stereo"], 2.0f);
    // The 40 belongs to the other preset, so the default here also shows that the two are not
    // mixed up.
    EXPECT_EQ(values["mix"], 100.0f);
    EXPECT_EQ(values["low_decay"], 300.0f);
    lilv_state_free(state);
    lilv_node_free(first_node);
    lilv_nodes_free(presets);
    lilv_node_free(preset_class);
    lilv_node_free(uri);
    lilv_node_free(bundle);
    // Goes last, as the nodes and the plugin were made from this world.
    lilv_world_free(world);
}

TEST(PresetPorts, AnUnreadableOrRepeatedPresetFailsNamingIt) {
    const std::vector<FactoryPreset> unreadable{{"Bass", "Broken", "not a preset"}};
    auto result = lv2_turtle::preset_ports(unreadable, tarvik::PARAMS);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find("Bass/Broken"), std::string::npos) << result.error();
    // A preset's URI is built from its category and name, so these two entries would end up as one
    // resource. Their text has the same header as the readable fixtures, which leaves the
    // repetition as the cause.
    const std::vector<FactoryPreset> twice{{"Bass", "Sub", preset_text("")}, {"Bass", "Sub", preset_text("")}};
    result = lv2_turtle::preset_ports(twice, tarvik::PARAMS);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find("appears twice"), std::string::npos) << result.error();
}

}  // namespace
