// The native service as the editor uses it: collected by the view's tick, and
// installed by the editor window when it opens.

#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/host_native/preset_io.hpp>
#include <loomcanvas/host_native/window.hpp>
#include <tarvik/faceplate.hpp>

#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "dialog_fixture.hpp"
#include "view_harness.hpp"
#include "xserver.hpp"

namespace {

constexpr std::uint32_t LOW_GAIN = 0;  // "p1", 0..20 dB, default 0

class EditorDialogs : public Dialogs, protected ViewHarness {
protected:
    EditorDialogs()
        : ViewHarness(tarvik_editor(), std::make_unique<loomcanvas::core::EmbeddedRaster>(tarvik::faceplate::FACEPLATE),
                      1000.0) {}

    // Ticks the view until the flash text changes from what it was.
    std::optional<std::string> tick_until_flash() {
        const std::optional<std::string> before = cell.borrow()->session().flash;
        std::optional<std::string> now_shown;
        EXPECT_TRUE(eventually([&] {
            tick();
            now_shown = cell.borrow()->session().flash;
            return now_shown != before;
        }));
        return now_shown;
    }
};

TEST_F(EditorDialogs, TheTickLoadsAnImportAndFlashesAnExport) {
    auto native = std::make_shared<hn::NativePresetIo>(hn::DialogParent{EDITOR_WINDOW});
    cell.borrow_mut()->set_preset_io(native);
    write_file(dir / "Lead.preset",
               "# loomcanvas preset\nformat = 1\nproduct = Tarvik\nversion = 0.2.0\nname = Lead\np1 = 3.5\n");
    tool("zenity", "path " + (dir / "Lead.preset").string());
    native->import();
    EXPECT_EQ(tick_until_flash(), "Imported \u201CLead\u201D");
    EXPECT_FLOAT_EQ(cell.borrow()->model().value(LOW_GAIN), 3.5f);

    tool("zenity", "path " + (dir / "Copy").string());
    native->export_text("Lead.preset", cell.borrow()->current_preset_text().text);
    EXPECT_EQ(tick_until_flash(), "Exported \u201CCopy\u201D");
    EXPECT_NE(read_file(dir / "Copy").find("name = Lead\n"), std::string::npos);
}

TEST(EditorWindowDialogs, EachOpeningInstallsAServiceParentedToItsWindow) {
    XServer& server = XServer::get();
    if (!server.up()) GTEST_SKIP() << server.reason();
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t parent = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, parent, screen->root, 0, 0, 1280, 1024, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_flush(c);
    EditorParts parts = tarvik_editor();

    std::shared_ptr<loomcanvas::PresetIo> earlier;
    for (int opening = 0; opening < 2; ++opening) {
        auto window = hn::open_embedded(
            hn::XcbParent{parent}, {"Tarvik", {972.0f, 700.0f}, 1.0f, true}, parts.cell,
            std::make_unique<loomcanvas::core::EmbeddedRaster>(tarvik::faceplate::FACEPLATE));
        ASSERT_TRUE(window) << window.error();
        const std::shared_ptr<loomcanvas::PresetIo> io = parts.cell.borrow()->session().io;
        const auto* native = dynamic_cast<const hn::NativePresetIo*>(io.get());
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->window().x11_window, window->window_id());
        EXPECT_NE(io, earlier);
        earlier = io;
    }
    xcb_destroy_window(c, parent);
    xcb_disconnect(c);
}

}  // namespace
