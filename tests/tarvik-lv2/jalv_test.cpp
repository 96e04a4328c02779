#include <unistd.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <lv2_turtle/turtle.hpp>
#include <tarvik/factory.hpp>

#include "child.hpp"
#include "command.hpp"
#include "lv2_rig.hpp"
#include "requirement.hpp"

namespace {

// The value jalv last printed for a control, from a "symbol = value" line
// (the first line of a listing follows jalv's "> " prompt).
std::optional<float> control(const std::string& text, const std::string& symbol) {
    const std::string key = symbol + " = ";
    for (std::size_t at = text.rfind(key); at != std::string::npos; at = at ? text.rfind(key, at - 1) : std::string::npos) {
        if (at == 0 || text[at - 1] == '\n' || text[at - 1] == ' ') return std::stof(text.substr(at + key.size()));
        if (at == 0) break;
    }
    return std::nullopt;
}

TEST(Jalv, LoadsTheBundleOnJacksDummyDriverAndAppliesAFactoryPreset) {
    if (!OUTSIDE_HOSTS_CAN_LOAD) GTEST_SKIP() << SANITIZED_SKIP;
    if (run_command("command -v jackd").code != 0 || run_command("command -v jalv").code != 0) {
        TARVIK_MISSING("jackd or jalv (Debian packages jackd2 and jalv; scripts/setup.sh installs them)");
    }
    const std::string server = "tarvik-test-" + std::to_string(getpid());
    const std::string server_env = "JACK_DEFAULT_SERVER=" + server;
    Child jackd({"jackd", "--no-realtime", "-n", server, "-d", "dummy", "-r", "48000", "-p", "256"}, {});
    ASSERT_TRUE(jackd.read_until([](const std::string& out) { return out.find("starting") != std::string::npos; }))
        << jackd.output();

    // The server takes clients a while after it says "starting"; jackd2's own
    // jack_wait waits for that, however loaded the machine.
    const Outcome ready = run_command(server_env + " JACK_NO_START_SERVER=1 jack_wait -w -t 120");
    ASSERT_NE(ready.out.find("server is available"), std::string::npos) << ready.out << jackd.output();
    const std::vector<std::string> env{server_env, "JACK_NO_START_SERVER=1",
                                       "LV2_PATH=" + std::string(TARVIK_LV2_BUNDLE) + "/.."};
    // Line-buffered: jalv's printf output would otherwise wait in its buffer.
    Child jalv({"stdbuf", "-oL", "jalv", "-n", server + "-jalv", TARVIK_URI}, env);
    ASSERT_TRUE(jalv.read_until([](const std::string& out) { return out.find("\nsolo = ") != std::string::npos; }))
        << jalv.output();
    EXPECT_EQ(control(jalv.output(), "low_bit_depth"), 4.0f);

    // Listing the presets loads them; then one is applied and the controls reported.
    std::size_t from = jalv.output().size();
    jalv.send("presets\n");
    // The last factory preset, whose values differ from the defaults.
    ASSERT_FALSE(tarvik::factory_presets().empty());
    const auto& factory = tarvik::factory_presets().back();
    const std::string preset = lv2_turtle::preset_uri(TARVIK_URI, factory.category, factory.name);
    auto parsed = loomcanvas::model::Preset::parse(factory.text);
    ASSERT_TRUE(parsed) << parsed.error();
    const std::vector<float> values = parsed->values_for(tarvik::PARAMS);
    ASSERT_TRUE(jalv.read_until([&](const std::string& out) { return out.find(preset) != std::string::npos; }, from))
        << jalv.output().substr(from);
    from = jalv.output().size();
    jalv.send("preset " + preset + "\n");
    ASSERT_TRUE(jalv.read_until([](const std::string& out) { return out.find("\nsolo = ") != std::string::npos; }, from))
        << jalv.output().substr(from);
    const std::string after = jalv.output().substr(from);
    // Every control as the factory preset holds it (jalv prints six decimals).
    for (std::size_t i = 0; i < 38; ++i) {
        const auto shown = control(after, std::string(tarvik::PARAMS[i].symbol));
        ASSERT_TRUE(shown) << tarvik::PARAMS[i].symbol << " not reported in\n" << after;
        EXPECT_NEAR(*shown, values[i], 1e-5 * std::max(1.0f, std::fabs(values[i]))) << tarvik::PARAMS[i].symbol;
    }
    EXPECT_FALSE(jalv.ended()) << jalv.output();
}

}  // namespace
