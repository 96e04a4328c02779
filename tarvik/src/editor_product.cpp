/*
 * Hands the editor framework what it needs from one object: the parameter table, the faceplate
 * raster, the factory bank and an editor state that takes over the engine link.
 */
#include <loomcanvas/plugin_ui/product.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/plugin.hpp>
#include <tarvik/state.hpp>

namespace tarvik {
namespace {

// Tarvik's editor side: the faceplate, its bindings and the factory bank.
class EditorProduct final : public loomcanvas::plugin_ui::EditorProduct {
public:
    EditorProduct() noexcept : loomcanvas::plugin_ui::EditorProduct(Plugin::IDENTITY) {}

    std::span<const loomcanvas::model::ParamSpec> params() const override { return PARAMS; }
    std::unique_ptr<loomcanvas::EditorState> build_state(
        std::unique_ptr<loomcanvas::bridge::EngineLink> link) const override {
        return state(std::move(link));
    }
    std::unique_ptr<loomcanvas::core::RasterSource> raster() const override { return faceplate::raster(); }
    std::span<const loomcanvas::model::FactoryPreset> factory_presets() const override {
        // The qualified name is needed: a bare factory_presets() here would find this member and
        // recurse. The span views the bank's static vector, so it outlives this object.
        return tarvik::factory_presets();
    }
};

}  // namespace

std::unique_ptr<loomcanvas::plugin_ui::EditorProduct> Plugin::make_editor() {
    return std::make_unique<EditorProduct>();
}

}  // namespace tarvik
