#include <loomcanvas/core/stroke.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace loomcanvas::core {

namespace {

// Vertical lines sampled per pixel column; rows are measured exactly.
constexpr int SUB_COLUMNS = 8;

// One segment of the stroke with its round ends: every point within r of it.
struct Capsule {
    double x0, y0, x1, y1;
    double dx, dy, length2, length;
    double top, bottom;  // rows reached, r included
    double inverse_dx, inverse_dy;  // 0 where the difference is 0
};

struct Interval {
    double from, to;
};

// Where the line at y crosses the capsule; the capsule is convex,
// so that is one interval: the hull of what its two end discs and its band
// give.
bool crossing(const Capsule& c, double y, double r, Interval& out) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (const auto& [ex, ey] : {std::pair{c.x0, c.y0}, std::pair{c.x1, c.y1}}) {
        const double v = y - ey;
        if (std::abs(v) <= r) {
            const double h = std::sqrt(r * r - v * v);
            lo = std::min(lo, ex - h);
            hi = std::max(hi, ex + h);
        }
    }
    if (c.length2 > 0.0) {
        const double v = y - c.y0;
        // Within r of the segment's line: |dx·v − dy·(x − x0)| ≤ r·length.
        double a = -HUGE_VAL, b = HUGE_VAL;
        const double reach = r * c.length;
        const double k = c.dx * v;
        if (c.dy != 0.0) {
            const double p = c.x0 + (k - reach) * c.inverse_dy;
            const double q = c.x0 + (k + reach) * c.inverse_dy;
            a = std::min(p, q);
            b = std::max(p, q);
        } else if (std::abs(k) > reach) {
            a = HUGE_VAL;
        }
        // Beside the segment: 0 ≤ (x − x0)·dx + v·dy ≤ length².
        if (c.dx != 0.0) {
            const double p = c.x0 - v * c.dy * c.inverse_dx;
            const double q = c.x0 + (c.length2 - v * c.dy) * c.inverse_dx;
            a = std::max(a, std::min(p, q));
            b = std::min(b, std::max(p, q));
        } else if (v * c.dy < 0.0 || v * c.dy > c.length2) {
            a = HUGE_VAL;
        }
        if (a <= b) {
            lo = std::min(lo, a);
            hi = std::max(hi, b);
        }
    }
    out = {lo, hi};
    return lo <= hi;
}

// a × b / 255 rounded to the nearest integer, for bytes a and b.
constexpr std::uint32_t mul_div255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// The colour at coverage m (0..255) laid over a pixel, as a solid source
// through an alpha mask composites.
std::uint32_t over_masked(std::uint32_t colour, std::uint32_t m, std::uint32_t dst) {
    const std::uint32_t src_alpha = mul_div255(colour >> 24, m);
    const std::uint32_t keep = 255 - src_alpha;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = mul_div255((colour >> shift) & 0xFF, m) + mul_div255((dst >> shift) & 0xFF, keep);
        out |= std::min(c, 255u) << shift;
    }
    return out;
}

}  // namespace

bool stroke_trace(Pixmap& target, std::span<const Point> points, float width, Rgba8 colour) {
    const double r = static_cast<double>(width) / 2.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!(std::isfinite(points[i].x) && std::isfinite(points[i].y)) ||
            (i > 0 && points[i].x < points[i - 1].x)) {
            return false;
        }
    }
    if (points.size() < 2 || !(r > 0.0) || !std::isfinite(r)) {
        return true;
    }
    // Points in the middle of a straight run add nothing to the outline; a
    // level step of a staircase becomes one capsule.
    std::vector<Point> corners;
    corners.reserve(points.size());
    for (const Point& p : points) {
        const std::size_t n = corners.size();
        if (n >= 2) {
            const double ax = corners[n - 1].x - corners[n - 2].x, ay = corners[n - 1].y - corners[n - 2].y;
            const double bx = static_cast<double>(p.x) - corners[n - 1].x;
            const double by = static_cast<double>(p.y) - corners[n - 1].y;
            if (ax * by - ay * bx == 0.0 && ax * bx + ay * by > 0.0) {
                corners[n - 1] = p;
                continue;
            }
        }
        corners.push_back(p);
    }
    // Capsules with x and y swapped, so that crossing() answers the rows a
    // vertical line meets.
    std::vector<Capsule> capsules;
    capsules.reserve(corners.size() - 1);
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        Capsule c{corners[i].y, corners[i].x, corners[i + 1].y, corners[i + 1].x, 0, 0, 0, 0, 0, 0, 0, 0};
        c.dx = c.x1 - c.x0;
        c.dy = c.y1 - c.y0;
        c.inverse_dx = c.dx != 0.0 ? 1.0 / c.dx : 0.0;
        c.inverse_dy = c.dy != 0.0 ? 1.0 / c.dy : 0.0;
        c.length2 = c.dx * c.dx + c.dy * c.dy;
        c.length = std::sqrt(c.length2);
        c.top = c.y0 - r;     // leftmost column reached
        c.bottom = c.y1 + r;  // rightmost
        capsules.push_back(c);
    }
    double top = HUGE_VAL, bottom = -HUGE_VAL;
    for (const Capsule& c : capsules) {
        top = std::min({top, c.x0 - r, c.x1 - r});
        bottom = std::max({bottom, c.x0 + r, c.x1 + r});
    }
    const double left = std::max(capsules.front().top, 0.0);
    const double right = std::min(capsules.back().bottom, static_cast<double>(target.width()));
    top = std::max(top, 0.0);
    bottom = std::min(bottom, static_cast<double>(target.height()));
    if (!(left < right && top < bottom)) {
        return true;
    }
    const auto col0 = static_cast<std::int64_t>(std::floor(left));
    const auto col1 = static_cast<std::int64_t>(std::ceil(right));
    const auto row0 = static_cast<std::int64_t>(std::floor(top));
    const auto row1 = static_cast<std::int64_t>(std::ceil(bottom));
    const auto rows = static_cast<std::size_t>(row1 - row0);

    // A path that never turns back meets each vertical line in one interval:
    // the capsules a line meets follow one another, and each two neighbours
    // share the disc at their common point, which the line meets too.
    std::vector<double> column(rows + 1, 0.0);
    const std::uint32_t word = Pixmap::pack(colour);
    std::uint32_t* pixels = target.words();
    const std::size_t row_words = target.row_words();
    std::size_t first = 0;
    for (std::int64_t px = col0; px < col1; ++px) {
        std::size_t lowest = rows, highest = 0;
        for (int k = 0; k < SUB_COLUMNS; ++k) {
            const double x = static_cast<double>(px) + (k + 0.5) / SUB_COLUMNS;
            while (first < capsules.size() && capsules[first].bottom < x) ++first;
            double from = HUGE_VAL, to = -HUGE_VAL;
            for (std::size_t i = first; i < capsules.size() && capsules[i].top <= x; ++i) {
                Interval span{};
                if (crossing(capsules[i], x, r, span)) {
                    from = std::min(from, span.from);
                    to = std::max(to, span.to);
                }
            }
            from = std::max(from, static_cast<double>(row0)) - static_cast<double>(row0);
            to = std::min(to, static_cast<double>(row1)) - static_cast<double>(row0);
            if (!(from < to)) {
                continue;
            }
            const auto a = static_cast<std::size_t>(from);
            const auto b = static_cast<std::size_t>(to);
            lowest = std::min(lowest, a);
            highest = std::max(highest, b);
            if (a == b) {
                column[a] += to - from;
                continue;
            }
            column[a] += static_cast<double>(a + 1) - from;
            for (std::size_t y = a + 1; y < b; ++y) column[y] += 1.0;
            column[b] += to - static_cast<double>(b);
        }
        for (std::size_t y = lowest; y <= highest && y < rows; ++y) {
            const double coverage = std::min(column[y] / SUB_COLUMNS, 1.0);
            column[y] = 0.0;
            const auto m = static_cast<std::uint32_t>(coverage * 255.0 + 0.5);
            if (m != 0) {
                std::uint32_t& out =
                    pixels[static_cast<std::size_t>(row0 + static_cast<std::int64_t>(y)) * row_words +
                           static_cast<std::size_t>(px)];
                out = over_masked(word, m, out);
            }
        }
        column[rows] = 0.0;
    }
    target.mark_dirty();
    return true;
}

}  // namespace loomcanvas::core
