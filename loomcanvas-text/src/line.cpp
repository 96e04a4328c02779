#include <loomcanvas/text/line.hpp>

#include "clusters.hpp"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <limits>

namespace loomcanvas::text {

namespace {

struct Run {
    std::size_t start = 0;
    std::size_t end = 0;
    const Face* face = nullptr;
    std::uint8_t level = 0;
    hb_script_t script = HB_SCRIPT_UNKNOWN;
};

// Embedding levels, all 0 for text without right-to-left letters or controls,
// and whether the paragraph runs right to left.
std::vector<std::uint8_t> bidi_levels(std::u32string_view text, bool& right_to_left) {
    std::vector<std::uint8_t> levels(text.size(), 0);
    right_to_left = false;
    const bool needs = std::any_of(text.begin(), text.end(), [](char32_t c) {
        return (c >= 0x0590 && c < 0x0900) || (c >= 0x200E && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
               (c >= 0x2066 && c <= 0x2069) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
               (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
    });
    if (!needs) return levels;
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> resolved(text.size());
    fribidi_get_bidi_types(chars, length, types.data());
    fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, resolved.data()) == 0) {
        return levels;
    }
    right_to_left = direction == FRIBIDI_PAR_RTL;
    std::transform(resolved.begin(), resolved.end(), levels.begin(),
                   [](FriBidiLevel l) { return static_cast<std::uint8_t>(l); });
    return levels;
}

bool covers(const Face& face, std::u32string_view cluster) {
    return std::all_of(cluster.begin(), cluster.end(),
                       [&](char32_t c) { return c < 0x20 || default_ignorable(c) || face.glyph_index(c) != 0; });
}

// Rule L2: from the highest level down to the lowest odd one, every stretch
// of runs at that level or above is reversed.
std::vector<std::size_t> visual_order(const std::vector<Run>& runs) {
    std::vector<std::size_t> order(runs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::uint8_t highest = 0;
    std::uint8_t lowest_odd = std::numeric_limits<std::uint8_t>::max();
    for (const Run& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level % 2 == 1) lowest_odd = std::min(lowest_odd, r.level);
    }
    for (int level = highest; level >= lowest_odd && level > 0; --level) {
        for (std::size_t i = 0; i < order.size();) {
            if (runs[order[i]].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && runs[order[j]].level >= level) ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

}  // namespace

Line lay_out_line(const Face& face, FallbackFaces& fallback, std::u32string_view text) {
    Line line;
    const std::size_t n = text.size();
    line.carets.assign(n + 1, 0.0f);
    if (n == 0) return line;
    const std::vector<std::uint8_t> levels = bidi_levels(text, line.right_to_left);

    // Clusters into runs of one font, level and script. Characters of no
    // script of their own (spaces, digits, marks) join the script around them.
    std::vector<std::size_t> starts = cluster_starts(text);
    starts.push_back(n);
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<Run> runs;
    hb_script_t script = HB_SCRIPT_UNKNOWN;
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
        const std::u32string_view cluster = text.substr(starts[k], starts[k + 1] - starts[k]);
        const Face* chosen = &face;
        if (!covers(face, cluster)) {
            chosen = fallback.face_for_cluster(cluster);
            if (chosen == nullptr) chosen = &face;
        }
        const hb_script_t own = hb_unicode_script(unicode, cluster.front());
        if (own != HB_SCRIPT_COMMON && own != HB_SCRIPT_INHERITED && own != HB_SCRIPT_UNKNOWN) script = own;
        const std::uint8_t level = levels[starts[k]];
        if (!runs.empty() && runs.back().face == chosen && runs.back().level == level &&
            (runs.back().script == script || runs.back().script == HB_SCRIPT_UNKNOWN)) {
            runs.back().end = starts[k + 1];
            runs.back().script = script;
        } else {
            runs.push_back({starts[k], starts[k + 1], chosen, level, script});
        }
    }

    // Placed in visual order; each code point's cluster remembers its extent.
    constexpr float UNSET = std::numeric_limits<float>::infinity();
    std::vector<float> left(n, UNSET);
    std::vector<float> right(n, -UNSET);
    // The pen adds font units in double precision, so that a long line lands
    // where the sum of its advances says, to the last bit of a float.
    double pen = 0.0;
    for (const std::size_t r : visual_order(runs)) {
        const Run& run = runs[r];
        const double em = 1.0 / static_cast<double>(run.face->units_per_em());
        const RunProperties properties{run.level % 2 == 1, static_cast<std::uint32_t>(run.script)};
        for (const ShapedGlyph& g : run.face->shape(text, run.start, run.end - run.start, properties)) {
            line.glyphs.push_back({run.face == &face ? nullptr : run.face, g.index,
                                   static_cast<float>(pen + g.x_offset * em), static_cast<float>(g.y_offset * em)});
            const double end = pen + g.advance * em;
            if (g.cluster < n) {
                left[g.cluster] = std::min(left[g.cluster], static_cast<float>(pen));
                right[g.cluster] = std::max(right[g.cluster], static_cast<float>(end));
            }
            pen = end;
        }
    }
    line.advance = static_cast<float>(pen);

    // A code point inside a cluster (a mark after its base, a ligature's
    // second letter) has its share of the cluster, in the cluster's direction.
    line.spans.assign(n, Span{});
    std::size_t owner = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (left[i] != UNSET) {
            owner = i;
            next = i + 1;
            while (next < n && left[next] == UNSET) ++next;
        }
        if (left[owner] == UNSET) continue;  // nothing drawn yet: the line's start
        const float share = (right[owner] - left[owner]) / static_cast<float>(next - owner);
        const float from = share * static_cast<float>(i - owner);
        const bool rtl = levels[owner] % 2 == 1;
        line.spans[i] = rtl ? Span{right[owner] - from - share, right[owner] - from}
                            : Span{left[owner] + from, left[owner] + from + share};
        line.carets[i] = rtl ? line.spans[i].right : line.spans[i].left;
    }
    line.carets[n] = levels[n - 1] % 2 == 1 ? line.spans[n - 1].left : line.spans[n - 1].right;
    return line;
}

}  // namespace loomcanvas::text
