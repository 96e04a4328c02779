/*
 * Builds the Turtle text of an LV2 bundle as strings: the manifest, the plug-in description, the
 * UI description and the presets. The four document functions start from the same prefix block,
 * append statements to one string and return it; values pass through number, literal or iri to get
 * valid Turtle syntax. The documents point at one another by URI and by port symbol, so a preset
 * or bank name must come from the same helper wherever it is written. Nothing is kept between
 * calls but a constant unit table, so the functions can run in whatever order suits the caller.
 */
#include <lv2_turtle/turtle.hpp>

#include <charconv>
#include <cmath>
#include <map>

#include <loomcanvas/lv2/ports.hpp>

namespace lv2_turtle {

using loomcanvas::model::ParamKind;
using loomcanvas::model::ParamScale;
using loomcanvas::model::ParamSpec;
namespace ports = loomcanvas::lv2::ports;

namespace {

// A prefixed name written further down needs its prefix declared here, or the document does not
// parse; a prefix that a document leaves unused does no harm.
constexpr std::string_view PREFIXES =
    "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix log: <http://lv2plug.in/ns/ext/log#> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix pg: <http://lv2plug.in/ns/ext/port-groups#> .\n"
    "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
    "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix rsz: <http://lv2plug.in/ns/ext/resize-port#> .\n"
    "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

// "major.minor.micro" as (minor, micro); missing parts are 0.
std::pair<unsigned, unsigned> minor_micro(std::string_view version) {
    // from_chars leaves its target alone when it fails, so these zeros are what a missing or
    // unreadable part returns. "1.4.2" gives (4, 2) and "3" gives (0, 0).
    unsigned parts[3] = {0, 0, 0};
    std::size_t at = 0;
    for (unsigned& part : parts) {
        // After a trailing dot, as in "1.", the range is empty; from_chars then reports an error
        // and the loop ends.
        const auto [end, ec] = std::from_chars(version.data() + at, version.data() + version.size(), part);
        if (ec != std::errc()) break;
        at = std::size_t(end - version.data());
        // Reading ends at the first character that is not a dot, so the suffix of "1.4.2-rc1" is
        // ignored.
        if (at >= version.size() || version[at] != '.') break;
        ++at;
    }
    return {parts[1], parts[2]};
}

// The text goes between the brackets unchanged, so it must already be a valid IRI reference. A
// relative one resolves against the document that holds it.
std::string iri(std::string_view uri) { return "<" + std::string(uri) + ">"; }

// Text as one piece of a URI: ASCII letters and digits in lower case, every
// other run of bytes one hyphen. Plain enough for every host's preset
// command line (jalv's takes no percent signs), and the same in every locale.
std::string uri_segment(std::string_view text) {
    // The hyphen is held back until the next letter or digit arrives, and is dropped while the
    // result is empty, so none stands at either end. " Lo-Fi (Hot) " becomes "lo-fi-hot"; text
    // without ASCII letters or digits becomes an empty segment.
    std::string out;
    bool gap = false;
    for (const char c : text) {
        // The unsigned value puts the bytes of non-ASCII characters at 0x80 and above, outside the
        // three ranges, whether or not char is signed.
        const auto b = static_cast<unsigned char>(c);
        const bool letter = (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
        if (letter || (b >= 'A' && b <= 'Z')) {
            if (gap && !out.empty()) out += '-';
            out += letter ? c : char(b - 'A' + 'a');
            gap = false;
        } else {
            gap = true;
        }
    }
    return out;
}

// Used both where a bank is declared and where a preset names its bank, which keeps the two URIs
// identical.
std::string bank_uri(std::string_view plugin, std::string_view category) {
    return std::string(plugin) + "#bank/" + uri_segment(category);
}

// The units LV2 names; any other unit becomes one of our own.
const std::map<std::string_view, std::string_view>& known_units() {
    // Built on the first call. Lookup is by exact spelling, and the views stay valid because they
    // refer to string literals. The mapped text is a prefixed name, to be written without quotes.
    static const std::map<std::string_view, std::string_view> units{
        {"dB", "units:db"}, {"Hz", "units:hz"}, {"ms", "units:ms"}, {"%", "units:pc"}, {"s", "units:s"},
    };
    return units;
}

// A skewed scale whose centre is between its ends on a positive range: the
// knob moves geometrically, as a host's logarithmic control does.
bool logarithmic(const ParamSpec& spec) {
    // The lower end must be above zero because a logarithmic control cannot reach it. 40 to 1000
    // with centre 200 qualifies; 0 to 100 does not, wherever its centre lies.
    return spec.scale.type == ParamScale::Type::Skew && spec.min > 0.0f && spec.scale.centre > spec.min &&
           spec.max > spec.scale.centre;
}

// Appends one port of the list that plugin_ttl opens. The parameter takes one of three forms: an
// on/off switch, a list of named steps, or a continuous range with an optional unit.
void control_port(std::string& out, const ParamSpec& spec, std::size_t index) {
    out += "\t\t[\n\t\t\ta lv2:InputPort, lv2:ControlPort ;\n";
    out += "\t\t\tlv2:index " + std::to_string(ports::param(index)) + " ;\n";
    out += "\t\t\tlv2:symbol " + literal(spec.symbol) + " ;\n";
    out += "\t\t\tlv2:name " + literal(spec.name) + " ;\n";
    out += "\t\t\tlv2:default " + number(spec.default_value) + " ;\n";
    out += "\t\t\tlv2:minimum " + number(spec.min) + " ;\n";
    out += "\t\t\tlv2:maximum " + number(spec.max) + " ;\n";
    const auto labels = spec.shown_labels();
    // The labels are checked as well as the kind, because lv2:toggled carries no wording. A toggle
    // with other words is not written as a plain switch and goes on to the stepped test, where its
    // labels can be published.
    const bool on_off = spec.kind == ParamKind::Toggle && labels.size() == 2 && labels[0] == "Off" && labels[1] == "On";
    if (on_off) {
        out += "\t\t\tlv2:portProperty lv2:toggled ;\n";
    } else if (spec.stepped()) {
        out += "\t\t\tlv2:portProperty lv2:integer, lv2:enumeration ;\n";
        // A label's position is its port value, so the third label is written with the value 2.0.
        // The labels must therefore stay in value order.
        for (std::size_t v = 0; v < labels.size(); ++v) {
            out += "\t\t\tlv2:scalePoint [ rdfs:label " + literal(labels[v]) + " ; rdf:value " +
                   number(float(v)) + " ] ;\n";
        }
    } else {
        if (logarithmic(spec)) out += "\t\t\tlv2:portProperty pprops:logarithmic ;\n";
        // A display mapping is tested before the unit, so a parameter that has both gets the
        // power-of-ten unit and its own unit is not written.
        if (spec.display) {
            // A host cannot apply the display mapping; it shows the stored
            // exponent of ten, marked as such, and names the faceplate's ends
            // and middle.
            const std::string decimals = std::to_string(spec.decimals);
            // The render text is a printf format for the host to fill in: with two decimals it
            // reads "10^%.2f".
            out += "\t\t\tunits:unit [ a units:Unit ; rdfs:label \"power of ten\" ; units:symbol \"10^x\" ; "
                   "units:render \"10^%." + decimals + "f\" ] ;\n";
            // The points read as the faceplate shows them; the stored values stay.
            const std::pair<float, const char*> points[] = {
                {spec.min, " (minimum)"}, {spec.default_value, " (default)"}, {spec.max, " (maximum)"}};
            for (const auto& [v, role] : points) {
                out += "\t\t\tlv2:scalePoint [ rdfs:label " + literal(spec.format(v) + role) + " ; rdf:value " +
                       number(v) + " ] ;\n";
            }
        } else if (const auto known = known_units().find(spec.unit); known != known_units().end()) {
            out += "\t\t\tunits:unit " + std::string(known->second) + " ;\n";
        } else if (!spec.unit.empty()) {
            // A unit "st" with one decimal gives "%.1f st". The unit becomes part of a printf
            // format here; the plain "%" does not reach this line because the unit table catches
            // it first.
            const std::string render = "%." + std::to_string(spec.decimals) + "f " + std::string(spec.unit);
            out += "\t\t\tunits:unit [ a units:Unit ; rdfs:label " + literal(spec.unit) + " ; units:symbol " +
                   literal(spec.unit) + " ; units:render " + literal(render) + " ] ;\n";
        }
    }
    // The comma promises another port. plugin_ttl keeps that promise by writing the two atom ports
    // after the parameters.
    out += "\t\t] ,\n";
}

// The group must arrive already wrapped by iri, and the side as a prefixed name, since both are
// written as they are; symbol and name are quoted here.
void audio_port(std::string& out, std::uint32_t index, bool input, std::string_view symbol, std::string_view name,
                const std::string& group, std::string_view side) {
    out += "\t\t[\n\t\t\ta lv2:AudioPort, ";
    out += input ? "lv2:InputPort ;\n" : "lv2:OutputPort ;\n";
    out += "\t\t\tlv2:index " + std::to_string(index) + " ;\n";
    out += "\t\t\tlv2:symbol " + literal(symbol) + " ;\n";
    out += "\t\t\tlv2:name " + literal(name) + " ;\n";
    out += "\t\t\tpg:group " + group + " ;\n";
    out += "\t\t\tlv2:designation " + std::string(side) + " ;\n";
    out += "\t\t] ,\n";
}

// Leaves out the separator after the bracket, unlike the other port writers, so that the caller
// can continue the list or end the statement. The symbol "notify" is repeated in ui_ttl and the
// two must match.
void atom_port(std::string& out, std::uint32_t index, bool input) {
    out += "\t\t[\n\t\t\ta atom:AtomPort, ";
    out += input ? "lv2:InputPort ;\n" : "lv2:OutputPort ;\n";
    out += "\t\t\tatom:bufferType atom:Sequence ;\n";
    out += "\t\t\tlv2:index " + std::to_string(index) + " ;\n";
    out += input ? "\t\t\tlv2:symbol \"control\" ;\n\t\t\tlv2:name \"Editor to plug-in\" ;\n"
                 : "\t\t\tlv2:symbol \"notify\" ;\n\t\t\tlv2:name \"Plug-in to editor\" ;\n";
    // A host may run the plug-in with this port left unconnected.
    out += "\t\t\tlv2:portProperty lv2:connectionOptional ;\n";
    out += "\t\t\trsz:minimumSize " + std::to_string(ports::ATOM_BUFFER_SIZE) + " ;\n";
    out += "\t\t]";
}

}  // namespace

std::string number(float value) {
    // Ample room for the shortest form of a float, so the error check below is only a guard.
    char buffer[64];
    // to_chars is locale-independent and gives the shortest text that reads back exactly.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // Turtle reads a bare 20 as an integer, so it becomes 20.0. Text such as 0.5 or 1e+10 is
    // already non-integer and stays as it is.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// A short Turtle string cannot hold a raw quote, backslash or line break, so these are escaped,
// and tabs with them. Other bytes pass through unchanged, which keeps UTF-8 text intact.
std::string literal(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// Serves the manifest and the presets document, which must name a preset alike. "Lo-Fi" and "Old
// Radio" give "#preset/lo-fi/old-radio" after the plug-in URI. Names that differ only in case or
// punctuation share a segment, so presets of one category need names that differ in more than
// that.
std::string preset_uri(std::string_view plugin, std::string_view category, std::string_view name) {
    return std::string(plugin) + "#preset/" + uri_segment(category) + "/" + uri_segment(name);
}

// Hosts read the manifest first to discover what a bundle holds, so it carries just the types and
// binaries, with rdfs:seeAlso leading to the details.
std::string manifest_ttl(const Bundle& bundle, std::span<const PresetPorts> presets) {
    std::string out(PREFIXES);
    out += iri(bundle.uri) + "\n\ta lv2:Plugin ;\n\tlv2:binary " + iri(bundle.binary) + " ;\n\trdfs:seeAlso " +
           iri(bundle.plugin_ttl) + " .\n\n";
    // The same condition guards ui:ui in plugin_ttl, so a bundle without an editor mentions none
    // in either document.
    if (bundle.ui_binary) {
        out += iri(bundle.ui_uri) + "\n\ta ui:X11UI ;\n\tui:binary " + iri(*bundle.ui_binary) +
               " ;\n\trdfs:seeAlso " + iri(bundle.ui_ttl) + " .\n\n";
    }
    // The type and lv2:appliesTo are repeated here so that a host can find the presets of a
    // plug-in before it loads their values.
    for (const PresetPorts& preset : presets) {
        out += iri(preset_uri(bundle.uri, preset.category, preset.name)) + "\n\ta pset:Preset ;\n\tlv2:appliesTo " +
               iri(bundle.uri) + " ;\n\trdfs:seeAlso " + iri(bundle.presets_ttl) + " .\n\n";
    }
    return out;
}

// A parameter's place in the table decides its port index, and the indices of the two atom ports
// depend on the table's size. Presets address ports by symbol instead.
std::string plugin_ttl(const Bundle& bundle, std::span<const ParamSpec> table) {
    const std::string in_group = iri(bundle.uri + "#in");
    const std::string out_group = iri(bundle.uri + "#out");
    // LV2 has no property for the major number, so only the other two are published.
    const auto [minor, micro] = minor_micro(bundle.version);
    std::string out(PREFIXES);
    out += in_group + "\n\ta pg:StereoGroup, pg:InputGroup ;\n\tlv2:name \"Input\" ;\n\tlv2:symbol \"in\" .\n\n";
    out += out_group + "\n\ta pg:StereoGroup, pg:OutputGroup ;\n\tlv2:name \"Output\" ;\n\tlv2:symbol \"out\" ;\n" +
           "\tpg:source " + in_group + " .\n\n";
    out += iri(bundle.uri) + "\n\ta lv2:Plugin, lv2:DistortionPlugin, doap:Project ;\n";
    out += "\tdoap:name " + literal(bundle.name) + " ;\n";
    out += "\tdoap:maintainer [ foaf:name " + literal(bundle.vendor) + " ] ;\n";
    out += "\tlv2:minorVersion " + std::to_string(minor) + " ;\n\tlv2:microVersion " + std::to_string(micro) + " ;\n";
    // Every feature is optional: the plug-in runs in the simplest host.
    out += "\tlv2:optionalFeature lv2:hardRTCapable, urid:map, log:log ;\n";
    out += "\tlv2:extensionData state:interface ;\n";
    if (bundle.ui_binary) out += "\tui:ui " + iri(bundle.ui_uri) + " ;\n";
    out += "\tpg:mainInput " + in_group + " ;\n\tpg:mainOutput " + out_group + " ;\n";
    // Opens one comma-separated list that runs through the calls below. Audio and control ports
    // end with a comma, so the atom ports must come last, and the final dot closes the whole
    // plug-in statement.
    out += "\tlv2:port\n";
    audio_port(out, ports::AUDIO_IN_LEFT, true, "in_l", "In L", in_group, "pg:left");
    audio_port(out, ports::AUDIO_IN_RIGHT, true, "in_r", "In R", in_group, "pg:right");
    audio_port(out, ports::AUDIO_OUT_LEFT, false, "out_l", "Out L", out_group, "pg:left");
    audio_port(out, ports::AUDIO_OUT_RIGHT, false, "out_r", "Out R", out_group, "pg:right");
    for (std::size_t i = 0; i < table.size(); ++i) control_port(out, table[i], i);
    atom_port(out, ports::control(table.size()), true);
    out += " ,\n";
    atom_port(out, ports::notify(table.size()), false);
    out += " .\n";
    return out;
}

std::string ui_ttl(const Bundle& bundle) {
    std::string out(PREFIXES);
    // The editor is driven by idle calls, resizes itself and reaches the
    // plug-in only through its ports: no instance access.
    out += iri(bundle.ui_uri) + "\n\ta ui:X11UI ;\n";
    // Required here though optional for the plug-in: a host that cannot map URIs will not open the
    // editor.
    out += "\tlv2:requiredFeature urid:map ;\n";
    out += "\tlv2:optionalFeature ui:parent, ui:resize, ui:touch, ui:idleInterface, opts:options, log:log ;\n";
    out += "\tlv2:extensionData ui:idleInterface, ui:resize ;\n";
    // Asks the host to pass on what arrives at the port with the symbol "notify", as whole atom
    // events rather than single floats.
    out += "\tui:portNotification [\n\t\tui:plugin " + iri(bundle.uri) + " ;\n\t\tlv2:symbol \"notify\" ;\n" +
           "\t\tui:protocol atom:eventTransfer\n\t] .\n";
    return out;
}

std::string presets_ttl(const Bundle& bundle, std::span<const ParamSpec> table, std::span<const PresetPorts> presets) {
    std::string out(PREFIXES);
    // Used as a sorted set: presets that share a category yield one bank, and the banks come out
    // in name order whatever the order of the presets. An empty category makes no bank.
    std::map<std::string, bool> banks;
    for (const PresetPorts& preset : presets) {
        if (!preset.category.empty()) banks[preset.category] = true;
    }
    for (const auto& [category, _] : banks) {
        out += iri(bank_uri(bundle.uri, category)) + "\n\ta pset:Bank ;\n" +
               "\tlv2:appliesTo " + iri(bundle.uri) + " ;\n\trdfs:label " + literal(category) + " .\n\n";
    }
    for (const PresetPorts& preset : presets) {
        out += iri(preset_uri(bundle.uri, preset.category, preset.name)) + "\n\ta pset:Preset ;\n";
        out += "\tlv2:appliesTo " + iri(bundle.uri) + " ;\n";
        out += "\trdfs:label " + literal(preset.name) + " ;\n";
        if (!preset.category.empty()) {
            out += "\tpset:bank " + iri(bank_uri(bundle.uri, preset.category)) + " ;\n";
        }
        out += "\tlv2:port";
        // Values pair with parameters by position, and the shorter of the two lists ends the loop;
        // parameters beyond it are left out of the preset.
        for (std::size_t i = 0; i < table.size() && i < preset.values.size(); ++i) {
            // The comma goes before each entry but the first, so the list can end after whichever
            // entry comes last.
            out += i == 0 ? " [\n" : " , [\n";
            out += "\t\tlv2:symbol " + literal(table[i].symbol) + " ;\n\t\tpset:value " + number(preset.values[i]) +
                   "\n\t]";
        }
        out += " .\n\n";
    }
    return out;
}

}  // namespace lv2_turtle
