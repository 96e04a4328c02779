// The editor through the plug-in's clap.gui and timer extensions, embedded in a
// parent window on a private X server, driven by real pointer input.
#include <cstdlib>
#include <string>

#include <tarvik/faceplate.hpp>
#include <test_host/streams.hpp>

#include "gui_on_x.hpp"

namespace {

using Gui = PluginFixture;

TEST_F(Gui, AnswersSizesFromTheZoomAndTheHostScale) {
    const clap_plugin_gui* gui = gui_of(*instance);
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(plugin->get_extension(plugin, CLAP_EXT_TIMER_SUPPORT), nullptr);
    EXPECT_TRUE(gui->is_api_supported(plugin, CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE(gui->is_api_supported(plugin, CLAP_WINDOW_API_X11, true));
    EXPECT_FALSE(gui->is_api_supported(plugin, CLAP_WINDOW_API_WIN32, false));
    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE(gui->get_preferred_api(plugin, &api, &floating));
    EXPECT_STREQ(api, "x11");
    EXPECT_FALSE(floating);
    ASSERT_TRUE(gui->create(plugin, CLAP_WINDOW_API_X11, false));

    std::uint32_t w = 0, h = 0;
    ASSERT_TRUE(gui->set_scale(plugin, 2.0));
    ASSERT_TRUE(gui->get_size(plugin, &w, &h));
    EXPECT_EQ(w, 1944u);
    EXPECT_EQ(h, 1400u);
    ASSERT_TRUE(gui->set_scale(plugin, 1.0));
    w = 1200, h = 800;
    ASSERT_TRUE(gui->adjust_size(plugin, &w, &h));
    EXPECT_EQ(w, 1215u);
    EXPECT_EQ(h, 875u);
    clap_gui_resize_hints hints{};
    ASSERT_TRUE(gui->get_resize_hints(plugin, &hints));
    EXPECT_TRUE(hints.preserve_aspect_ratio);
    EXPECT_EQ(hints.aspect_ratio_width, 972u);
    EXPECT_EQ(hints.aspect_ratio_height, 700u);
    ASSERT_TRUE(gui->set_size(plugin, 700, 510));
    ASSERT_TRUE(gui->get_size(plugin, &w, &h));
    EXPECT_EQ(w, 729u);  // snapped to 75 %
    EXPECT_EQ(h, 525u);

    clap_window other{CLAP_WINDOW_API_WIN32, {}};
    other.win32 = nullptr;
    EXPECT_FALSE(gui->set_parent(plugin, &other));
    EXPECT_TRUE(host->logged("host window has no usable handle"));
    gui->destroy(plugin);
}

TEST_F(GuiOnX, OpensInTheHostWindowAndSendsKnobDragsToTheHost) {
    const clap_plugin_gui* gui = gui_of(*instance);
    ASSERT_TRUE(gui->create(plugin, CLAP_WINDOW_API_X11, false));
    clap_window parent{CLAP_WINDOW_API_X11, {}};
    parent.x11 = m_parent;
    ASSERT_TRUE(gui->set_parent(plugin, &parent)) << (host->logs.empty() ? "" : host->logs.back().text);
    ASSERT_TRUE(gui->show(plugin));
    EXPECT_EQ(host->timers.size(), 1u);
    ticks(5);
    std::uint16_t w = 0, h = 0;
    const xcb_window_t editor = child(&w, &h);
    ASSERT_NE(editor, 0u);
    EXPECT_EQ(w, 972);
    EXPECT_EQ(h, 700);

    // Drag the Mid Bit Depth knob upwards with the real pointer.
    const loomcanvas::core::Control* knob = nullptr;
    for (const auto& control : tarvik::faceplate::CONTROLS)
        if (control.name == "mid_bit_depth") knob = &control;
    ASSERT_NE(knob, nullptr);
    const int x = int(knob->rect.center().x), y = int(knob->rect.center().y);
    const std::string command = "DISPLAY=" + XServer::get().display() + " xdotool mousemove --window " +
                                std::to_string(editor) + " " + std::to_string(x) + " " + std::to_string(y) +
                                " mousedown 1 mousemove_relative --sync 0 -30 mousemove_relative --sync 0 -30 mouseup 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    host->flush_requests = 0;
    ticks(10);
    EXPECT_GT(host->flush_requests, 0);

    test_host::InputEvents in;
    test_host::OutputEvents out;
    instance->params()->flush(plugin, in.list(), out.list());
    ASSERT_GE(out.events().size(), 3u);
    EXPECT_EQ(out.events().front().type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ(out.events().front().param_id, 15u);
    EXPECT_EQ(out.events().back().type, CLAP_EVENT_PARAM_GESTURE_END);
    EXPECT_GT(*instance->value(15), 4.0);

    // A loaded state with another zoom asks the host to resize, then resizes.
    test_host::OutStream saved;
    ASSERT_TRUE(instance->state()->save(plugin, saved.stream()));
    const std::size_t zoom_at = 12 + 8 * 38;
    const std::uint32_t bits = 0x40000000;  // 2.0f
    for (int k = 0; k < 4; ++k) saved.bytes[zoom_at + k] = std::uint8_t(bits >> (8 * k));
    test_host::InStream in_state(saved.bytes);
    ASSERT_TRUE(instance->state()->load(plugin, in_state.stream()));
    EXPECT_EQ(host->resize_requests, 1);
    EXPECT_EQ(host->last_resize_width, 1944u);
    ticks(3);
    child(&w, &h);
    EXPECT_EQ(w, 1944);
    EXPECT_EQ(h, 1400);

    // A host that refuses the new size keeps the zoom as it was.
    host->accept_resize = false;
    for (int k = 0; k < 4; ++k) saved.bytes[zoom_at + k] = std::uint8_t(0x3F800000u >> (8 * k));  // 1.0f
    test_host::InStream refused(saved.bytes);
    ASSERT_TRUE(instance->state()->load(plugin, refused.stream()));
    EXPECT_EQ(host->resize_requests, 2);
    std::uint32_t sw = 0, sh = 0;
    ASSERT_TRUE(gui->get_size(plugin, &sw, &sh));
    EXPECT_EQ(sw, 1944u);
    EXPECT_EQ(sh, 1400u);

    // A second parent replaces the window and keeps the one timer.
    ASSERT_TRUE(gui->set_parent(plugin, &parent));
    ticks(2);
    EXPECT_EQ(host->timers.size(), 1u);
    child(&w, &h);
    EXPECT_EQ(w, 1944);

    gui->destroy(plugin);
    EXPECT_EQ(host->unregistered.size(), 1u);
    EXPECT_EQ(child(), 0u);
}

}  // namespace
