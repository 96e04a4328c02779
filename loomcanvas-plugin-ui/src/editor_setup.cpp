/*
 * Turns a product into an editor state and then into a window. build_editor comes first: the cell
 * it returns is what open_editor reads the base size from and then hands to the window, along with
 * the product's raster.
 */
#include <loomcanvas/plugin_ui/editor_setup.hpp>

#include <string>

#include <loomcanvas/plugin_ui/build_stamp.hpp>

namespace loomcanvas::plugin_ui {

BorrowCell<EditorState> build_editor(const EditorProduct& product, std::unique_ptr<bridge::EngineLink> link) {
    // The state takes over the link here, so the caller's pointer is empty afterwards.
    auto state = product.build_state(std::move(link));
    state->set_app(std::string(product.name()), std::string(product.version()));
    if (auto store = product.preset_store()) {
        auto factory = product.factory_presets();
        state->set_presets(std::move(store), {factory.begin(), factory.end()});
    }
    return BorrowCell<EditorState>(std::move(state));
}

model::Result<host_native::EmbeddedWindow> open_editor(const EditorProduct& product,
                                                       const host_native::ParentWindow& parent,
                                                       const BorrowCell<EditorState>& editor, float zoom,
                                                       std::optional<double> scale) {
    host_native::WindowOptions options;
    options.title = std::string(product.name());
    {
        // The borrow ends with this block, before the same cell goes to open_embedded. A cell that
        // cannot be borrowed gives an error and no window.
        auto state = editor.try_borrow();
        if (!state) return model::Error{"editor state is busy"};
        options.base_size = (*state)->layout().size;
    }
    options.zoom = zoom;
    options.scale = scale;
    auto opened = host_native::window::open_embedded(parent, options, editor, product.raster());
    // The build stamp covers faceplate artwork: only development builds show
    // it; the editor menu names the version.
#ifndef NDEBUG
    if (opened) opened->set_badge("v" + std::string(product.version()) + " " + BUILD_STAMP);
#endif
    // A failed open is passed on with the error that open_embedded gave.
    return opened;
}

}  // namespace loomcanvas::plugin_ui
