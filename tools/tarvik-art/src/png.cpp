/*
 * Converts a cairo image to straight RGBA rows and writes them with libpng. The conversion
 * finishes in memory before the file is opened, so an unusable surface creates no file. False
 * means that the surface, the file or libpng failed.
 */
#include "art.hpp"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace tarvik_art {

namespace {

// Closes the file on whichever return path is taken.
struct File {
    std::FILE* f;
    ~File() {
        if (f) std::fclose(f);
    }
};

}  // namespace

// Cairo writes an image without transparent pixels as RGB; the editor's assets
// are RGBA throughout, so the rows go through libpng as straight RGBA.
bool write_rgba_png(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || width <= 0 || height <= 0) return false;

    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * 4 * height);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        std::uint8_t* out = rows.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = in[x];
            // Cairo's 32-bit pixels are native-endian words with alpha in the top byte, so shifts
            // read them alike on both byte orders.
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Cairo stores colours multiplied by alpha and PNG does not. Adding a / 2 rounds the
            // division: alpha 128 with red 64 gives 128. Alpha 0 would divide by zero, and 255
            // needs no change.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            out[4 * x + 0] = static_cast<std::uint8_t>(r);
            out[4 * x + 1] = static_cast<std::uint8_t>(g);
            out[4 * x + 2] = static_cast<std::uint8_t>(b);
            out[4 * x + 3] = static_cast<std::uint8_t>(a);
        }
    }

    File file{std::fopen(path.c_str(), "wb")};
    if (!file.f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The rows and the file are created earlier, so
    // the jump skips no destructor.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file.f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rows.data() + static_cast<std::size_t>(y) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing reveals a failed buffered write, such as a full disk, which the destructor's close
    // would not report.
    return std::fflush(file.f) == 0;
}

}  // namespace tarvik_art
