/*
 * Reads one font through two libraries: FreeType maps characters to glyphs and renders them, while
 * HarfBuzz shapes runs and measures kerning from the same font data. Both ways of making a face
 * fill an Impl, from memory or from a file, and set the HarfBuzz scale to the em, so shaping
 * answers in font units whatever the pixel size. Rasterising sets the size on the shared FreeType
 * face and overwrites its glyph slot, even though the method is const, so calls on one face must
 * not overlap.
 */
#include <loomcanvas/text/face.hpp>

#include <loomcanvas/bridge/fatal.hpp>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

namespace loomcanvas::text {

// Owns the handles of both libraries. They start null and are filled step by step, so an Impl
// abandoned halfway through opening can still be destroyed.
struct Face::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hb_face = nullptr;
    hb_font_t* hb_font = nullptr;
    std::uint32_t id = 0;
    float units_per_em = 1000.0f;
    std::optional<LineMetrics> metrics;
    // Set only when the face is built from bytes. A face from open_file keeps false here and an
    // empty char_of_glyph, so kern answers 0 for it.
    bool has_kerning = false;
    bool colour = false;
    // Kerning is queried through the shaper, which speaks characters; this maps
    // each glyph back to one character that reaches it.
    std::unordered_map<std::uint32_t, char32_t> char_of_glyph;
    // Keyed by the left glyph in the high 32 bits and the right glyph in the low 32; pairs without
    // an adjustment are stored as 0.
    mutable std::unordered_map<std::uint64_t, float> kerning;

    // Users go before what they use. FT_Done_FreeType also destroys the faces still open in its
    // library, so the face must be released first.
    ~Impl() {
        if (hb_font != nullptr) hb_font_destroy(hb_font);
        if (hb_face != nullptr) hb_face_destroy(hb_face);
        if (blob != nullptr) hb_blob_destroy(blob);
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

namespace {

[[noreturn]] void wont_parse(std::uint32_t face_id, const std::string& why) {
    bridge::fatal("embedded font " + std::to_string(face_id) + " won't parse: " + why);
}

// FreeType returns null here when it was built without its message table, hence the number as a
// fallback.
std::string ft_message(FT_Error error) {
    const char* s = FT_Error_String(error);
    return s != nullptr ? std::string(s) : "FreeType error " + std::to_string(error);
}

}  // namespace

Face::Face(std::span<const std::uint8_t> bytes, std::uint32_t face_id) : m_impl(std::make_unique<Impl>()) {
    Impl& m = *m_impl;
    m.id = face_id;
    if (FT_Error e = FT_Init_FreeType(&m.library)) {
        wont_parse(face_id, ft_message(e));
    }
    // FreeType reads from these bytes for as long as the face lives; it does not copy them.
    if (FT_Error e = FT_New_Memory_Face(m.library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                                        &m.face)) {
        wont_parse(face_id, ft_message(e));
    }
    if (!FT_IS_SCALABLE(m.face)) {
        wont_parse(face_id, "not an outline font");
    }
    m.units_per_em = static_cast<float>(m.face->units_per_EM);
    // Both values zero is taken as a font without horizontal metrics, and line_metrics then uses
    // fixed proportions.
    if (m.face->ascender != 0 || m.face->descender != 0) {
        m.metrics = LineMetrics{static_cast<float>(m.face->ascender), static_cast<float>(m.face->descender)};
    }
    FT_UInt gi = 0;
    // The walk goes up through the character map and ends when gi becomes 0. try_emplace keeps the
    // first character found, so a glyph reached from several characters maps to the lowest one.
    for (FT_ULong c = FT_Get_First_Char(m.face, &gi); gi != 0; c = FT_Get_Next_Char(m.face, c, &gi)) {
        m.char_of_glyph.try_emplace(gi, static_cast<char32_t>(c));
    }

    // Read-only mode without a destroy callback: HarfBuzz neither copies nor frees the bytes.
    m.blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                            HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    m.hb_face = hb_face_create(m.blob, 0);
    m.hb_font = hb_font_create(m.hb_face);
    hb_ot_font_set_funcs(m.hb_font);
    // Positions come back in font units.
    const int upem = static_cast<int>(hb_face_get_upem(m.hb_face));
    hb_font_set_scale(m.hb_font, upem, upem);
    // True for any GPOS table, so it only says that asking the shaper is worthwhile, not that
    // kerning pairs exist.
    m.has_kerning = hb_ot_layout_has_positioning(m.hb_face) != 0;
}

Face::Face() : m_impl(std::make_unique<Impl>()) {}

// Unlike the constructor, failure here is an ordinary answer. Each early return drops out, whose
// Impl releases whatever had been opened by then.
std::unique_ptr<Face> Face::open_file(const std::filesystem::path& path, int index, std::uint32_t face_id) {
    std::unique_ptr<Face> out(new Face());
    Impl& m = *out->m_impl;
    m.id = face_id;
    if (FT_Init_FreeType(&m.library) != 0 || FT_New_Face(m.library, path.c_str(), index, &m.face) != 0) {
        return nullptr;
    }
    // A font with both colour and outlines does not count as colour here; rasterise then takes its
    // outline path.
    m.colour = FT_HAS_COLOR(m.face) && FT_HAS_FIXED_SIZES(m.face) && !FT_IS_SCALABLE(m.face);
    if (!FT_IS_SCALABLE(m.face) && !m.colour) return nullptr;
    m.units_per_em = static_cast<float>(m.face->units_per_EM);
    if (m.face->ascender != 0 || m.face->descender != 0) {
        m.metrics = LineMetrics{static_cast<float>(m.face->ascender), static_cast<float>(m.face->descender)};
    }
    // HarfBuzz loads the file on its own, so the blob belongs to the face and no caller has to
    // keep bytes alive.
    m.blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (m.blob == nullptr) return nullptr;
    m.hb_face = hb_face_create(m.blob, static_cast<unsigned>(index));
    m.hb_font = hb_font_create(m.hb_face);
    hb_ot_font_set_funcs(m.hb_font);
    const int upem = static_cast<int>(hb_face_get_upem(m.hb_face));
    hb_font_set_scale(m.hb_font, upem, upem);
    // FreeType gives bitmap-only fonts no em; their head table has one.
    m.units_per_em = static_cast<float>(upem);
    return out;
}

std::vector<ShapedGlyph> Face::shape(std::u32string_view text, std::size_t start, std::size_t length,
                                     RunProperties run) const {
    std::vector<ShapedGlyph> out;
    if (m_impl->hb_font == nullptr || start >= text.size() || length == 0) return out;
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole text goes in, but only the given stretch yields glyphs; the rest is context for
    // joining. The length is cut to what remains: with 10 code points, start 4 and length 20, 6
    // are shaped. Clusters then count from the start of text, not from start.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(start), static_cast<int>(std::min(length, text.size() - start)));
    if (run.script != 0) hb_buffer_set_script(buffer, static_cast<hb_script_t>(run.script));
    hb_buffer_set_direction(buffer, run.right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is still unset, such as the language and a script left at 0, so it must
    // come after the script and direction.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(m_impl->hb_font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        out.push_back({info[i].codepoint, static_cast<float>(pos[i].x_advance), static_cast<float>(pos[i].x_offset),
                       static_cast<float>(pos[i].y_offset), info[i].cluster});
    }
    // info and pos point into the buffer, so the glyphs are copied out before it goes.
    hb_buffer_destroy(buffer);
    return out;
}

// Defaulted here, where Impl is complete. A moved-from face has no Impl, and its methods would
// dereference null; it can only be destroyed or assigned to.
Face::Face(Face&&) noexcept = default;
Face& Face::operator=(Face&&) noexcept = default;
Face::~Face() = default;

std::uint32_t Face::id() const { return m_impl->id; }

float Face::units_per_em() const { return m_impl->units_per_em; }

std::optional<LineMetrics> Face::metrics() const { return m_impl->metrics; }

// An ascent of 800 in an em of 1000 gives 16 at size 20. Without metrics the line is 0.8 above and
// 0.2 below, so 16 and -4 at that size.
LineMetrics Face::line_metrics(float size) const {
    if (const auto& m = m_impl->metrics) {
        return {m->ascent * size / m_impl->units_per_em, m->descent * size / m_impl->units_per_em};
    }
    return {0.8f * size, -0.2f * size};
}

std::uint32_t Face::glyph_index(char32_t c) const { return FT_Get_Char_Index(m_impl->face, c); }

bool Face::colour() const { return m_impl->colour; }

bool Face::has_kerning() const { return m_impl->has_kerning; }

// Turns both glyphs back into characters, shapes them as a two-letter text and compares the first
// glyph's advance with its unshaped one. A glyph no character reaches gives 0.
float Face::kern(std::uint32_t left, std::uint32_t right) const {
    Impl& m = *m_impl;
    if (!m.has_kerning) {
        return 0.0f;
    }
    const std::uint64_t key = (std::uint64_t{left} << 32) | right;
    if (auto it = m.kerning.find(key); it != m.kerning.end()) {
        return it->second;
    }
    float adjustment = 0.0f;
    const auto l = m.char_of_glyph.find(left);
    const auto r = m.char_of_glyph.find(right);
    if (l != m.char_of_glyph.end() && r != m.char_of_glyph.end()) {
        hb_buffer_t* buffer = hb_buffer_create();
        const std::uint32_t pair[2] = {l->second, r->second};
        hb_buffer_add_utf32(buffer, pair, 2, 0, 2);
        hb_buffer_guess_segment_properties(buffer);
        // Only pair positioning: no ligatures or contextual forms may merge the two.
        const hb_feature_t features[] = {
            {HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
            {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
            {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
            {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        };
        hb_shape(m.hb_font, buffer, features, sizeof features / sizeof features[0]);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
        // If shaping substituted, merged or reordered the glyphs, the advance belongs to some
        // other pair, and the adjustment stays 0.
        if (count == 2 && info[0].codepoint == left && info[1].codepoint == right) {
            // A glyph 600 units wide that is shaped to 560 before its neighbour gives -40.
            adjustment = static_cast<float>(pos[0].x_advance - hb_font_get_glyph_h_advance(m.hb_font, left));
        }
        hb_buffer_destroy(buffer);
    }
    m.kerning.emplace(key, adjustment);
    return adjustment;
}

namespace {

// The strike of a bitmap font to scale from: the smallest at least as large
// as the size wanted, else the largest.
int strike_for(FT_Face face, float pixel_size) {
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
        const float have = static_cast<float>(face->available_sizes[i].y_ppem) / 64.0f;
        const float chosen = static_cast<float>(face->available_sizes[best].y_ppem) / 64.0f;
        // While the choice is too small, anything larger replaces it; once it is large enough,
        // only a smaller one that still suffices does. From strikes 32, 64 and 128, size 50 picks
        // 64 and size 200 picks 128.
        if (chosen < pixel_size ? have > chosen : (have >= pixel_size && have < chosen)) best = i;
    }
    return best;
}

// A premultiplied BGRA bitmap scaled by `scale` with a box filter, as RGBA.
void scale_colour(const FT_Bitmap& bm, float scale, RasterGlyph& out) {
    out.width = std::max(1u, static_cast<std::uint32_t>(std::ceil(static_cast<float>(bm.width) * scale)));
    out.height = std::max(1u, static_cast<std::uint32_t>(std::ceil(static_cast<float>(bm.rows) * scale)));
    out.rgba.assign(std::size_t{out.width} * out.height * 4, 0);
    // The source pixels [first, last) behind destination pixel d, at least one. At scale 0.5, d =
    // 3 covers 6 and 7; at scale 2, d = 2 would be empty and is widened to pixel 1 alone, so
    // enlarging repeats pixels. limit must not be 0, which rasterise checks beforehand.
    const auto span = [scale](std::uint32_t d, std::uint32_t limit) {
        auto first = static_cast<std::uint32_t>(static_cast<float>(d) / scale);
        auto last = static_cast<std::uint32_t>(static_cast<float>(d + 1) / scale);
        first = std::min(first, limit - 1);
        last = std::clamp(last, first + 1, limit);
        return std::pair{first, last};
    };
    for (std::uint32_t dy = 0; dy < out.height; ++dy) {
        const auto [y0, y1] = span(dy, bm.rows);
        for (std::uint32_t dx = 0; dx < out.width; ++dx) {
            const auto [x0, x1] = span(dx, bm.width);
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (std::uint32_t y = y0; y < y1; ++y) {
                const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
                for (std::uint32_t x = x0; x < x1; ++x) {
                    // Swaps blue and red, as the source is BGRA.
                    sum[0] += row[4 * x + 2];
                    sum[1] += row[4 * x + 1];
                    sum[2] += row[4 * x];
                    sum[3] += row[4 * x + 3];
                }
            }
            const std::uint32_t n = (y1 - y0) * (x1 - x0);
            std::uint8_t* px = out.rgba.data() + (std::size_t{dy} * out.width + dx) * 4;
            // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 3. Averaging the
            // channels separately is right because they are premultiplied.
            for (int k = 0; k < 4; ++k) px[k] = static_cast<std::uint8_t>((sum[k] + n / 2) / n);
        }
    }
}

}  // namespace

RasterGlyph Face::rasterise(std::uint32_t glyph_index, float pixel_size) const {
    RasterGlyph out;
    // Written as a negation so that NaN is refused too.
    if (!(pixel_size > 0.0f)) return out;
    FT_Face face = m_impl->face;
    FT_Fixed units = 0;
    // Read before any step that can fail, so a glyph without a bitmap still moves the pen. 500
    // units in an em of 1000 at 16 pixels give 8.
    if (FT_Get_Advance(face, glyph_index, FT_LOAD_NO_SCALE, &units) == 0) {
        out.advance = static_cast<float>(units) * pixel_size / m_impl->units_per_em;
    }
    if (m_impl->colour) {
        const int strike = strike_for(face, pixel_size);
        if (FT_Select_Size(face, strike) != 0 || FT_Load_Glyph(face, glyph_index, FT_LOAD_COLOR) != 0) return out;
        const FT_Bitmap& bm = face->glyph->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return out;
        // Drawing 32 pixels from a strike of 128 gives 0.25; the bearings below shrink by the same
        // factor as the bitmap.
        const float scale = pixel_size / (static_cast<float>(face->available_sizes[strike].y_ppem) / 64.0f);
        scale_colour(bm, scale, out);
        out.xmin = static_cast<std::int32_t>(std::lround(static_cast<float>(face->glyph->bitmap_left) * scale));
        const auto top = static_cast<std::int32_t>(std::lround(static_cast<float>(face->glyph->bitmap_top) * scale));
        out.ymin = top - static_cast<std::int32_t>(out.height);
        return out;
    }
    // 26.6 fixed point at 72 dpi: one point is one pixel.
    const auto size = static_cast<FT_F26Dot6>(std::lround(static_cast<double>(pixel_size) * 64.0));
    // Sizes below 1/128 pixel round to 0, which FreeType would not take as a size of zero.
    if (size <= 0) {
        return out;
    }
    // The size is set on every call because the face keeps the one from the previous glyph.
    // FT_LOAD_NO_BITMAP keeps embedded bitmaps from standing in for the outline.
    if (FT_Set_Char_Size(face, 0, size, 72, 72) != 0 ||
        FT_Load_Glyph(face, glyph_index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return out;
    }
    FT_GlyphSlot slot = face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return out;
    }
    const FT_Bitmap& bm = slot->bitmap;
    out.width = bm.width;
    out.height = bm.rows;
    out.xmin = slot->bitmap_left;
    // bitmap_top is the distance from the baseline up to the top edge: a top of 9 with 12 rows
    // puts the bottom at -3.
    out.ymin = slot->bitmap_top - static_cast<std::int32_t>(bm.rows);
    out.coverage.resize(std::size_t{bm.width} * bm.rows);
    for (unsigned y = 0; y < bm.rows; ++y) {
        // Rows may be padded, so they are found by pitch and packed to exactly width bytes each.
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::memcpy(out.coverage.data() + std::size_t{y} * bm.width, src, bm.width);
    }
    return out;
}

}  // namespace loomcanvas::text
