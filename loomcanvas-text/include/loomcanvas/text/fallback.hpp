#pragma once

#include <loomcanvas/text/face.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct _FcFontSet;

namespace loomcanvas::text {

// Face ids of fallback faces start here, above any id the editor gives its
// own faces; glyphs of these faces are cached by glyph index.
constexpr std::uint32_t FALLBACK_FACE_IDS = 0x8000'0000u;

// The installed fonts that draw what the embedded face lacks (Japanese,
// emoji, …), found with fontconfig: for each character the first outline
// font of the system's sans-serif preference order that has it. The order is
// read once, a font file is opened when a character first needs it, and every
// answer is remembered. Colour-bitmap fonts are passed over, since text is
// drawn as coverage in one colour. Single-threaded: each thread keeps its own.
class FallbackFaces {
public:
    FallbackFaces();
    FallbackFaces(const FallbackFaces&) = delete;
    FallbackFaces& operator=(const FallbackFaces&) = delete;
    ~FallbackFaces();

    // The face for a character; null when no installed font has it.
    [[nodiscard]] const Face* face_for(char32_t c);
    // The family name of that face, for messages; nothing without one.
    [[nodiscard]] std::optional<std::string> family_for(char32_t c);

private:
    [[nodiscard]] std::optional<std::size_t> font_for(char32_t c);
    [[nodiscard]] const Face* open(std::size_t font);

    bool m_read = false;
    _FcFontSet* m_fonts = nullptr;
    std::vector<std::unique_ptr<Face>> m_faces;  // by position in m_fonts, opened on demand
    std::vector<bool> m_unusable;
    std::unordered_map<char32_t, std::optional<std::size_t>> m_chosen;
};

}  // namespace loomcanvas::text
