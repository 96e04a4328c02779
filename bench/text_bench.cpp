// Drawing a 40-character preset name as the browser draws its rows (size 11),
// in Latin, which the embedded Jost has, in a mix of scripts that come from
// installed fallback fonts (Japanese, Hebrew, emoji), and in scripts that
// need shaping and bidi (Devanagari, Thai, Korean, a ZWJ emoji family in
// colour, a combining mark, an override), after the first use (glyphs and
// laid-out lines cached), and the first use of the mix in a fresh cache
// (fontconfig's font list read, font files opened, glyphs rasterised).
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/text.hpp>
#include <loomcanvas/text/jost.hpp>
#include <loomcanvas/text/text.hpp>

#include <benchmark/benchmark.h>

#include <string_view>

namespace {

namespace lc = loomcanvas::core;
namespace lt = loomcanvas::text;

constexpr std::string_view LATIN = "Crunchy Bass Line with Warm Tape Saturat";
constexpr std::string_view MIXED = "Bass 夜の音 🔥 Crunch ベース Ω Tape 雨音 Echo שלו";
constexpr std::string_view SHAPED =
    "नमस्ते สวัสดี 안녕 👨\u200D👩\u200D👧 🎛 Cafe\u0301 \u202Eesrever\u202C";

const lt::Face& jost() {
    static const lt::Face face(lt::JOST_MEDIUM, 0);
    return face;
}

std::size_t code_points(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) lc::text::next_code_point(text, pos);
    return n;
}

bool fonts_for(lt::Text& text, std::string_view name) {
    const std::u32string_view needed = name == MIXED ? U"夜🔥ש" : U"नส안🎛";
    for (const char32_t c : needed)
        if (!text.fallback().face_for(c)) return false;
    return true;
}

void draw_name(benchmark::State& state, std::string_view name) {
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    if (code_points(name) != 40) state.SkipWithError("the name is not 40 characters long");
    lt::Text text;
    if (name != LATIN && !fonts_for(text, name)) {
        state.SkipWithError("no installed fonts for these scripts (scripts/setup.sh installs them)");
        return;
    }
    lc::Pixmap pixmap =
        *lc::Pixmap::create(static_cast<std::uint32_t>(320 * scale), static_cast<std::uint32_t>(24 * scale));
    const lt::TextStyle style{&jost(), {0.93f, 0.93f, 0.93f, 1.0f}, 11.0f};
    const lc::Transform transform{scale, 0, 0, scale, 0, 0};
    text.draw(pixmap, name, style, transform, 4.0f, 16.0f);  // the first use
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.draw(pixmap, name, style, transform, 4.0f, 16.0f));
    }
}

void BM_NameDrawLatin(benchmark::State& state) { draw_name(state, LATIN); }
void BM_NameDrawMixedScripts(benchmark::State& state) { draw_name(state, MIXED); }
BENCHMARK(BM_NameDrawLatin)->Name("text/name_latin")->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NameDrawMixedScripts)->Name("text/name_mixed_scripts")->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
void BM_NameDrawShapedScripts(benchmark::State& state) { draw_name(state, SHAPED); }
BENCHMARK(BM_NameDrawShapedScripts)->Name("text/name_shaped_scripts")->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_NameDrawMixedScriptsFirstUse(benchmark::State& state) {
    lc::Pixmap pixmap = *lc::Pixmap::create(320, 24);
    const lt::TextStyle style{&jost(), {0.93f, 0.93f, 0.93f, 1.0f}, 11.0f};
    for (auto _ : state) {
        lt::Text text;
        benchmark::DoNotOptimize(text.draw(pixmap, MIXED, style, lc::Transform::identity(), 4.0f, 16.0f));
    }
}
BENCHMARK(BM_NameDrawMixedScriptsFirstUse)->Name("text/name_mixed_scripts_first_use")->Unit(benchmark::kMillisecond);

}  // namespace
