/*
 * Drives the editor view with raw pointer, key and drop events, host values and clock ticks, and
 * checks the state, the cursor, the tooltip and above all which rectangles are repainted. Most
 * repaint checks follow one pattern: render once to clear what is pending, cause a change, render
 * again and compare the returned rectangles with the controls' areas. Host values and timed texts
 * need a tick before they show in the state. Borrows of the state have to end before the view is
 * called, because the view drops a call when the state is held.
 */
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/panel/panel.hpp>
#include <loomcanvas/panel/tooltip.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <tarvik/band_controls.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

#include <gtest/gtest.h>

#include "view_harness.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace lb = loomcanvas::bridge;
namespace lc = loomcanvas::core;
namespace lm = loomcanvas::model;
namespace fp = tarvik::faceplate;
namespace fs = std::filesystem;
using loomcanvas::BorrowCell;
using loomcanvas::EditorState;
using loomcanvas::EditorView;

namespace {

constexpr lc::ControlId LOW_ON = 0;
constexpr lc::ControlId LOW_GAIN = 3;
constexpr lc::ControlId LOW_DISPLAY = fp::LOW_DISPLAY;  // draws the band's crush settings
constexpr lc::ControlId MID_DISPLAY = fp::MID_DISPLAY;
constexpr lc::ControlId LOW_DECAY = 6;
constexpr lc::ControlId LOW_MIX = 12;
constexpr lc::ControlId MID_GAIN = 16;
constexpr lc::ControlId LOW_XOVER = 39;
// Parameter numbers are separate from control ids: value() and publish_host() take these, centre()
// and physical() take the ids above.
const std::uint32_t LOW_GAIN_PARAM = tarvik::band_index(0, tarvik::band_param::GAIN);
const std::uint32_t LOW_ON_PARAM = tarvik::band_index(0, tarvik::band_param::ON);

lc::Point centre(lc::ControlId id) {
    const lc::Rect r = fp::CONTROLS[id].rect;
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The product's editor state over a real bridge, a view over the embedded
// faceplate and the window's frame pixmap.
class ViewTest : public ::testing::Test, protected ViewHarness {
protected:
    ViewTest() : ViewHarness(tarvik_editor(), std::make_unique<lc::EmbeddedRaster>(fp::FACEPLATE), 1000.0) {}

    void click(lc::Point p) {
        down(p);
        up(p);
    }
    // The borrow is a temporary that ends with this statement, so reading a value does not leave
    // the state held for the next view call.
    float value(std::uint32_t param) const { return cell.borrow()->values()[param]; }
    // Uses the view's current scale, so the same checks serve frames at scale one and two.
    lc::PixelRect physical(lc::ControlId id) const { return fp::CONTROLS[id].rect.to_physical(view.scale()); }

    // Whether every painted rectangle lies inside one of the controls.
    bool only_inside(const std::vector<lc::PixelRect>& painted, std::vector<lc::ControlId> controls) const {
        // An empty list passes, so tests pair this with touches() or another check that something
        // changed. A rectangle spanning two separate controls lies inside neither and fails.
        for (const lc::PixelRect& r : painted) {
            bool inside = false;
            for (lc::ControlId id : controls) inside = inside || physical(id).contains(r);
            if (!inside) return false;
        }
        return true;
    }
    static bool touches(const std::vector<lc::PixelRect>& painted, const lc::PixelRect& area) {
        for (const lc::PixelRect& r : painted) {
            if (r.intersects(area)) return true;
        }
        return false;
    }
};

TEST_F(ViewTest, FirstFramePaintsEverythingThenNothingIsLeft) {
    const auto painted = render();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], (lc::PixelRect{0, 0, 972, 700}));
    EXPECT_FALSE(view.wants_frame());
    tick();
    EXPECT_TRUE(render().empty());
}

TEST_F(ViewTest, KnobDragThroughRawEventsEditsAndRepaintsOnlyThatKnob) {
    render();
    const float before = value(LOW_GAIN_PARAM);
    const lc::Point at = centre(LOW_GAIN);
    down(at);
    // The drag tooltip follows the value below the knob and goes at the end.
    lc::Rect tips;
    // Ten moves of 5 take the pointer 50 up. Whenever a tip is shown, its area is worked out again
    // from its text and the knob's rectangle, and tips grows to cover each place it had.
    for (int i = 1; i <= 10; ++i) {
        move({at.x, at.y - 5.0f * float(i)});
        if (view.tip()) {
            tips.unite(loomcanvas::Tip(view.tip()->text, fp::CONTROLS[LOW_GAIN].rect, 972, 700, 1.0f,
                                       loomcanvas::Lettering::shared())
                           .rect());
        }
    }
    up({at.x, at.y - 50.0f});
    EXPECT_GT(value(LOW_GAIN_PARAM), before);

    std::vector<lc::PixelRect> painted;
    // Rectangles within the tip area are set aside, since they would fail the check that just the
    // knob and the band's display are repainted.
    for (const lc::PixelRect& r : render()) {
        if (!tips.to_physical(1.0f).contains(r)) painted.push_back(r);
    }
    EXPECT_FALSE(tips.is_empty());
    EXPECT_TRUE(only_inside(painted, {LOW_GAIN, LOW_DISPLAY}));
    EXPECT_TRUE(touches(painted, physical(LOW_GAIN)));

    // The edit went to the engine as a gesture.
    std::vector<lb::Message> sent;
    while (auto m = engine->pop()) sent.push_back(*m);
    // The number of messages is checked here, not their kinds.
    ASSERT_GE(sent.size(), 3u);
}

TEST_F(ViewTest, UndoOfADragRestoresTheFramePixelForPixel) {
    render();
    // The reference is the knob repainted on its own, as undo repaints it.
    move(centre(LOW_GAIN));
    render();
    send(lc::raw::Leave{});
    render();
    // A copy is needed because later renders paint into the same frame.
    const lc::Pixmap untouched = frame->clone();
    const lc::Point at = centre(LOW_GAIN);
    down(at);
    move({at.x, at.y - 40.0f});
    up({at.x, at.y - 40.0f});
    // Takes the pointer off the knob, so that hover drawing does not count as a difference from
    // the reference.
    send(lc::raw::Leave{});
    render();
    const auto knob = physical(LOW_GAIN);
    const auto differs = [&] {
        for (std::int32_t y = knob.y; y < knob.y + knob.height; ++y) {
            for (std::int32_t x = knob.x; x < knob.x + knob.width; ++x) {
                if (!(frame->pixel(x, y) == untouched.pixel(x, y))) return true;
            }
        }
        return false;
    };
    // Shows that the comparison can see the drag; without it the final check could pass on a knob
    // that was not redrawn.
    EXPECT_TRUE(differs());

    ASSERT_TRUE(cell.borrow_mut()->undo());
    const auto painted = render();
    EXPECT_TRUE(only_inside(painted, {LOW_GAIN, LOW_DISPLAY}));
    EXPECT_FALSE(differs());
}

TEST_F(ViewTest, HostValuesRepaintTheControlsOfTheirParameters) {
    struct Case {
        std::uint32_t param;
        float value;
        std::vector<lc::ControlId> controls;
    };
    const std::vector<Case> cases{
        {LOW_GAIN_PARAM, 12.0f, {LOW_GAIN, LOW_DISPLAY}},
        {tarvik::LOW_XOVER, 400.0f, {LOW_XOVER}},
        {tarvik::band_index(1, tarvik::band_param::GAIN), 6.0f, {MID_GAIN, MID_DISPLAY}},
    };
    render();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // The published value reaches the editor state at the tick, so value() is read after it.
        // Rendering in each round clears the repaints before the next case.
        engine->publish_host(c.param, c.value);
        tick();
        EXPECT_FLOAT_EQ(value(c.param), c.value);
        const auto painted = render();
        EXPECT_TRUE(only_inside(painted, c.controls));
        for (lc::ControlId id : c.controls) EXPECT_TRUE(touches(painted, physical(id))) << id;
    }
}

TEST_F(ViewTest, ClickOnTheBandSwitchTurnsItOffAndRepaintsTheDimmedBand) {
    render();
    const float on = value(LOW_ON_PARAM);
    click(centre(LOW_ON));
    EXPECT_NE(value(LOW_ON_PARAM), on);
    const auto painted = render();
    for (lc::ControlId id : {LOW_ON, LOW_GAIN, LOW_DECAY, LOW_MIX}) EXPECT_TRUE(touches(painted, physical(id))) << id;
    EXPECT_FALSE(touches(painted, physical(MID_GAIN)));

    click(centre(LOW_ON));
    EXPECT_EQ(value(LOW_ON_PARAM), on);
}

TEST_F(ViewTest, HoverAndPressRepaintOnlyTheControlsInvolved) {
    render();
    move(centre(LOW_GAIN));
    auto painted = render();
    // only_inside() would accept an empty list, so the hover must first be seen to paint
    // something.
    ASSERT_FALSE(painted.empty());
    EXPECT_TRUE(only_inside(painted, {LOW_GAIN}));

    move(centre(MID_GAIN));
    painted = render();
    EXPECT_TRUE(touches(painted, physical(LOW_GAIN)));
    EXPECT_TRUE(touches(painted, physical(MID_GAIN)));
    EXPECT_TRUE(only_inside(painted, {LOW_GAIN, MID_GAIN}));

    // Moving within the same control changes nothing on screen.
    move({centre(MID_GAIN).x + 2.0f, centre(MID_GAIN).y});
    EXPECT_TRUE(render().empty());
}

TEST_F(ViewTest, CursorFollowsTheControlKind) {
    EXPECT_EQ(view.cursor(), lc::CursorKind::Arrow);
    move(centre(LOW_GAIN));
    EXPECT_EQ(view.cursor(), lc::CursorKind::VerticalResize);
    move(centre(LOW_ON));
    EXPECT_EQ(view.cursor(), lc::CursorKind::Hand);
    // A point near the bottom left corner of the 972 by 700 layout, where no control sets a
    // cursor.
    move({5.0f, 695.0f});
    EXPECT_EQ(view.cursor(), lc::CursorKind::Arrow);
    // During a drag the dragged control decides, wherever the pointer is.
    down(centre(LOW_GAIN));
    move({5.0f, 695.0f});
    EXPECT_EQ(view.cursor(), lc::CursorKind::VerticalResize);
    up({5.0f, 695.0f});
}

TEST_F(ViewTest, TooltipAfterARestFollowsADragAndGoes) {
    move(centre(LOW_GAIN));
    tick(100.0);
    EXPECT_FALSE(view.tip());
    // The waits add up: no tip 100 ms after the move, a tip by 600 ms.
    tick(500.0);
    ASSERT_TRUE(view.tip());
    EXPECT_EQ(view.tip()->control, LOW_GAIN);
    EXPECT_TRUE(view.tip()->text.starts_with("Low Gain"));

    move({centre(LOW_GAIN).x + 1.0f, centre(LOW_GAIN).y});
    EXPECT_FALSE(view.tip());

    const lc::Point at = centre(LOW_GAIN);
    down(at);
    move({at.x, at.y - 20.0f});
    ASSERT_TRUE(view.tip());
    const std::string during = view.tip()->text;
    move({at.x, at.y - 40.0f});
    ASSERT_TRUE(view.tip());
    EXPECT_NE(view.tip()->text, during);
    up({at.x, at.y - 40.0f});
    EXPECT_FALSE(view.tip());
}

TEST_F(ViewTest, DroppedPresetFileLoadsAndRepaints) {
    // mkdtemp() replaces the six X characters in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/lc-view-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    std::string text;
    {
        auto state = cell.borrow_mut();
        lm::Edit edit = state->model().edit(lm::Origin::User);
        edit.set(LOW_GAIN_PARAM, 9.0f);
        // The text is taken while the gain is 9 and init_preset() then resets the state, so a gain
        // of 9 after the drop has to come from the file.
        text = state->current_preset_text().text;
        state->init_preset();
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is dropped.
    std::ofstream(dir / "Loud.PRESET") << text;
    render();
    ASSERT_NE(value(LOW_GAIN_PARAM), 9.0f);

    // The text file comes first and was not created, so the import has to pass over it, and the
    // upper-case ending of the second has to be accepted.
    send(lc::raw::DropFiles{{dir / "notes.txt", dir / "Loud.PRESET"}, {400, 300}});
    EXPECT_FLOAT_EQ(value(LOW_GAIN_PARAM), 9.0f);
    EXPECT_TRUE(touches(render(), physical(LOW_GAIN)));
    EXPECT_TRUE(cell.borrow()->session().flash.has_value());

    // A drop of files the editor does not import changes nothing.
    send(lc::raw::DropFiles{{dir / "notes.txt"}, {400, 300}});
    EXPECT_TRUE(render().empty());
    fs::remove_all(dir);
}

TEST_F(ViewTest, FlashTextLastsOneAndAHalfSecondsFromTheSyncThatShowsIt) {
    cell.borrow_mut()->flash_preset("Saved \u201cA\u201d");
    // This tick starts the 1500 ms: the text is still there after 1400 and gone after 1400 + 200 =
    // 1600.
    tick();
    tick(1400.0);
    EXPECT_TRUE(cell.borrow()->session().flash.has_value());
    tick(200.0);
    EXPECT_FALSE(cell.borrow()->session().flash.has_value());
}

// An import service whose outcomes the test queues.
class QueuedIo final : public loomcanvas::PresetIo {
public:
    void export_text(std::string_view, std::string_view) override {}
    void import() override {}
    std::optional<loomcanvas::IoEvent> take_event() override {
        // Hands out events in the order they were pushed, one for each call, and an empty optional
        // when none is left.
        if (events.empty()) return std::nullopt;
        loomcanvas::IoEvent e = events.front();
        events.erase(events.begin());
        return e;
    }
    std::vector<loomcanvas::IoEvent> events;
};

TEST_F(ViewTest, AMessageArrivingAsTheLastOneExpiresIsStillShown) {
    auto io = std::make_shared<QueuedIo>();
    cell.borrow_mut()->set_preset_io(io);
    cell.borrow_mut()->flash_preset("first");
    tick();
    io->events.push_back({loomcanvas::IoEvent::Message{"second"}});
    // At 1600 the first text has run out and the queued one is taken in the same tick. It must not
    // be cleared with the old text, and it gets its own 1500 ms: there after 1400, gone after
    // 1600.
    tick(1600.0);
    EXPECT_EQ(cell.borrow()->session().flash, std::optional<std::string>("second"));
    tick(1400.0);
    EXPECT_EQ(cell.borrow()->session().flash, std::optional<std::string>("second"));
    tick(200.0);
    EXPECT_FALSE(cell.borrow()->session().flash.has_value());
}

TEST_F(ViewTest, RendersAtScaleTwo) {
    view.set_scale(2.0f);
    resize();
    EXPECT_EQ(view.frame_size(), (lc::FrameSize{1944, 1400}));
    const auto full = render();
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0], (lc::PixelRect{0, 0, 1944, 1400}));

    engine->publish_host(LOW_GAIN_PARAM, 12.0f);
    tick();
    const auto painted = render();
    EXPECT_TRUE(only_inside(painted, {LOW_GAIN, LOW_DISPLAY}));
    // Written as plain numbers rather than through physical(): {60, 220, 64, 64} in layout units,
    // doubled.
    EXPECT_TRUE(touches(painted, lc::PixelRect{120, 440, 128, 128}));
}

TEST_F(ViewTest, BusyStateDropsTheCallInsteadOfWaiting) {
    // The borrow is held through the whole test, so each view call below finds the state taken.
    // The frame is still wanted afterwards, so the skipped paint is not lost.
    auto held = cell.borrow();
    EXPECT_FALSE(view.handle(lc::RawEvent{lc::raw::Move{{}, centre(LOW_GAIN)}, now}));
    EXPECT_FALSE(view.tick(now));
    EXPECT_TRUE(view.render(*frame).empty());
    EXPECT_TRUE(view.wants_frame());
}

// A panel that records what reached it.
class FakePanel final : public loomcanvas::Panel {
public:
    explicit FakePanel(int& inputs) : m_inputs(inputs) {}
    [[nodiscard]] lc::Rect rect() const override { return {300, 200, 200, 100}; }
    void draw(lc::Pixmap&, const lc::Transform&) override {}
    [[nodiscard]] lc::CursorKind cursor(float, float) const override { return lc::CursorKind::Text; }
    loomcanvas::Reply input(const lc::RawEvent&, EditorState&) override {
        ++m_inputs;
        return {};
    }

private:
    // Refers to the test's own counter, which the test can read although the view owns the panel.
    int& m_inputs;
};

TEST_F(ViewTest, AnOpenPanelTakesAllInputAndClosesOnOutsideClickOrEscape) {
    int inputs = 0;
    render();
    view.open_panel(std::make_unique<FakePanel>(inputs));
    ASSERT_EQ(view.panel_count(), 1u);
    EXPECT_TRUE(touches(render(), lc::PixelRect{300, 200, 200, 100}));

    move({350, 250});
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(view.cursor(), lc::CursorKind::Text);
    const float gain = value(LOW_GAIN_PARAM);
    // The gain knob lies outside the panel, which spans x from 300 to 500, so the wheel reaches
    // neither the panel nor the knob, and it does not close the panel either.
    send(lc::raw::Wheel{{}, centre(LOW_GAIN), {0, 5}});
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(view.panel_count(), 1u);
    EXPECT_EQ(value(LOW_GAIN_PARAM), gain);

    // The click that closes the panel does not reach the control under it.
    const float on = value(LOW_ON_PARAM);
    click(centre(LOW_ON));
    EXPECT_EQ(view.panel_count(), 0u);
    EXPECT_EQ(value(LOW_ON_PARAM), on);

    view.open_panel(std::make_unique<FakePanel>(inputs));
    // FakePanel has no code for Escape, so closing on that key is the view's work.
    send(lc::raw::Keyboard{lc::Key::named(lc::Key::Kind::Escape), {}, true});
    EXPECT_EQ(view.panel_count(), 0u);
}

}  // namespace
