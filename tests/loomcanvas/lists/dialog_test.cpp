/*
 * Tests the Save As and Confirm dialogs by feeding them input events and checking the Reply, the
 * rectangles and the pixels they give back. A dialog doesn't close itself or open its folder list:
 * it answers Close, Push, Damage or Redraw, and its owner acts on that. Most tests therefore drive
 * a dialog directly and look at the reply, while the last one puts it into a real EditorView that
 * carries the replies out. Saves stands in for the code that stores a preset and records what the
 * dialog hands over. Coordinates assume an editor of 972 by 700 units.
 */
#include "fixture.hpp"

#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/panel/dialog.hpp>
#include <loomcanvas/quoted.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lists_test;
using loomcanvas::Confirm;
using loomcanvas::SaveAs;
namespace dialog = loomcanvas::dialog;
using K = lc::Key::Kind;

namespace {

// The rectangle the dialogs are centred over; its centre is (486, 350), from which the positions
// expected below follow.
const lc::Rect OVER{226, 190, 520, 320};

// Records every save; fails while `failure` is set, else answers Close.
struct Saves {
    // The arguments of one save as the dialog passed them on. A folder of std::nullopt stands for
    // "Uncategorised".
    struct Call {
        std::string name;
        std::optional<std::string> folder;
    };
    std::vector<Call> calls;
    // Read at each save, so a test can set it, see a save fail, reset it and try again with the
    // same dialog.
    std::optional<std::string> failure;

    // The callable holds a pointer to this object, so a Saves has to outlive every dialog made
    // with it and must not be moved meanwhile.
    SaveAs::OnSave callable() {
        return [this](std::string name, std::optional<std::string> folder, loomcanvas::EditorState&) {
            calls.push_back({std::move(name), std::move(folder)});
            if (failure) return SaveAs::Outcome{*failure};
            return SaveAs::Outcome{Reply{Reply::Close{}}};
        };
    }
};

// Numbered from 0. The dialog's list puts "Uncategorised" before them, so "Folder 1" is row 2
// there.
std::vector<std::string> folders(std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back("Folder " + std::to_string(i));
    return out;
}

// With the defaults the dialog sits at (346, 285), 280 by 130, holds the name "Init" and has no
// folder chosen. The clicks at fixed coordinates in the tests below count on that place.
SaveAs save_as(Saves& saves, std::size_t folder_count = 3, std::optional<std::string> folder = std::nullopt,
               lc::Rect rect = dialog::centred_over(OVER, 280, 130, 972, 700)) {
    return SaveAs(rect, "Init", std::move(folder), folders(folder_count), 972, 700, saves.callable());
}

lc::Point centre(const lc::Rect& r) { return r.center(); }

// The result is centred, rounded, and then kept 2 units inside the bounds.
TEST(Dialog, CentredOverKeepsTwoUnitsInside) {
    struct Case {
        const char* what;
        lc::Rect over;
        float width, height;
        lc::Rect expected;
    };
    // At the right edge the centre is x = 936, so the left side would be 806; it is held to 972 -
    // 260 - 2 = 710. A dialog larger than the bounds keeps its size and starts at 2, so the top
    // left limit wins over the bottom right one. For the halves, 100.5 - 5 = 95.5 becomes 96.
    const Case cases[] = {
        {"save as over the layout's rect", OVER, 280, 130, {346, 285, 280, 130}},
        {"confirmation over the same rect", OVER, 260, 74, {356, 313, 260, 74}},
        {"at the right edge", {900, 100, 72, 20}, 260, 74, {972 - 262, 73, 260, 74}},
        {"at the top left", {0, 0, 10, 10}, 260, 74, {2, 2, 260, 74}},
        {"larger than the bounds", OVER, 2000, 900, {2, 2, 2000, 900}},
        {"halves round away from zero", {100.5f, 100, 0, 0}, 10, 10, {96, 95, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dialog::centred_over(c.over, c.width, c.height, 972, 700), c.expected);
    }
}

// Fixes the layout relative to the dialog's rect: the fields start 62 in and end 10 before the
// right edge, which leaves 280 - 62 - 10 = 208. The buttons are 6 apart, the last also ending 10
// before the edge, and the message line stops 4 above them.
TEST(Dialog, SaveAsLayout) {
    Saves saves;
    const SaveAs d = save_as(saves);
    EXPECT_EQ(d.rect(), (lc::Rect{346, 285, 280, 130}));
    EXPECT_EQ(d.name_field().rect(), (lc::Rect{408, 295, 208, 20}));
    EXPECT_EQ(d.folder_box(), (lc::Rect{408, 323, 208, 20}));
    EXPECT_EQ(d.message_line(), (lc::Rect{356, 347, 260, 32}));
    EXPECT_EQ(dialog::button_rect(d.rect(), 0), (lc::Rect{466, 383, 72, 22}));
    EXPECT_EQ(dialog::button_rect(d.rect(), 1), (lc::Rect{544, 383, 72, 22}));
    EXPECT_EQ(d.name_field().prompt_title(), "Save Preset As");
    EXPECT_EQ(d.name_field().anchor(), 0u);  // the whole name selected
    EXPECT_TRUE(d.takes_text());
    // The rect less 3 units on each side: 280 - 6 = 274 and 130 - 6 = 124.
    EXPECT_EQ(d.opaque(), (lc::Rect{349, 288, 274, 124}));
    // (470, 390) lies on Cancel, (410, 300) in the name field.
    EXPECT_EQ(d.cursor(470, 390), lc::CursorKind::Hand);
    EXPECT_EQ(d.cursor(410, 300), lc::CursorKind::Arrow);
}

TEST(Dialog, FolderListSizeScrollAndPlace) {
    Saves saves;
    const auto three = save_as(saves, 3, "Folder 1").folder_list();
    EXPECT_EQ(three->items().size(), 4u);
    EXPECT_EQ(three->items()[0], "Uncategorised");
    // Four rows of 18 and 3 units of padding above and below make 78. The list starts 1 unit under
    // the folder box, which ends at 343.
    EXPECT_EQ(three->rect(), (lc::Rect{408, 344, 208, 78}));
    EXPECT_EQ(three->selected(), 2u);
    EXPECT_FLOAT_EQ(three->scroll(), 0.0f);

    const auto twelve = save_as(saves, 12, "Folder 9").folder_list();
    EXPECT_EQ(twelve->items().size(), 13u);
    // Thirteen rows would need 13 * 18 + 6 = 240 units, so the height stops at 150 and a bar
    // appears.
    EXPECT_FLOAT_EQ(twelve->rect().height, 150.0f);
    EXPECT_TRUE(twelve->has_bar());
    EXPECT_EQ(twelve->selected(), 10u);
    // The furthest the list can scroll: 234 units of rows less the 144 visible. Row 10 spans 180
    // to 198 and is thus in view.
    EXPECT_FLOAT_EQ(twelve->scroll(), 90.0f);

    // A folder name that is not offered (or differs in case) selects row 0.
    EXPECT_EQ(save_as(saves, 3, "folder 1").folder_list()->selected(), 0u);

    // Near the bottom the list opens above the folder box.
    const auto low = save_as(saves, 12, std::nullopt, {300, 568, 280, 130}).folder_list();
    // The folder box spans 606 to 626 here, so a list of 150 below it would pass the bottom at
    // 700. It ends 1 unit above the box instead: 606 - 1 - 150 = 455.
    EXPECT_FLOAT_EQ(low->rect().y, 455.0f);
}

// One dialog serves the whole test. A Close reply is just a request to the owner, so the dialog
// goes on taking input after it.
TEST(Dialog, SaveAsSavesCancelsAndShowsFailures) {
    Saves saves;
    Editor editor;
    SaveAs d = save_as(saves);
    auto& state = *editor.state;

    // Cancel closes without saving.
    EXPECT_TRUE(is<Reply::Close>(d.input(down(470, 390), state)));
    // The click at (470, 390) was on Cancel, which must not reach the callable.
    EXPECT_TRUE(saves.calls.empty());

    // Typing replaces the selected name; Enter going up does not save.
    d.input(typed(U' '), state);
    // The blank replaced the selected "Init"; this letter is added after it, which gives " x".
    d.input(typed(U'x'), state);
    EXPECT_TRUE(is<Reply::Nothing>(d.input(key(K::Enter, {}, false), state)));
    EXPECT_TRUE(saves.calls.empty());

    saves.failure = "A preset named “ x” already exists";
    EXPECT_TRUE(is<Reply::Redraw>(d.input(key(K::Enter), state)));
    // Exactly one call: the Enter going up before it added none.
    ASSERT_EQ(saves.calls.size(), 1u);
    EXPECT_EQ(saves.calls[0].name, " x");  // untrimmed: checking is the callable's business
    EXPECT_EQ(saves.calls[0].folder, std::nullopt);
    // The callable's text is shown as it came, and the name stays in the field so that the user
    // can correct it and try again.
    EXPECT_EQ(d.message(), saves.failure);
    EXPECT_EQ(d.name_field().text(), " x");

    // The next successful save answers the callable's reply; the Save button saves too.
    saves.failure.reset();
    // (550, 390) is on the Save button, which spans 544 to 616.
    EXPECT_TRUE(is<Reply::Close>(d.input(down(550, 390), state)));
    EXPECT_EQ(saves.calls.size(), 2u);

    // Elsewhere in the dialog: a redraw; on the folder box: the list pushed above.
    EXPECT_TRUE(is<Reply::Redraw>(d.input(down(360, 350), state)));
    // (450, 330) is in the folder box. The dialog returns the list inside the reply, at the rect
    // that four rows give.
    const Reply pushed = d.input(down(450, 330), state);
    ASSERT_TRUE(is<Reply::Push>(pushed));
    EXPECT_EQ(std::get<Reply::Push>(pushed.what).panel->rect(), (lc::Rect{408, 344, 208, 78}));
}

TEST(Dialog, HoverDamagesTheButtonsOldFirst) {
    Saves saves;
    Editor editor;
    SaveAs d = save_as(saves);
    const lc::Rect cancel = dialog::button_rect(d.rect(), 0);
    const lc::Rect save = dialog::button_rect(d.rect(), 1);
    Reply r = d.input(move(470, 390), *editor.state);
    ASSERT_TRUE(is<Reply::Damage>(r));
    // Nothing was under the pointer before, so there is no old button to repaint.
    EXPECT_EQ(std::get<Reply::Damage>(r.what).rects, std::vector<lc::Rect>{cancel});
    r = d.input(move(550, 390), *editor.state);
    // Both are needed: Cancel to lose its highlight, Save to gain one. The order is part of what
    // is checked, the button left first.
    EXPECT_EQ(std::get<Reply::Damage>(r.what).rects, (std::vector<lc::Rect>{cancel, save}));
    EXPECT_TRUE(is<Reply::Nothing>(d.input(move(551, 391), *editor.state)));

    // A selection drag in the name field goes on over the buttons.
    d.input(down(410, 300), *editor.state);
    // The press at (410, 300) began in the field, so the field keeps following the pointer while
    // the buttons below still track the hover.
    r = d.input(move(470, 390), *editor.state);
    EXPECT_TRUE(is<Reply::Damage>(r));
    EXPECT_EQ(std::get<Reply::Damage>(r.what).rects.size(), 3u);  // field, Save, Cancel
    // The pointer is to the right of the text, so the caret goes to the end of "Init".
    EXPECT_EQ(d.name_field().cursor_index(), 4u);
}

// The counter tells the action apart from Cancel, since both answer Close.
TEST(Dialog, ConfirmRunsItsActionOnlyWhenAgreed) {
    Editor editor;
    int confirmed = 0;
    Confirm c(dialog::centred_over(OVER, 260, 74, 972, 700), "Replace “Init”?", "Replace",
              [&confirmed](loomcanvas::EditorState&) {
                  ++confirmed;
                  return Reply{Reply::Close{}};
              });
    auto& state = *editor.state;
    const lc::Rect cancel = dialog::button_rect(c.rect(), 0);
    const lc::Rect action = dialog::button_rect(c.rect(), 1);
    // Only Enter going down agrees. Its release, and typed text such as "y", must leave the action
    // alone, or a key held from before could confirm by accident.
    EXPECT_TRUE(is<Reply::Nothing>(c.input(key(K::Enter, {}, false), state)));
    EXPECT_TRUE(is<Reply::Nothing>(c.input(typed(U'y'), state)));
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(is<Reply::Close>(c.input(key(K::Enter), state)));
    EXPECT_EQ(confirmed, 1);

    EXPECT_TRUE(is<Reply::Close>(c.input(down(centre(cancel).x, centre(cancel).y), state)));
    EXPECT_EQ(confirmed, 1);
    // Five units in from the corner is inside the dialog but on neither button: it stays open and
    // the action doesn't run.
    EXPECT_TRUE(is<Reply::Redraw>(c.input(down(c.rect().x + 5, c.rect().y + 5), state)));
    EXPECT_TRUE(is<Reply::Close>(c.input(down(centre(action).x, centre(action).y), state)));
    EXPECT_EQ(confirmed, 2);

    const Reply hover = c.input(move(centre(action).x, centre(action).y), state);
    EXPECT_EQ(std::get<Reply::Damage>(hover.what).rects, std::vector<lc::Rect>{action});
    // Still on the same button, so there is nothing to repaint.
    EXPECT_TRUE(is<Reply::Nothing>(c.input(move(centre(action).x + 1, centre(action).y), state)));
    // Return and Escape reach it in a host that keeps the keys otherwise.
    EXPECT_TRUE(c.takes_text());
}

// A failure stays readable beside the buttons: wrapped, and when still too
// long the quoted name gives way before the reason does.
TEST(Dialog, MessagesWrapAndShortenTheNameBeforeTheReason) {
    const loomcanvas::Lettering lettering = loomcanvas::Lettering::shared();
    const float width = 260.0f;
    // `lines` is the exact number of lines, `ends_with` the part that must stay readable at the
    // end, and `shortened` tells whether the text had to give something up for that.
    struct Case {
        const char* what;
        std::string text;
        std::size_t lines;
        std::string ends_with;
        bool shortened;
    };
    // In the rows with a quoted name the reason after it survives whole, however long the name.
    // Without quotes there is no name to cut, so the end goes and the ellipsis comes last.
    const Case cases[] = {
        {"a short message stays whole", "Couldn\u2019t save \u201CBass\u201D: the disk is full", 1,
         "the disk is full", false},
        {"a longer one wraps", "Couldn\u2019t save \u201CEscape From The Warm Room\u201D: the disk quota is used up",
         2, "disk quota is used up", false},
        {"a 60,000-character name is shortened, the reason kept",
         "Couldn\u2019t save \u201C" + std::string(60000, 'E') + "\u201D: the disk is full", 2,
         "the disk is full", true},
        {"a long name with blanks", "Couldn\u2019t save \u201C" + std::string(400, 'x') + " " + std::string(400, 'y') +
                                        "\u201D: permission denied", 2, "permission denied", true},
        {"no quoted name: the end gives way", std::string(3000, 'z'), 1, "\u2026", true},
    };
    // Widths are measured for a given scale, so a break that fits at 1 has to be shown to fit at 2
    // as well.
    for (const float scale : {1.0f, 2.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at scale " + std::to_string(scale));
            const std::vector<std::string> lines = dialog::message_lines(lettering, c.text, width, scale);
            // Fatal, because lines.back() below needs at least one line.
            ASSERT_EQ(lines.size(), c.lines);
            for (const std::string& line : lines) EXPECT_LE(lettering.width(line, dialog::TEXT_SIZE, scale), width);
            EXPECT_TRUE(lines.back().ends_with(c.ends_with)) << lines.back();
            // Wrapping drops the blank at a break. Joining with one blank therefore gives the
            // original text back exactly when nothing was cut.
            std::string joined;
            for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
            EXPECT_EQ(joined == c.text, !c.shortened) << joined;
            // The ellipsis must appear when the text was shortened and must be absent when it
            // wasn't.
            EXPECT_EQ(joined.find("\u2026") != std::string::npos, c.shortened) << joined;
        }
    }
}

TEST(Dialog, DrawsInThePanelColours) {
    Saves saves;
    // Placed at the origin so that the dialog's units are the pixmap's pixels.
    SaveAs d = save_as(saves, 3, std::nullopt, {0, 0, 280, 130});
    auto pixmap = lc::Pixmap::create(280, 130);
    ASSERT_TRUE(pixmap);
    d.draw(*pixmap, lc::Transform::identity());
    // The point lies in the message line, which is empty before a save has failed.
    EXPECT_EQ(pixmap->pixel(140, 70), (lc::Rgba8{24, 24, 27, 255}));  // plain background
    // The Save button has the accent fill, Cancel does not.
    const lc::Rect save = dialog::button_rect(d.rect(), 1);
    const lc::Rect cancel = dialog::button_rect(d.rect(), 0);
    // Looks 3 units inside the button's corner, past its edge and to the side of its label: (201,
    // 101) for Save and (123, 101) for Cancel.
    EXPECT_NE(pixmap->pixel(static_cast<std::uint32_t>(save.x + 3), static_cast<std::uint32_t>(save.y + 3)),
              pixmap->pixel(140, 70));
    EXPECT_EQ(pixmap->pixel(static_cast<std::uint32_t>(cancel.x + 3), static_cast<std::uint32_t>(cancel.y + 3)),
              pixmap->pixel(140, 70));
}

// A message is English whatever name it begins with: "“שלום” has gone"
// draws its quoted name first, exactly as the name alone draws, and a
// two-word Hebrew name inside quotes keeps its words in its own order.
TEST(Dialog, MessagesReadLeftToRightWhateverNameTheyHold) {
    if (!right_to_left_font()) TARVIK_MISSING("a font for Hebrew (Debian package fonts-dejavu-core)");
    const loomcanvas::Lettering lettering = loomcanvas::Lettering::shared();
    const lc::Rect line{0, 0, 300, 20};
    // Every text goes onto a fresh pixmap at the same start, 4, in the same colour, so two results
    // can be compared pixel by pixel.
    const auto drawn = [&](std::string_view text) {
        auto pixmap = lc::Pixmap::create(300, 20);
        dialog::label(lettering, *pixmap, text, 4.0f, line, {1, 1, 1, 1}, lc::Transform::identity());
        return std::move(*pixmap);
    };
    const std::string name = "\u201C\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD\u201D";
    const lc::Pixmap message = drawn(name + " has gone");
    const lc::Pixmap alone = drawn(name);
    // The comparison stops where the name ends, since beyond it the message has more ink. The cast
    // drops the fraction, so a column the name covers in part is left out.
    const auto name_end = static_cast<std::uint32_t>(4.0f + lettering.width(name, dialog::TEXT_SIZE, 1.0f));
    for (std::uint32_t y = 0; y < 20; ++y) {
        for (std::uint32_t x = 0; x < name_end; ++x) {
            ASSERT_EQ(message.pixel(x, y), alone.pixel(x, y)) << "at " << x << ", " << y;
        }
    }
    // A name of a Hebrew word and a Latin one reads as in a list row: the
    // Latin word left of the Hebrew one.
    const std::string shown = loomcanvas::in_reading_order("Delete \u201C\u05E9\u05DC\u05D5\u05DD Crush\u201D?");
    // One position for each character of the text as it will be drawn, the added direction marks
    // included.
    const std::vector<float> carets = lettering.carets(shown, dialog::TEXT_SIZE);
    const std::size_t hebrew = 1 + 8 + 1;  // the mark, "Delete “", the isolate
    // Counting from the first Hebrew letter, 0 to 3 are its four letters, 4 is the blank and 5 the
    // C. Inside the quotes the text runs from right to left, so the later character has the
    // smaller x.
    EXPECT_LT(carets[hebrew + 5], carets[hebrew + 3]) << "the C of Crush left of the Hebrew word's end";
}

// The chosen folder's name starts where its reader starts: a Hebrew name
// ends before the box's chevron, a Latin one starts 6 inside its left edge.
TEST(Dialog, TheFolderBoxAlignsANameByItsDirection) {
    if (!right_to_left_font()) TARVIK_MISSING("a font for Hebrew (Debian package fonts-dejavu-core)");
    for (const bool hebrew : {false, true}) {
        const std::string folder = hebrew ? "\u05EA\u05D9\u05E7\u05D9\u05D4" : "Drums";
        SCOPED_TRACE(folder);
        Saves saves;
        // Built directly instead of through save_as, since the folder has to be both the chosen
        // one and on offer.
        SaveAs d({0, 0, 280, 130}, "Init", folder, {folder}, 972, 700, saves.callable());
        auto pixmap = lc::Pixmap::create(280, 130);
        ASSERT_TRUE(pixmap);
        d.draw(*pixmap, lc::Transform::identity());
        const lc::Rect box = d.folder_box();  // 62, 38, 208, 20; the chevron is at 257 … 263
        // The search area leaves out the box's border and the chevron, so the columns found belong
        // to the name. The pixel at (100, 41), just under the box's top edge, supplies the
        // background colour to compare with.
        const auto ink = ink_columns(*pixmap, 64, 254, 40, 56, pixmap->pixel(100, 41));
        ASSERT_TRUE(ink.has_value());
        if (hebrew) {
            // The box ends at 270, so the last inked column must be from 248 up to but not
            // including 252, which is left of the chevron at 257.
            EXPECT_GE(static_cast<float>(ink->second), box.right() - 22.0f);
            EXPECT_LT(static_cast<float>(ink->second), box.right() - 18.0f);
        } else {
            // From 68 to 70: the text starts at 68, and the slack allows for the blank space a
            // glyph may carry on its left.
            EXPECT_GE(static_cast<float>(ink->first), box.x + 6.0f);
            EXPECT_LE(static_cast<float>(ink->first), box.x + 8.0f);
        }
    }
}

// The dialog and its folder list as panels of a real editor view.
class SaveAsInView : public ::testing::Test {
protected:
    // The state moves from the editor into the cell, so tests go through the view and must not use
    // editor.state. The first render happens here, before any panel is open.
    SaveAsInView()
        : cell(std::move(editor.state)),
          view(cell, std::make_unique<lc::EmbeddedRaster>(PLATE, lc::Colour{0.3f, 0.3f, 0.3f, 1})) {
        frame = lc::Pixmap::create(972, 700);
        view.render(*frame);
    }
    // Time advances by 16 for each event, so no two carry the same time. The view has to report
    // the event as handled; a failure ends this helper, not the test that called it.
    void send(lc::RawKind kind) {
        now += 16.0;
        ASSERT_TRUE(view.handle({std::move(kind), now}));
    }
    void click(lc::Point p) {
        send(lc::raw::Down{{}, p, lc::Button::left()});
        send(lc::raw::Up{{}, p, lc::Button::left()});
    }
    // True when one pending rectangle covers all of `r`. Several that cover it just together don't
    // count.
    bool damaged(const lc::Rect& r) const {
        for (const lc::PixelRect& p : view.compositor().pending()) {
            if (p.x <= r.x && p.y <= r.y && p.x + static_cast<std::int32_t>(p.width) >= r.right() &&
                p.y + static_cast<std::int32_t>(p.height) >= r.bottom()) {
                return true;
            }
        }
        return false;
    }

    // As large as the frame and as the bounds save_as passes, so dialog coordinates hold in the
    // view unchanged.
    static inline const lc::Image PLATE{{}, {972, 700}};
    // The order of these members matters: the cell is initialised from the editor's state and the
    // view from the cell, and they are destroyed in reverse.
    Editor editor;
    loomcanvas::BorrowCell<loomcanvas::EditorState> cell;
    loomcanvas::EditorView view;
    std::optional<lc::Pixmap> frame;
    double now = 0.0;
};

TEST_F(SaveAsInView, ChoosingUncategorisedClosesOnlyTheListAndRepaintsTheBox) {
    Saves saves;
    // Starts with a real folder, so that "Uncategorised" is a change and std::nullopt at the end
    // can't be left over from the start.
    auto owned = std::make_unique<SaveAs>(save_as(saves, 3, "Folder 2"));
    // The view takes ownership in the next step; this pointer is good for as long as the dialog
    // stays open, so it isn't used after the Enter that closes it.
    SaveAs* dialog_panel = owned.get();
    view.open_panel(std::move(owned));
    const lc::Rect box = dialog_panel->folder_box();
    click(box.center());
    // The dialog and the list it pushed. Fatal, because the next click would otherwise land on
    // something else.
    ASSERT_EQ(view.panel_count(), 2u);
    EXPECT_EQ(view.top_panel_rect(), (lc::Rect{408, 344, 208, 78}));
    // Draws the open list before the choice is made, so that the damage looked at below comes from
    // choosing and not from opening.
    view.render(*frame);

    // The list's top, its padding of 3 and half a row of 18.
    click({420, 344 + 3 + 9});  // row 0
    // The list is gone and the dialog stays, so dialog_panel may still be read.
    EXPECT_EQ(view.panel_count(), 1u);
    EXPECT_EQ(dialog_panel->chosen_folder(), std::nullopt);
    EXPECT_TRUE(damaged(box));

    // Saving hands over the new choice.
    send(lc::raw::Keyboard{lc::Key::named(K::Enter), {}, true});
    ASSERT_EQ(saves.calls.size(), 1u);
    EXPECT_EQ(saves.calls[0].name, "Init");
    EXPECT_EQ(saves.calls[0].folder, std::nullopt);
    // The successful save answered Close, and the view removed the dialog in response.
    EXPECT_EQ(view.panel_count(), 0u);
}

}  // namespace
