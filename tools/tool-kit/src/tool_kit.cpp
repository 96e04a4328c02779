#include <tool_kit/tool_kit.hpp>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include <loomcanvas/model/preset.hpp>
#include <tarvik/params.hpp>

namespace fs = std::filesystem;

namespace tool_kit {

bool split(std::string_view text, char separator, std::string& left, std::string& right) {
    const auto at = text.find(separator);
    if (at == std::string_view::npos || at == 0) return false;
    left = std::string(text.substr(0, at));
    right = std::string(text.substr(at + 1));
    return true;
}

const char* Args::value(std::string& error) {
    if (m_at + 1 >= m_argc) {
        error = std::string(current()) + " needs a value";
        return nullptr;
    }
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

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read \"" + path.string() + "\""};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Failure{"cannot read \"" + path.string() + "\""};
    return text.str();
}

std::vector<float> preset_values(const fs::path& path) {
    const auto preset = loomcanvas::model::Preset::parse(read_text(path));
    if (!preset) throw Failure{"cannot read preset \"" + path.string() + "\": " + preset.error()};
    const loomcanvas::model::AppVersion app{"Tarvik", "0.2.0"};
    const auto accepted = app.accepts(preset->product, preset->version);
    if (!accepted) throw Failure{"cannot use preset \"" + path.string() + "\": " + accepted.error()};
    return preset->values_for(tarvik::PARAMS);
}

std::size_t param_named(std::string_view name) {
    for (std::size_t i = 0; i < tarvik::PARAMS.size(); ++i) {
        if (tarvik::PARAMS[i].name == name) return i;
    }
    throw Failure{"unknown parameter \"" + std::string(name) +
                  "\" (names are as hosts show them, e.g. \"Low Bit Depth\")"};
}

void write_atomically(const fs::path& path, std::string_view bytes) {
    const fs::path temp = path.string() + ".part-" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            throw Failure{"cannot write \"" + path.string() + "\""};
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw Failure{"cannot write \"" + path.string() + "\": " + ec.message()};
    }
}

}  // namespace tool_kit
