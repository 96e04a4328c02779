/*
 * Helpers for command-line tools that read arguments, turn NAME=TEXT settings into checked
 * parameter values, and read and write files. The small argument parsers report bad input through
 * their return value, while parameter lookup, value checking and file access throw Failure with a
 * finished message. Parameters are passed around as an index into tarvik::PARAMS, which
 * param_named finds and setting_value and choices_text use directly, so it must be below the
 * table's size. Output goes through a temporary file: construct, write, then commit.
 */
#include <tool_kit/tool_kit.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cerrno>
#include <system_error>

#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/model/text_file.hpp>
#include <tarvik/params.hpp>

namespace fs = std::filesystem;

namespace tool_kit {

// Cuts at the first separator only, so "a=b=c" gives "a" and "b=c", and "a=" gives an empty right
// side. An empty left side fails, and on failure neither output is touched.
bool split(std::string_view text, char separator, std::string& left, std::string& right) {
    const auto at = text.find(separator);
    if (at == std::string_view::npos || at == 0) return false;
    left = std::string(text.substr(0, at));
    right = std::string(text.substr(at + 1));
    return true;
}

std::optional<unsigned> read_count(std::string_view text, unsigned low, unsigned high) {
    unsigned n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end check refuses trailing text such as "12x"; from_chars itself refuses an empty
    // string, leading spaces, signs and numbers too large for unsigned.
    if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high) return std::nullopt;
    return n;
}

const char* Args::value(std::string& error) {
    if (m_at + 1 >= m_argc) {
        error = std::string(current()) + " needs a value";
        return nullptr;
    }
    // Advancing first leaves the cursor on the value, so the argument loop does not take it for
    // the next option. When no value follows, the cursor stays on the option.
    return m_argv[++m_at];
}

std::optional<Setting> parse_setting(std::string_view argument, std::string& error) {
    Setting s;
    if (!split(argument, '=', s.name, s.text)) {
        error = "--set expects \"NAME=TEXT\", got \"" + std::string(argument) + "\"";
        return std::nullopt;
    }
    return s;
}

std::string choices_text(std::size_t index) {
    const auto labels = tarvik::PARAMS[index].shown_labels();
    std::string out;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Three labels read "A, B or C", and two read "A or B".
        if (i > 0) out += i + 1 == labels.size() ? " or " : ", ";
        out += labels[i];
    }
    return out;
}

namespace {

// The number a typed text starts with, before any clamping: the same prefix
// of digits and full stops, with one leading sign, that the parameter's own
// reading takes.
std::optional<float> leading_number(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    std::size_t end = 0;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
    const std::string prefix(text.substr(0, end));
    char* stop = nullptr;
    const float number = std::strtof(prefix.c_str(), &stop);
    // "50%" yields 50 because the prefix ends before the percent sign. "1.2.3" is taken whole,
    // strtof stops at the second full stop, and the result is empty; so it is for text with no
    // digits.
    if (stop == prefix.c_str() || *stop != '\0') return std::nullopt;
    return number;
}

}  // namespace

float setting_value(std::size_t index, std::string_view name, std::string_view text) {
    const auto& spec = tarvik::PARAMS[index];
    const std::string quoted = "\"" + std::string(name) + "=" + std::string(text) + "\"";
    // This is the value finally returned. The number read again below only decides whether to
    // refuse the text.
    const auto value = spec.parse(text);
    if (!value) {
        std::string why = "cannot read \"" + std::string(text) + "\" as a value of \"" + std::string(name) + "\"";
        if (spec.stepped()) why += ": choose " + choices_text(index);
        throw Failure{why};
    }
    // A label is never out of range; only a number can be.
    std::optional<float> typed = leading_number(text);
    // Must come before the range check, since spec.min and spec.max are compared with the
    // converted number, not the one typed.
    if (typed && spec.from_display) typed = spec.from_display(*typed);
    // Absorbs float rounding at the limits, growing with the range: a span of 20000 allows 0.02,
    // and a span of 1 or less allows 0.000001.
    const float slack = 1e-6f * std::max(1.0f, std::fabs(spec.max - spec.min));
    // The negated comparisons make NaN count as out of range; plain < and > would let it through.
    if (typed && (!(*typed >= spec.min - slack) || !(*typed <= spec.max + slack))) {
        const std::string range = spec.stepped() ? "choose " + choices_text(index) + " (or 0 to " +
                                                       std::to_string(int(spec.max)) + ")"
                                                 : std::string(spec.name) + " goes from " + spec.format(spec.min) +
                                                       " to " + spec.format(spec.max);
        throw Failure{quoted + " is out of range: " + range};
    }
    return *value;
}

std::string read_text(const fs::path& path) {
    auto text = loomcanvas::model::read_text_file(path);
    if (!text) throw Failure{"cannot read \"" + path.string() + "\": " + text.error()};
    return std::move(*text);
}

bool same_name(std::string_view a, std::string_view b) {
    // Folds ASCII letters only, whatever the locale; other bytes must match exactly.
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); };
    // Sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

std::size_t param_named(std::string_view name) {
    for (std::size_t i = 0; i < tarvik::PARAMS.size(); ++i) {
        if (same_name(tarvik::PARAMS[i].name, name)) return i;
    }
    throw Failure{"unknown parameter \"" + std::string(name) + "\" (see --list-params)"};
}

namespace {

// Where `path` is really written: itself, or the regular file a link names.
fs::path output_target(const fs::path& path) {
    const std::string cannot = "cannot write \"" + path.string() + "\": ";
    struct stat link {};
    // lstat looks at the link itself, which keeps a path that does not exist yet, and is fine to
    // create, apart from a link whose target is gone.
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno == ENOENT) return path;
        throw Failure{cannot + std::system_category().message(errno)};
    }
    if (S_ISREG(link.st_mode)) return path;
    if (!S_ISLNK(link.st_mode)) throw Failure{cannot + "it exists and is not a regular file"};
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) {
        if (errno == ENOENT) throw Failure{cannot + "it is a symbolic link to nothing"};
        throw Failure{cannot + std::system_category().message(errno)};
    }
    if (!S_ISREG(file.st_mode)) throw Failure{cannot + "it links to something that is not a regular file"};
    std::error_code ec;
    // Resolves the whole chain of links, so the output replaces the file at its end and the link
    // is not what gets written.
    fs::path target = fs::canonical(path, ec);
    if (ec) throw Failure{cannot + ec.message()};
    return target;
}

}  // namespace

// m_path keeps the path as the caller gave it, for messages, while the temporary file is made for
// the resolved target.
Output::Output(const fs::path& path) : m_path(path) {
    loomcanvas::model::FileStatus status;
    m_file = loomcanvas::model::TempFile::create(output_target(path), status);
    if (!m_file) fail(status);
}

void Output::write(std::string_view bytes) {
    if (const auto status = m_file->write(bytes); !status) fail(status);
}

void Output::commit() {
    if (const auto status = m_file->commit(); !status) fail(status);
}

// Always throws, so callers need no return after it.
void Output::fail(const loomcanvas::model::FileStatus& status) const {
    throw Failure{"cannot write \"" + m_path.string() + "\": " + status.reason()};
}

// If the write throws, commit is never reached.
void write_atomically(const fs::path& path, std::string_view bytes) {
    Output out(path);
    out.write(bytes);
    out.commit();
}

}  // namespace tool_kit
