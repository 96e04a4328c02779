/*
 * Draws the factory presets into one grid picture. A first loop collects a Tile for each preset
 * that is wanted, with its rendered faceplate and, if asked, its spectrum; the sheet is then sized
 * from the first picture and the number of tiles. Cairo draws the pictures and plots, and after
 * that the text renderer writes titles, comments and plot labels into the same pixmap, so the text
 * lies on top. Both drawing loops take a tile's corner from the same function, and the plot labels
 * repeat the frequency scale of the curves.
 */
#include "contact_sheet.hpp"

#include "snapshot.hpp"

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/text/jost.hpp>
#include <loomcanvas/text/text.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/params.hpp>
#include <tool_kit/tool_kit.hpp>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace snapshot {

namespace lc = loomcanvas;
namespace fs = std::filesystem;

namespace {

constexpr int COLUMNS = 2;
// Half the editor's size: the labels of the knobs stay readable.
constexpr float DRAW_SCALE = 0.5f;
// Pixels around the sheet's edge, between cells, and between a picture and its plot.
constexpr int GAP = 16;
// Height of the strip under each picture. It has to hold both text lines, whose baselines lie 22
// and 42 pixels below the picture.
constexpr int LABEL = 52;
constexpr int PLOT_W = 300;
constexpr double LOW_HZ = 25.0, HIGH_HZ = 20000.0, RANGE_DB = 48.0;
const lc::core::Colour BACKGROUND{24 / 255.0f, 24 / 255.0f, 27 / 255.0f, 1.0f};
const lc::core::Colour PANEL{34 / 255.0f, 34 / 255.0f, 38 / 255.0f, 1.0f};
const lc::core::Colour GRID{58 / 255.0f, 58 / 255.0f, 64 / 255.0f, 1.0f};
const lc::core::Colour BEFORE{0.55f, 0.56f, 0.60f, 1.0f};
const lc::core::Colour AFTER{0.98f, 0.62f, 0.22f, 1.0f};
const lc::core::Colour NAME{0.92f, 0.92f, 0.90f, 1.0f};
const lc::core::Colour COMMENT{0.68f, 0.68f, 0.70f, 1.0f};

struct Tile {
    std::string name, category, comment;
    lc::core::Pixmap picture;
    // Index k is the same band in all three, so they must keep equal lengths; the levels are in
    // dB.
    std::vector<double> hz, before, after;  // empty without spectra
};

// A spectrum file: lines of "Hz dB-in dB-out".
void read_spectrum(const fs::path& file, Tile& tile) {
    std::istringstream in(tool_kit::read_text(file));
    double hz = 0, a = 0, b = 0;
    // Reading ends at the end of the text or at the first row that does not yield three numbers;
    // the rows before it stay in the tile.
    while (in >> hz >> a >> b) {
        tile.hz.push_back(hz);
        tile.before.push_back(a);
        tile.after.push_back(b);
    }
    // A curve needs two points, and plot dereferences max_element on these vectors, which an empty
    // one would not allow.
    if (tile.hz.size() < 2) throw tool_kit::Failure{"cannot read the spectrum \"" + file.string() + "\""};
}

void set_colour(cairo_t* cr, const lc::core::Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Before and after on a shared scale: 48 dB down from the loudest band.
void plot(cairo_t* cr, const Tile& tile, double x, double y, double w, double h) {
    set_colour(cr, PANEL);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    // Leaves 3 dB of headroom over the louder curve's peak. With a peak of -10 dB the panel runs
    // from -7 dB at the top to -55 dB at the bottom, so -31 dB falls in the middle.
    const double top = std::max(*std::max_element(tile.before.begin(), tile.before.end()),
                                *std::max_element(tile.after.begin(), tile.after.end())) + 3.0;
    // Logarithmic axis: each octave gets the same width. At w = 300, 100 Hz lands about 62 pixels
    // in, 1000 Hz about 166 and 10000 Hz about 269.
    const auto px = [&](double hz) { return x + w * std::log(hz / LOW_HZ) / std::log(HIGH_HZ / LOW_HZ); };
    // The clamp keeps levels below the range on the panel's bottom edge instead of drawing them
    // outside it.
    const auto py = [&](double db) { return y + h * std::clamp((top - db) / RANGE_DB, 0.0, 1.0); };
    set_colour(cr, GRID);
    cairo_set_line_width(cr, 1.0);
    for (const double hz : {100.0, 1000.0, 10000.0}) {
        // The half pixel centres a line of width 1 on a pixel column; on a whole coordinate it
        // would blur over two.
        cairo_move_to(cr, std::round(px(hz)) + 0.5, y);
        cairo_line_to(cr, std::round(px(hz)) + 0.5, y + h);
    }
    // Lines at 12, 24 and 36 dB below the tile's own top, so they mark distances and not absolute
    // levels. The 48 dB line would be the panel's edge and is left out.
    for (double db = 12.0; db < RANGE_DB; db += 12.0) {
        cairo_move_to(cr, x, std::round(y + h * db / RANGE_DB) + 0.5);
        cairo_line_to(cr, x + w, std::round(y + h * db / RANGE_DB) + 0.5);
    }
    cairo_stroke(cr);
    // Each curve is stroked by itself because colour and width apply to the whole path. The second
    // one is drawn thicker and over the first.
    for (const auto* curve : {&tile.before, &tile.after}) {
        set_colour(cr, curve == &tile.before ? BEFORE : AFTER);
        cairo_set_line_width(cr, curve == &tile.before ? 1.5 : 2.0);
        for (std::size_t k = 0; k < tile.hz.size(); ++k) {
            if (k == 0) cairo_move_to(cr, px(tile.hz[k]), py((*curve)[k]));
            else cairo_line_to(cr, px(tile.hz[k]), py((*curve)[k]));
        }
        cairo_stroke(cr);
    }
}

}  // namespace

lc::core::Pixmap render_contact_sheet(const std::optional<std::string>& category,
                                      const std::optional<fs::path>& spectra) {
    std::vector<Tile> tiles;
    for (const lc::model::FactoryPreset& entry : tarvik::factory_presets()) {
        // Skipping comes before parsing and rendering, so presets of other categories cost no
        // faceplate drawing.
        if (category && !tool_kit::same_name(entry.category, *category)) continue;
        auto preset = lc::model::Preset::parse(entry.text);
        // The bank's text is built into the program, so a parse error here is a broken program and
        // not a user's mistake, which would be a Failure.
        if (!preset) lc::bridge::fatal("a factory preset parses");
        Tile tile{entry.name, entry.category, preset->comment.value_or(""),
                  render_faceplate(preset->values_for(tarvik::PARAMS), DRAW_SCALE), {}, {}, {}};
        // For a preset "Name" in "Category" this reads Category/Name.spectrum inside the folder;
        // one unreadable file ends the whole sheet.
        if (spectra) read_spectrum(*spectra / entry.category / (entry.name + ".spectrum"), tile);
        tiles.push_back(std::move(tile));
    }
    // Must come before tiles[0] is used for the measurements below.
    if (tiles.empty()) {
        if (category) throw tool_kit::Failure{"no factory preset in the category \"" + *category + "\""};
        lc::bridge::fatal("the factory bank has presets");
    }
    // Every picture comes from render_faceplate at the same scale, so the first one's size stands
    // for them all.
    const int picture_w = int(tiles[0].picture.width()), picture_h = int(tiles[0].picture.height());
    const int cell_w = picture_w + (spectra ? GAP + PLOT_W : 0);
    // Rounds up so that an odd last tile gets its own row: 5 tiles give (5 + 1) / 2 = 3 rows.
    const int rows = (int(tiles.size()) + COLUMNS - 1) / COLUMNS;
    // One gap at the left, then one after each cell. A picture 400 wide with a plot makes a cell
    // of 716 and a sheet of 16 + 2 * 732 = 1480.
    const int width = GAP + COLUMNS * (cell_w + GAP);
    const int height = GAP + rows * (picture_h + LABEL + GAP);
    auto sheet = lc::core::Pixmap::create(std::uint32_t(width), std::uint32_t(height));
    if (!sheet) lc::bridge::fatal("the contact sheet fits in memory");

    // Fills row by row: tile 3 goes to column 1 of row 1, both counted from 0.
    const auto origin = [&](std::size_t i) {
        return std::pair{GAP + int(i % COLUMNS) * (cell_w + GAP), GAP + int(i / COLUMNS) * (picture_h + LABEL + GAP)};
    };
    cairo_t* cr = cairo_create(sheet->surface());
    cairo_set_source_rgb(cr, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
    cairo_paint(cr);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const auto [x, y] = origin(i);
        // The source is transparent outside the picture, so painting the whole sheet changes only
        // the picture's own rectangle.
        cairo_set_source_surface(cr, tiles[i].picture.surface(), x, y);
        cairo_paint(cr);
        if (spectra) plot(cr, tiles[i], x + picture_w + GAP, y, PLOT_W, picture_h);
    }
    // Cairo's part ends here; the context is released before the text renderer draws into the same
    // pixmap.
    cairo_destroy(cr);
    sheet->mark_dirty();

    const lc::text::Face face(lc::text::JOST_MEDIUM, 1);
    lc::text::Text text;
    const auto identity = lc::core::Transform::identity();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const auto [x, y] = origin(i);
        const float left = float(x), below = float(y + picture_h);
        // Cuts a long title or comment at the cell's edge so that it cannot run into the
        // neighbouring tile. The strip spans the plot's width too.
        const std::optional<lc::core::Rect> clip = lc::core::Rect{left, below, float(cell_w), float(LABEL)};
        std::string title = tiles[i].name;
        // On a sheet of one category the name would be the same in each title.
        if (!category) title += "  ·  " + tiles[i].category;
        (void)text.draw_clipped(*sheet, title, {&face, NAME, 18.0f}, identity, left + 2, below + 22, clip);
        (void)text.draw_clipped(*sheet, tiles[i].comment, {&face, COMMENT, 13.0f}, identity, left + 2, below + 42, clip);
        if (spectra) {
            const float plot_x = float(x + picture_w + GAP);
            const std::optional<lc::core::Rect> plot_clip = lc::core::Rect{plot_x, float(y), float(PLOT_W), float(picture_h)};
            (void)text.draw_clipped(*sheet, "the mix before", {&face, BEFORE, 12.0f}, identity, plot_x + 8, float(y) + 18,
                                    plot_clip);
            (void)text.draw_clipped(*sheet, "after", {&face, AFTER, 12.0f}, identity, plot_x + 100, float(y) + 18,
                                    plot_clip);
            for (const auto& [hz, label] : {std::pair{100.0, "100"}, {1000.0, "1k"}, {10000.0, "10k"}}) {
                // The same mapping as px in plot, which must change along with it or the labels
                // leave their grid lines. The 3 pixels added below put the text just right of the
                // line.
                const float at = plot_x + float(PLOT_W * std::log(hz / LOW_HZ) / std::log(HIGH_HZ / LOW_HZ));
                (void)text.draw_clipped(*sheet, label, {&face, COMMENT, 11.0f}, identity, at + 3,
                                        float(y + picture_h) - 6, plot_clip);
            }
        }
    }
    // The expression is not a plain local variable, so without std::move the return would not move
    // the pixmap out.
    return std::move(*sheet);
}

}  // namespace snapshot
