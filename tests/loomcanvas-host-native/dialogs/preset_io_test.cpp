// Native import and export through real dialog services: a private session
// bus with a stand-in FileChooser portal, and stand-in zenity and kdialog
// scripts first on PATH.

#include <loomcanvas/host_native/preset_io.hpp>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
    // One request and the log line it must cause, without the modal field, which is the same for
    // all cases and added at the comparison.
    struct Case {
        std::optional<std::string> export_name;  // none: import
        std::string call;
    };
    // The parent is the editor's window id in hexadecimal: 2a is 42, the number the zenity and
    // kdialog tests expect in decimal. The name field of an import stays empty because no
    // current_name option is sent.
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
            io.export_text(*c.export_name, fixed("text"));
        } else {
            io.import();
        }
        // A cancelled dialog reports nothing.
        EXPECT_TRUE(finish(io).empty());
        // The request is finished by now, so its call is the newest line in the log.
        EXPECT_EQ(portal_log().back(), c.call + " modal=true");
    }
    EXPECT_FALSE(fs::exists(dir / "zenity-args"));
}

// The portal hands back URIs, not paths, so these cases cover the decoding and the checks between
// the answer and the reading of the file.
TEST_F(Dialogs, PortalAnswersBecomeImportsOrMessages) {
    write_file(dir / "My Lead.preset", "# the chosen file\n");
    start_portal("cancel");
    struct Case {
        std::string answer;
        std::vector<IoEvent> events;
    };
    // The encoded form of the file written above: %20 must turn back into the space in "My
    // Lead.preset".
    const std::string mine = (dir / "My%20Lead.preset").string();
    // An empty host and "localhost" both mean this computer; another host or another scheme is
    // refused before a file is opened. "%zz" is not a hexadecimal escape, and "%00" would put a
    // NUL into the path, which no file name can hold.
    const Case cases[] = {
        {"uri file://" + mine, {imported("# the chosen file\n")}},
        {"uri file://localhost" + mine, {imported("# the chosen file\n")}},
        // A portal that names its own request instead of the one asked for.
        {"other file://" + mine, {imported("# the chosen file\n")}},
        {"uri file://elsewhere/x.preset", {message("Couldn't import: the chosen file is not on this computer")}},
        {"uri sftp://host/x.preset", {message("Couldn't import: the chosen file is not on this computer")}},
        {"uri file://" + (dir / "bad%zz").string(), {message("Couldn't import: the file dialog gave no usable path")}},
        {"uri file://" + (dir / "nul%00").string(), {message("Couldn't import: the file dialog gave no usable path")}},
        // Escape or closing the dialog's window ends it "some other way": a cancel too.
        {"fail", {}},
        {"cancel", {}},
    };
    for (const Case& c : cases) {
        // The portal reads its answer when the call arrives, so this has to be set before the
        // request is made.
        portal_answer(c.answer);
        io.import();
        EXPECT_EQ(finish(io), c.events) << c.answer;
    }
}

// The text is made only after a file has been chosen, because the preset is named after that file.
// Each case therefore checks the event, the name handed to the callback and the bytes on disk.
TEST_F(Dialogs, ExportWritesTheChosenFileWithThePresetNamedAfterIt) {
    write_file(dir / "Lead.preset", "an older and much longer text that must go entirely");
    write_file(dir / "Pad.preset", "kept");
    start_portal("cancel");
    struct Case {
        std::string default_name;
        std::string chosen;  // percent-encoded, as in a URI
        std::vector<IoEvent> events;
        std::string written;  // the file written, empty for none
        std::string name;     // what the preset inside is named, empty when nothing is made
    };
    // For "Bass" offered as "Init.preset", the file becomes "Bass.preset" and the callback is
    // given "Bass". "Lead.v2" already has an extension, so nothing is added and the whole of it is
    // the name. For "Pad" the text is made, but the existing "Pad.preset" stops the write.
    const Case cases[] = {
        {"Init.preset", "Lead.preset", {exported("Lead.preset")}, "Lead.preset", "Lead"},
        {"Init.preset", "Lead.PRESET", {exported("Lead.PRESET")}, "Lead.PRESET", "Lead"},
        // A name typed without an extension gets the one the dialog offered.
        {"Init.preset", "Bass", {exported("Bass.preset")}, "Bass.preset", "Bass"},
        {"User presets.presetbank", "Mine", {exported("Mine.presetbank")}, "Mine.presetbank", "Mine"},
        {"Init.preset", "Lead.v2", {exported("Lead.v2")}, "Lead.v2", "Lead.v2"},
        // The dialog asked about "Pad", so "Pad.preset" is not replaced.
        {"Init.preset", "Pad", {message("Couldn't export: \u201CPad.preset\u201D already exists")}, "", "Pad"},
        // A name that is not UTF-8 is written as given and shown with a replacement character.
        {"Init.preset", "Caf%E9", {exported("Caf\uFFFD.preset")}, "Caf\xE9.preset", "Caf\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        portal_answer("uri " + file_uri(c.chosen));
        // Starts empty in each case, so a callback that never ran shows up as a wrong name. The
        // callback keeps a reference to it, so the request has to be finished before this goes out
        // of scope.
        std::string made_for;
        io.export_text(c.default_name, [&made_for](std::string_view name) -> loomcanvas::model::Result<std::string> {
            made_for = name;
            return "made for " + std::string(name) + "\n";
        });
        EXPECT_EQ(finish(io), c.events);
        EXPECT_EQ(made_for, c.name);
        if (!c.written.empty()) {
            // Comparing the whole file also shows that no tail of the longer old "Lead.preset" is
            // left behind the new text.
            EXPECT_EQ(read_file(dir / c.written), "made for " + c.name + "\n");
        }
    }
    EXPECT_EQ(read_file(dir / "Pad.preset"), "kept");
    // The extension is settled before the file is created, so no file is left under the name as it
    // was typed.
    EXPECT_FALSE(fs::exists(dir / "Bass"));

    // What cannot be made is not written.
    portal_answer("uri " + file_uri("Empty.presetbank"));
    // The callback's error text becomes the reason in the message, and the chosen file must not
    // appear, not even empty.
    io.export_text("User presets.presetbank", [](std::string_view) -> loomcanvas::model::Result<std::string> {
        return loomcanvas::model::Error{"there are no user presets to export"};
    });
    EXPECT_EQ(finish(io), std::vector<IoEvent>{message("Couldn't export: there are no user presets to export")});
    EXPECT_FALSE(fs::exists(dir / "Empty.presetbank"));
}

TEST_F(Dialogs, APortalThatNeverShowsTheDialogIsWaitedForVisiblyThenReported) {
    start_portal("silent");
    // A service of its own, since the fixture's has its times already set. Short ones let the test
    // go through both the waiting message and the giving up.
    hn::NativePresetIo slow(hn::DialogParent{EDITOR_WINDOW},
                            hn::DialogTimes{std::chrono::milliseconds(200), std::chrono::milliseconds(1000)});
    slow.import();
    const std::vector<IoEvent> events = finish(slow);
    // Stops here if there are fewer than two events, since front and back would then be the same
    // event or not exist. Only the first and last are compared, so messages in between do not
    // matter.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), message("Waiting for the file dialog\u2026"));
    // Not "install xdg-desktop-portal": it is there, and it was asked.
    EXPECT_EQ(events.back(), message("Couldn't import: the desktop's file dialog did not answer"));
    // The portal took the call; its request is closed when the service gives up on it.
    EXPECT_TRUE(eventually([&] { return portal_log().back().starts_with("closed "); }));
}

// Two ways for the portal to be of no use: a bus where nobody owns its name, and an owner that
// answers with an error. Both must lead to zenity without the user seeing a message.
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
        // Each round ends its own bus, so the next one begins on a fresh bus with nothing left
        // from the last.
        bus.reset();
    }
    const std::vector<std::string> args = tool_args("zenity");
    // The recorded arguments add up over both rounds, with one "call" for each run, so 2 means
    // zenity was started exactly once per round.
    EXPECT_EQ(std::count(args.begin(), args.end(), "call"), 2);
}

// Every outcome is tried for an import and an export. The reason must be the same for both, with
// only the start of the message telling which request failed.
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
        // An empty reason stands for an empty list of events, not for a message without a reason.
        EXPECT_EQ(finish(io), c.reason.empty() ? none : std::vector<IoEvent>{message("Couldn't import: " + c.reason)})
            << c.answer;
        io.export_text("Lead.preset", fixed("L"));
        EXPECT_EQ(finish(io), c.reason.empty() ? none : std::vector<IoEvent>{message("Couldn't export: " + c.reason)})
            << c.answer;
    }
}

// The options depend on the version zenity reports. The full list is compared in order, so an
// option too many fails as surely as a missing one.
TEST_F(Dialogs, ZenityIsAttachedToTheEditorWindowWhenItCanBe) {
    struct Case {
        std::string version;
        bool export_request;
        std::vector<std::string> args;
    };
    // The save option and the suggested file name belong to exports only. Version 3.44.0 is given
    // the window id 42 and has to be asked to confirm overwriting; 4.0.1 is given neither option
    // for the window.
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
        // Arguments from earlier runs would still be in this file, and the comparison below
        // expects those of a single run.
        fs::remove(dir / "zenity-args");
        if (c.export_request) {
            io.export_text("Lead.preset", fixed("L"));
        } else {
            io.import();
        }
        EXPECT_TRUE(finish(io).empty());
        EXPECT_EQ(tool_args("zenity"), c.args) << c.version;
    }
}

// With no portal and no zenity the request falls to kdialog, which takes the window id as an
// argument of its own and writes the filter as "Preset (*.preset)" where zenity has "Preset |
// *.preset".
TEST_F(Dialogs, KdialogServesWhenThereIsNoZenity) {
    tool("kdialog", "path " + (dir / "Lead.preset").string());
    io.export_text("Lead.preset", fixed("L"));
    EXPECT_EQ(finish(io), std::vector<IoEvent>{exported("Lead.preset")});
    EXPECT_EQ(read_file(dir / "Lead.preset"), "L");
    EXPECT_EQ(tool_args("kdialog"), (std::vector<std::string>{"call", "--title", "Export Preset", "--attach", "42",
                                                              "--getsavefilename", "Lead.preset",
                                                              "Preset (*.preset)"}));
}

// Neither a bus nor a dialog program is set up here, so every way of showing a dialog fails. The
// user still gets an answer through the same events as for any other outcome.
TEST_F(Dialogs, WithoutAnyDialogTheMessageSaysWhatToInstall) {
    io.import();
    EXPECT_EQ(finish(io), std::vector<IoEvent>{message(
                              "Couldn't import: no file dialog is available (install xdg-desktop-portal or zenity)")});
    io.export_text("Lead.preset", fixed("L"));
    EXPECT_EQ(finish(io), std::vector<IoEvent>{message(
                              "Couldn't export: no file dialog is available (install xdg-desktop-portal or zenity)")});
}

// While the first dialog is held open, a further export and an import are refused instead of
// queued or replacing it.
TEST_F(Dialogs, RequestsWhileADialogIsOpenAreToldItIs) {
    tool("zenity", "wait " + (dir / "first.preset").string());
    io.export_text("First.preset", fixed("first"));
    io.export_text("Second.preset", fixed("second"));
    io.import();
    std::vector<IoEvent> events;
    // Events are kept while waiting because take_event hands each one out only once. The pid file
    // shows that the first dialog really started.
    ASSERT_TRUE(eventually([&] {
        while (std::optional<IoEvent> event = io.take_event()) events.push_back(std::move(*event));
        return fs::exists(dir / "zenity-pid");
    }));
    const IoEvent open = message("A file dialog is already open");
    // One refusal for the second export and one for the import; the first request has reported
    // nothing yet.
    EXPECT_EQ(events, (std::vector<IoEvent>{open, open}));
    EXPECT_TRUE(io.dialog_open());
    // Lets the waiting script end and give its path.
    write_file(dir / "release", "");
    // Only the first export has a result. A refused request that was still carried out later would
    // add an event here and a second "call" below.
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

// Destroying the service while its dialog is open must end the program behind it before the
// destructor returns; the checks after the reset do not poll.
TEST_F(Dialogs, AReplacedServiceLeavesNoProcessBehind) {
    tool("zenity", "hold");
    auto held = std::make_unique<hn::NativePresetIo>(hn::DialogParent{EDITOR_WINDOW});
    held->import();
    ASSERT_TRUE(eventually([&] {
        (void)held->take_event();
        // Waits for text in the file, not just for the file, which may exist before the pid is in
        // it; converting an empty text to a number would throw.
        return !read_file(dir / "zenity-pid").empty();
    }));
    const pid_t pid = std::stoi(read_file(dir / "zenity-pid"));
    held.reset();
    // Killed and reaped: not even a zombie is left.
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

// A broker keeps a connection's match rules until they are removed, so the number of rules on the
// bus shows whether the service cleaned up after itself.
TEST_F(Dialogs, AReplacedServiceClosesItsPortalRequestAndMatch) {
    start_portal("hold");
    // Taken after the portal has started and before the service makes its request, so any
    // difference comes from the request.
    const std::optional<std::uint32_t> before = bus->match_rules();
    ASSERT_TRUE(before) << "the bus gives no statistics";
    auto held = std::make_unique<hn::NativePresetIo>(hn::DialogParent{EDITOR_WINDOW});
    held->import();
    ASSERT_TRUE(eventually([&] {
        (void)held->take_event();
        // The two lines are "ready" and the OpenFile call. An unreadable count compares as less
        // than any number, so it cannot end the wait early.
        return portal_log().size() == 2 && bus->match_rules() > before;
    }));
    held.reset();
    // The bus and the portal handle these messages in their own time, so both effects are polled
    // for after the reset.
    EXPECT_TRUE(eventually([&] { return bus->match_rules() == before; }));
    // The third line is the Close, after "ready" and the call.
    ASSERT_TRUE(eventually([&] { return portal_log().size() == 3; }));
    EXPECT_TRUE(portal_log().back().starts_with("closed /org/freedesktop/portal/desktop/request/"))
        << portal_log().back();
}

// The portal disappears after it has accepted the request, so no Response can ever come. The
// service has to notice the loss itself and report it, or the request would stay open.
TEST_F(Dialogs, APortalThatDiesWithItsDialogOpenIsAMessage) {
    start_portal("hold");
    const std::optional<std::uint32_t> before = bus->match_rules();
    ASSERT_TRUE(before) << "the bus gives no statistics";
    io.import();
    // The dialog is open once the service watches both its answer and the portal.
    ASSERT_TRUE(eventually([&] {
        (void)io.take_event();
        // Exactly two more rules than before: one for the answer, one for the portal's presence.
        // Stopping the portal sooner would exercise a call that fails, not an open dialog that is
        // lost.
        return bus->match_rules() == *before + 2;
    }));
    stop_process(portal_pid);
    EXPECT_EQ(finish(io),
              std::vector<IoEvent>{message("Couldn't import: the desktop's file dialog stopped answering")});
}

// Each path is chosen as a user could choose it in the dialog, and the refusal has to come from
// looking at the file itself, since all the names end in ".preset".
TEST_F(Dialogs, OnlySmallRegularUtf8FilesAreImported) {
    const fs::path fifo = dir / "fifo.preset";
    // Opening a FIFO for reading normally waits for a writer. There is none here, so an import
    // that did not guard against this would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path big = dir / "big.preset";
    write_file(big, "");
    // One byte over 64 MiB, that is 67108865 bytes. Resizing extends the file without the test
    // having to write its contents.
    fs::resize_file(big, (64u << 20) + 1);
    // The byte E9 begins a three-byte sequence in UTF-8, but a line break follows it, so the text
    // is invalid.
    write_file(dir / "latin1.preset", "name = Caf\xE9\n");
    fs::create_directory(dir / "folder.preset");
    struct Case {
        fs::path path;
        std::string message;
    };
    // "Is a directory" and "No such file or directory" are the system's own error texts; the other
    // reasons are worded by the service.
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
    // The FIFO exists and already has the right extension, so the refusal is about the kind of
    // file, not its name.
    io.export_text("Lead.preset", fixed("L"));
    EXPECT_EQ(finish(io), std::vector<IoEvent>{message("Couldn't export: not a regular file")});
}

}  // namespace
