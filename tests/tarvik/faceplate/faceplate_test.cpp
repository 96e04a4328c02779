/*
 * Tests a band-based audio editor panel: its control table, artwork, dimming, input handling and
 * per-band displays. The layout and artwork tests read constant tables, while the behaviour tests
 * each build a Rig holding the editor state and the engine end of a real bridge. In those, values
 * enter either as host changes or as control events, pass through the bindings into the model, and
 * are read back as parameter values or as what a control shows. Control ids double as table
 * indices: each band fills one run of BAND_CONTROLS entries, and the controls shared by all bands
 * follow.
 */
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/packed.hpp>
#include <loomcanvas/model/edit.hpp>
#include <tarvik/band_controls.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace lb = loomcanvas::bridge;
namespace lc = loomcanvas::core;
namespace lm = loomcanvas::model;
namespace ctl = loomcanvas::controls;
namespace ev = loomcanvas::core::event;
namespace fp = tarvik::faceplate;

namespace {

// The product's editor state over a real bridge.
struct Rig {
    // The bridge starts from the defaults in PARAMS order, so a parameter's index there is also
    // its index in values(). Its two ends are split: the editor state owns the UI end, and the rig
    // keeps the engine end so that a test can pop what was sent.
    Rig() {
        std::vector<float> defaults;
        for (const auto& p : tarvik::PARAMS) defaults.push_back(p.default_value);
        auto bridge = lb::bridge_with_frame(defaults, 1024, 0);
        engine = std::make_unique<lb::EngineEnd>(std::move(bridge.engine));
        state = tarvik::state(std::make_unique<lb::UiLink>(std::move(bridge.ui)));
    }

    // Changes a parameter from the host side. This adds no undo step, so the undo counts in the
    // tests cover only what event() did.
    void set(std::uint32_t param, float value) { state->handle_host(ctl::HostValue{param, value}); }
    // Computes the display state from the binding and the current model on each call, so it needs
    // no refresh after set() or event().
    [[nodiscard]] lc::ControlState shown(lc::ControlId control) const {
        return state->controller().binding(control).display(state->model());
    }
    // Plays one user gesture event through the control's binding, then flushes what it queued for
    // the engine. A click or drag that needs several events takes several calls, in order.
    void event(lc::ControlId control, const lc::ControlEvent& e) {
        state->controller().handle_control(state->model(), control, e);
        state->flush_engine();
    }
    [[nodiscard]] float value(std::uint32_t param) const { return state->values()[param]; }

    std::unique_ptr<lb::EngineEnd> engine;
    std::unique_ptr<loomcanvas::EditorState> state;
};

// "Low Bit Depth" → "low_bit_depth".
std::string snake(std::string_view name) {
    std::string out;
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF.
    for (const char c : name) out += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

TEST(Faceplate, EveryControlIsBoundToTheParameterItIsNamedAfter) {
    Rig rig;
    // Three bands of 13 controls make 39, and four shared controls make 43.
    ASSERT_EQ(fp::LAYOUT.controls.size(), 43u);
    for (std::size_t i = 0; i < fp::CONTROLS.size(); ++i) {
        const lc::Control& c = fp::CONTROLS[i];
        SCOPED_TRACE(std::string(c.name));
        // Other tests use an id directly as an index into CONTROLS, which holds only while the two
        // match.
        EXPECT_EQ(c.id, i);
        const std::vector<std::uint32_t> params = rig.state->controller().binding(c.id).params();
        // Stops the test here, since front() on an empty vector is undefined.
        ASSERT_FALSE(params.empty());
        // A binding may read further parameters, such as the switches that dim it, so the one it
        // is named after has to come first.
        const std::string first = snake(tarvik::PARAMS[params.front()].name);
        if (c.kind == lc::ControlKind::Canvas) {
            // A display reads only its band's On switch, for dimming.
            EXPECT_EQ(params.size(), 1u);
            // For "Low On", first is "low_on"; cutting at the underscore leaves "low", giving
            // "low_display".
            EXPECT_EQ(std::string(c.name), first.substr(0, first.find('_')) + "_display");
            EXPECT_TRUE(first.ends_with("_on"));
        } else if (std::string_view(c.name).ends_with("_solo")) {
            // All three solo buttons share one parameter and read no On switch, which is why they
            // never dim with their band.
            EXPECT_EQ(params, std::vector<std::uint32_t>{tarvik::SOLO});
        } else {
            EXPECT_EQ(std::string(c.name), first);
        }
    }
}

TEST(Faceplate, TheThreeBandColumnsAreAlikeThreeHundredUnitsApart) {
    for (std::size_t row = 0; row < fp::BAND_CONTROLS; ++row) {
        const lc::Control& low = fp::CONTROLS[row];
        for (std::size_t band = 1; band < 3; ++band) {
            const lc::Control& other = fp::CONTROLS[band * fp::BAND_CONTROLS + row];
            SCOPED_TRACE(std::string(other.name));
            EXPECT_EQ(other.kind, low.kind);
            EXPECT_EQ(other.skin, low.skin);
            // Band 1 sits 300 units to the right of band 0 and band 2 sits 600, with the same y
            // and size.
            EXPECT_EQ(other.rect, low.rect.translated(300.0f * float(band), 0.0f));
            // Compares names from the first underscore on, so only the band prefix may differ.
            EXPECT_EQ(std::string_view(other.name).substr(std::string_view(other.name).find('_')),
                      std::string_view(low.name).substr(std::string_view(low.name).find('_')));
        }
    }
    const lc::Rect plate{0, 0, 972, 700};
    for (const lc::Control& c : fp::CONTROLS) {
        EXPECT_TRUE(plate.contains(c.rect)) << c.name;
        // A control without a skin has no image to measure. For the rest, the rectangle must be as
        // wide as the first frame.
        if (c.skin != nullptr) {
            EXPECT_EQ(c.rect.width, c.skin->images[0].size.width) << c.name;
        }
    }
    EXPECT_EQ(fp::LAYOUT.size, (lc::Size{972.0f, 700.0f}));
    EXPECT_TRUE(fp::LAYOUT.page_groups.empty());
}

TEST(Faceplate, ArtworkHasTheSizesAndFramesTheSkinsPromise) {
    struct Case {
        const lc::Skin* skin;
        std::string_view name;
        std::size_t frames;
        float side;
        float step;
    };
    const std::array<Case, 4> cases{{
        {&fp::skins::KNOB, "knob", 7, 64, 15},
        {&fp::skins::BUTTON, "button", 2, 30, 0},
        {&fp::skins::TOGGLE2, "toggle2", 2, 46, 0},
        {&fp::skins::TOGGLE3, "toggle3", 3, 46, 0},
    }};
    // A failed ASSERT inside this lambda leaves only the lambda, so the caller goes on to the next
    // frame.
    const auto check_image = [](const lc::Image& image) {
        ASSERT_EQ(image.variants.size(), 3u);
        for (const lc::Variant& v : image.variants) {
            // Packed, so that opening the editor inflates nothing.
            EXPECT_TRUE(lc::packed::is_packed(v.data));
            std::string error;
            const auto pixmap = lc::packed::unpack(v.data, &error);
            ASSERT_TRUE(pixmap.has_value()) << error;
            // Each variant holds the same picture at another scale, so its pixel size must be the
            // logical size put through scaled_extent.
            EXPECT_EQ(pixmap->width(), lc::scaled_extent(image.size.width, v.scale));
            EXPECT_EQ(pixmap->height(), lc::scaled_extent(image.size.height, v.scale));
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(c.skin->name, c.name);
        EXPECT_EQ(c.skin->sweep, 270.0f);
        EXPECT_EQ(c.skin->step, c.step);
        ASSERT_EQ(c.skin->images.size(), c.frames);
        for (const lc::Image& frame : c.skin->images) {
            EXPECT_EQ(frame.size, (lc::Size{c.side, c.side}));
            check_image(frame);
        }
    }
    EXPECT_EQ(fp::FACEPLATE.size, (lc::Size{972.0f, 700.0f}));
    check_image(fp::FACEPLATE);
}

TEST(Faceplate, ControlsGreyOutWhenTheirBandIsOffOrAutoGainMakesThemIdle) {
    // Per band column in control order: on, solo, display, gain, auto gain,
    // detect, decay, gamma, bit depth, smoothing, crush mode, level, mix.
    struct Case {
        float on;
        float auto_gain;
        std::array<bool, 13> dimmed;
    };
    // With the band off, everything but on, solo and level dims, whatever auto gain says. With the
    // band on, auto gain idles the manual gain, and turning it off idles detect and decay instead.
    const std::array<Case, 4> cases{{
        {0, 0, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}},
        {0, 1, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}},
        {1, 1, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, 0, {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
    }};
    for (std::uint32_t band = 0; band < 3; ++band) {
        for (const Case& c : cases) {
            Rig rig;
            // Puts every band in a known state first. The band under test is overridden
            // afterwards, so the order matters.
            for (std::uint32_t other = 0; other < 3; ++other) {
                rig.set(tarvik::band_index(other, tarvik::band_param::ON), 1.0f);
                rig.set(tarvik::band_index(other, tarvik::band_param::AUTO_GAIN), 1.0f);
            }
            rig.set(tarvik::band_index(band, tarvik::band_param::ON), c.on);
            rig.set(tarvik::band_index(band, tarvik::band_param::AUTO_GAIN), c.auto_gain);
            for (lc::ControlId id = 0; id < fp::CONTROL_COUNT; ++id) {
                // Id 17 gives column 1 and row 4, the middle band's auto gain. Ids 39 to 42 give
                // column 3, the shared controls, which must never dim.
                const std::size_t column = id / fp::BAND_CONTROLS;
                // Other bands show their own (on, auto gain on) state: only gain dimmed.
                const bool expected = column == band       ? c.dimmed[id % fp::BAND_CONTROLS]
                                      : column < 3          ? cases[2].dimmed[id % fp::BAND_CONTROLS]
                                                            : false;
                EXPECT_EQ(rig.shown(id).dimmed, expected)
                    << "band " << band << " on " << c.on << " auto " << c.auto_gain << ": " << fp::CONTROLS[id].name;
            }
        }
    }
}

TEST(Faceplate, DimmedControlsStillWork) {
    Rig rig;
    rig.set(tarvik::band_index(0, tarvik::band_param::ON), 0.0f);
    constexpr lc::ControlId LOW_AUTO_GAIN = 4;
    constexpr lc::ControlId LOW_GAMMA = 7;
    ASSERT_TRUE(rig.shown(LOW_AUTO_GAIN).dimmed);
    rig.event(LOW_AUTO_GAIN, ev::Click{});
    // Auto gain was not set by the rig, so reaching 0 relies on its default being on.
    EXPECT_EQ(rig.value(tarvik::band_index(0, tarvik::band_param::AUTO_GAIN)), 0.0f);

    // A knob drag of 20 units up raises the position by 0.1 (sensitivity 200).
    const std::uint32_t gamma = tarvik::band_index(0, tarvik::band_param::GAMMA);
    // Compared as normalized positions, because a drag moves the position and not the parameter's
    // own units.
    const float before = tarvik::PARAMS[gamma].normalize(rig.value(gamma));
    rig.event(LOW_GAMMA, ev::DragStart{});
    // Y grows downwards, so -20 is an upward drag: 20 / 200 = 0.1.
    rig.event(LOW_GAMMA, ev::DragMove{{}, {0.0f, -20.0f}, {}});
    rig.event(LOW_GAMMA, ev::DragEnd{});
    EXPECT_NEAR(tarvik::PARAMS[gamma].normalize(rig.value(gamma)), before + 0.1f, 1e-5f);
    // One step for the click and one for the whole drag, not one per drag event.
    EXPECT_EQ(rig.state->model().undo_stack().undo_count(), 2u);
}

TEST(Faceplate, SoloButtonsActLikeRadioButtonsThatCanAllBeOff) {
    Rig rig;
    // The same row in each column, 13 ids apart.
    constexpr std::array<lc::ControlId, 3> SOLO{1, 14, 27};
    // Reads all three buttons at once, so a test sees both the one that lit and those that went
    // dark.
    const auto lit = [&rig, &SOLO]() {
        std::array<float, 3> out{};
        for (std::size_t b = 0; b < 3; ++b) {
            EXPECT_EQ(rig.shown(SOLO[b]).steps, 2);
            out[b] = rig.shown(SOLO[b]).value;
        }
        return out;
    };
    EXPECT_EQ(lit(), (std::array<float, 3>{0, 0, 0}));

    rig.event(SOLO[1], ev::Click{});
    // The shared parameter holds 0 for no solo and otherwise the band index plus one, so lighting
    // one button darkens the others.
    EXPECT_EQ(rig.value(tarvik::SOLO), 2.0f);
    EXPECT_EQ(lit(), (std::array<float, 3>{0, 1, 0}));
    rig.event(SOLO[2], ev::Click{});
    EXPECT_EQ(rig.value(tarvik::SOLO), 3.0f);
    EXPECT_EQ(lit(), (std::array<float, 3>{0, 0, 1}));
    // Clicking the button that is already lit writes 0 and clears the solo.
    rig.event(SOLO[2], ev::Click{});
    EXPECT_EQ(rig.value(tarvik::SOLO), 0.0f);

    // Only clicks count; each click is one undo step.
    rig.event(SOLO[0], ev::Press{});
    rig.event(SOLO[0], ev::DragStart{});
    rig.event(SOLO[0], ev::Wheel{{}, {0.0f, 1.0f}});
    EXPECT_EQ(rig.value(tarvik::SOLO), 0.0f);
    EXPECT_EQ(rig.state->model().undo_stack().undo_count(), 3u);
    EXPECT_TRUE(rig.state->undo());
    // Undo reverts the last click, the one that cleared the solo, so the third band is soloed
    // again.
    EXPECT_EQ(rig.value(tarvik::SOLO), 3.0f);
}

TEST(Faceplate, TheStereoLeverShowsItsThreePositionsAndJumpsToAClick) {
    Rig rig;
    constexpr lc::ControlId STEREO = 41;
    const std::array<float, 3> shown{0.0f, 0.5f, 1.0f};  // Mono down, Separate middle, Linked up
    for (std::uint32_t mode = 0; mode < 3; ++mode) {
        rig.set(tarvik::STEREO, float(mode));
        // Mode m is shown at m / 2, so the three modes spread evenly over the lever's travel.
        EXPECT_EQ(rig.shown(STEREO).value, shown[mode]);
        EXPECT_EQ(rig.shown(STEREO).steps, 3);
    }
    rig.set(tarvik::STEREO, 0.0f);
    const lc::Rect r = fp::CONTROLS[STEREO].rect;
    // The click carries no position, so the press before it has to supply one. Two units below the
    // top edge picks the top position, mode 2.
    rig.event(STEREO, ev::Press{{}, {r.x + 20.0f, r.y + 2.0f}, lc::Button::left()});
    rig.event(STEREO, ev::Click{});
    EXPECT_EQ(rig.value(tarvik::STEREO), 2.0f);
}

TEST(Faceplate, TheProductKeepsNoUiStateOfItsOwn) {
    Rig rig;
    EXPECT_TRUE(rig.state->ui_state().empty());
    // Building the editor must leave the queue to the engine empty.
    EXPECT_TRUE(rig.engine->pop() == std::nullopt) << "no page groups, no page messages";
}

TEST(Faceplate, EachBandDisplayGetsACrushViewThatFollowsItsBand) {
    Rig rig;
    ASSERT_EQ(rig.state->widget_factories().size(), 3u);
    std::vector<std::unique_ptr<loomcanvas::EditorWidget>> views;
    for (const lc::ControlId id : {fp::LOW_DISPLAY, fp::MID_DISPLAY, fp::HIGH_DISPLAY}) {
        const auto* factory = rig.state->widget_factory(id);
        ASSERT_NE(factory, nullptr);
        views.push_back((*factory)(*rig.state));
        // update() reports whether the view needs redrawing. The second call, with nothing
        // changed, must return false.
        EXPECT_TRUE(views.back()->update(*rig.state)) << "the first update always draws";
        EXPECT_FALSE(views.back()->update(*rig.state));
    }
    for (std::uint32_t band = 0; band < 3; ++band) {
        rig.set(tarvik::band_index(band, tarvik::band_param::BIT_DEPTH), 7.0f);
        rig.set(tarvik::band_index(band, tarvik::band_param::LEVEL), -3.0f);  // not drawn
        for (std::uint32_t view = 0; view < 3; ++view) {
            // Every view is polled each round, so each one starts the next round up to date and
            // reports only its own band's change.
            EXPECT_EQ(views[view]->update(*rig.state), view == band) << "band " << band << " view " << view;
        }
    }
}

TEST(FaceplateDeathTest, ThereAreOnlyThreeBands) {
    // Valid bands are 0 to 2. The call runs in a child process, which must die with this message
    // on its error output.
    EXPECT_DEATH((void)tarvik::band_controls(3), "tarvik has no band 3");
}

}  // namespace
