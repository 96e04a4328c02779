/*
 * Sends clicks on a three-control faceplate through a view and its editor state, and checks what
 * the requests behind those clicks do. A test puts requests into a list, a click makes the
 * control's binding encode them into the edit, and the test then reads the state or the rectangles
 * of the next render. Request encoding and the rectangle from save_as_rect() are checked directly,
 * without a click.
 */
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/request.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <tarvik/params.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace lb = loomcanvas::bridge;
namespace lc = loomcanvas::core;
namespace lm = loomcanvas::model;
namespace ctl = loomcanvas::controls;
using loomcanvas::BorrowCell;
using loomcanvas::EditorRequest;
using loomcanvas::EditorState;
using loomcanvas::EditorView;

namespace {

// The ids double as indexes: click() looks up CONTROLS[id], and make_state() pushes the bindings
// in the same order.
constexpr lc::ControlId ACTION = 0;
constexpr lc::ControlId TAB = 1;
constexpr lc::ControlId KNOB = 2;

lc::Control make(lc::ControlId id, lc::ControlKind kind, lc::Rect rect, std::string_view group = {},
                 std::uint16_t position = 0) {
    lc::Control c;
    c.id = id;
    c.kind = kind;
    c.rect = rect;
    c.name = kind == lc::ControlKind::Tab ? "page" : kind == lc::ControlKind::Knob ? "knob" : "action";
    c.group = group;
    c.position = position;
    return c;
}

// Page artwork without stored pictures: the raster fills it.
const std::array<lc::Image, 2> PAGES{lc::Image{{}, {200, 100}}, lc::Image{{}, {200, 100}}};
// Objects at namespace scope are initialised from top to bottom, so PAGES, GROUPS and CONTROLS
// have to stand before LAYOUT, which is built from them.
const std::array<lc::PageGroup, 1> GROUPS{lc::PageGroup{"g", PAGES, {0, 60, 200, 40}}};
const std::array<lc::Control, 3> CONTROLS{
    make(ACTION, lc::ControlKind::Action, {10, 10, 20, 20}),
    make(TAB, lc::ControlKind::Tab, {40, 10, 20, 20}, "g", 1),
    make(KNOB, lc::ControlKind::Knob, {70, 10, 40, 40}),
};
const lc::Layout LAYOUT{CONTROLS, GROUPS, {200, 100}};
const lc::Image PLATE{{}, {200, 100}};

// A small faceplate whose action and tab controls issue the requests a test
// gives them when clicked.
class Requests : public ::testing::Test {
protected:
    // Members are initialised in declaration order. make_state() runs while cell is being built,
    // takes the addresses of action and tab and fills engine, so those three must stay declared
    // before cell, and cell before view.
    Requests() : cell(make_state()), view(cell, std::make_unique<lc::EmbeddedRaster>(PLATE, lc::Colour{0.2f, 0.2f, 0.2f, 1})) {
        frame = lc::Pixmap::create(200, 100);
    }

    BorrowCell<EditorState> make_state() {
        std::vector<float> defaults;
        for (const auto& p : tarvik::PARAMS) defaults.push_back(p.default_value);
        auto bridge = lb::bridge_with_frame(defaults, 1024, 0);
        engine = std::make_unique<lb::EngineEnd>(std::move(bridge.engine));
        // The binding keeps a pointer to the list, not a copy, so a test can fill the list after
        // the fixture is built and the next click reads the new contents.
        const auto issuing = [](std::vector<EditorRequest>* list) {
            return std::make_unique<ctl::FnBinding>(
                [list](const lc::ControlEvent& event, lm::Edit& edit) {
                    if (!std::holds_alternative<lc::event::Click>(event)) return;
                    for (const EditorRequest& r : *list) edit.request(r.encode());
                },
                [](const lm::Model&) { return lc::ControlState{}; }, std::vector<std::uint32_t>{});
        };
        std::vector<ctl::BindingPtr> bindings;
        bindings.push_back(issuing(&action));
        bindings.push_back(issuing(&tab));
        bindings.push_back(std::make_unique<ctl::ParamKnob>(0));
        return BorrowCell<EditorState>(std::make_unique<EditorState>(LAYOUT, tarvik::PARAMS, tarvik::PARAMS.size(),
                                                                     std::move(bindings),
                                                                     std::make_unique<lb::UiLink>(std::move(bridge.ui))));
    }

    void click(lc::ControlId id) {
        const lc::Rect r = CONTROLS[id].rect;
        const lc::Point p{r.x + r.width / 2, r.y + r.height / 2};
        now += 500.0;  // never a double click
        ASSERT_TRUE(view.handle({lc::raw::Down{{}, p, lc::Button::left()}, now}));
        ASSERT_TRUE(view.handle({lc::raw::Up{{}, p, lc::Button::left()}, now + 1}));
    }
    std::vector<lc::PixelRect> render() {
        const auto painted = view.render(*frame);
        return {painted.begin(), painted.end()};
    }

    std::vector<EditorRequest> action;
    std::vector<EditorRequest> tab;
    std::unique_ptr<lb::EngineEnd> engine;
    BorrowCell<EditorState> cell;
    EditorView view;
    std::optional<lc::Pixmap> frame;
    double now = 0.0;
};

TEST_F(Requests, ShowPageSwitchesOnlyFromATab) {
    render();
    // ACTION was made without a group, so there is no page for it to show and group 0 must stay on
    // page 0.
    action = {EditorRequest::show_page(ACTION)};
    click(ACTION);
    EXPECT_EQ(cell.borrow()->pages()[0], 0);

    // TAB was made with position 1 in group g, which is why page 1 is expected.
    tab = {EditorRequest::show_page(TAB)};
    click(TAB);
    EXPECT_EQ(cell.borrow()->pages()[0], 1);
    EXPECT_EQ(view.compositor().shown_pages()[0], 1);
    const auto painted = render();
    bool page_region = false;
    // One rectangle has to cover the whole page area of the group; several partial ones would not
    // pass.
    for (const lc::PixelRect& r : painted) page_region = page_region || r.contains(lc::PixelRect{0, 60, 200, 40});
    EXPECT_TRUE(page_region);
}

TEST_F(Requests, PresetRequestsRunInOrder) {
    {
        // The block ends the edit and the mutable borrow before render(), which needs the state
        // itself.
        auto state = cell.borrow_mut();
        lm::Edit edit = state->model().edit(lm::Origin::User);
        edit.set(0, 9.0f);
    }
    render();
    action = {EditorRequest::init_preset(ACTION), EditorRequest::step_preset(ACTION, loomcanvas::StepDirection::Forward)};
    click(ACTION);
    EXPECT_EQ(cell.borrow()->values()[0], tarvik::PARAMS[0].default_value);
    // Without a preset store stepping fails, and says so in the flash text.
    EXPECT_TRUE(cell.borrow()->session().flash.has_value());
    // The knob shows the reset.
    bool knob = false;
    for (const lc::PixelRect& r : render()) knob = knob || r.intersects(CONTROLS[KNOB].rect.to_physical(1));
    EXPECT_TRUE(knob);
}

TEST_F(Requests, EncodingKeepsEveryPayloadAndRefusesUnknownKinds) {
    const std::vector<EditorRequest> all{
        EditorRequest::open_menu(3, 7),
        EditorRequest::step_preset(1, loomcanvas::StepDirection::Backward),
        EditorRequest::match_level(2, 3, 11, -6.5f),
        EditorRequest::save_preset(4),
    };
    // An empty decode result compares unequal to a request, so this catches a refusal as well as a
    // changed payload.
    for (const EditorRequest& r : all) EXPECT_EQ(EditorRequest::decode(r.encode()), r);
    EXPECT_FALSE(EditorRequest::decode(lm::Request{.kind = 200}));
    EXPECT_FALSE(EditorRequest::decode(lm::Request{.kind = 4, .word = 7}));
}

TEST(SaveAs, CentredOverTheLayout) {
    struct Case {
        lc::Size layout;
        lc::Rect rect;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The full size is 520 by 320, centred: (972 - 520) / 2 = 226 and (700 - 320) / 2 = 190. The
    // 300 by 200 layout is too small for it, so 8 is left free on each side: 300 - 16 = 284 and
    // 200 - 16 = 184.
    const std::vector<Case> cases{
        {{972, 700}, {226, 190, 520, 320}},
        {{300, 200}, {8, 8, 284, 184}},
    };
    for (const Case& c : cases) EXPECT_EQ(loomcanvas::save_as_rect(c.layout), c.rect);
    // A NaN width must still give the full size; the position is not checked.
    const lc::Rect odd = loomcanvas::save_as_rect({nan, 700});
    EXPECT_EQ(odd.width, 520.0f);
    EXPECT_EQ(odd.height, 320.0f);
}

}  // namespace
