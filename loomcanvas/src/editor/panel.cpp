/*
 * Merges two replies into one that covers both, with a decisive reply winning over the other.
 */
#include <loomcanvas/editor/panel.hpp>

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
    // A mix such as Damage with Redraw needs the larger of the two.
    return {Redraw{}};
}

}  // namespace loomcanvas
