/*
 * Merges two replies into one, the first taking precedence when both are decisive, and works out
 * the inner part of a panel's rect.
 */
#include <loomcanvas/panel/panel.hpp>

#include <utility>

namespace loomcanvas {

Reply Reply::combine(Reply first, Reply second) {
    if (first.decisive()) return first;
    if (std::holds_alternative<Nothing>(first.what)) return second;
    if (second.decisive()) return second;
    if (std::holds_alternative<Nothing>(second.what)) return first;
    auto* a = std::get_if<Damage>(&first.what);
    auto* b = std::get_if<Damage>(&second.what);
    if (a && b) {
        a->rects.insert(a->rects.end(), b->rects.begin(), b->rects.end());
        return first;
    }
    // Unless both sides are damage, a full redraw stands for the pair.
    return {Redraw{}};
}

std::optional<core::Rect> opaque_inside(const core::Rect& rect) {
    // Each edge gives up 3 pixels, so something must remain.
    if (!(rect.width > 6.0f && rect.height > 6.0f)) return std::nullopt;
    return rect.inset(3.0f);
}

}  // namespace loomcanvas
