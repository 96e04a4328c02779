/*
 * Checks the built LV2 bundle from the outside, as a host would meet it. The Turtle goes through
 * lv2_validate and is then read back through lilv, port by port, against tarvik::PARAMS, so the
 * table and the bundle's description cannot drift apart unnoticed. The shared objects are
 * inspected with readelf and nm for what they link to and what they export. The tests share no
 * state beyond the bundle path, and each can run alone.
 */
#include <set>
#include <string>

#include "command.hpp"
#include "lv2_rig.hpp"
#include "requirement.hpp"

namespace {

using loomcanvas::model::ParamKind;

// File names are appended to this directly, so the path has to end in a slash.
const std::string BUNDLE = TARVIK_LV2_BUNDLE;

bool have(const char* program) { return run_command(std::string("command -v ") + program).code == 0; }

TEST(Bundle, TurtlePassesLv2Validate) {
    if (!have("lv2_validate")) TARVIK_MISSING("lv2_validate (Debian package lv2-dev; scripts/setup.sh installs it)");
    // The shell expands the pattern, so the Turtle files at the top of the bundle are validated in
    // one run.
    const Outcome outcome = run_command("lv2_validate " + BUNDLE + "*.ttl");
    EXPECT_EQ(outcome.code, 0) << outcome.out;
    // The summary has to agree with the exit code. A text such as "Found 10 errors" does not
    // match, because "Found" must be followed directly by the 0.
    EXPECT_NE(outcome.out.find("Found 0 errors"), std::string::npos) << outcome.out;
}

// Every port as a host reads it: layout, symbols, ranges, defaults and properties.
TEST(Bundle, PortsAreThoseOfTheParameterTable) {
    World w;
    const LilvPlugin* plugin = w.plugin();
    ASSERT_NE(plugin, nullptr);
    // 4 audio ports, 38 parameters and 2 atom ports make 44. A wrong count ends the test here,
    // before lookups by index could return null.
    ASSERT_EQ(lilv_plugin_get_num_ports(plugin), 44u);
    const auto* audio = w.uri(LILV_URI_AUDIO_PORT);
    const auto* input = w.uri(LILV_URI_INPUT_PORT);
    const auto* output = w.uri(LILV_URI_OUTPUT_PORT);
    const auto* control = w.uri(LILV_URI_CONTROL_PORT);
    const auto* atom = w.uri("http://lv2plug.in/ns/ext/atom#AtomPort");
    const auto* toggled = w.uri("http://lv2plug.in/ns/lv2core#toggled");
    const auto* integer = w.uri("http://lv2plug.in/ns/lv2core#integer");
    const auto* enumeration = w.uri("http://lv2plug.in/ns/lv2core#enumeration");
    const auto* optional = w.uri("http://lv2plug.in/ns/lv2core#connectionOptional");
    const auto* unit = w.uri("http://lv2plug.in/ns/extensions/units#unit");
    const auto* logarithmic = w.uri("http://lv2plug.in/ns/ext/port-props#logarithmic");

    const char* audio_symbols[] = {"in_l", "in_r", "out_l", "out_r"};
    for (std::uint32_t p = 0; p < 4; ++p) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
        EXPECT_TRUE(lilv_port_is_a(plugin, port, audio));
        EXPECT_TRUE(lilv_port_is_a(plugin, port, p < 2 ? input : output));
        EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), audio_symbols[p]);
    }

    // Row i of the table must sit at port FIRST_PARAM_PORT + i, so reordering or inserting rows
    // moves port indices as well.
    for (std::size_t i = 0; i < 38; ++i) {
        const auto& spec = tarvik::PARAMS[i];
        SCOPED_TRACE(std::string(spec.name));
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, FIRST_PARAM_PORT + std::uint32_t(i));
        ASSERT_NE(port, nullptr);
        EXPECT_TRUE(lilv_port_is_a(plugin, port, control));
        EXPECT_TRUE(lilv_port_is_a(plugin, port, input));
        EXPECT_EQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), spec.symbol);
        // lilv hands out a new node for the name, which the caller frees; the symbol above stays
        // owned by the port.
        LilvNode* name = lilv_port_get_name(plugin, port);
        EXPECT_EQ(lilv_node_as_string(name), spec.name);
        lilv_node_free(name);

        LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
        // Each of the three nodes is new and stays null if the Turtle lacks that value, hence the
        // assertion before they are read. The floats are compared exactly, so the Turtle's
        // decimals must parse to the very floats of the table.
        lilv_port_get_range(plugin, port, &def, &min, &max);
        ASSERT_TRUE(def && min && max);
        EXPECT_EQ(lilv_node_as_float(def), spec.default_value);
        EXPECT_EQ(lilv_node_as_float(min), spec.min);
        EXPECT_EQ(lilv_node_as_float(max), spec.max);
        lilv_node_free(def);
        lilv_node_free(min);
        lilv_node_free(max);

        const auto labels = spec.shown_labels();
        // Only a switch labelled Off and On counts as a plain toggle. One with other labels needs
        // its scale points to show them, so if stepped it is expected as an integer enumeration.
        // The kind is tested first, so labels are indexed for toggles only.
        const bool on_off = spec.kind == ParamKind::Toggle && labels[0] == "Off" && labels[1] == "On";
        EXPECT_EQ(lilv_port_has_property(plugin, port, toggled), on_off);
        EXPECT_EQ(lilv_port_has_property(plugin, port, enumeration), spec.stepped() && !on_off);
        EXPECT_EQ(lilv_port_has_property(plugin, port, integer), spec.stepped() && !on_off);
        if (spec.stepped() && !on_off) {
            LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
            // Sets make the comparison independent of the order in which lilv returns the points.
            std::set<std::pair<float, std::string>> got, want;
            LILV_FOREACH (scale_points, it, points) {
                const LilvScalePoint* point = lilv_scale_points_get(points, it);
                got.emplace(lilv_node_as_float(lilv_scale_point_get_value(point)),
                            lilv_node_as_string(lilv_scale_point_get_label(point)));
            }
            // A label's index is its port value: the third label belongs to 2.0.
            for (std::size_t v = 0; v < labels.size(); ++v) want.emplace(float(v), std::string(labels[v]));
            EXPECT_EQ(got, want);
            lilv_scale_points_free(points);
        }
        // A display-mapped row's points read as the faceplate shows them
        // ("0.10 (minimum)"), never as the stored exponent.
        if (spec.display) {
            LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
            std::set<std::pair<float, std::string>> got;
            LILV_FOREACH (scale_points, it, points) {
                const LilvScalePoint* point = lilv_scale_points_get(points, it);
                got.emplace(lilv_node_as_float(lilv_scale_point_get_value(point)),
                            lilv_node_as_string(lilv_scale_point_get_label(point)));
            }
            // Three points are expected even where the default equals an end of the range, since
            // the suffixes keep the pairs distinct.
            const std::set<std::pair<float, std::string>> want{{spec.min, spec.format(spec.min) + " (minimum)"},
                                                               {spec.default_value,
                                                                spec.format(spec.default_value) + " (default)"},
                                                               {spec.max, spec.format(spec.max) + " (maximum)"}};
            EXPECT_EQ(got, want);
            lilv_scale_points_free(points);
        }
        // Every row with a unit names one; Bit Depth, Decay and both crossovers move logarithmically.
        LilvNodes* units = lilv_port_get_value(plugin, port, unit);
        // lilv returns null when the port has no unit. A row with a display mapping must have one
        // even if its own unit text is empty.
        EXPECT_EQ(units != nullptr && lilv_nodes_size(units) == 1, !spec.unit.empty() || spec.display != nullptr);
        lilv_nodes_free(units);
        // The unit alone decides this, so a new row in bits, ms or Hz must be marked logarithmic
        // too.
        const bool log_row = spec.unit == "bits" || spec.unit == "ms" || spec.unit == "Hz";
        EXPECT_EQ(lilv_port_has_property(plugin, port, logarithmic), log_row);
    }

    for (const std::uint32_t p : {CONTROL_PORT, NOTIFY_PORT}) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
        EXPECT_TRUE(lilv_port_is_a(plugin, port, atom));
        EXPECT_TRUE(lilv_port_has_property(plugin, port, optional)) << "hosts without atom ports must still load us";
    }
    LilvNodes* required = lilv_plugin_get_required_features(plugin);
    // A host that lacks a required feature may refuse the plug-in, so none may be listed.
    EXPECT_EQ(lilv_nodes_size(required), 0u);
    lilv_nodes_free(required);
}

// A final newline adds no empty line, but blank lines inside the text are kept: "a\n\nb\n" gives
// "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        out.push_back(text.substr(at, end - at));
        // Without this break, npos + 1 would wrap to 0 and the loop would start over forever.
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

std::vector<std::string> exported(const std::string& so) {
    // Reads the dynamic symbol table without the symbols the object merely imports.
    const Outcome outcome = run_command("nm -D --defined-only " + so);
    EXPECT_EQ(outcome.code, 0) << outcome.out;
    std::vector<std::string> names;
    for (const auto& line : lines_of(outcome.out)) {
        // The name follows the last space, as in "0000000000001139 T lv2_descriptor".
        if (!line.empty()) names.push_back(line.substr(line.rfind(' ') + 1));
    }
    return names;
}

// A host scans the DSP object without loading any editor library, and sees one symbol.
TEST(Bundle, DspObjectNeedsNoEditorLibraryAndEachObjectExportsOnlyItsDescriptor) {
    const std::string so = BUNDLE + "Tarvik.so";
    const Outcome needed = run_command("readelf -d " + so + " | grep NEEDED");
    // grep fails when nothing matches, so an unreadable object cannot pass the loop below with an
    // empty list.
    ASSERT_EQ(needed.code, 0) << needed.out;
    for (const char* library : {"libX11", "libxcb", "libcairo", "libharfbuzz", "libdbus", "libfreetype", "libpng",
                                "libxkbcommon"}) {
        // Matching by substring covers versions and relatives: "libxcb" also finds
        // libxcb-shm.so.0. Only direct dependencies are listed here.
        EXPECT_EQ(needed.out.find(library), std::string::npos) << library << " in\n" << needed.out;
    }
    // Comparing the whole list makes one extra exported symbol fail just as a missing descriptor
    // does.
    EXPECT_EQ(exported(so), std::vector<std::string>{"lv2_descriptor"});
    EXPECT_EQ(exported(BUNDLE + "TarvikUI.so"), std::vector<std::string>{"lv2ui_descriptor"});
}

}  // namespace
