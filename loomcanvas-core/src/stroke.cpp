#include <loomcanvas/core/stroke.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace loomcanvas::core {

namespace {

// Vertical lines sampled per pixel column; rows are measured exactly.
constexpr int SUB_COLUMNS = 8;

// The straight part of one segment's stroke: the points within r of the
// segment whose foot falls on it. With the discs of radius r around every
// corner it makes the round-capped, round-joined stroke.
struct Band {
    double x0, y0, x1, y1;
    double slope = 0.0;       // dy / dx
    double half = 0.0;        // half the band's height on a vertical line: r · length / dx
    double along = 0.0;       // dx, for the foot's position
    double length2 = 0.0;
    double inverse_dy = 0.0;  // 0 for a level segment
};

// Widens [from, to] to take in the rows of the band on the vertical line at x.
void band_rows(const Band& b, double x, double r, double& from, double& to) {
    if (b.along == 0.0) {
        // Upright: the band is the segment's column, r to either side.
        if (std::abs(x - b.x0) <= r) {
            from = std::min({from, b.y0, b.y1});
            to = std::max({to, b.y0, b.y1});
        }
        return;
    }
    const double centre = b.y0 + b.slope * (x - b.x0);
    double lo = centre - b.half;
    double hi = centre + b.half;
    // The foot stays on the segment: 0 ≤ (x − x0)·dx + (y − y0)·dy ≤ length².
    const double u = (x - b.x0) * b.along;
    if (b.inverse_dy != 0.0) {
        const double p = b.y0 - u * b.inverse_dy;
        const double q = b.y0 + (b.length2 - u) * b.inverse_dy;
        lo = std::max(lo, std::min(p, q));
        hi = std::min(hi, std::max(p, q));
    } else if (x < b.x0 || x > b.x1) {
        return;
    }
    if (lo <= hi) {
        from = std::min(from, lo);
        to = std::max(to, hi);
    }
}

// a × b / 255 rounded to the nearest integer, for bytes a and b.
constexpr std::uint32_t mul_div255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// The colour at coverage m (0..255) laid over a pixel, as a solid source
// through an alpha mask composites.
std::uint32_t over_masked(std::uint32_t colour, std::uint32_t m, std::uint32_t dst) {
    const std::uint32_t keep = 255 - mul_div255(colour >> 24, m);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = mul_div255((colour >> shift) & 0xFF, m) + mul_div255((dst >> shift) & 0xFF, keep);
        out |= std::min(c, 255u) << shift;
    }
    return out;
}

// Points in the middle of a straight run add nothing to the outline; a level
// step of a staircase keeps only its two ends.
std::vector<Point> corners_of(std::span<const Point> points) {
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
    return corners;
}

}  // namespace

bool stroke_trace(Pixmap& target, std::span<const Point> points, float width, Rgba8 colour, std::int32_t origin_x,
                  std::int32_t origin_y) {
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
    const std::vector<Point> corners = corners_of(points);
    std::vector<Band> bands;
    bands.reserve(corners.size() - 1);
    double top = HUGE_VAL, bottom = -HUGE_VAL;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        top = std::min(top, corners[i].y - r);
        bottom = std::max(bottom, corners[i].y + r);
        if (i + 1 == corners.size()) break;
        Band b{corners[i].x, corners[i].y, corners[i + 1].x, corners[i + 1].y};
        const double dx = b.x1 - b.x0, dy = b.y1 - b.y0;
        b.length2 = dx * dx + dy * dy;
        b.along = dx;
        if (dx != 0.0) {
            b.slope = dy / dx;
            b.half = r * std::sqrt(b.length2) / dx;
        }
        b.inverse_dy = dy != 0.0 ? 1.0 / dy : 0.0;
        bands.push_back(b);
    }
    const double left = std::max(static_cast<double>(corners.front().x) - r, -static_cast<double>(origin_x));
    const double right = std::min(static_cast<double>(corners.back().x) + r,
                                  static_cast<double>(target.width()) - origin_x);
    top = std::max(top, -static_cast<double>(origin_y));
    bottom = std::min(bottom, static_cast<double>(target.height()) - origin_y);
    if (!(left < right && top < bottom)) {
        return true;
    }
    const auto col0 = static_cast<std::int64_t>(std::floor(left));
    const auto col1 = static_cast<std::int64_t>(std::ceil(right));
    const auto row0 = static_cast<std::int64_t>(std::floor(top));
    const auto rows = static_cast<std::size_t>(static_cast<std::int64_t>(std::ceil(bottom)) - row0);

    // A path that never turns back meets each vertical line in one interval:
    // the segments a line meets follow one another, and each two neighbours
    // share the disc at their common corner, which the line meets too. So a
    // line's rows are the hull of what its bands and discs give.
    std::vector<double> column(rows + 1, 0.0);
    const std::uint32_t word = Pixmap::pack(colour);
    std::uint32_t* pixels = target.words();
    const std::size_t row_words = target.row_words();
    const double r2 = r * r;
    std::size_t first_band = 0, first_corner = 0;
    for (std::int64_t px = col0; px < col1; ++px) {
        std::size_t lowest = rows, highest = 0;
        for (int k = 0; k < SUB_COLUMNS; ++k) {
            const double x = static_cast<double>(px) + (k + 0.5) / SUB_COLUMNS;
            double from = HUGE_VAL, to = -HUGE_VAL;
            while (first_corner < corners.size() && corners[first_corner].x + r < x) ++first_corner;
            for (std::size_t i = first_corner; i < corners.size() && corners[i].x - r <= x; ++i) {
                const double v = x - corners[i].x;
                const double h = std::sqrt(std::max(r2 - v * v, 0.0));
                from = std::min(from, corners[i].y - h);
                to = std::max(to, corners[i].y + h);
            }
            while (first_band < bands.size() && bands[first_band].x1 + r < x) ++first_band;
            for (std::size_t i = first_band; i < bands.size() && bands[i].x0 - r <= x; ++i) {
                band_rows(bands[i], x, r, from, to);
            }
            from = std::max(from - static_cast<double>(row0), 0.0);
            to = std::min(to - static_cast<double>(row0), static_cast<double>(rows));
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
                    pixels[static_cast<std::size_t>(row0 + static_cast<std::int64_t>(y) + origin_y) * row_words +
                           static_cast<std::size_t>(px + origin_x)];
                out = over_masked(word, m, out);
            }
        }
        column[rows] = 0.0;
    }
    target.mark_dirty();
    return true;
}

}  // namespace loomcanvas::core
