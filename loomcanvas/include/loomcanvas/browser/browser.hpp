#pragma once

#include <loomcanvas/browser/geometry.hpp>
#include <loomcanvas/browser/rows.hpp>
#include <loomcanvas/browser/shared.hpp>
#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/input.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/panel/lettering.hpp>
#include <loomcanvas/panel/list.hpp>
#include <loomcanvas/panel/panel.hpp>
#include <loomcanvas/panel/textfield.hpp>
#include <loomcanvas/presets/preset_io.hpp>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace loomcanvas {

class EditorState;

namespace browser {

// What a list shows, to tell which of its rows a change altered.
struct ListLook {
    float scroll = 0.0f;
    std::size_t count = 0;
    std::optional<std::size_t> selected;
    std::optional<std::size_t> hovered;
    std::vector<std::string> labels;  // of the rows in view, from the first
};

// The preset browser: places on the left (factory categories, the user top
// level and folders), the presets of the selected place on the right, or of
// every place while a search is typed. A click or Enter loads a preset; row
// menus rename, move and delete; a user preset can be dragged onto another
// user place; the footer saves, makes Init and random sounds and, with an
// import and export service, imports and exports. Every store failure shows
// on the status line in the store's words and leaves the browser open.
//
// The store is read, on its reader, when the browser opens and again only
// when something may have changed it (its own flows, a save, a watch's
// report or, without a watch, every half second); switching place and
// searching work on what was read, and a preset's text is read on the reader
// too. Nothing here waits on the disk. Main thread only.
class PresetBrowser final : public Panel {
public:
    PresetBrowser(core::Rect rect, SharedStore store, std::vector<model::FactoryPreset> factory,
                  const EditorState& state);
    PresetBrowser(const PresetBrowser&) = delete;
    PresetBrowser& operator=(const PresetBrowser&) = delete;

    [[nodiscard]] core::Rect rect() const override { return m_layout.panel; }
    void draw(core::Pixmap& pixmap, const core::Transform& transform) override;
    [[nodiscard]] core::CursorKind cursor(float x, float y) const override;
    Reply input(const core::RawEvent& event, EditorState& state) override;
    [[nodiscard]] std::optional<core::Rect> opaque() const override { return opaque_inside(m_layout.panel); }
    [[nodiscard]] bool takes_text() const override { return true; }
    PanelUpdate update(const EditorState& state) override;

    // Rebuilds both lists from the tree last read and asks for it afresh:
    // the lists follow on the tick that has it.
    void rebuild(const EditorState& state);
    // The place rows from what was read, keeping the selected place when it still exists.
    void rebuild_places();
    // The entries for the query or the selected place, the current preset
    // selected and, when `reveal`, centred; else the scroll stays.
    void rebuild_presets(const EditorState& state, bool reveal = true);
    // Loads the shown entry at `index` as the current preset.
    void load(std::size_t index, EditorState& state);
    void say(std::optional<std::string> message);
    // The Save As dialog over the browser, starting in the selected user folder.
    [[nodiscard]] Reply save_as(const EditorState& state) const;
    // The place row under `p` when the shown entry `index` may be dropped there.
    [[nodiscard]] std::optional<std::size_t> drop_target(std::size_t index, core::Point p) const;

    [[nodiscard]] const BrowserLayout& layout() const { return m_layout; }
    [[nodiscard]] const List& places() const { return m_places; }
    [[nodiscard]] const List& presets() const { return m_presets; }
    [[nodiscard]] const TextField& search() const { return m_search; }
    [[nodiscard]] std::span<const PlaceRow> place_rows() const { return m_catalogue.rows(); }
    // The entries shown in the presets list, in its order.
    [[nodiscard]] std::vector<Entry> shown() const;
    [[nodiscard]] std::optional<std::string> status() const;
    [[nodiscard]] Place selected() const { return m_shared.borrow()->selected; }
    [[nodiscard]] bool dragging() const { return m_drag.has_value() && m_drag->started; }
    // Where the ghost of a dragged row is drawn for a pointer position.
    [[nodiscard]] core::Rect ghost_rect(core::Point p) const;

private:
    struct Drag {
        std::size_t index;   // the shown entry
        core::Point from;    // where the press was
        core::Point at;      // the pointer now
        bool started = false;
    };
    // What the current preset was when the lists were last built.
    struct Seen {
        std::optional<std::string> name;
        std::optional<Place> place;
        std::optional<std::string> flash;
        friend bool operator==(const Seen&, const Seen&) = default;
    };

    // What the browser shows, so that a change redraws only what it altered.
    struct Look {
        ListLook places;
        ListLook presets;
        std::optional<std::string> status;
        bool dragging = false;
    };
    [[nodiscard]] Look look() const;
    // Where the lists and the status line now differ from `before`: rows, or a
    // whole list that scrolled or grew.
    [[nodiscard]] std::vector<core::Rect> changed_since(const Look& before) const;

    [[nodiscard]] Bounds bounds() const { return {m_layout.panel, m_editor}; }
    // Asks the store's reader for the tree; it comes back through the shared record.
    void read_again();
    // Shows a tree read after what is shown, in place, keeping the selection
    // and, unless it reveals the current preset, the scroll; true when it
    // changed the lists. Given `before`, what showed is kept there first, to
    // redraw only what changed.
    bool show_reading(std::optional<StoreWatch::Reading> reading, const EditorState& state, bool reveal,
                      std::optional<Look>* before = nullptr);
    [[nodiscard]] Seen seen(const EditorState& state) const;
    [[nodiscard]] std::optional<float> row_top(const List& list, std::size_t row) const;
    // The user row under the pointer whose menu button shows, in either list.
    struct MenuRow {
        bool places;
        std::size_t row;
        core::Rect button;
    };
    [[nodiscard]] std::optional<MenuRow> menu_row() const;
    [[nodiscard]] std::vector<core::Rect> drag_rects() const;

    Reply handle(const core::RawEvent& event, EditorState& state);
    Reply press(core::Point p, const core::RawEvent& event, EditorState& state);
    Reply release(const core::RawEvent& event, EditorState& state);
    Reply hover(core::Point p, const core::RawEvent& event, EditorState& state);
    Reply key(const core::raw::Keyboard& keyboard, const core::RawEvent& event, EditorState& state);
    Reply footer(FooterButton button, EditorState& state);
    Reply row_menu(const MenuRow& row, core::Point at);
    Reply chosen(EditorState& state);
    Reply choose_place(std::size_t row, EditorState& state);
    Reply drop(EditorState& state);

    void draw_rows(core::Pixmap& pixmap, const core::Transform& transform, float s);
    void draw_footer(core::Pixmap& pixmap, const core::Transform& transform, float s);
    void draw_ghost(core::Pixmap& pixmap, const core::Transform& transform, float s);

    BrowserLayout m_layout;
    core::Size m_editor;
    SharedCell m_shared;
    std::shared_ptr<PresetIo> m_io;
    Catalogue m_catalogue;
    std::vector<std::size_t> m_shown;  // catalogue entry of each presets row
    // The lists' actions only note the chosen row; the browser acts on it
    // once the list's own input has returned.
    std::shared_ptr<std::optional<std::size_t>> m_place_chosen;
    std::shared_ptr<std::optional<std::size_t>> m_preset_chosen;
    List m_places;
    List m_presets;
    TextField m_search;
    std::string m_query;
    std::optional<std::pair<std::string, Place>> m_presets_view;  // query and place the list was built for
    std::optional<Drag> m_drag;
    bool m_close_hovered = false;
    std::optional<FooterButton> m_footer_hovered;
    bool m_menu_button_hovered = false;
    Seen m_seen;
    std::optional<std::string> m_shown_status;
    double m_checked = 0.0;  // editor time the tree was last asked for without a watch
    bool m_asked = false;    // a reading asked for has not come back yet
    // Changes made elsewhere, seen as they happen; without it, the folder
    // names are looked at now and then.
    std::unique_ptr<StoreWatch> m_watch;
    std::chrono::steady_clock::time_point m_read;  // when the store was last read here
    Lettering m_lettering;
};

}  // namespace browser

// The preset browser for the editor, or nothing without a store: as large as
// the editor less 16 units each way, at most 520 × 320, in its middle.
[[nodiscard]] std::unique_ptr<browser::PresetBrowser> browser_for(const EditorState& state);

}  // namespace loomcanvas
