#pragma once

#include <memory>
#include <optional>

#include <loomcanvas/borrow_cell.hpp>
#include <loomcanvas/bridge/link.hpp>
#include <loomcanvas/host_native/window.hpp>
#include <loomcanvas/model/result.hpp>
#include <loomcanvas/plugin_ui/product.hpp>
#include <loomcanvas/state/editor_state.hpp>

// What every binding does to show a product's editor, in one place. Main thread only.
namespace loomcanvas::plugin_ui {

// The editor state over the editor's end of the link, named after the
// product, with its user preset store (when there is one) and factory bank.
[[nodiscard]] BorrowCell<EditorState> build_editor(const EditorProduct& product,
                                                   std::unique_ptr<bridge::EngineLink> link);

// Opens the editor window inside the host's window at `zoom`, at the host's
// scale when it set one: titled after the product and badged with its
// version and the build. The error text when the editor state is busy or the
// window cannot be opened.
[[nodiscard]] model::Result<host_native::EmbeddedWindow> open_editor(const EditorProduct& product,
                                                                     const host_native::ParentWindow& parent,
                                                                     const BorrowCell<EditorState>& editor, float zoom,
                                                                     std::optional<double> scale);

}  // namespace loomcanvas::plugin_ui
