#include <loomcanvas/text/fallback.hpp>

#include <fontconfig/fontconfig.h>

namespace loomcanvas::text {

FallbackFaces::FallbackFaces() = default;

FallbackFaces::~FallbackFaces() {
    if (m_fonts != nullptr) FcFontSetDestroy(m_fonts);
}

std::optional<std::size_t> FallbackFaces::font_for(char32_t c) {
    if (const auto found = m_chosen.find(c); found != m_chosen.end()) return found->second;
    if (!m_read) {
        m_read = true;
        // Every installed font, in the order the system prefers them for sans-serif text.
        if (FcInit() == FcTrue) {
            FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
            if (pattern != nullptr) {
                FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
                FcDefaultSubstitute(pattern);
                FcResult result = FcResultNoMatch;
                m_fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
                FcPatternDestroy(pattern);
            }
        }
        const std::size_t n = m_fonts != nullptr ? static_cast<std::size_t>(m_fonts->nfont) : 0;
        m_faces.resize(n);
        m_unusable.assign(n, false);
    }
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < m_faces.size() && !chosen; ++i) {
        if (m_unusable[i]) continue;
        FcPattern* font = m_fonts->fonts[i];
        FcCharSet* chars = nullptr;
        FcBool outline = FcFalse;
        FcBool colour = FcFalse;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
            FcCharSetHasChar(chars, static_cast<FcChar32>(c)) == FcFalse) {
            continue;
        }
        if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || outline == FcFalse ||
            (FcPatternGetBool(font, FC_COLOR, 0, &colour) == FcResultMatch && colour == FcTrue)) {
            m_unusable[i] = true;
            continue;
        }
        if (open(i) != nullptr) chosen = i;
    }
    m_chosen.emplace(c, chosen);
    return chosen;
}

const Face* FallbackFaces::open(std::size_t font) {
    if (m_faces[font]) return m_faces[font].get();
    FcChar8* file = nullptr;
    int index = 0;
    FcPattern* pattern = m_fonts->fonts[font];
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch) {
        (void)FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
        m_faces[font] = Face::open_file(reinterpret_cast<const char*>(file), index,
                                        FALLBACK_FACE_IDS + static_cast<std::uint32_t>(font));
    }
    if (!m_faces[font]) m_unusable[font] = true;
    return m_faces[font].get();
}

const Face* FallbackFaces::face_for(char32_t c) {
    const std::optional<std::size_t> font = font_for(c);
    return font ? m_faces[*font].get() : nullptr;
}

std::optional<std::string> FallbackFaces::family_for(char32_t c) {
    const std::optional<std::size_t> font = font_for(c);
    FcChar8* family = nullptr;
    if (!font || FcPatternGetString(m_fonts->fonts[*font], FC_FAMILY, 0, &family) != FcResultMatch) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(family));
}

}  // namespace loomcanvas::text
