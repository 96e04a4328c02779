#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <lv2_turtle/turtle.hpp>
#include <tarvik/factory.hpp>

#include "command.hpp"
#include "lv2_rig.hpp"
#include "requirement.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// A program started by the test with its standard input and output as pipes;
// stopped (by its own pid) when dropped.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(out[1], 2);
            close(in[1]);
            close(out[0]);
            for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_in = in[1];
        m_out = out[0];
        fcntl(m_out, F_SETFL, O_NONBLOCK);
    }
    ~Child() {
        if (m_in >= 0) close(m_in);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) close(m_out);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void send(const std::string& line) { (void)!write(m_in, line.data(), line.size()); }
    // Reads until `done` holds for what was read since `from`; false on a
    // generous timeout or when the program ended.
    bool read_until(const std::function<bool(const std::string&)>& done, std::size_t from = 0) {
        const auto until = Clock::now() + std::chrono::seconds(20);
        while (!done(output.substr(std::min(from, output.size())))) {
            if (Clock::now() > until) return false;
            pollfd p{m_out, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(m_out, buffer, sizeof buffer);
            if (n == 0) return done(output.substr(std::min(from, output.size())));
            if (n > 0) output.append(buffer, std::size_t(n));
        }
        return true;
    }
    // Whether it ended already (then its exit is collected).
    bool ended() {
        if (m_pid <= 0) return true;
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return true;
        }
        return false;
    }

    std::string output;

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
};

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
        << jackd.output;

    // jalv may come up before the server takes clients: start it again until it runs.
    const std::vector<std::string> env{server_env, "JACK_NO_START_SERVER=1",
                                       "LV2_PATH=" + std::string(TARVIK_LV2_BUNDLE) + "/.."};
    std::unique_ptr<Child> jalv;
    const auto until = Clock::now() + std::chrono::seconds(20);
    for (;;) {
        // Line-buffered: jalv's printf output would otherwise wait in its buffer.
        jalv = std::make_unique<Child>(
            std::vector<std::string>{"stdbuf", "-oL", "jalv", "-n", server + "-jalv", TARVIK_URI}, env);
        if (jalv->read_until([](const std::string& out) { return out.find("\nsolo = ") != std::string::npos; })) break;
        ASSERT_LT(Clock::now(), until) << jalv->output;
        usleep(100000);
    }
    EXPECT_EQ(control(jalv->output, "low_bit_depth"), 4.0f);

    // Listing the presets loads them; then one is applied and the controls reported.
    std::size_t from = jalv->output.size();
    jalv->send("presets\n");
    // The last factory preset, whose values differ from the defaults.
    ASSERT_FALSE(tarvik::factory_presets().empty());
    const auto& factory = tarvik::factory_presets().back();
    const std::string preset = lv2_turtle::preset_uri(TARVIK_URI, factory.category, factory.name);
    auto parsed = loomcanvas::model::Preset::parse(factory.text);
    ASSERT_TRUE(parsed) << parsed.error();
    const std::vector<float> values = parsed->values_for(tarvik::PARAMS);
    ASSERT_TRUE(jalv->read_until([&](const std::string& out) { return out.find(preset) != std::string::npos; }, from))
        << jalv->output.substr(from);
    from = jalv->output.size();
    jalv->send("preset " + preset + "\n");
    ASSERT_TRUE(jalv->read_until([](const std::string& out) { return out.find("\nsolo = ") != std::string::npos; }, from))
        << jalv->output.substr(from);
    const std::string after = jalv->output.substr(from);
    // Every control as the factory preset holds it (jalv prints six decimals).
    for (std::size_t i = 0; i < 38; ++i) {
        const auto shown = control(after, std::string(tarvik::PARAMS[i].symbol));
        ASSERT_TRUE(shown) << tarvik::PARAMS[i].symbol << " not reported in\n" << after;
        EXPECT_NEAR(*shown, values[i], 1e-5 * std::max(1.0f, std::fabs(values[i]))) << tarvik::PARAMS[i].symbol;
    }
    EXPECT_FALSE(jalv->ended()) << jalv->output;
}

}  // namespace
