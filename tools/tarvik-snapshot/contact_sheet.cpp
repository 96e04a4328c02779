#include "contact_sheet.hpp"

#include "snapshot.hpp"

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/text/jost.hpp>
#include <loomcanvas/text/text.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/params.hpp>

#include <cairo.h>

#include <cmath>
#include <string>

namespace snapshot {

namespace lc = loomcanvas;

namespace {

constexpr int COLUMNS = 6;
// Drawn at half size, then halved again with Cairo's good filter: a quarter
// of the editor, sharp enough to tell the settings apart.
constexpr float DRAW_SCALE = 0.5f;
constexpr double SHRINK = 0.5;
constexpr int GAP = 14;
constexpr int LABEL = 36;
const lc::core::Colour BACKGROUND{24 / 255.0f, 24 / 255.0f, 27 / 255.0f, 1.0f};
const lc::core::Colour NAME{0.92f, 0.92f, 0.90f, 1.0f};
const lc::core::Colour CATEGORY{0.60f, 0.60f, 0.62f, 1.0f};

}  // namespace

lc::core::Pixmap render_contact_sheet() {
    const auto& bank = tarvik::factory_presets();
    std::vector<lc::core::Pixmap> pictures;
    for (const lc::model::FactoryPreset& entry : bank) {
        auto preset = lc::model::Preset::parse(entry.text);
        if (!preset) lc::bridge::fatal("a factory preset parses");
        pictures.push_back(render_faceplate(preset->values_for(tarvik::PARAMS), DRAW_SCALE));
    }
    if (pictures.empty()) lc::bridge::fatal("the factory bank has presets");
    const int cell_w = int(std::lround(pictures[0].width() * SHRINK));
    const int cell_h = int(std::lround(pictures[0].height() * SHRINK));
    const int rows = (int(pictures.size()) + COLUMNS - 1) / COLUMNS;
    const int width = GAP + COLUMNS * (cell_w + GAP);
    const int height = GAP + rows * (cell_h + LABEL + GAP);
    auto sheet = lc::core::Pixmap::create(std::uint32_t(width), std::uint32_t(height));
    if (!sheet) lc::bridge::fatal("the contact sheet fits in memory");

    cairo_t* cr = cairo_create(sheet->surface());
    cairo_set_source_rgb(cr, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
    cairo_paint(cr);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int x = GAP + int(i % COLUMNS) * (cell_w + GAP);
        const int y = GAP + int(i / COLUMNS) * (cell_h + LABEL + GAP);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, SHRINK, SHRINK);
        cairo_set_source_surface(cr, pictures[i].surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    sheet->mark_dirty();

    const lc::text::Face face(lc::text::JOST_MEDIUM, 1);
    lc::text::Text text;
    for (std::size_t i = 0; i < bank.size(); ++i) {
        const float x = float(GAP + int(i % COLUMNS) * (cell_w + GAP));
        const float y = float(GAP + int(i / COLUMNS) * (cell_h + LABEL + GAP) + cell_h);
        const std::optional<lc::core::Rect> clip = lc::core::Rect{x, y, float(cell_w), float(LABEL)};
        (void)text.draw_clipped(*sheet, bank[i].name, {&face, NAME, 14.0f}, lc::core::Transform::identity(), x + 2,
                                y + 17, clip);
        (void)text.draw_clipped(*sheet, bank[i].category, {&face, CATEGORY, 11.0f}, lc::core::Transform::identity(),
                                x + 2, y + 31, clip);
    }
    return std::move(*sheet);
}

}  // namespace snapshot
