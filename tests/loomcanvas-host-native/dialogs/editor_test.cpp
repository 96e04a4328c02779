// The native service as the editor uses it: collected by the view's tick, and
// installed by the editor window when it opens.

#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/host_native/preset_io.hpp>
#include <loomcanvas/host_native/window.hpp>
#include <tarvik/faceplate.hpp>

#include <xcb/xcb.h>

#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/state/editor_presets.hpp>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_fixture.hpp"
#include "view_harness.hpp"
#include "requirement.hpp"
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
    native->export_text("Lead.preset", fixed(cell.borrow()->current_preset_text().text));
    EXPECT_EQ(tick_until_flash(), "Exported \u201CCopy.preset\u201D");
    EXPECT_NE(read_file(dir / "Copy.preset").find("name = Lead\n"), std::string::npos);
}

TEST_F(EditorDialogs, ExportWritesTheSoundAsItIsWhenTheUserConfirms) {
    auto native = std::make_shared<hn::NativePresetIo>(hn::DialogParent{EDITOR_WINDOW});
    cell.borrow_mut()->set_preset_io(native);
    tool("zenity", "wait " + (dir / "Crushed").string());
    {
        auto state = cell.borrow_mut();
        native->export_text(state->current_preset_text().name + ".preset", loomcanvas::current_sound_export(*state));
    }
    ASSERT_TRUE(eventually([&] {
        tick();
        return fs::exists(dir / "zenity-pid");
    }));
    // The user turns a knob while the dialog is open, then confirms.
    {
        auto state = cell.borrow_mut();
        loomcanvas::model::Edit edit = state->model().edit(loomcanvas::model::Origin::User);
        edit.begin(LOW_GAIN);
        edit.set(LOW_GAIN, 7.5f);
        edit.end(LOW_GAIN);
    }
    write_file(dir / "release", "");
    EXPECT_EQ(tick_until_flash(), "Exported \u201CCrushed.preset\u201D");
    const std::string text = read_file(dir / "Crushed.preset");
    EXPECT_NE(text.find("name = Crushed\n"), std::string::npos) << text;
    EXPECT_NE(text.find("p1 = 7.5"), std::string::npos) << text;
}

// The editor window on the suite's X server, in a host window of the test's own.
class WindowDialogs : public Dialogs {
protected:
    void SetUp() override {
        // Started before the test's PATH hides Xvfb.
        XServer& server = XServer::get();
        Dialogs::SetUp();
        if (!server.up()) TARVIK_MISSING(server.reason());
        c = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(c));
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    }
    void TearDown() override {
        if (c != nullptr) {
            for (auto it = made.rbegin(); it != made.rend(); ++it) xcb_destroy_window(c, *it);
            xcb_disconnect(c);
        }
        Dialogs::TearDown();
    }

    xcb_window_t window_in(xcb_window_t parent) {
        const xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, parent, 0, 0, 1280, 1024, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, 0, nullptr);
        made.push_back(w);
        return w;
    }
    // Marks a window as a window manager marks the clients it manages.
    void mark_as_client(xcb_window_t w) {
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 8, "WM_STATE"), nullptr);
        ASSERT_NE(atom, nullptr);
        const std::uint32_t normal[2] = {1, 0};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom->atom, atom->atom, 32, 2, normal);
        std::free(atom);
    }
    hn::EmbeddedWindow open_in(xcb_window_t parent) {
        // A round trip: the editor's own connection must find the parent there.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        auto window = hn::open_embedded(
            hn::XcbParent{parent}, {"Tarvik", {972.0f, 700.0f}, 1.0f, true}, parts.cell,
            std::make_unique<loomcanvas::core::EmbeddedRaster>(tarvik::faceplate::FACEPLATE));
        EXPECT_TRUE(window) << (window ? "" : window.error());
        return std::move(*window);
    }
    std::shared_ptr<hn::NativePresetIo> service() const {
        return std::dynamic_pointer_cast<hn::NativePresetIo>(parts.cell.borrow()->session().io);
    }
    static std::string hex(std::uint32_t id) {
        char text[16];
        std::snprintf(text, sizeof text, "%x", id);
        return text;
    }

    xcb_connection_t* c = nullptr;
    const xcb_screen_t* screen = nullptr;
    std::vector<xcb_window_t> made;
    EditorParts parts = tarvik_editor();
};

TEST_F(WindowDialogs, DialogsBelongToTheHostsTopLevelWindow) {
    start_portal("cancel");
    // Without a window manager the host's window sits right below the root;
    // with one, in a frame, marked as its client.
    const xcb_window_t bare = window_in(screen->root);
    const xcb_window_t frame = window_in(screen->root);
    const xcb_window_t managed = window_in(frame);
    mark_as_client(managed);
    std::shared_ptr<hn::NativePresetIo> earlier;
    for (const xcb_window_t top : {bare, managed}) {
        SCOPED_TRACE(top);
        hn::EmbeddedWindow window = open_in(window_in(window_in(top)));
        const std::shared_ptr<hn::NativePresetIo> installed = service();
        ASSERT_NE(installed, nullptr);
        EXPECT_NE(installed, earlier);
        earlier = installed;
        EXPECT_EQ(installed->window().x11_window, window.window_id());
        installed->import();
        EXPECT_TRUE(finish(*installed).empty());
        EXPECT_TRUE(portal_log().back().starts_with("OpenFile parent=x11:" + hex(top) + " ")) << portal_log().back();
    }
}

TEST_F(WindowDialogs, ClosingTheEditorClosesItsDialog) {
    // zenity's whole process group ends and is reaped: not even a zombie is left.
    tool("zenity", "hold");
    {
        hn::EmbeddedWindow window = open_in(window_in(screen->root));
        service()->import();
        ASSERT_TRUE(eventually([&] {
            (void)service()->take_event();
            return !read_file(dir / "zenity-pid").empty();
        }));
        const pid_t pid = std::stoi(read_file(dir / "zenity-pid"));
        window.close();
        EXPECT_EQ(kill(pid, 0), -1);
        EXPECT_EQ(errno, ESRCH);
        EXPECT_FALSE(service()->dialog_open());
    }
    // The portal is asked to close its request.
    start_portal("hold");
    hn::EmbeddedWindow window = open_in(window_in(screen->root));
    service()->import();
    ASSERT_TRUE(eventually([&] {
        (void)service()->take_event();
        return portal_log().size() == 2;
    }));
    window.close();
    EXPECT_TRUE(eventually([&] { return portal_log().back().starts_with("closed "); })) << portal_log().back();
}

TEST_F(WindowDialogs, WithoutAnyDialogServiceThereIsNoImportOrExport) {
    // No session bus and nothing on PATH: the editor offers neither, so its
    // menu shows both greyed out and the browser has no buttons for them.
    hn::EmbeddedWindow window = open_in(window_in(screen->root));
    EXPECT_EQ(parts.cell.borrow()->session().io, nullptr);
    window.close();
    tool("zenity", "cancel");
    hn::EmbeddedWindow with_zenity = open_in(window_in(screen->root));
    EXPECT_NE(service(), nullptr);
}

}  // namespace
