// Shell events into raw events in faceplate units.

#include <loomcanvas/core/gesture.hpp>
#include <loomcanvas/host_native/focus.hpp>
#include <loomcanvas/host_native/translate.hpp>

#include <gtest/gtest.h>

namespace lc = loomcanvas::core;
namespace hn = loomcanvas::host_native;
namespace sh = loomcanvas::host_native::shell;

namespace {

TEST(Translator, PointerPositionsDivideByThePhysicalScaleAndCarryOver) {
    // Positions are divided by the first argument, which already includes the window's scale: 2 *
    // 1.5 = 3, so 300 becomes 100 and 150 becomes 50.
    hn::Translator t(3.0, 1.5);  // zoom 2 on a 1.5 window
    // Has to come first: the press and the wheel event below carry no position, and the translator
    // fills in the one from the last move.
    auto moved = t.translate(sh::PointerMoved{300.0, 150.0, {}});
    ASSERT_TRUE(moved);
    EXPECT_EQ(std::get<lc::raw::Move>(*moved).position, (lc::Point{100.0f, 50.0f}));

    auto down = t.translate(sh::ButtonPressed{{sh::MouseButton::Kind::Left, 0}, {true, false, true, false}});
    ASSERT_TRUE(down);
    const auto& d = std::get<lc::raw::Down>(*down);
    EXPECT_EQ(d.position, (lc::Point{100.0f, 50.0f}));
    // The modifiers are not copied field by field: the fourth flag comes out set although the
    // shell's fourth was clear.
    EXPECT_EQ(d.mods, (lc::Mods{true, false, true, true}));
    EXPECT_EQ(d.button, lc::Button::left());

    // A wheel that reports lines keeps its delta unscaled; only its position comes from the
    // earlier move.
    auto wheel = t.translate(sh::WheelLines{0.0f, -2.0f, {}});
    EXPECT_EQ(std::get<lc::raw::Wheel>(*wheel).position, (lc::Point{100.0f, 50.0f}));
    EXPECT_EQ(std::get<lc::raw::Wheel>(*wheel).delta, (lc::Point{0.0f, -2.0f}));

    // A drop brings its own position, which is used instead of the remembered one: 30 / 3 = 10 and
    // 60 / 3 = 20.
    auto drop = t.translate(sh::FilesDropped{{"/tmp/a.preset"}, 30.0, 60.0});
    ASSERT_TRUE(drop);
    EXPECT_EQ(std::get<lc::raw::DropFiles>(*drop).position, (lc::Point{10.0f, 20.0f}));
    EXPECT_EQ(std::get<lc::raw::DropFiles>(*drop).paths.size(), 1u);
}

TEST(Translator, PixelWheelCountsSixteenLogicalPixelsAsOneLine) {
    hn::Translator t(2.0, 2.0);
    // At scale 2, -32 pixels are -16 logical ones, or -1 line, and 64 are 32, or 2 lines. The sign
    // is kept.
    auto wheel = t.translate(sh::WheelPixels{-32.0f, 64.0f, {}});
    ASSERT_TRUE(wheel);
    EXPECT_EQ(std::get<lc::raw::Wheel>(*wheel).delta, (lc::Point{-1.0f, 2.0f}));
}

TEST(Translator, ButtonsMapToTheEditorsButtons) {
    using K = sh::MouseButton::Kind;
    // Back and forward have no named button in the editor and become numbers 3 and 4, while an
    // unnamed button keeps the number it came with.
    const std::pair<sh::MouseButton, lc::Button> cases[] = {
        {{K::Left, 0}, lc::Button::left()},      {{K::Right, 0}, lc::Button::right()},
        {{K::Middle, 0}, lc::Button::middle()},  {{K::Back, 0}, lc::Button::other(3)},
        {{K::Forward, 0}, lc::Button::other(4)}, {{K::Other, 9}, lc::Button::other(9)},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(hn::to_button(in), out);
}

TEST(Translator, KeysByNameAndModifierKeysDropped) {
    hn::Translator t(1.0, 1.0);
    auto enter = t.translate(sh::KeyChanged{"Enter", {}, true});
    ASSERT_TRUE(enter);
    EXPECT_EQ(std::get<lc::raw::Keyboard>(*enter).key, lc::Key::named(lc::Key::Kind::Enter));
    EXPECT_TRUE(std::get<lc::raw::Keyboard>(*enter).pressed);

    // A name of one character becomes a character key instead of a named one. Releases are passed
    // on too, with pressed false.
    auto a = t.translate(sh::KeyChanged{"a", {}, false});
    ASSERT_TRUE(a);
    EXPECT_EQ(std::get<lc::raw::Keyboard>(*a).key, lc::Key::from_char(U'a'));
    EXPECT_FALSE(std::get<lc::raw::Keyboard>(*a).pressed);

    // A modifier pressed alone gives no event; its state travels in the modifiers of other events.
    EXPECT_FALSE(t.translate(sh::KeyChanged{"Shift", {}, true}));
}

TEST(Translator, EventsTheEditorDoesNotTake) {
    hn::Translator t(1.0, 1.0);
    // An empty result means there is nothing to hand to the editor.
    EXPECT_FALSE(t.translate(sh::PointerEntered{}));
    EXPECT_FALSE(t.translate(sh::DragEntered{1, 2}));
    EXPECT_FALSE(t.translate(sh::DragMoved{1, 2}));
    EXPECT_FALSE(t.translate(sh::DragLeft{}));
    EXPECT_FALSE(t.translate(sh::DataDropped{1, 2}));
    EXPECT_FALSE(t.translate(sh::FocusGained{}));
    // Unlike their counterparts for entering and gaining focus, these two are passed on, as the
    // editor may have a hover or a drag to end.
    EXPECT_TRUE(std::holds_alternative<lc::raw::Leave>(*t.translate(sh::PointerLeft{})));
    EXPECT_TRUE(std::holds_alternative<lc::raw::FocusLost>(*t.translate(sh::FocusLost{})));
}

}  // namespace

namespace {

TEST(UriList, LocalFilesDecodedOthersSkipped) {
    // An entry is taken when its host is empty or localhost and its escapes decode to a usable
    // path. "%2." is not a complete escape and "%00" would put a NUL in the path, so each drops
    // its whole entry without stopping the ones after it. The last entry has no line ending and
    // must still be read.
    const char* list =
        "# a comment\r\n"
        "file:///home/u/My%20Sound.preset\r\n"
        "file://localhost/tmp/b.presetbank\r\n"
        "file://otherhost/tmp/c.preset\r\n"
        "http://example.invalid/d.preset\r\n"
        "file:///tmp/bad%2.preset\r\n"
        "file:///tmp/nul%00.preset\r\n"
        "file:///tmp/last.preset";
    const std::vector<std::filesystem::path> expected{"/home/u/My Sound.preset", "/tmp/b.presetbank",
                                                      "/tmp/last.preset"};
    EXPECT_EQ(hn::parse_uri_list(list), expected);
}

}  // namespace

namespace {

// Each focus event arrives in the middle of a knob drag; only a real loss of
// the editor window's own focus may end it.
TEST(FocusEvents, OnlyARealLossOfTheWindowsFocusEndsADrag) {
    using D = hn::FocusDetail;
    using M = hn::FocusMode;
    using Dir = hn::FocusDirection;
    struct Case {
        const char* what;
        Dir direction;
        D detail;
        M mode;
        // Whether the recogniser must be idle after the event; otherwise the drag has to be still
        // running.
        bool ends;
    };
    // Only an Out event with detail Ancestor or Nonlinear ends the drag, and only in mode Normal
    // or WhileGrabbed. The same details in mode Grab do not, since a keyboard grab only borrows
    // the focus. The other details concern the pointer, an inner window or no particular window.
    const Case cases[] = {
        {"focus moved from the window to the host's window", Dir::Out, D::Ancestor, M::Normal, true},
        {"focus moved to another application", Dir::Out, D::Nonlinear, M::Normal, true},
        {"focus moved away during a grab", Dir::Out, D::Nonlinear, M::WhileGrabbed, true},
        {"the host's window lost focus with the pointer over the editor", Dir::Out, D::Pointer, M::Normal, false},
        {"the host's window gained focus with the pointer over the editor", Dir::In, D::Pointer, M::Normal, false},
        {"a window manager's keyboard grab begins", Dir::Out, D::Nonlinear, M::Grab, false},
        {"a window manager's keyboard grab begins, window above", Dir::Out, D::Ancestor, M::Grab, false},
        {"a window manager's keyboard grab ends", Dir::In, D::Nonlinear, M::Ungrab, false},
        {"pointer crossing while grabbed", Dir::Out, D::Pointer, M::Ungrab, false},
        {"focus left a window inside this one", Dir::Out, D::Virtual, M::Normal, false},
        {"focus left a window inside this one for another application", Dir::Out, D::NonlinearVirtual, M::Normal,
         false},
        {"focus moved into a window inside this one", Dir::Out, D::Inferior, M::Normal, false},
        {"focus went to the pointer's root", Dir::Out, D::PointerRoot, M::Normal, false},
        {"focus went nowhere", Dir::Out, D::None, M::Normal, false},
        {"the window itself gained focus", Dir::In, D::Nonlinear, M::Normal, false},
    };
    // The knob covers 0 to 50 on both axes, so the press at (25, 25) hits it.
    const std::array<lc::Control, 1> controls{{{{0, 0, 50, 50}, "knob", nullptr, lc::ControlKind::Knob, 0, "", 0,
                                                std::nullopt}}};
    const lc::Layout layout{controls, {}, {972, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so neither a remembered position nor an unfinished drag
        // reaches the next one.
        hn::Translator t(1.0, 1.0);
        lc::GestureRecognizer gestures;
        lc::ControlEvents out;
        // Takes the path of live input, from shell event through translator to recogniser. An
        // event the translator drops never reaches the recogniser.
        auto feed = [&](const hn::ShellEvent& event, double time) {
            if (auto raw = t.translate(event)) gestures.handle(layout, lc::RawEvent{std::move(*raw), time}, out);
        };
        // The press that follows has no position of its own and lands on the knob only because of
        // this move.
        feed(sh::PointerMoved{25.0, 25.0, {}}, 0.0);
        feed(sh::ButtonPressed{{sh::MouseButton::Kind::Left, 0}, {}}, 1.0);
        feed(sh::PointerMoved{25.0, 15.0, {}}, 2.0);
        // Without a running drag here, an idle state at the end would prove nothing.
        ASSERT_EQ(gestures.state(), lc::GestureRecognizer::State::Dragging);
        // When focus_change reports nothing, nothing is fed and the drag goes on.
        if (auto change = hn::focus_change(c.direction, c.detail, c.mode)) feed(*change, 3.0);
        // Compares both ways, so a drag that ends without cause fails just like one that survives
        // a real loss.
        EXPECT_EQ(gestures.state() == lc::GestureRecognizer::State::Idle, c.ends);
    }
}

}  // namespace
