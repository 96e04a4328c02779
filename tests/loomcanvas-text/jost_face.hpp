#pragma once

#include <loomcanvas/text/face.hpp>
#include <loomcanvas/text/jost.hpp>

// The embedded face, as the editor uses it (face id 0).
inline const loomcanvas::text::Face& jost() {
    static const loomcanvas::text::Face face(loomcanvas::text::JOST_MEDIUM, 0);
    return face;
}
