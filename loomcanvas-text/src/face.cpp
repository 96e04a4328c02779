#include <loomcanvas/text/face.hpp>

#include <loomcanvas/bridge/fatal.hpp>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

namespace loomcanvas::text {

struct Face::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hb_face = nullptr;
    hb_font_t* hb_font = nullptr;
    std::uint32_t id = 0;
    float units_per_em = 1000.0f;
    std::optional<LineMetrics> metrics;
    bool has_kerning = false;
    // Kerning is queried through the shaper, which speaks characters; this maps
    // each glyph back to one character that reaches it.
    std::unordered_map<std::uint32_t, char32_t> char_of_glyph;
    mutable std::unordered_map<std::uint64_t, float> kerning;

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
    if (FT_Error e = FT_New_Memory_Face(m.library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                                        &m.face)) {
        wont_parse(face_id, ft_message(e));
    }
    if (!FT_IS_SCALABLE(m.face)) {
        wont_parse(face_id, "not an outline font");
    }
    m.units_per_em = static_cast<float>(m.face->units_per_EM);
    if (m.face->ascender != 0 || m.face->descender != 0) {
        m.metrics = LineMetrics{static_cast<float>(m.face->ascender), static_cast<float>(m.face->descender)};
    }
    FT_UInt gi = 0;
    for (FT_ULong c = FT_Get_First_Char(m.face, &gi); gi != 0; c = FT_Get_Next_Char(m.face, c, &gi)) {
        m.char_of_glyph.try_emplace(gi, static_cast<char32_t>(c));
    }

    m.blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                            HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    m.hb_face = hb_face_create(m.blob, 0);
    m.hb_font = hb_font_create(m.hb_face);
    hb_ot_font_set_funcs(m.hb_font);
    // Positions come back in font units.
    const int upem = static_cast<int>(hb_face_get_upem(m.hb_face));
    hb_font_set_scale(m.hb_font, upem, upem);
    m.has_kerning = hb_ot_layout_has_positioning(m.hb_face) != 0;
}

Face::Face() : m_impl(std::make_unique<Impl>()) {}

std::unique_ptr<Face> Face::open_file(const std::filesystem::path& path, int index, std::uint32_t face_id) {
    std::unique_ptr<Face> out(new Face());
    Impl& m = *out->m_impl;
    m.id = face_id;
    if (FT_Init_FreeType(&m.library) != 0 || FT_New_Face(m.library, path.c_str(), index, &m.face) != 0 ||
        !FT_IS_SCALABLE(m.face)) {
        return nullptr;
    }
    m.units_per_em = static_cast<float>(m.face->units_per_EM);
    if (m.face->ascender != 0 || m.face->descender != 0) {
        m.metrics = LineMetrics{static_cast<float>(m.face->ascender), static_cast<float>(m.face->descender)};
    }
    m.blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (m.blob == nullptr) return nullptr;
    m.hb_face = hb_face_create(m.blob, static_cast<unsigned>(index));
    m.hb_font = hb_font_create(m.hb_face);
    hb_ot_font_set_funcs(m.hb_font);
    const int upem = static_cast<int>(hb_face_get_upem(m.hb_face));
    hb_font_set_scale(m.hb_font, upem, upem);
    return out;
}

std::vector<ShapedGlyph> Face::shape(std::u32string_view text, std::size_t start, std::size_t length) const {
    std::vector<ShapedGlyph> out;
    if (m_impl->hb_font == nullptr || start >= text.size() || length == 0) return out;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(start), static_cast<int>(std::min(length, text.size() - start)));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(m_impl->hb_font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        out.push_back({info[i].codepoint, static_cast<float>(pos[i].x_advance), static_cast<float>(pos[i].x_offset),
                       static_cast<float>(pos[i].y_offset)});
    }
    hb_buffer_destroy(buffer);
    return out;
}

Face::Face(Face&&) noexcept = default;
Face& Face::operator=(Face&&) noexcept = default;
Face::~Face() = default;

std::uint32_t Face::id() const { return m_impl->id; }

float Face::units_per_em() const { return m_impl->units_per_em; }

std::optional<LineMetrics> Face::metrics() const { return m_impl->metrics; }

LineMetrics Face::line_metrics(float size) const {
    if (const auto& m = m_impl->metrics) {
        return {m->ascent * size / m_impl->units_per_em, m->descent * size / m_impl->units_per_em};
    }
    return {0.8f * size, -0.2f * size};
}

std::uint32_t Face::glyph_index(char32_t c) const { return FT_Get_Char_Index(m_impl->face, c); }

bool Face::has_kerning() const { return m_impl->has_kerning; }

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
        if (count == 2 && info[0].codepoint == left && info[1].codepoint == right) {
            adjustment = static_cast<float>(pos[0].x_advance - hb_font_get_glyph_h_advance(m.hb_font, left));
        }
        hb_buffer_destroy(buffer);
    }
    m.kerning.emplace(key, adjustment);
    return adjustment;
}

RasterGlyph Face::rasterise(std::uint32_t glyph_index, float pixel_size) const {
    RasterGlyph out;
    // 26.6 fixed point at 72 dpi: one point is one pixel.
    const auto size = static_cast<FT_F26Dot6>(std::lround(static_cast<double>(pixel_size) * 64.0));
    if (size <= 0) {
        return out;
    }
    FT_Face face = m_impl->face;
    if (FT_Set_Char_Size(face, 0, size, 72, 72) != 0 ||
        FT_Load_Glyph(face, glyph_index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return out;
    }
    FT_GlyphSlot slot = face->glyph;
    out.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return out;
    }
    const FT_Bitmap& bm = slot->bitmap;
    out.width = bm.width;
    out.height = bm.rows;
    out.xmin = slot->bitmap_left;
    out.ymin = slot->bitmap_top - static_cast<std::int32_t>(bm.rows);
    out.coverage.resize(std::size_t{bm.width} * bm.rows);
    for (unsigned y = 0; y < bm.rows; ++y) {
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::memcpy(out.coverage.data() + std::size_t{y} * bm.width, src, bm.width);
    }
    return out;
}

}  // namespace loomcanvas::text
