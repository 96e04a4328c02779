/*
 * Chooses an installed font for a cluster and hands out its opened face. The first lookup that is
 * not remembered reads fontconfig's sorted list; m_faces, m_unusable and m_colour then run
 * parallel to it, and a font's position serves as its identity throughout. font_for walks the
 * list, has_all tests a candidate and opens it, and the answer is stored by the cluster's text,
 * failures included.
 */
#include <loomcanvas/text/fallback.hpp>

#include "clusters.hpp"

#include <fontconfig/fontconfig.h>

namespace loomcanvas::text {

FallbackFaces::FallbackFaces() = default;

FallbackFaces::~FallbackFaces() {
    if (m_fonts != nullptr) FcFontSetDestroy(m_fonts);
}

void FallbackFaces::read_fonts() {
    // Set before anything can fail, so a system without fontconfig data is asked once and then
    // simply has no fonts.
    m_read = true;
    // Every installed font, in the order the system prefers them for sans-serif text.
    if (FcInit() == FcTrue) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        if (pattern != nullptr) {
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            // FcFalse turns trimming off: fonts that add no new characters to those before them
            // stay in the list.
            m_fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
            FcPatternDestroy(pattern);
        }
    }
    const std::size_t n = m_fonts != nullptr ? static_cast<std::size_t>(m_fonts->nfont) : 0;
    m_faces.resize(n);
    m_unusable.assign(n, false);
    m_colour.assign(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        FcBool outline = FcFalse;
        FcBool colour = FcFalse;
        m_colour[i] = FcPatternGetBool(m_fonts->fonts[i], FC_COLOR, 0, &colour) == FcResultMatch && colour == FcTrue;
        const bool has_outline =
            FcPatternGetBool(m_fonts->fonts[i], FC_OUTLINE, 0, &outline) == FcResultMatch && outline == FcTrue;
        // Bitmap fonts without colour only come in fixed sizes of one style.
        m_unusable[i] = !has_outline && !m_colour[i];
    }
}

// Asks fontconfig's character set first, which needs no font file, and opens the font only when
// that set covers the cluster.
bool FallbackFaces::has_all(std::size_t font, std::u32string_view cluster) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(m_fonts->fonts[font], FC_CHARSET, 0, &chars) != FcResultMatch) return false;
    bool needs_any = false;
    for (const char32_t c : cluster) {
        if (default_ignorable(c)) continue;
        needs_any = true;
        if (FcCharSetHasChar(chars, static_cast<FcChar32>(c)) == FcFalse) return false;
    }
    // A cluster of nothing but ignorable characters gives no reason to pick a font.
    if (!needs_any) return false;
    // Some fonts list characters their character map does not reach.
    const Face* face = open(font);
    if (face == nullptr) return false;
    for (const char32_t c : cluster) {
        if (!default_ignorable(c) && face->glyph_index(c) == 0) return false;
    }
    return true;
}

std::optional<std::size_t> FallbackFaces::font_for(std::u32string_view cluster) {
    // A stored nullopt counts as found, so a cluster no font can draw is not searched for again.
    if (const auto found = m_chosen.find(std::u32string(cluster)); found != m_chosen.end()) return found->second;
    if (!m_read) read_fonts();
    // Emoji try the colour fonts first; a colour font never draws plain text,
    // whose colour it could not follow.
    const bool colour_first = wants_colour(cluster);
    std::optional<std::size_t> chosen;
    for (const bool colour_pass : {true, false}) {
        // Plain text skips the colour pass. An emoji no colour font has goes on to the outline
        // fonts.
        if (colour_pass && !colour_first) continue;
        for (std::size_t i = 0; i < m_faces.size() && !chosen; ++i) {
            if (m_unusable[i] || m_colour[i] != colour_pass) continue;
            if (has_all(i, cluster)) chosen = i;
        }
        if (chosen) break;
    }
    m_chosen.emplace(cluster, chosen);
    return chosen;
}

const Face* FallbackFaces::open(std::size_t font) {
    if (m_faces[font]) return m_faces[font].get();
    if (m_unusable[font]) return nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    FcPattern* pattern = m_fonts->fonts[font];
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch) {
        (void)FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
        // The id follows from the position: font 5 gets 0x80000005. It stays unique because the
        // list is read only once.
        m_faces[font] = Face::open_file(reinterpret_cast<const char*>(file), index,
                                        FALLBACK_FACE_IDS + static_cast<std::uint32_t>(font));
    }
    // A file that failed to open is passed over in later searches.
    if (!m_faces[font]) m_unusable[font] = true;
    return m_faces[font].get();
}

const Face* FallbackFaces::face_for(char32_t c) { return face_for_cluster(std::u32string_view(&c, 1)); }

const Face* FallbackFaces::face_for_cluster(std::u32string_view cluster) {
    const std::optional<std::size_t> font = font_for(cluster);
    // No open is needed here: has_all opened the face before font_for could choose it.
    return font ? m_faces[*font].get() : nullptr;
}

std::optional<std::string> FallbackFaces::family_for(std::u32string_view cluster) {
    const std::optional<std::size_t> font = font_for(cluster);
    FcChar8* family = nullptr;
    if (!font || FcPatternGetString(m_fonts->fonts[*font], FC_FAMILY, 0, &family) != FcResultMatch) {
        return std::nullopt;
    }
    // The string belongs to the pattern, so the caller gets a copy.
    return std::string(reinterpret_cast<const char*>(family));
}

}  // namespace loomcanvas::text
