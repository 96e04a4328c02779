// The built bundle's editor in jalv.gtk3 (suil embeds it in a GTK plug) on a
// desktop: openbox on the test's own Xvfb, JACK's dummy driver, real input
// through xdotool, the host's values read from the state jalv saves.

#include <unistd.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <loomcanvas/core/pixmap.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>

#include "child.hpp"
#include "command.hpp"
#include "eventually.hpp"
#include "lv2_rig.hpp"
#include "requirement.hpp"
#include "window_manager.hpp"
#include "xserver.hpp"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The band knobs turn their whole range over this many faceplate units of drag.
constexpr float KNOB_TRAVEL = 200.0f;
// Font rasterisers differ in the last bits of anti-aliased edges.
constexpr int CHANNEL_TOLERANCE = 16;

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

const loomcanvas::core::Control& control_named(std::string_view name) {
    for (const auto& control : tarvik::faceplate::CONTROLS)
        if (control.name == name) return control;
    ADD_FAILURE() << "no control " << name;
    return tarvik::faceplate::CONTROLS.front();
}

const loomcanvas::model::ParamSpec& param_named(std::string_view symbol) {
    for (const auto& spec : tarvik::PARAMS)
        if (spec.symbol == symbol) return spec;
    ADD_FAILURE() << "no parameter " << symbol;
    return tarvik::PARAMS[0];
}

int channel_distance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

void xdotool(const std::string& args) {
    ASSERT_EQ(std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()), 0) << args;
}

class JalvOnDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OUTSIDE_HOSTS_CAN_LOAD) GTEST_SKIP() << SANITIZED_SKIP;
        if (!XServer::get().up()) TARVIK_MISSING(XServer::get().reason());
        if (!on_path("openbox")) TARVIK_MISSING("openbox (Debian package openbox)");
        if (!on_path("jackd") || !on_path("jalv.gtk3")) {
            TARVIK_MISSING("jackd or jalv.gtk3 (Debian packages jackd2 and jalv; scripts/setup.sh installs them)");
        }
        if (!WindowManager::get().up()) TARVIK_MISSING("a running openbox");
        char pattern[] = "/tmp/tarvik-jalv-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_c = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(m_c));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        // The pointer starts away from jalv's window, as a user's would.
        xdotool("mousemove 0 0");
        ASSERT_NO_FATAL_FAILURE(start_jalv());
    }
    void TearDown() override {
        m_jalv.reset();
        m_jackd.reset();
        if (m_c) xcb_disconnect(m_c);
        if (!m_dir.empty()) fs::remove_all(m_dir);
    }

    void start_jalv() {
        const std::string server = "tarvik-desk-" + std::to_string(getpid());
        m_jackd = std::make_unique<Child>(
            std::vector<std::string>{"jackd", "--no-realtime", "-n", server, "-d", "dummy", "-r", "48000", "-p", "256"},
            std::vector<std::string>{});
        ASSERT_TRUE(m_jackd->read_until([](const std::string& out) { return out.find("starting") != std::string::npos; }))
            << m_jackd->output();
        // Its own home, where jalv's preset dialog opens ~/.lv2, and working folder.
        fs::create_directories(m_dir / ".lv2");
        const std::vector<std::string> env{"JACK_DEFAULT_SERVER=" + server, "JACK_NO_START_SERVER=1",
                                           "LV2_PATH=" + std::string(TARVIK_LV2_BUNDLE) + "/..",
                                           "HOME=" + m_dir.string(), "XDG_DATA_HOME=" + (m_dir / ".data").string(),
                                           "GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1"};
        // The server takes clients a while after it says "starting"; jackd2's
        // own jack_wait waits for that, however loaded the machine.
        const Outcome ready =
            run_command("JACK_DEFAULT_SERVER=" + server + " JACK_NO_START_SERVER=1 jack_wait -w -t 120");
        ASSERT_NE(ready.out.find("server is available"), std::string::npos) << ready.out << m_jackd->output();
        m_jalv = std::make_unique<Child>(
            std::vector<std::string>{"stdbuf", "-oL", "jalv.gtk3", "-d", "--jack-name", server + "-jalv", TARVIK_URI},
            env, m_dir.string());
        ASSERT_TRUE(m_jalv->read_until([](const std::string& out) { return out.find("\nsolo = ") != std::string::npos; }))
            << m_jalv->output();
        // jalv's window, and in it the editor's (named like it, but without a class).
        ASSERT_TRUE(eventually([&] {
            m_top = find(m_root, [&](xcb_window_t w) {
                return text(w, XCB_ATOM_WM_CLASS).find("jalv.gtk3") != std::string::npos &&
                       text(w, XCB_ATOM_WM_NAME).starts_with("Tarvik") && viewable(w);
            });
            m_editor = m_top ? find(m_top, [&](xcb_window_t w) {
                return w != m_top && text(w, XCB_ATOM_WM_NAME) == "Tarvik" && text(w, XCB_ATOM_WM_CLASS).empty() &&
                       viewable(w);
            })
                             : 0;
            return m_editor != 0;
        })) << "no editor in jalv's window\n"
            << output();
        m_area = parent(m_editor);
        // Drawn once the faceplate's knobs show.
        const auto& knob = control_named("mid_smoothing");
        ASSERT_TRUE(eventually([&] {
            const auto shown = pixels(m_editor, box_of(knob.rect, 1.0f));
            return !shown.empty() && std::set<std::uint32_t>(shown.begin(), shown.end()).size() > 8;
        })) << "the editor never drew";
    }

    // What jalv printed so far.
    std::string output() const { return m_jalv ? m_jalv->output() : std::string(); }

    static Box box_of(const loomcanvas::core::Rect& r, float zoom) {
        return {int(std::lround(r.x * zoom)), int(std::lround(r.y * zoom)), int(std::lround(r.width * zoom)),
                int(std::lround(r.height * zoom))};
    }

    // A window property as text (WM_CLASS's two strings joined by a NUL).
    std::string text(xcb_window_t w, xcb_atom_t atom) const {
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        std::string out;
        if (p) out.assign(static_cast<const char*>(xcb_get_property_value(p)), std::size_t(xcb_get_property_value_length(p)));
        std::free(p);
        return out;
    }
    std::vector<xcb_window_t> children(xcb_window_t w) const {
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr);
        std::vector<xcb_window_t> out;
        if (t) out.assign(xcb_query_tree_children(t), xcb_query_tree_children(t) + xcb_query_tree_children_length(t));
        std::free(t);
        return out;
    }
    xcb_window_t parent(xcb_window_t w) const {
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr);
        const xcb_window_t out = t ? t->parent : 0;
        std::free(t);
        return out;
    }
    // The first window at or below `from` that `match` picks, depth first.
    xcb_window_t find(xcb_window_t from, const std::function<bool(xcb_window_t)>& match) const {
        if (match(from)) return from;
        for (xcb_window_t child : children(from))
            if (xcb_window_t found = find(child, match)) return found;
        return 0;
    }
    bool viewable(xcb_window_t w) const {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr);
        const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        return shown;
    }
    Box geometry(xcb_window_t w) const {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
        const Box out = g ? Box{g->x, g->y, g->width, g->height} : Box{};
        std::free(g);
        return out;
    }
    // What the screen shows of a window's area, 0x00RRGGBB; empty when it
    // cannot be read (not shown, or the area reaches outside it).
    std::vector<std::uint32_t> pixels(xcb_window_t w, const Box& b) const {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            m_c,
            xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, std::int16_t(b.x), std::int16_t(b.y),
                          std::uint16_t(b.width), std::uint16_t(b.height), ~0u),
            nullptr);
        std::vector<std::uint32_t> out;
        if (!image) return out;
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
        if (std::size_t(xcb_get_image_data_length(image)) >= std::size_t(b.width) * std::size_t(b.height) * 4u) {
            out.assign(data, data + std::size_t(b.width) * std::size_t(b.height));
            for (std::uint32_t& p : out) p &= 0xFFFFFFu;
        }
        std::free(image);
        return out;
    }

    // Whether an editor menu or field covers much of an area of the editor:
    // its panels are drawn in one dark grey.
    bool shows_panel(const Box& b) const {
        const std::vector<std::uint32_t> shown = pixels(m_editor, b);
        const auto hits = std::count(shown.begin(), shown.end(), 0x18181Bu);
        return !shown.empty() && double(hits) > 0.3 * double(shown.size());
    }

    std::string at(xcb_window_t w, float x, float y) const {
        return "--window " + std::to_string(w) + " " + std::to_string(int(std::lround(x))) + " " +
               std::to_string(int(std::lround(y)));
    }

    // A menu of jalv's menu bar, opened by a click on its title; its popup window.
    xcb_window_t open_menu(float title_x) {
        xdotool("mousemove " + at(m_top, title_x, 12) + " click 1");
        xcb_window_t menu = 0;
        EXPECT_TRUE(eventually([&] {
            for (xcb_window_t w : children(m_root)) {
                xcb_get_window_attributes_reply_t* a =
                    xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr);
                const bool popup = a && a->override_redirect && a->map_state == XCB_MAP_STATE_VIEWABLE;
                std::free(a);
                if (popup && geometry(w).height > 20 && text(w, XCB_ATOM_WM_CLASS).find("jalv.gtk3") != std::string::npos) {
                    menu = w;
                    return true;
                }
            }
            return false;
        })) << "jalv's menu did not open";
        return menu;
    }

    // jalv's Presets › Save Preset…: the plug-in's ports and state as jalv
    // holds them, written to a preset in ~/.lv2 (the test's).
    std::string save_preset(const std::string& name) {
        const xcb_window_t menu = open_menu(55);
        if (!menu) return {};
        // "Save Preset…" is its first row.
        xdotool("mousemove " + at(menu, 100, 14) + " click 1");
        xcb_window_t dialog = 0;
        const auto dialog_focused = [&] {
            dialog = find(m_root, [&](xcb_window_t w) { return text(w, XCB_ATOM_WM_NAME) == "Save Preset" && viewable(w); });
            if (!dialog) return false;
            xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr);
            const xcb_window_t focus = f ? f->focus : 0;
            std::free(f);
            return focus != 0 && find(dialog, [&](xcb_window_t w) { return w == focus; }) != 0;
        };
        EXPECT_TRUE(eventually(dialog_focused)) << "no focused Save Preset dialog";
        if (!dialog) return {};
        // The name field has the focus, in an empty folder.
        xdotool("type --delay 20 " + name);
        std::string body;
        const auto written = [&] {
            if (!fs::exists(m_dir / ".lv2")) return false;
            for (const auto& entry : fs::recursive_directory_iterator(m_dir / ".lv2")) {
                if (entry.path().filename() != name + ".ttl") continue;
                std::ifstream in(entry.path());
                body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                const std::size_t end = body.find_last_not_of(" \t\n");
                return body.find("state:state") != std::string::npos && end != std::string::npos && body[end] == '.';
            }
            return false;
        };
        // GTK's name field may swallow a Return while it still looks for
        // completions: press again while the dialog stays.
        const auto until = Clock::now() + std::chrono::seconds(30);
        do {
            xdotool("key Return");
            if (eventually(written, std::chrono::seconds(1))) return body;
        } while (viewable(dialog) && Clock::now() < until);
        EXPECT_TRUE(eventually(written)) << "jalv saved no preset " << name;
        return body;
    }

    // The least size a window asks its window manager for (WM_NORMAL_HINTS).
    std::pair<int, int> least_size(xcb_window_t w) const {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr);
        std::pair<int, int> out{-1, -1};
        if (p && xcb_get_property_value_length(p) >= 7 * 4) {
            const auto* hints = static_cast<const std::int32_t*>(xcb_get_property_value(p));
            if (hints[0] & 16) out = {hints[5], hints[6]};  // PMinSize
        }
        std::free(p);
        return out;
    }

    // A port's value in a saved state.
    static std::optional<float> port_value(const std::string& state, const std::string& symbol) {
        const std::size_t at = state.find("lv2:symbol \"" + symbol + "\"");
        if (at == std::string::npos) return std::nullopt;
        const std::size_t value = state.find("pset:value", at);
        if (value == std::string::npos) return std::nullopt;
        return std::stof(state.substr(value + 10));
    }

    // Presses, rests and moves up in small steps at a hand's pace.
    void slow_drag(float x, float y) {
        xdotool("mousemove " + at(m_editor, x, y));
        xdotool("mousedown 1");
        // The pace is the point here: a window manager's focus events arrive
        // while the button rests and between the steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (int step = 1; step <= 8; ++step) {
            xdotool("mousemove " + at(m_editor, x, y - 5.0f * float(step)));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        xdotool("mouseup 1");
    }

    // The faceplate at `zoom` as tarvik-snapshot draws it (the same defaults).
    std::optional<loomcanvas::core::Pixmap> reference(float zoom) {
        const std::string png = (m_dir / "reference.png").string();
        const Outcome drawn = run_command("XDG_DATA_HOME=" + (m_dir / "snapshot").string() + " " TARVIK_SNAPSHOT +
                                          std::string(" -o ") + png + " --zoom " + std::to_string(zoom));
        EXPECT_EQ(drawn.code, 0) << drawn.out;
        std::ifstream in(png, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        auto out = loomcanvas::core::Pixmap::decode_png(bytes, &error);
        EXPECT_TRUE(out.has_value()) << error;
        return out;
    }

    static std::uint32_t rgb(loomcanvas::core::Rgba8 q) {
        return std::uint32_t(q.r) << 16 | std::uint32_t(q.g) << 8 | std::uint32_t(q.b);
    }
    // The faceplate's edge colour: the mean of the frame's outermost pixels.
    static std::uint32_t letterbox_of(const loomcanvas::core::Pixmap& frame) {
        const std::uint32_t w = frame.width(), h = frame.height();
        std::uint64_t sum[3] = {0, 0, 0}, count = 0;
        const auto add = [&](std::uint32_t x, std::uint32_t y) {
            const std::uint32_t p = rgb(frame.pixel(x, y));
            for (int i = 0; i < 3; ++i) sum[i] += (p >> (16 - 8 * i)) & 0xFF;
            ++count;
        };
        for (std::uint32_t x = 0; x < w; ++x) add(x, 0), add(x, h - 1);
        for (std::uint32_t y = 0; y < h; ++y) add(0, y), add(w - 1, y);
        return std::uint32_t(sum[0] / count) << 16 | std::uint32_t(sum[1] / count) << 8 | std::uint32_t(sum[2] / count);
    }

    // Whether every pixel of suil's area is the editor's: `frame` top-left, the
    // letterbox beyond it (GTK's white shows otherwise). Says what is off in `why`.
    bool shows_letterboxed(const loomcanvas::core::Pixmap& frame, std::string& why) const {
        const Box area = geometry(m_area);
        const int fw = int(frame.width()), fh = int(frame.height());
        why = "area " + std::to_string(area.width) + " x " + std::to_string(area.height);
        if (area.width < fw || area.height < fh || geometry(m_editor) != Box{0, 0, area.width, area.height})
            return false;
        const std::vector<std::uint32_t> shown = pixels(m_area, {0, 0, area.width, area.height});
        if (shown.empty()) return false;
        const std::uint32_t letterbox = letterbox_of(frame);
        std::size_t off_frame = 0, off_letterbox = 0;
        std::uint32_t stray = 0;
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                const std::uint32_t p = shown[std::size_t(y) * std::size_t(area.width) + std::size_t(x)];
                if (x < fw && y < fh) {
                    off_frame += channel_distance(p, rgb(frame.pixel(std::uint32_t(x), std::uint32_t(y)))) >
                                 CHANNEL_TOLERANCE;
                } else if (channel_distance(p, letterbox) > 8) {
                    ++off_letterbox;
                    stray = p;
                }
            }
        }
        char stray_hex[16];
        std::snprintf(stray_hex, sizeof stray_hex, "%06x", stray);
        why += ": " + std::to_string(off_frame) + " pixels off the " + std::to_string(fw) + " x " +
               std::to_string(fh) + " frame, " + std::to_string(off_letterbox) +
               " beyond it off the letterbox (such as " + stray_hex + ")";
        return off_frame == 0 && off_letterbox == 0;
    }

    // The editor's own Zoom menu, by mouse, on the faceplate drawn at `zoom`:
    // the editor menu opens on an empty spot, "Zoom ›" is its tenth row, the
    // zoom menu opens in its place and `step` is its row ("75 %" the first).
    void choose_zoom(float zoom, int step) {
        const float x = 486.0f, y = 300.0f;
        const auto row = [&](int i) { return y + 3.0f + 18.0f * float(i) + 9.0f; };
        const auto box = [&](float bx, float by, float w, float h) {
            return Box{int(std::lround(bx * zoom)), int(std::lround(by * zoom)), int(std::lround(w * zoom)),
                       int(std::lround(h * zoom))};
        };
        const Box lower_rows = box(x + 4.0f, row(7), 100, 40);
        const Box upper_rows = box(x + 4.0f, row(0), 100, 80);
        xdotool("mousemove " + at(m_editor, x * zoom, y * zoom) + " click 3");
        ASSERT_TRUE(eventually([&] { return shows_panel(lower_rows); })) << "no editor menu";
        xdotool("mousemove " + at(m_editor, (x + 30.0f) * zoom, row(9) * zoom) + " click 1");
        ASSERT_TRUE(eventually([&] { return !shows_panel(lower_rows) && shows_panel(upper_rows); }))
            << "no zoom menu: the editor menu " << (shows_panel(lower_rows) ? "stays" : "closed");
        xdotool("mousemove " + at(m_editor, (x + 30.0f) * zoom, row(step) * zoom) + " click 1");
    }

    fs::path m_dir;
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_top = 0;     // jalv's window
    xcb_window_t m_area = 0;    // the window suil gives the editor
    xcb_window_t m_editor = 0;  // ours
    std::unique_ptr<Child> m_jackd;
    std::unique_ptr<Child> m_jalv;
};

// Slow drags under a window manager, which sends focus events around its own
// grabs while the button is held: each drag turns the knob on the screen, and
// the host ends with the value of all of them together. A value typed into a
// control's field (GTK keeps the keyboard focus, suil passes the keys on)
// reaches the host too, "." and Return included.
TEST_F(JalvOnDesktop, SlowDragsAndATypedValueReachTheHost) {
    const auto& knob = control_named("mid_smoothing");
    const auto& spec = param_named("mid_smoothing");
    const Box face = box_of(knob.rect, 1.0f);
    constexpr int DRAGS = 4;
    for (int drag = 0; drag < DRAGS; ++drag) {
        SCOPED_TRACE(drag);
        const std::vector<std::uint32_t> before = pixels(m_editor, face);
        ASSERT_FALSE(before.empty());
        ASSERT_NO_FATAL_FAILURE(slow_drag(knob.rect.center().x, knob.rect.center().y));
        EXPECT_TRUE(eventually([&] { return pixels(m_editor, face) != before; })) << "the knob did not turn";
    }

    // The control menu opens at the press; "Type a Value…" is its second row
    // and opens the field over the control.
    const auto& typed = control_named("mid_level");
    const Box typed_face = box_of(typed.rect, 1.0f);
    const loomcanvas::core::Point press = typed.rect.center();
    // Under the menu, clear of the field (80 x 22 units around the centre).
    const Box beside{int(press.x) + 48, int(press.y) + 14, 50, 24};
    const std::vector<std::uint32_t> knob_shown = pixels(m_editor, typed_face);
    xdotool("mousemove " + at(m_editor, press.x, press.y) + " click 3");
    ASSERT_TRUE(eventually([&] { return shows_panel(beside); })) << "no control menu";
    xdotool("mousemove " + at(m_editor, press.x + 30.0f, press.y + 3.0f + 18.0f + 9.0f) + " click 1");
    ASSERT_TRUE(eventually([&] { return !shows_panel(beside) && pixels(m_editor, typed_face) != knob_shown; }))
        << "no value field";
    xdotool("type --delay 30 -- -6.5");
    xdotool("key Return");

    const std::string state = save_preset("turned");
    const auto saved = port_value(state, std::string(spec.symbol));
    ASSERT_TRUE(saved) << state;
    const float expected = spec.denormalize(spec.normalize(spec.default_value) + DRAGS * 40.0f / KNOB_TRAVEL);
    EXPECT_NEAR(*saved, expected, 1e-3f * std::max(1.0f, std::fabs(expected))) << "the host's value";
    EXPECT_EQ(port_value(state, std::string(typed.name)), -6.5f) << "the typed value";
}

// A resize of jalv's window through the window manager: suil sizes the
// editor's window to the new area, the editor takes the largest zoom that
// fits and every pixel of the area is its own: the 125 % faceplate, then the
// faceplate's edge colour.
TEST_F(JalvOnDesktop, AWindowResizeGivesTheFittingZoomAndNoUnpaintedPixel) {
    auto frame = reference(1.25f);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width(), 1215u);
    ASSERT_EQ(frame->height(), 875u);
    xdotool("windowsize " + std::to_string(m_top) + " 1300 950");
    std::string why;
    EXPECT_TRUE(eventually([&] { return shows_letterboxed(*frame, why); })) << why;
    const Box area = geometry(m_area);
    EXPECT_EQ(area.width, 1300);
    EXPECT_EQ(area.height, 925);
}

// The editor's own Zoom menu, by mouse: jalv's window grows to hold the
// editor at 150 %, and the host hears the zoom with the editor's state. A
// smaller step then holds although GTK never shrinks the window and suil puts
// its size back: 75 % drawn top-left, the letterbox beyond, 0.75 saved.
TEST_F(JalvOnDesktop, TheZoomMenuGrowsJalvsWindowAndASmallerStepHolds) {
    const Box window_before = geometry(m_top);
    std::size_t from = output().size();
    ASSERT_NO_FATAL_FAILURE(choose_zoom(1.0f, 3));
    EXPECT_TRUE(eventually([&] { return geometry(m_editor) == Box{0, 0, 1458, 1050}; }))
        << geometry(m_editor).width << " x " << geometry(m_editor).height;
    EXPECT_TRUE(eventually([&] { return geometry(m_area) == Box{0, 0, 1458, 1050}; }))
        << "suil's area " << geometry(m_area).width << " x " << geometry(m_area).height << ", jalv's window's least size "
        << least_size(m_top).first << " x " << least_size(m_top).second;
    const Box window_after = geometry(m_top);
    EXPECT_GE(window_after.width, 1458);
    EXPECT_GT(window_after.height, window_before.height);
    // The editor tells the host, which saves it with the plug-in's state.
    const auto told = [&](const std::string& zoom) {
        return eventually([&] {
            const std::string said = output().substr(from);
            return said.find("UiState") != std::string::npos && said.find("zoom> \"" + zoom + "\"") != std::string::npos;
        });
    };
    EXPECT_TRUE(told("1.5")) << output().substr(from);
    std::string preset = save_preset("zoomed");
    EXPECT_NE(preset.find("#zoom> \"1.5\""), std::string::npos) << preset;

    auto frame = reference(0.75f);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width(), 729u);
    from = output().size();
    ASSERT_NO_FATAL_FAILURE(choose_zoom(1.5f, 0));
    std::string why;
    EXPECT_TRUE(eventually([&] { return shows_letterboxed(*frame, why); })) << why;
    EXPECT_EQ(geometry(m_area), (Box{0, 0, 1458, 1050}));
    EXPECT_TRUE(told("0.75")) << output().substr(from);
    preset = save_preset("smaller");
    EXPECT_NE(preset.find("#zoom> \"0.75\""), std::string::npos) << preset;
    // Still so once the save dialog's area is drawn again.
    EXPECT_TRUE(eventually([&] { return shows_letterboxed(*frame, why); })) << why;
    // GTK now lets the window be made smaller by hand, and the editor fits it.
    xdotool("windowsize " + std::to_string(m_top) + " 800 600");
    EXPECT_TRUE(eventually([&] { return geometry(m_area).width == 800 && shows_letterboxed(*frame, why); }))
        << why << ", jalv's window's least size " << least_size(m_top).first << " x " << least_size(m_top).second;
}

}  // namespace
