// Native import and export through real dialog services: a private session
// bus with a stand-in FileChooser portal, and stand-in zenity and kdialog
// scripts first on PATH.

#include <loomcanvas/host_native/preset_io.hpp>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog_fixture.hpp"

namespace {

TEST_F(Dialogs, ThePortalIsAskedWithTheTitleFiltersParentAndDefaultName) {
    start_portal("cancel");
    struct Case {
        std::optional<std::string> export_name;  // none: import
        std::string call;
    };
    const Case cases[] = {
        {"Lead.preset", "SaveFile parent=x11:2a title=Export Preset name=Lead.preset filters=Preset:0*.preset"},
        {"User presets.presetbank",
         "SaveFile parent=x11:2a title=Export User Presets name=User presets.presetbank "
         "filters=Preset library:0*.presetbank"},
        // Only the exact lower-case extension makes a bank.
        {"Bass.PRESETBANK", "SaveFile parent=x11:2a title=Export Preset name=Bass.PRESETBANK filters=Preset:0*.preset"},
        {std::nullopt,
         "OpenFile parent=x11:2a title=Import Presets name= filters=Preset or library:0*.preset,0*.presetbank"},
    };
    for (const Case& c : cases) {
        if (c.export_name) {
            io.export_text(*c.export_name, "text");
        } else {
            io.import();
        }
        // A cancelled dialog reports nothing.
        EXPECT_TRUE(finish(io).empty());
        EXPECT_EQ(portal_log().back(), c.call + " modal=true");
    }
    EXPECT_FALSE(fs::exists(dir / "zenity-args"));
}

TEST_F(Dialogs, PortalAnswersBecomeImportsOrMessages) {
    write_file(dir / "My Lead.preset", "# the chosen file\n");
    start_portal("cancel");
    struct Case {
        std::string answer;
        std::vector<IoEvent> events;
    };
    const std::string mine = (dir / "My%20Lead.preset").string();
    const Case cases[] = {
        {"uri file://" + mine, {imported("# the chosen file\n")}},
        {"uri file://localhost" + mine, {imported("# the chosen file\n")}},
        // A portal that names its own request instead of the one asked for.
        {"other file://" + mine, {imported("# the chosen file\n")}},
        {"uri file://elsewhere/x.preset", {message("Couldn't import: the chosen file is not on this computer")}},
        {"uri sftp://host/x.preset", {message("Couldn't import: the chosen file is not on this computer")}},
        {"uri file://" + (dir / "bad%zz").string(), {message("Couldn't import: the file dialog gave no usable path")}},
        {"uri file://" + (dir / "nul%00").string(), {message("Couldn't import: the file dialog gave no usable path")}},
        {"fail", {message("Couldn't import: the desktop's file dialog failed")}},
        {"cancel", {}},
    };
    for (const Case& c : cases) {
        portal_answer(c.answer);
        io.import();
        EXPECT_EQ(finish(io), c.events) << c.answer;
    }
}

TEST_F(Dialogs, ExportWritesExactlyThePathTheDialogGives) {
    start_portal("uri " + file_uri("Lead"));
    write_file(dir / "Lead", "an older and much longer text that must go entirely");
    io.export_text("Lead.preset", "new text\n");
    // No extension is added: the name is shown as the dialog gave it.
    EXPECT_EQ(finish(io), std::vector<IoEvent>{exported("Lead")});
    EXPECT_EQ(read_file(dir / "Lead"), "new text\n");

    // A name that is not UTF-8 is written as given and shown with a replacement character.
    portal_answer("uri " + file_uri("Caf%E9"));
    io.export_text("Lead.preset", "bytes\n");
    EXPECT_EQ(finish(io), std::vector<IoEvent>{exported("Caf\uFFFD")});
    EXPECT_EQ(read_file(dir / "Caf\xE9"), "bytes\n");
}

TEST_F(Dialogs, ZenityIsShownWhenThePortalIsMissingOrRefuses) {
    write_file(dir / "a.preset", "A");
    tool("zenity", "path " + (dir / "a.preset").string());
    for (const bool refusing_portal : {false, true}) {
        if (refusing_portal) {
            start_portal("error");
        } else {
            start_bus();
        }
        io.import();
        EXPECT_EQ(finish(io), std::vector<IoEvent>{imported("A")});
        stop_process(portal_pid);
        bus.reset();
    }
    const std::vector<std::string> args = tool_args("zenity");
    EXPECT_EQ(std::count(args.begin(), args.end(), "call"), 2);
}

TEST_F(Dialogs, ZenityFailuresAreMessagesAndACancelIsNothing) {
    struct Case {
        std::string answer;
        std::string reason;  // empty: nothing is reported
    };
    const Case cases[] = {
        {"cancel", ""},
        {"fail", "the file dialog zenity failed (exit status 255)"},
        {"garbage", "the file dialog gave no usable path"},
        {"killed", "the file dialog zenity was stopped by signal 9"},
    };
    for (const Case& c : cases) {
        tool("zenity", c.answer);
        io.import();
        const std::vector<IoEvent> none;
        EXPECT_EQ(finish(io), c.reason.empty() ? none : std::vector<IoEvent>{message("Couldn't import: " + c.reason)})
            << c.answer;
        io.export_text("Lead.preset", "L");
        EXPECT_EQ(finish(io), c.reason.empty() ? none : std::vector<IoEvent>{message("Couldn't export: " + c.reason)})
            << c.answer;
    }
}

TEST_F(Dialogs, ZenityIsAttachedToTheEditorWindowWhenItCanBe) {
    struct Case {
        std::string version;
        bool export_request;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"3.44.0", true,
         {"call", "--file-selection", "--title=Export Preset", "--save", "--confirm-overwrite",
          "--filename=Lead.preset", "--file-filter=Preset | *.preset", "--attach=42", "--modal"}},
        {"3.44.0", false,
         {"call", "--file-selection", "--title=Import Presets",
          "--file-filter=Preset or library | *.preset *.presetbank", "--attach=42", "--modal"}},
        // GTK 4 zenity refuses both options and confirms overwriting itself.
        {"4.0.1", true,
         {"call", "--file-selection", "--title=Export Preset", "--save", "--filename=Lead.preset",
          "--file-filter=Preset | *.preset"}},
    };
    for (const Case& c : cases) {
        tool("zenity", "cancel", c.version);
        fs::remove(dir / "zenity-args");
        if (c.export_request) {
            io.export_text("Lead.preset", "L");
        } else {
            io.import();
        }
        EXPECT_TRUE(finish(io).empty());
        EXPECT_EQ(tool_args("zenity"), c.args) << c.version;
    }
}

TEST_F(Dialogs, KdialogServesWhenThereIsNoZenity) {
    tool("kdialog", "path " + (dir / "Lead.preset").string());
    io.export_text("Lead.preset", "L");
    EXPECT_EQ(finish(io), std::vector<IoEvent>{exported("Lead.preset")});
    EXPECT_EQ(read_file(dir / "Lead.preset"), "L");
    EXPECT_EQ(tool_args("kdialog"), (std::vector<std::string>{"call", "--title", "Export Preset", "--attach", "42",
                                                              "--getsavefilename", "Lead.preset",
                                                              "Preset (*.preset)"}));
}

TEST_F(Dialogs, WithoutAnyDialogTheMessageSaysWhatToInstall) {
    io.import();
    EXPECT_EQ(finish(io), std::vector<IoEvent>{message(
                              "Couldn't import: no file dialog is available (install xdg-desktop-portal or zenity)")});
    io.export_text("Lead.preset", "L");
    EXPECT_EQ(finish(io), std::vector<IoEvent>{message(
                              "Couldn't export: no file dialog is available (install xdg-desktop-portal or zenity)")});
}

TEST_F(Dialogs, RequestsWhileADialogIsOpenAreDropped) {
    tool("zenity", "wait " + (dir / "first.preset").string());
    io.export_text("First.preset", "first");
    io.export_text("Second.preset", "second");
    io.import();
    ASSERT_TRUE(eventually([&] {
        (void)io.take_event();
        return fs::exists(dir / "zenity-pid");
    }));
    EXPECT_EQ(io.take_event(), std::nullopt);
    EXPECT_TRUE(io.dialog_open());
    write_file(dir / "release", "");
    EXPECT_EQ(finish(io), std::vector<IoEvent>{exported("first.preset")});
    EXPECT_EQ(read_file(dir / "first.preset"), "first");
    std::vector<std::string> args = tool_args("zenity");
    EXPECT_EQ(std::count(args.begin(), args.end(), "call"), 1);

    // Once collected, a new request opens a dialog again.
    io.import();
    EXPECT_EQ(finish(io), std::vector<IoEvent>{imported("first")});
    args = tool_args("zenity");
    EXPECT_EQ(std::count(args.begin(), args.end(), "call"), 2);
}

TEST_F(Dialogs, AReplacedServiceLeavesNoProcessBehind) {
    tool("zenity", "hold");
    auto held = std::make_unique<hn::NativePresetIo>(hn::DialogParent{EDITOR_WINDOW});
    held->import();
    ASSERT_TRUE(eventually([&] {
        (void)held->take_event();
        return !read_file(dir / "zenity-pid").empty();
    }));
    const pid_t pid = std::stoi(read_file(dir / "zenity-pid"));
    held.reset();
    // Killed and reaped: not even a zombie is left.
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(Dialogs, AReplacedServiceClosesItsPortalRequestAndMatch) {
    start_portal("hold");
    const std::optional<std::uint32_t> before = bus->match_rules();
    ASSERT_TRUE(before) << "the bus gives no statistics";
    auto held = std::make_unique<hn::NativePresetIo>(hn::DialogParent{EDITOR_WINDOW});
    held->import();
    ASSERT_TRUE(eventually([&] {
        (void)held->take_event();
        return portal_log().size() == 2 && bus->match_rules() > before;
    }));
    held.reset();
    EXPECT_TRUE(eventually([&] { return bus->match_rules() == before; }));
    ASSERT_TRUE(eventually([&] { return portal_log().size() == 3; }));
    EXPECT_TRUE(portal_log().back().starts_with("closed /org/freedesktop/portal/desktop/request/"))
        << portal_log().back();
}

TEST_F(Dialogs, APortalThatDiesWithItsDialogOpenIsAMessage) {
    start_portal("hold");
    const std::optional<std::uint32_t> before = bus->match_rules();
    ASSERT_TRUE(before) << "the bus gives no statistics";
    io.import();
    // The dialog is open once the service watches both its answer and the portal.
    ASSERT_TRUE(eventually([&] {
        (void)io.take_event();
        return bus->match_rules() == *before + 2;
    }));
    stop_process(portal_pid);
    EXPECT_EQ(finish(io),
              std::vector<IoEvent>{message("Couldn't import: the desktop's file dialog stopped answering")});
}

TEST_F(Dialogs, OnlySmallRegularUtf8FilesAreImported) {
    const fs::path fifo = dir / "fifo.preset";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path big = dir / "big.preset";
    write_file(big, "");
    fs::resize_file(big, (64u << 20) + 1);
    write_file(dir / "latin1.preset", "name = Caf\xE9\n");
    fs::create_directory(dir / "folder.preset");
    struct Case {
        fs::path path;
        std::string message;
    };
    const Case cases[] = {
        {fifo, "Couldn't import: not a regular file"},
        {dir / "folder.preset", "Couldn't import: Is a directory"},
        {big, "Couldn't import: the file is too large for a preset or bank"},
        {dir / "latin1.preset", "Couldn't import: the file is not valid UTF-8"},
        {dir / "missing.preset", "Couldn't import: No such file or directory"},
    };
    for (const Case& c : cases) {
        tool("zenity", "path " + c.path.string());
        io.import();
        EXPECT_EQ(finish(io), std::vector<IoEvent>{message(c.message)}) << c.path;
    }
    // Nor is a preset exported into a FIFO, where the write would wait for a reader.
    tool("zenity", "path " + fifo.string());
    io.export_text("Lead.preset", "L");
    EXPECT_EQ(finish(io), std::vector<IoEvent>{message("Couldn't export: not a regular file")});
}

}  // namespace
