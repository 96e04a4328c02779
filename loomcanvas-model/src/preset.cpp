/*
 * Turns preset text into Preset objects and back, and decides whether a preset suits a given
 * product and version. Preset::parse walks the text line by line, strips each edge with trim, and
 * passes `p<id>` lines through read_u32 and read_float into values, in the order they stand.
 * Preset::to_text writes the same line form, using one_line and float_text so that parse can read
 * it again. Preset::values_for lays stored values over a parameter list, while Preset::capture
 * builds a preset from such a list. AppVersion::accepts compares only the optional product and
 * version strings, through major_minor.
 */
#include <loomcanvas/model/preset.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/model/unicode.hpp>

namespace loomcanvas::model {
namespace {

// Trims as unicode::trim does. Preset lines are nearly always ASCII at their
// edges, and a host's crawl parses thousands of them: those edges are decided
// here, without a call; a byte from 0x80 up goes to the full rules.
inline bool ascii_white(char c) {
    const auto b = static_cast<unsigned char>(c);
    // 0x09 to 0x0D are tab, line feed, vertical tab, form feed and carriage return.
    return b == 0x20 || (b >= 0x09 && b <= 0x0D);
}

[[gnu::noinline]] std::string_view trim_unicode(std::string_view text) { return unicode::trim(text); }

inline std::string_view trim(std::string_view text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && ascii_white(*first)) ++first;
    while (last != first && ascii_white(last[-1])) --last;
    // One non-ASCII edge is enough for the full rules: a no-break space may hide more ASCII white
    // space behind it, and unicode::trim handles both kinds in one loop.
    if (first != last && (static_cast<unsigned char>(*first) >= 0x80 || static_cast<unsigned char>(last[-1]) >= 0x80))
        return trim_unicode(std::string_view(first, static_cast<std::size_t>(last - first)));
    return std::string_view(first, static_cast<std::size_t>(last - first));
}

// Adds the marks only; a quotation mark inside the text is not escaped, which suits the error
// messages built here.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

std::string line_prefix(std::size_t line) { return "line " + std::to_string(line) + ": "; }

// Whether a decimal text that over- or underflowed a float names a huge number
// (rather than a tiny one): the decimal exponent of its leading digit is positive.
bool huge_magnitude(std::string_view text) {
    // Counts digits before the point from the first nonzero one, or, below one, takes off the
    // zeros after the point: "123.4" gives 3, "0.001" gives -2. The written exponent is added
    // afterwards, so "1e39" gives 40 and "1e-50" gives -49.
    long long magnitude = 0;
    bool seen_digit = false;
    bool after_point = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            after_point = true;
        } else if (c >= '0' && c <= '9') {
            if (c != '0') seen_digit = true;
            if (!after_point && seen_digit) ++magnitude;
            if (after_point && !seen_digit) --magnitude;
        } else if (c == 'e' || c == 'E') {
            break;
        }
    }
    if (i < text.size()) {
        long long exponent = 0;
        bool negative = false;
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
        // The cap on each step keeps a very long exponent from overflowing. Every character here
        // must be a digit, which holds because read_float has already seen from_chars consume the
        // whole text.
        for (; j < text.size(); ++j) exponent = std::min(exponent * 10 + (text[j] - '0'), 1000000LL);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

bool is_text_key(std::string_view key) {
    return key == "name" || key == "product" || key == "version" || key == "category" ||
           key == "author" || key == "comment";
}

// Gives nullptr for "name", which is a plain string and not optional. Preset::parse dereferences
// the result unchecked after handling "name" itself, so any other key accepted by is_text_key
// needs a branch here.
std::optional<std::string>* text_field(Preset& p, std::string_view key) {
    if (key == "product") return &p.product;
    if (key == "version") return &p.version;
    if (key == "category") return &p.category;
    if (key == "author") return &p.author;
    if (key == "comment") return &p.comment;
    return nullptr;
}

void append_field(std::string& out, std::string_view key, const std::optional<std::string>& value) {
    if (!value) return;
    // A line break left in the value would start a new preset line when the text is read back.
    const std::string flat = one_line(*value);
    // An empty value gets no line, so a field that was present but empty comes back as absent.
    if (flat.empty()) return;
    out += key;
    out += " = ";
    out += flat;
    out += '\n';
}

// The value of a plain decimal ("-12.375") whose digits, as one integer, fit
// a float's 24-bit significand, with at most 10 digits after the point: that
// integer and the power of ten are then exact floats, and one IEEE division
// rounds their quotient exactly as from_chars rounds the decimal. Nothing for
// any other text, which from_chars reads.
std::optional<float> exact_short_decimal(std::string_view text) {
    // The table stops at 1e10 because 5^10 = 9765625 still fits 24 bits and 5^11 does not, so a
    // larger power would not be an exact float.
    static constexpr float POWERS[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    std::uint32_t digits = 0;
    std::size_t whole = 0, fraction = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p, ++whole) {
        digits = digits * 10 + static_cast<std::uint32_t>(*p - '0');
        // Checked after each digit: the previous value was below 2^24, so ten times it plus nine
        // cannot overflow 32 bits.
        if (digits >= (1u << 24)) return std::nullopt;
    }
    if (whole == 0) return std::nullopt;
    if (p != end && *p == '.') {
        for (++p; p != end && *p >= '0' && *p <= '9'; ++p, ++fraction) {
            digits = digits * 10 + static_cast<std::uint32_t>(*p - '0');
            // The count goes up after the body, so this refuses the eleventh fraction digit and
            // keeps the index into POWERS at 10 or less.
            if (digits >= (1u << 24) || fraction >= 10) return std::nullopt;
        }
        if (fraction == 0) return std::nullopt;
    }
    if (p != end) return std::nullopt;
    // For "-12.375" this is 12375 / 1000. The sign is applied afterwards, so "-0" yields negative
    // zero.
    const float magnitude = static_cast<float>(digits) / POWERS[fraction];
    return negative ? -magnitude : magnitude;
}

}  // namespace

// Accepts one leading "+", then digits up to the end of the text. A sign after the plus, trailing
// characters or a number above 4294967295 give nothing.
std::optional<std::uint32_t> read_u32(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12x" converts without an error but stops early, while 4294967296 is
    // consumed whole and reports out of range.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> read_float(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars accepts a minus but no plus, so without this "+-1" would be read as -1.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    // What a preset holds is nearly always short; from_chars takes the rest.
    if (const auto exact = exact_short_decimal(text)) return exact;
    float value = 0.0f;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value, std::chars_format::general);
    // Comes before the range check, so that huge_magnitude sees only complete numbers. Text that
    // is no number at all fails here too, since from_chars then returns its start.
    if (end != last) return std::nullopt;
    // from_chars also takes "nan(...)", which is no decimal number.
    if (std::isnan(value) && text.find('(') != std::string_view::npos) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves value untouched when out of range, so the result is built from the
        // text: "1e39" becomes infinity and "-1e-60" negative zero.
        const bool negative = text.front() == '-';
        const float magnitude = huge_magnitude(text) ? INFINITY : 0.0f;
        return negative ? -magnitude : magnitude;
    }
    if (ec != std::errc{}) return std::nullopt;
    return value;
}

std::string float_text(float value) {
    // Gives one spelling whatever the sign of the NaN; read_float takes it back because from_chars
    // ignores case here.
    if (std::isnan(value)) return "NaN";
    // Fixed notation with no precision is the shortest round-trip text without exponent.
    char buffer[64];
    // Even the extremes fit: the largest float has 39 digits before the point, and the smallest
    // positive one, 1e-45, takes 47 characters. No terminator is written, hence the string is
    // built from end.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc{}) bridge::fatal("a float's text fits 64 characters");
    return std::string(buffer, end);
}

// Trims each line, drops blank ones and joins the others with single spaces, so "a \r\n\r\n b"
// becomes "a b".
std::string one_line(std::string_view text) {
    std::string out;
    while (true) {
        const std::size_t cut = text.find_first_of("\r\n");
        const std::string_view piece = trim(text.substr(0, cut));
        if (!piece.empty()) {
            if (!out.empty()) out += ' ';
            out += piece;
        }
        // Must precede the removal: npos + 1 wraps to 0, so nothing would be removed and the loop
        // would never end.
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    return out;
}

// Needs three numbers but returns two: "2.5.1-beta" gives 2 and 5, "2.5" and "2.5.x" give nothing.
// Whatever follows the third number's separator is not looked at.
std::optional<std::pair<std::uint32_t, std::uint32_t>> major_minor(std::string_view version) {
    std::string_view rest = trim(version);
    std::uint32_t numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::size_t cut = rest.find_first_of(".-+");
        const std::string_view piece = rest.substr(0, cut);
        if (piece.empty() || piece.front() == '+') return std::nullopt;
        const auto number = read_u32(piece);
        if (!number) return std::nullopt;
        numbers[i] = *number;
        if (cut == std::string_view::npos) {
            if (i < 2) return std::nullopt;
            break;
        }
        rest.remove_prefix(cut + 1);
    }
    return std::pair{numbers[0], numbers[1]};
}

// Stops at the first bad line. A repeated text key keeps its last value, whereas repeated `p<id>`
// lines are all kept, and values_for uses the first.
Result<Preset> Preset::parse(std::string_view text) {
    // A byte order mark would otherwise become part of the first key.
    text = unicode::without_bom(text);
    Preset preset;
    // Room for a product's parameters without growing the list on the way.
    preset.values.reserve(64);
    bool named = false;
    std::size_t number = 0;
    while (true) {
        ++number;
        const std::size_t feed = text.find('\n');
        std::string_view raw = text.substr(0, feed);
        if (feed != std::string_view::npos && !raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        // A line holding only a comment becomes empty and is skipped, though it still counts
        // towards the line numbers in errors.
        const std::string_view content = trim(raw.substr(0, raw.find('#')));
        if (!content.empty()) {
            const std::size_t eq = content.find('=');
            if (eq == std::string_view::npos)
                return Error{line_prefix(number) + "expected `key = value`, found " + quoted(content)};
            const std::string_view key = trim(content.substr(0, eq));
            // Cut at "#", so it serves numbers and the format only. Text values are taken again
            // from raw, whose first "=" is the same one, because content ends before any "#".
            const std::string_view value = trim(content.substr(eq + 1));
            // Most lines are values: "p", then a digit or a sign, names no other key.
            const bool value_key = key.size() > 1 && key.front() == 'p' && (key[1] == '+' || (key[1] >= '0' && key[1] <= '9'));
            // "p12x" gives no id here and ends up as an unknown key.
            const auto id = value_key ? read_u32(key.substr(1)) : std::nullopt;

            if (id) {
                const auto v = read_float(value);
                if (!v) return Error{line_prefix(number) + quoted(value) + " is not a number"};
                preset.values.push_back({*id, *v});
            } else if (is_text_key(key)) {
                // Text values run to the end of the line: "#" is an ordinary character there.
                std::string full(trim(raw.substr(raw.find('=') + 1)));
                if (key == "name") {
                    preset.name = std::move(full);
                    // Set even for an empty name: the line has to exist, but its value may be
                    // blank.
                    named = true;
                } else {
                    *text_field(preset, key) = std::move(full);
                }
            } else if (key == "format") {
                // Checked only where the line occurs; a preset without a format line is accepted.
                const auto format = read_u32(value);
                if (!format || *format != PRESET_FORMAT)
                    return Error{line_prefix(number) + "preset format " + quoted(value) +
                                 " is not supported (this build reads format " +
                                 std::to_string(PRESET_FORMAT) + ")"};
            } else {
                return Error{line_prefix(number) + "unknown key " + quoted(key) +
                             " (expected `format`, `product`, `version`, `name`, `category`, "
                             "`author`, `comment` or `p<id>`)"};
            }
        }
        if (feed == std::string_view::npos) break;
        text.remove_prefix(feed + 1);
    }
    if (!named) return Error{"no `name = ...` line"};
    return preset;
}

// The specs only add trailing comments, which parse cuts off again; an id without a spec is
// written without one.
std::string Preset::to_text(std::span<const ParamSpec> params) const {
    std::string out;
    out += PRESET_HEADER;
    out += '\n';
    out += "format = " + std::to_string(PRESET_FORMAT) + "\n";
    append_field(out, "product", product);
    append_field(out, "version", version);
    // Written even when empty, unlike the optional fields, because parse refuses a text with no
    // name line.
    out += "name = " + one_line(name) + "\n";
    append_field(out, "category", category);
    append_field(out, "author", author);
    append_field(out, "comment", comment);
    for (const PresetValue& pair : values) {
        out += 'p';
        out += std::to_string(pair.id);
        out += " = ";
        out += float_text(pair.value);
        for (const ParamSpec& spec : params) {
            if (spec.id != pair.id) continue;
            out += "  # ";
            out += spec.name;
            if (spec.stepped()) {
                out += ": ";
                out += spec.format(pair.value);
            }
            break;
        }
        out += '\n';
    }
    return out;
}

// Returns one value per spec, in the order of params. Ids that match no spec are ignored, and
// specs without a stored value get their default.
std::vector<float> Preset::values_for(std::span<const ParamSpec> params) const {
    std::vector<float> out;
    out.reserve(params.size());
    for (const ParamSpec& spec : params) {
        float v = spec.default_value;
        for (const PresetValue& pair : values) {
            if (pair.id != spec.id) continue;
            // Not-a-number has no place in a range; the parameter keeps its default.
            if (!std::isnan(pair.value)) v = spec.clamp(pair.value);
            // The first match settles it, even if it was not a number; a later duplicate is not
            // consulted.
            break;
        }
        out.push_back(v);
    }
    return out;
}

// Pairs values[i] with the id of params[i] and stores it unclamped; values_for clamps on the way
// out. Product, version and the other text fields are not filled in.
Preset Preset::capture(std::string name, std::span<const ParamSpec> params, std::span<const float> values) {
    if (values.size() != params.size()) bridge::fatal("a captured preset needs one value per parameter");
    Preset preset;
    preset.name = std::move(name);
    preset.values.reserve(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) preset.values.push_back({params[i].id, values[i]});
    return preset;
}

// A preset without a product passes that test, and one without a version counts as
// PRESET_DEFAULT_VERSION. An empty Status means accepted.
Status AppVersion::accepts(const std::optional<std::string>& preset_product,
                           const std::optional<std::string>& preset_version) const {
    if (preset_product) {
        const std::string_view theirs = trim(*preset_product);
        if (!unicode::ascii_iequal(theirs, product))
            return Error{"it is a " + std::string(theirs) + " preset, not " + product};
    }
    const std::string_view version_text = preset_version ? trim(*preset_version) : PRESET_DEFAULT_VERSION;
    const auto theirs = major_minor(version_text);
    if (!theirs)
        return Error{"its version \u201C" + std::string(version_text) + "\u201D isn't major.minor.patch"};
    const auto ours = major_minor(version);
    // Patch numbers play no part: 2.5.1 and 2.5.9 match, 2.5.1 and 2.6.0 do not. theirs holds a
    // value here, so an unreadable version of our own never matches.
    if (ours == theirs) return {};
    const auto [major, minor] = ours.value_or(std::pair<std::uint32_t, std::uint32_t>{0, 0});
    return Error{"it was made by " + product + " " + std::string(version_text) + "; this is " + version +
                 ", which reads " + std::to_string(major) + "." + std::to_string(minor) + ".x"};
}

}  // namespace loomcanvas::model
