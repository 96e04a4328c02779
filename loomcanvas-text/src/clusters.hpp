#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace loomcanvas::text {

// Characters a font need not have: the shaper hides them (joiners, variation
// selectors, bidi controls, …).
[[nodiscard]] bool default_ignorable(char32_t c);

// Where each user-perceived character starts: a base with its marks, an emoji
// with its modifiers, joiners and the emoji it joins, a flag's two letters.
// These stay in one font and one shaped run. Ascending, first 0 when not empty.
[[nodiscard]] std::vector<std::size_t> cluster_starts(std::u32string_view text);

// Whether a cluster is an emoji meant to be shown in colour: a pictograph not
// asked for as text (U+FE0E), or any cluster asking for emoji (U+FE0F).
[[nodiscard]] bool wants_colour(std::u32string_view cluster);

}  // namespace loomcanvas::text
