// The editor's size against the host's scale and the desktop's Xft.dpi, and
// how each host offer (timer, descriptors, neither) keeps it drawn and
// answering input, through the built plug-in on the suite's Xvfb.
#include <limits>
#include <optional>
#include <string>

#include <tarvik/faceplate.hpp>

#include "gui_on_x.hpp"

namespace {

using GuiScale = GuiOnX;
using GuiPump = GuiOnX;

struct ScaleCase {
    const char* name;
    std::optional<int> dpi;
    std::optional<double> host_scale;
    std::uint32_t width, height;
};

TEST_F(GuiScale, SizesTheWindowAndItsFrameWithTheOneScaleGetSizeAnswers) {
    const ScaleCase cases[] = {
        {"the host's scale 1 overrides Xft.dpi 192", 192, 1.0, 972, 700},
        {"the host's scale 1.5 overrides Xft.dpi 96", 96, 1.5, 1458, 1050},
        {"without a host scale Xft.dpi 192 counts", 192, std::nullopt, 1944, 1400},
        {"without a host scale or Xft.dpi the scale is 1", std::nullopt, std::nullopt, 972, 700},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(test_host::Host::Offer{});
        set_xft_dpi(c.dpi);
        const clap_plugin_gui* gui = gui_of(*instance);
        ASSERT_TRUE(gui->create(plugin, CLAP_WINDOW_API_X11, false));
        if (c.host_scale) {
            ASSERT_TRUE(gui->set_scale(plugin, *c.host_scale));
        }
        std::uint32_t w = 0, h = 0;
        ASSERT_TRUE(gui->get_size(plugin, &w, &h));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        // adjust_size and set_size snap with the same scale.
        std::uint32_t aw = c.width + 7, ah = c.height - 5;
        ASSERT_TRUE(gui->adjust_size(plugin, &aw, &ah));
        EXPECT_EQ(aw, c.width);
        EXPECT_EQ(ah, c.height);
        ASSERT_TRUE(gui->set_size(plugin, aw, ah));

        make_parent(std::uint16_t(w), std::uint16_t(h));
        clap_window parent{CLAP_WINDOW_API_X11, {}};
        parent.x11 = m_parent;
        ASSERT_TRUE(gui->set_parent(plugin, &parent));
        ASSERT_TRUE(gui->show(plugin));
        std::uint16_t cw = 0, ch = 0;
        const xcb_window_t editor = child(&cw, &ch);
        ASSERT_NE(editor, 0u);
        EXPECT_EQ(cw, c.width);
        EXPECT_EQ(ch, c.height);
        // The frame reaches the far corner: drawn at the window's scale.
        EXPECT_TRUE(run_until([&] { return painted(editor, cw - 2, ch - 2); }));
        ASSERT_TRUE(gui->get_size(plugin, &w, &h));
        EXPECT_EQ(w, c.width);
        gui->destroy(plugin);
    }
}

TEST_F(GuiScale, AScaleSetWhileOpenResizesTheWindowAndItsFrame) {
    set_xft_dpi(192);
    const clap_plugin_gui* gui = gui_of(*instance);
    ASSERT_TRUE(gui->create(plugin, CLAP_WINDOW_API_X11, false));
    ASSERT_TRUE(gui->set_scale(plugin, 1.0));
    make_parent(1944, 1400);
    open_editor();
    std::uint16_t cw = 0, ch = 0;
    xcb_window_t editor = child(&cw, &ch);
    EXPECT_EQ(cw, 972);

    ASSERT_TRUE(gui->set_scale(plugin, 2.0));
    std::uint32_t w = 0, h = 0;
    ASSERT_TRUE(gui->get_size(plugin, &w, &h));
    EXPECT_EQ(w, 1944u);
    EXPECT_EQ(h, 1400u);
    editor = child(&cw, &ch);
    EXPECT_EQ(cw, 1944);
    EXPECT_EQ(ch, 1400);
    EXPECT_TRUE(run_until([&] { return painted(editor, 1940, 1396); }));

    // Nonsense from the host changes nothing.
    EXPECT_FALSE(gui->set_scale(plugin, 0.0));
    EXPECT_FALSE(gui->set_scale(plugin, std::numeric_limits<double>::quiet_NaN()));
    ASSERT_TRUE(gui->get_size(plugin, &w, &h));
    EXPECT_EQ(w, 1944u);
    gui->destroy(plugin);
}

struct OfferCase {
    const char* name;
    bool timer, posix_fd;
    std::size_t timers, fds;
    bool warns;
};

TEST_F(GuiPump, EveryHostOfferShowsTheEditorAndOnlyNoneLeavesItWithoutInput) {
    const OfferCase cases[] = {
        {"timer only", true, false, 1, 0, false},
        // The X connection's descriptor answers input beside the timer.
        {"timer and descriptors", true, true, 1, 1, false},
        // The X connection and a 16 ms timer descriptor of the plug-in's own.
        {"descriptors only", false, true, 0, 2, false},
        {"neither", false, false, 0, 0, true},
    };
    const loomcanvas::core::Control* knob = nullptr;
    for (const auto& control : tarvik::faceplate::CONTROLS)
        if (control.name == "mid_bit_depth") knob = &control;
    ASSERT_NE(knob, nullptr);
    const std::string warning =
        "the host offers neither clap.timer-support nor clap.posix-fd-support: the editor shows its first frame but "
        "is not updated and takes no input";

    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        test_host::Host::Offer offer;
        offer.timer = c.timer;
        offer.posix_fd = c.posix_fd;
        open(offer);
        make_parent(972, 700);
        open_editor();
        EXPECT_EQ(host->timers.size(), c.timers);
        EXPECT_EQ(host->fds.size(), c.fds);
        for (const auto& fd : host->fds) EXPECT_EQ(fd.flags, std::uint32_t(CLAP_POSIX_FD_READ));
        EXPECT_EQ(host->logged(warning), c.warns);

        // Visible without a single tick when nothing else will draw it.
        const xcb_window_t editor = child();
        ASSERT_NE(editor, 0u);
        const bool use_timer = c.fds == 0;
        const int x = int(knob->rect.center().x), y = int(knob->rect.center().y);
        const std::string drag =
            "DISPLAY=" + XServer::get().display() + " xdotool mousemove --window " + std::to_string(editor) + " " +
            std::to_string(x) + " " + std::to_string(y) +
            " mousedown 1 mousemove_relative --sync 0 -30 mousemove_relative --sync 0 -30 mouseup 1";
        if (c.timers + c.fds == 0) {
            EXPECT_TRUE(run_until([&] { return painted(editor, 970, 698) && painted(editor, 1, 1); }));
            // The drag reaches the X server, but nothing of the plug-in runs to
            // read it: neither the editor nor the host sees a change.
            const double before = *instance->value(15);
            host->flush_requests = 0;
            ASSERT_EQ(std::system(drag.c_str()), 0);
            host_round();
            EXPECT_EQ(host->flush_requests, 0);
            EXPECT_EQ(*instance->value(15), before);
            test_host::InputEvents in;
            test_host::OutputEvents out;
            instance->params()->flush(plugin, in.list(), out.list());
            EXPECT_TRUE(out.events().empty());
        } else {
            EXPECT_TRUE(run_until([&] { return painted(editor, 970, 698); }, use_timer));
            // A knob drag reaches the host through whatever it offers; with
            // descriptors, through them alone.
            ASSERT_EQ(std::system(drag.c_str()), 0);
            host->flush_requests = 0;
            EXPECT_TRUE(run_until([&] { return host->flush_requests > 0; }, use_timer));
        }

        // Another parent: still one registration of each kind, one warning.
        const clap_plugin_gui* gui = gui_of(*instance);
        clap_window parent{CLAP_WINDOW_API_X11, {}};
        parent.x11 = m_parent;
        ASSERT_TRUE(gui->set_parent(plugin, &parent));
        EXPECT_EQ(host->timers.size(), c.timers);
        EXPECT_EQ(host->fds.size(), c.fds);
        std::size_t warnings = 0;
        for (const auto& line : host->logs) warnings += line.text == warning && line.severity == CLAP_LOG_WARNING;
        EXPECT_EQ(warnings, c.warns ? 1u : 0u);

        gui->destroy(plugin);
        EXPECT_TRUE(host->fds.empty());
        EXPECT_EQ(host->unregistered.size(), c.timers);
        EXPECT_EQ(child(), 0u);
    }
}

TEST_F(GuiPump, DestroyingThePluginWithItsEditorOpenGivesBackWhatItRegistered) {
    test_host::Host::Offer offer;
    offer.posix_fd = true;
    open(offer);
    open_editor();
    ASSERT_EQ(host->fds.size(), 1u);
    ASSERT_EQ(host->timers.size(), 1u);
    instance->destroy();
    EXPECT_TRUE(host->fds.empty());
    EXPECT_EQ(host->unregistered.size(), 1u);
}

}  // namespace
