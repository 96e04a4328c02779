#pragma once

#include <loomcanvas/text/face.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _FcFontSet;

namespace loomcanvas::text {

// Face ids of fallback faces start here, above any id the editor gives its
// own faces; glyphs of these faces are cached by glyph index.
constexpr std::uint32_t FALLBACK_FACE_IDS = 0x8000'0000u;

// The installed fonts that draw what the embedded face lacks (Japanese,
// Devanagari, emoji, …), found with fontconfig: for each cluster (a base with
// its marks, an emoji sequence) the first font of the system's sans-serif
// preference order that has all of it, so a cluster is never split between
// fonts. Emoji look first in colour fonts, other text only in outline fonts.
// The order is read once, a font file is opened when a cluster first needs
// it, and every answer is remembered. Single-threaded: each thread keeps its own.
class FallbackFaces {
public:
    FallbackFaces();
    FallbackFaces(const FallbackFaces&) = delete;
    FallbackFaces& operator=(const FallbackFaces&) = delete;
    ~FallbackFaces();

    // The face for a character; null when no installed font has it.
    [[nodiscard]] const Face* face_for(char32_t c);
    // The face for a cluster; null when no installed font has every
    // character of it that a font must draw.
    [[nodiscard]] const Face* face_for_cluster(std::u32string_view cluster);
    // The family name of the face for a cluster, for messages; nothing without one.
    [[nodiscard]] std::optional<std::string> family_for(std::u32string_view cluster);
    [[nodiscard]] std::optional<std::string> family_for(char32_t c) {
        return family_for(std::u32string_view(&c, 1));
    }

private:
    void read_fonts();
    [[nodiscard]] bool has_all(std::size_t font, std::u32string_view cluster);
    [[nodiscard]] std::optional<std::size_t> font_for(std::u32string_view cluster);
    [[nodiscard]] const Face* open(std::size_t font);

    bool m_read = false;
    _FcFontSet* m_fonts = nullptr;
    std::vector<std::unique_ptr<Face>> m_faces;  // by position in m_fonts, opened on demand
    std::vector<bool> m_unusable;
    std::vector<bool> m_colour;
    std::unordered_map<std::u32string, std::optional<std::size_t>> m_chosen;
};

}  // namespace loomcanvas::text
