// Rendering costs with the real faceplate and skins: the full frame with all
// 43 controls, one knob's damage render (the common case while a knob is
// dragged) and the first decode of the faceplate at each physical scale.
// Times are per iteration.
#include <loomcanvas/core/compositor.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/core/widget.hpp>
#include <qzr_free/ui/crush_view.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

namespace lc = loomcanvas::core;

const lc::Image& FACEPLATE_IMAGE = tarvik::faceplate::FACEPLATE;

// The low gain knob where the product's faceplate has it.
const std::array<lc::Control, 1> ONE_KNOB{lc::Control{lc::Rect{60, 220, 64, 64}, "low_gain",
                                                      &tarvik::faceplate::skins::KNOB, lc::ControlKind::Knob, 0, {},
                                                      0, std::nullopt}};
const lc::Layout ONE_KNOB_LAYOUT{ONE_KNOB, {}, lc::Size{972, 700}};

void BM_KnobDamageRender(benchmark::State& state) {
    const float zoom = static_cast<float>(state.range(0)) / 100.0f;
    lc::SkinCache skins;
    std::vector<std::unique_ptr<lc::Widget>> widgets;
    widgets.push_back(lc::widget_for(ONE_KNOB[0], skins));
    lc::Compositor compositor = lc::Compositor::with_widgets(ONE_KNOB_LAYOUT, std::move(widgets));
    compositor.set_scale(zoom);
    lc::EmbeddedRaster faceplate(FACEPLATE_IMAGE, lc::Colour{32 / 255.0f, 32 / 255.0f, 36 / 255.0f, 1.0f});
    const lc::FrameSize size = compositor.frame_size();
    lc::Pixmap target = *lc::Pixmap::create(size.width, size.height);
    std::array<lc::ControlState, 1> states{lc::ControlState{0.3f}};
    compositor.render(target, states, faceplate);  // decodes and warms every cache
    float value = 0.0f;
    for (auto _ : state) {
        // A new value each time turns the indicator and changes the body phase.
        value = value >= 1.0f ? 0.0f : value + 0.0037f;
        states[0].value = value;
        compositor.damage_control(0);
        benchmark::DoNotOptimize(compositor.render(target, states, faceplate).size());
    }
}
BENCHMARK(BM_KnobDamageRender)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// A fresh raster each time, and the process's decoded pixmaps dropped
// between iterations (timer paused), so every iteration decodes (and
// resamples where no stored density matches) as a window's first open does.
void BM_FaceplateFirstDecode(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state) {
        state.PauseTiming();
        lc::release_shared_decoded();
        state.ResumeTiming();
        lc::EmbeddedRaster faceplate(FACEPLATE_IMAGE);
        benchmark::DoNotOptimize(faceplate.faceplate(scale).width());
    }
}
BENCHMARK(BM_FaceplateFirstDecode)->Arg(75)->Arg(100)->Arg(125)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

// A band's crush view drawn from fixed parameter values, as the editor's
// adapter would after an update.
class CrushDisplay final : public lc::Widget {
public:
    explicit CrushDisplay(std::size_t band) : m_view(params(band)) {
        m_view.update(loomcanvas::model::defaults(tarvik::PARAMS));
    }
    void draw(lc::Pixmap& pixmap, const lc::Rect& rect, const lc::Transform& t, const lc::ControlState&) override {
        m_view.draw(pixmap, rect, t);
    }

private:
    static qzr_free::ui::CrushParams params(std::size_t band) {
        const std::size_t b = 11 * band;
        return {b + 0, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6};
    }
    qzr_free::ui::CrushView m_view;
};

void BM_FullFrameRender(benchmark::State& state) {
    const float zoom = static_cast<float>(state.range(0)) / 100.0f;
    namespace fp = tarvik::faceplate;
    lc::SkinCache skins;
    std::vector<std::unique_ptr<lc::Widget>> widgets;
    std::vector<lc::ControlState> states;
    for (const lc::Control& control : fp::CONTROLS) {
        if (control.id == fp::LOW_DISPLAY || control.id == fp::MID_DISPLAY || control.id == fp::HIGH_DISPLAY) {
            widgets.push_back(std::make_unique<CrushDisplay>(control.id / fp::BAND_CONTROLS));
        } else {
            widgets.push_back(lc::widget_for(control, skins));
        }
        lc::ControlState s{0.37f};
        // With auto gain off, each band's detect and decay are dimmed.
        const std::size_t in_band = control.id % fp::BAND_CONTROLS;
        s.dimmed = control.id < 3 * fp::BAND_CONTROLS && (in_band == 5 || in_band == 6);
        states.push_back(s);
    }
    lc::Compositor compositor = lc::Compositor::with_widgets(fp::LAYOUT, std::move(widgets));
    compositor.set_scale(zoom);
    lc::EmbeddedRaster faceplate(fp::FACEPLATE, lc::Colour{32 / 255.0f, 32 / 255.0f, 36 / 255.0f, 1.0f});
    const lc::FrameSize size = compositor.frame_size();
    lc::Pixmap target = *lc::Pixmap::create(size.width, size.height);
    compositor.render(target, states, faceplate);  // decodes and warms every cache
    for (auto _ : state) {
        compositor.damage_all();
        benchmark::DoNotOptimize(compositor.render(target, states, faceplate).size());
    }
}
BENCHMARK(BM_FullFrameRender)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
