#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/frame.hpp>
#include <loomcanvas/editor/live_widgets.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/state/editor_state.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

namespace lb = loomcanvas::bridge;
namespace lc = loomcanvas::core;
namespace lm = loomcanvas::model;
namespace ctl = loomcanvas::controls;
using loomcanvas::EditorState;
using loomcanvas::EditorWidget;
using loomcanvas::LiveMeter;
using loomcanvas::LiveScope;

namespace {

lm::ParamSpec gain_row() {
    lm::ParamSpec s;
    s.kind = lm::ParamKind::Continuous;
    s.name = "Gain";
    s.min = 0.0f;
    s.max = 1.0f;
    s.default_value = 0.5f;
    s.id = 1;
    return s;
}
const std::array<lm::ParamSpec, 1> TABLE{gain_row()};

lc::Control control(lc::ControlId id, std::string_view name, lc::ControlKind kind, lc::Rect rect) {
    lc::Control c;
    c.rect = rect;
    c.name = name;
    c.kind = kind;
    c.id = id;
    return c;
}

// Two meters and a scope. The meters' 21 × 107 rects put the default style's
// segments on whole pixels: segment k covers rows 104 − 4k to 106 − 4k.
constexpr lc::ControlId LEFT_METER = 0;
constexpr lc::ControlId SCOPE = 1;
constexpr lc::ControlId RIGHT_METER = 2;
const std::array<lc::Control, 3> CONTROLS{
    control(LEFT_METER, "in", lc::ControlKind::Meter, {0.0f, 0.0f, 21.0f, 107.0f}),
    control(SCOPE, "scope", lc::ControlKind::Scope, {30.0f, 0.0f, 100.0f, 40.0f}),
    control(RIGHT_METER, "out", lc::ControlKind::Meter, {140.0f, 0.0f, 21.0f, 107.0f}),
};
const lc::Layout LAYOUT{CONTROLS, {}, {170.0f, 110.0f}};

class QuietEngine final : public lb::Engine {
public:
    void process(std::span<const std::span<float>>) noexcept override {}
    void set_param(std::uint32_t, float) noexcept override {}
    void reset() noexcept override {}
    void meters(lb::MeterSink&) noexcept override {}
};

// An editor state over a real bridge; the test plays the audio thread.
struct Rig {
    Rig() {
        const std::array<float, 1> defaults{0.5f};
        auto bridge = lb::bridge_with_frame(defaults, 1024, 0);
        engine = std::make_unique<lb::EngineEnd>(std::move(bridge.engine));
        std::vector<ctl::BindingPtr> bindings;
        for (std::size_t i = 0; i < CONTROLS.size(); ++i) bindings.push_back(std::make_unique<ctl::Unbound>());
        state = std::make_unique<EditorState>(LAYOUT, TABLE, TABLE.size(), std::move(bindings),
                                              std::make_unique<lb::UiLink>(std::move(bridge.ui)));
    }

    void block(std::vector<std::vector<float>> buffers) {
        std::vector<std::span<float>> channels(buffers.begin(), buffers.end());
        engine->tap().write_block(quiet, channels);
    }
    // 4096 samples of a sine with a period of 256 samples.
    void sine(float amplitude) {
        std::vector<float> s(4096);
        for (std::size_t i = 0; i < s.size(); ++i) {
            s[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * float(i % 256) / 256.0f);
        }
        block({s});
    }
    void tick(double now) {
        state->now = now;
        state->update_live();
    }

    QuietEngine quiet;
    std::unique_ptr<lb::EngineEnd> engine;
    std::unique_ptr<EditorState> state;
};

lc::Pixmap canvas() { return *lc::Pixmap::create(170, 110); }

// The lit segments of a meter column whose pixel column is x: lit segments
// have a channel above 120, unlit ones keep 18 % of their colour.
std::set<int> lit(const lc::Pixmap& p, std::uint32_t x) {
    std::set<int> out;
    for (int k = 0; k < 27; ++k) {
        const lc::Rgba8 c = p.pixel(x, static_cast<std::uint32_t>(105 - 4 * k));
        if (std::max({c.r, c.g, c.b}) > 120) out.insert(k);
    }
    return out;
}

std::set<int> segments(int from, int to, std::set<int> more = {}) {
    for (int k = from; k <= to; ++k) more.insert(k);
    return more;
}

bool same_pixels(const lc::Pixmap& a, const lc::Pixmap& b) {
    for (std::uint32_t y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.row(y), b.row(y), a.width() * 4) != 0) return false;
    }
    return true;
}

TEST(LiveWidgets, TheViewsWidgetsForMeterAndScopeControlsAreLiveAndTakeTheStyles) {
    Rig rig;
    rig.state->live().meter_style.segments = 9;
    rig.state->live().scope_style.inset = 3.0f;
    lc::SkinCache skins;
    const loomcanvas::FrameWidgets frame = loomcanvas::make_frame_widgets(*rig.state, skins);
    ASSERT_EQ(frame.widgets.size(), 3u);
    ASSERT_EQ(frame.editor_widgets.size(), 3u);
    EXPECT_EQ(frame.editor_widgets[0].control, LEFT_METER);
    EXPECT_EQ(frame.editor_widgets[1].control, SCOPE);
    EXPECT_EQ(frame.editor_widgets[2].control, RIGHT_METER);
    const auto* meter = dynamic_cast<const LiveMeter*>(frame.editor_widgets[2].widget.get());
    const auto* scope = dynamic_cast<const LiveScope*>(frame.editor_widgets[1].widget.get());
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(meter->meter().style().segments, 9);
    EXPECT_EQ(scope->scope().style().inset, 3.0f);

    // A widget the product registers for a control comes first.
    class Plain final : public EditorWidget {
    public:
        bool update(const EditorState&) override { return false; }
        void draw(lc::Pixmap&, const lc::Rect&, const lc::Transform&) override {}
    };
    rig.state->set_widget(SCOPE, [](EditorState&) { return std::make_unique<Plain>(); });
    const loomcanvas::FrameWidgets custom = loomcanvas::make_frame_widgets(*rig.state, skins);
    EXPECT_NE(dynamic_cast<const Plain*>(custom.editor_widgets[1].widget.get()), nullptr);
}

TEST(LiveMeter, ShowsItsEntrysFallingLevelsAndPeakHolds) {
    Rig rig;
    lc::SkinCache skins;
    const loomcanvas::FrameWidgets frame = loomcanvas::make_frame_widgets(*rig.state, skins);
    EditorWidget& meter = *frame.editor_widgets[0].widget;
    lc::Widget& drawn = *frame.widgets[LEFT_METER];
    const auto shows = [&](std::set<int> left, std::set<int> right) {
        lc::Pixmap p = canvas();
        drawn.draw(p, CONTROLS[LEFT_METER].rect, lc::Transform::identity(), lc::ControlState{});
        EXPECT_EQ(lit(p, 5), left);
        EXPECT_EQ(lit(p, 15), right);
    };

    EXPECT_TRUE(meter.update(*rig.state)) << "nothing seen yet";
    shows({}, {});
    EXPECT_FALSE(meter.update(*rig.state));

    // 0 dB left, −6.02 dB right.
    rig.block({{0.25f, -1.0f}, {0.5f, 0.0f}});
    rig.tick(0.0);
    EXPECT_TRUE(meter.update(*rig.state));
    shows(segments(0, 23), segments(0, 20));
    EXPECT_FALSE(meter.update(*rig.state)) << "the same revision";

    // Silence: levels fall 24 dB a second, the holds stay for 1500 ms.
    rig.tick(1000.0);
    EXPECT_TRUE(meter.update(*rig.state));
    shows(segments(0, 11, {23}), segments(0, 8, {20}));

    // Then the holds fall 24 dB a second too, counted from the hold's end:
    // 0 → −12 dB, −6.02 → −18.02 dB; the left level sits at −48, which lights
    // nothing, the right one is gone.
    rig.tick(2000.0);
    EXPECT_TRUE(meter.update(*rig.state));
    shows({17}, {14});

    // The channel count never shrinks: after stereo, a mono block moves only
    // the left column.
    rig.block({{0.5f}});
    rig.tick(2000.0);
    EXPECT_TRUE(meter.update(*rig.state));
    shows(segments(0, 20), {14});

    // The other meter control shows the same telemetry through its own entry.
    lc::Pixmap other = canvas();
    frame.editor_widgets[2].widget->update(*rig.state);
    frame.widgets[RIGHT_METER]->draw(other, CONTROLS[RIGHT_METER].rect, lc::Transform::identity(),
                                     lc::ControlState{});
    EXPECT_EQ(lit(other, 145), segments(0, 20));
}

TEST(LiveMeter, AControlWithoutAMeterEntryNeverChanges) {
    Rig rig;
    rig.block({{1.0f}});
    rig.tick(0.0);
    LiveMeter stray(SCOPE, rig.state->live().meter_style);
    EXPECT_FALSE(stray.update(*rig.state));
    EXPECT_EQ(stray.meter().levels()->channels, 0u);
}

TEST(LiveMeter, AMonoSourceLightsBothColumnsAlike) {
    Rig rig;
    LiveMeter meter(LEFT_METER, rig.state->live().meter_style);
    rig.block({{1.0f}});
    rig.tick(0.0);
    ASSERT_TRUE(meter.update(*rig.state));
    EXPECT_EQ(meter.meter().levels()->channels, 1u);
    lc::Pixmap p = canvas();
    meter.draw(p, CONTROLS[LEFT_METER].rect, lc::Transform::identity());
    EXPECT_EQ(lit(p, 5), segments(0, 23));
    EXPECT_EQ(lit(p, 15), segments(0, 23));
}

TEST(LiveScope, CopiesTheTriggeredFrameWhenTheScopeRevisionMoves) {
    Rig rig;
    LiveScope scope(rig.state->live().scope_style);
    EXPECT_TRUE(scope.update(*rig.state)) << "nothing seen yet";
    EXPECT_TRUE(scope.scope().samples()->empty());
    EXPECT_FALSE(scope.update(*rig.state));

    rig.sine(1.0f);
    rig.tick(10.0);
    EXPECT_TRUE(scope.update(*rig.state));
    EXPECT_EQ(*scope.scope().samples(), rig.state->live().scope_frame);
    ASSERT_EQ(scope.scope().samples()->size(), 1024u);

    // Drawn like a plain scope of the same samples: a 100 × 40 rect at x = 30,
    // inset 1, so full scale sits 19 units from the middle. The frame starts at
    // a rising zero crossing, so the first crest (sample 64) is near the top
    // and the first trough (sample 192) near the bottom.
    const lc::Rect rect = CONTROLS[SCOPE].rect;
    lc::Pixmap live = canvas();
    scope.draw(live, rect, lc::Transform::identity());
    lc::Pixmap plain = canvas();
    lc::Scope(std::make_shared<std::vector<float>>(rig.state->live().scope_frame))
        .draw(plain, rect, lc::Transform::identity(), lc::ControlState{});
    EXPECT_TRUE(same_pixels(live, plain));
    const auto column = [](float sample) {
        return static_cast<std::uint32_t>(30.0f + sample * 100.0f / 1023.0f);
    };
    EXPECT_GT(live.pixel(column(64), 1).a, 100);
    EXPECT_EQ(live.pixel(column(64), 20).a, 0);
    EXPECT_GT(live.pixel(column(192), 38).a, 100);

    // The same picture again is a new capture but no new frame.
    rig.sine(1.0f);
    rig.tick(20.0);
    EXPECT_FALSE(scope.update(*rig.state));

    rig.sine(0.5f);
    rig.tick(30.0);
    EXPECT_TRUE(scope.update(*rig.state));
    EXPECT_FLOAT_EQ((*scope.scope().samples())[64], 0.5f);
}

TEST(LiveWidgets, TheViewsTickRepaintsMetersAndScopeFromTheAudioSide) {
    Rig rig;
    lb::EngineEnd& engine = *rig.engine;
    loomcanvas::BorrowCell<EditorState> cell(std::move(rig.state));
    const lc::Image plate{{}, LAYOUT.size};
    loomcanvas::EditorView view(cell, std::make_unique<lc::EmbeddedRaster>(plate, lc::Colour{0, 0, 0, 1}));
    const lc::FrameSize size = view.frame_size();
    lc::Pixmap frame = *lc::Pixmap::create(size.width, size.height);
    ASSERT_TRUE(view.tick(0.0));
    view.render(frame);
    EXPECT_EQ(lit(frame, 5), std::set<int>{});
    ASSERT_TRUE(view.tick(16.0));
    EXPECT_FALSE(view.wants_frame()) << "nothing new from the audio side";

    std::vector<float> left(4096), right(4096, 0.0f);
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = std::sin(2.0f * std::numbers::pi_v<float> * float(i % 256) / 256.0f);
    }
    std::array<std::span<float>, 2> channels{left, right};
    engine.tap().write_block(rig.quiet, channels);
    ASSERT_TRUE(view.tick(32.0));
    ASSERT_TRUE(view.wants_frame());
    view.render(frame);
    EXPECT_EQ(lit(frame, 5), segments(0, 23)) << "the left channel peaks at 0 dB";
    EXPECT_EQ(lit(frame, 15), std::set<int>{});
    EXPECT_EQ(lit(frame, 145), segments(0, 23));
    // The scope's trace (the mean of both channels, so half scale) crosses its
    // middle row somewhere along the rect.
    int traced = 0;
    for (std::uint32_t x = 30; x < 130; ++x) traced += frame.pixel(x, 20).r > 100 ? 1 : 0;
    EXPECT_GT(traced, 0);
}

}  // namespace
