/*
 * Cuts text into clusters in one left-to-right pass and judges single characters and clusters for
 * the font search. HarfBuzz's Unicode data tells which characters are marks; fixed code point
 * ranges tell the rest. cluster_starts decides a boundary from the current character, the one
 * before it and a count of regional indicators. Nothing here keeps state between calls.
 */
#include "clusters.hpp"

#include <hb.h>

namespace loomcanvas::text {

namespace {

constexpr char32_t ZWJ = 0x200D;

bool in(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

bool mark(char32_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
        default: return false;
    }
}

bool regional_indicator(char32_t c) { return in(c, 0x1F1E6, 0x1F1FF); }

bool pictograph(char32_t c) {
    return in(c, 0x1F000, 0x1FAFF) && !regional_indicator(c) && !in(c, 0x1F3FB, 0x1F3FF);
}

// Joins the cluster before it whatever comes first: marks, joiners,
// variation selectors, skin tones, emoji tags, Hangul vowel and final jamo.
bool extends(char32_t c) {
    return mark(c) || c == ZWJ || c == 0x200C || in(c, 0xFE00, 0xFE0F) || in(c, 0xE0100, 0xE01EF) ||
           in(c, 0x1F3FB, 0x1F3FF) || in(c, 0xE0020, 0xE007F) || in(c, 0x1160, 0x11FF) || in(c, 0xD7B0, 0xD7FF);
}

}  // namespace

bool default_ignorable(char32_t c) {
    return c == 0x00AD || c == 0x034F || c == 0x061C || in(c, 0x115F, 0x1160) || in(c, 0x17B4, 0x17B5) ||
           in(c, 0x180B, 0x180F) || in(c, 0x200B, 0x200F) || in(c, 0x202A, 0x202E) || in(c, 0x2060, 0x206F) ||
           c == 0x3164 || in(c, 0xFE00, 0xFE0F) || c == 0xFEFF || c == 0xFFA0 || in(c, 0xFFF0, 0xFFF8) ||
           in(c, 0x1BCA0, 0x1BCA3) || in(c, 0x1D173, 0x1D17A) || in(c, 0xE0000, 0xE0FFF);
}

// Four regional indicators in a row give starts 0 and 2: the second and the fourth see an odd
// regional_run and join.
std::vector<std::size_t> cluster_starts(std::u32string_view text) {
    std::vector<std::size_t> starts;
    std::size_t regional_run = 0;  // regional indicators in a row so far
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        bool joins = i > 0 && (extends(c) || text[i - 1] == ZWJ);
        if (regional_indicator(c)) {
            // Flags pair their letters from the left.
            joins = joins || regional_run % 2 == 1;
            ++regional_run;
        } else {
            // Any other character, even a mark, restarts the pairing.
            regional_run = 0;
        }
        if (!joins || starts.empty()) starts.push_back(i);
    }
    return starts;
}

// The first deciding character wins: U+2764 U+FE0F answers true although U+2764 lies outside the
// pictograph range. A joiner counts only after a pictograph, since scripts such as Devanagari use
// it between letters.
bool wants_colour(std::u32string_view cluster) {
    if (cluster.empty()) return false;
    bool pictographic = false;
    for (const char32_t c : cluster) {
        if (c == 0xFE0E) return false;
        if (c == 0xFE0F || (c == ZWJ && pictographic) || in(c, 0x1F3FB, 0x1F3FF) || regional_indicator(c)) return true;
        pictographic = pictographic || pictograph(c);
    }
    return pictograph(cluster.front());
}

}  // namespace loomcanvas::text
