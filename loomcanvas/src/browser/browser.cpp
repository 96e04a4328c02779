/*
 * Runs the preset browser panel: a list of places, a list of presets, a search field and a row of
 * footer buttons. An event enters through `input`, which passes it to the control under the
 * pointer and trims a full redraw to what changed. The lists' actions just note a row, and
 * `chosen` acts on it once the lists are done with the event. Disk work goes through the store
 * with callbacks that write into the shared cell, and `update` picks the results up on a later
 * tick. The catalogue, the shown indices and the two lists must change together, since a row
 * number means something only against the catalogue it was made from.
 */
#include <loomcanvas/browser/browser.hpp>

#include <loomcanvas/browser/flows.hpp>
#include <loomcanvas/browser/save_as.hpp>
#include <loomcanvas/model/unicode.hpp>
#include <loomcanvas/presets/store_work.hpp>
#include <loomcanvas/state/editor_state.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace loomcanvas::browser {
namespace {

// How far a pressed preset row must travel before it is dragged.
constexpr float DRAG_START = 4.0f;
// How often the store's folders are looked at for changes made elsewhere.
constexpr double FOLDER_CHECK_MS = 500.0;

// Acting on a chosen place or preset may replace the very list whose action is running, so the
// action stores the row number and nothing more. `chosen` reads it after the list's `input` has
// returned.
List::Action noting(const std::shared_ptr<std::optional<std::size_t>>& chosen) {
    return [chosen](std::size_t row, EditorState&) {
        *chosen = row;
        return Reply{};
    };
}

List chooser(const core::Rect& rect, std::vector<std::string> items,
             const std::shared_ptr<std::optional<std::size_t>>& chosen) {
    return List(rect, std::move(items), noting(chosen));
}

TextField search_field(const core::Rect& rect) {
    // Enter goes to the presets list, so the field itself submits nothing.
    return TextField(rect, "", [](std::string, EditorState&) { return Reply{}; });
}

// These keys drive the presets list even while the user types a search; other keys go to the
// search field.
bool is_list_key(core::Key::Kind kind) {
    using K = core::Key::Kind;
    return kind == K::Enter || kind == K::ArrowUp || kind == K::ArrowDown || kind == K::PageUp ||
           kind == K::PageDown;
}

Reply damage(std::vector<core::Rect> rects) { return {Reply::Damage{std::move(rects)}}; }

// Scrolls a list so that a row is wholly visible.
void reveal(List& list, std::size_t row) {
    // Offsets here are measured from the top of the list's content, not from the panel.
    const float top = static_cast<float>(row) * ROW;
    // The rows sit 3 units inside the list's top and bottom edges, so a list 206 high shows 200
    // units of rows. A row that is already wholly inside that span leaves the scroll alone.
    const float visible = list.rect().height - 6.0f;
    if (top < list.scroll()) {
        list.set_scroll(top);
    } else if (top + ROW > list.scroll() + visible) {
        list.set_scroll(top + ROW - visible);
    }
}

// The tree with an empty folder added in its place.
std::vector<Folder> with_folder(const std::optional<std::vector<Folder>>& known, const std::string& name) {
    // With nothing read yet, the tree starts as one unnamed folder, the top level. A known tree
    // must hold at least one folder, because `tree.front()` is taken below.
    std::vector<Folder> tree = known.value_or(std::vector<Folder>(1));
    std::vector<std::string> names{name};
    for (const Folder& folder : tree)
        if (folder.name) names.push_back(*folder.name);
    // The unnamed top folder stays in front and the named ones are sorted behind it, so the new
    // folder's row appears in sorted order rather than at the end.
    sort_names(names);
    std::vector<Folder> out{tree.front()};
    for (const std::string& folder : names) {
        // Folders already known keep their contents; a name with no match is the new folder and
        // gets an empty one.
        const auto found = std::find_if(tree.begin(), tree.end(), [&](const Folder& f) { return f.name == folder; });
        out.push_back(found != tree.end() ? *found : Folder{folder, {}});
    }
    return out;
}

// Makes a preset's text the current sound, or says why it can't.
void load_text(const SharedCell& shared, const Entry& entry, const model::Result<std::string>& text,
               EditorState& state) {
    // The cell is borrowed for this one assignment, so no borrow is held while `load_preset` runs.
    const auto say = [&shared](std::optional<std::string> message) { shared.borrow_mut()->status = std::move(message); };
    // A preset that is there but can't be read says why.
    if (!text && text.error() == PRESET_GONE) return say(in_quotes(entry.name) + " has gone");
    if (!text) return say(couldnt("open", entry.name, text.error()));
    // Text that doesn't parse leaves the current sound and session as they were and only sets the
    // status line.
    model::Result<model::Preset> preset = model::Preset::parse(*text);
    if (!preset) return say(in_quotes(entry.name) + ": " + preset.error());
    // The name in the list (the file's) wins over the name inside the text.
    preset->name = entry.name;
    state.load_preset(*preset);
    // `seen` includes the place, so `update` notices the change on its next call and selects the
    // loaded preset's row.
    state.session().place = entry.place;
    say(std::nullopt);
}

// The rows in view: the first, and how many.
std::pair<std::size_t, std::size_t> rows_in_view(const List& list) {
    // The same 3-unit inset is used by `row_top`, `changed_rows` and the drawing limits here; they
    // must agree, or damage and menu buttons land beside their rows.
    const float inner_top = list.rect().y + 3.0f;
    const float inner_bottom = list.rect().bottom() - 3.0f;
    // Rounding down includes a row cut off by the top edge: a scroll of two and a half rows gives
    // 2. The lower limit of 0 keeps a negative scroll from being cast to an unsigned number.
    const auto first = static_cast<std::size_t>(std::max(0.0f, std::floor(list.scroll() / ROW)));
    // Counting goes on while a row's top edge lies above the inner bottom, so a partly visible
    // last row is included. A list scrolled past its end gives a count of 0.
    std::size_t end = first;
    while (end < list.count() && inner_top + static_cast<float>(end) * ROW - list.scroll() < inner_bottom) ++end;
    return {first, end - first};
}

// Takes a snapshot that `changed_rows` can compare later. Labels are copied for the visible rows
// alone, which keeps it cheap for a search that matches a large store.
ListLook rows_of(const List& list) {
    ListLook rows{list.scroll(), list.count(), list.selected(), list.hovered(), {}};
    const auto [first, count] = rows_in_view(list);
    rows.labels.reserve(count);
    for (std::size_t row = first; row < first + count; ++row) rows.labels.push_back(list.label(row));
    return rows;
}

// Adds to `out` the areas of a list that differ from an earlier snapshot, either the whole list or
// single rows.
void changed_rows(const List& list, const ListLook& before, std::vector<core::Rect>& out) {
    // The scrollbar follows the scroll and the count.
    if (before.scroll != list.scroll() || before.count != list.count()) {
        out.push_back(list.rect());
        return;
    }
    // With scroll and count unchanged, both looks begin at the same row, so label k of the
    // snapshot belongs to row `first + k` now.
    const auto [first, count] = rows_in_view(list);
    const float inner_top = list.rect().y + 3.0f;
    const float inner_bottom = list.rect().bottom() - 3.0f;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t row = first + k;
        // A row needs redrawing when its text differs or when it gained or lost the selection or
        // the hover. Moving the selection from row 3 to row 5 therefore yields two rectangles and
        // leaves row 4 alone.
        const bool same = k < before.labels.size() && before.labels[k] == list.label(row) &&
                          (before.selected == row) == (list.selected() == row) &&
                          (before.hovered == row) == (list.hovered() == row);
        if (same) continue;
        const float top = inner_top + static_cast<float>(row) * ROW - list.scroll();
        // A row cut off by an edge is clipped to the inner area, so the damage never reaches
        // outside the list.
        const float y0 = std::max(top, inner_top);
        const float y1 = std::min(top + ROW, inner_bottom);
        out.push_back({list.rect().x + 1.0f, y0, list.rect().width - 2.0f, y1 - y0});
    }
}

}  // namespace

// Opens on the session's place, or on the user's top folder when there is none. Members are
// initialised in the order of their declaration, so the layout and the two chosen cells must stay
// declared before the lists built from them.
PresetBrowser::PresetBrowser(core::Rect rect, SharedStore store, std::vector<model::FactoryPreset> factory,
                             const EditorState& state)
    : m_layout(BrowserLayout::make(rect, state.session().io != nullptr,
                                   state.session().io != nullptr && state.session().io->can_share(),
                                   Lettering::shared())),
      m_editor(state.layout().size),
      m_shared(SharedCell::make(std::move(store), std::move(factory),
                                state.session().place.value_or(Place::user(std::nullopt)))),
      m_io(state.session().io),
      m_place_chosen(std::make_shared<std::optional<std::size_t>>()),
      m_preset_chosen(std::make_shared<std::optional<std::size_t>>()),
      m_places(chooser(m_layout.places, {}, m_place_chosen)),
      m_presets(chooser(m_layout.presets, {}, m_preset_chosen)),
      m_search(search_field(m_layout.search)),
      m_lettering(Lettering::shared()) {
    // Starts the polling interval now, as `rebuild` below already asks for a reading.
    m_checked = state.now;
    rebuild(state);
    // When this gives no watch, `update` polls the store instead.
    m_watch = m_shared.borrow()->store.watch();
}

// The parts of the session whose change makes the lists out of date. `update` compares this with
// the last one kept in `m_seen`.
PresetBrowser::Seen PresetBrowser::seen(const EditorState& state) const {
    const PresetSession& session = state.session();
    return {session.name, session.place, session.flash};
}

void PresetBrowser::rebuild(const EditorState& state) {
    {
        // Shown at once as last read; the reading asked for follows on a tick.
        auto shared = m_shared.borrow();
        // The borrow ends with this block, because `rebuild_places` below borrows the same cell
        // for writing. The catalogue is made again only when the known tree differs from the one
        // it holds.
        const std::optional<std::vector<Folder>>& known = shared->store.known_tree();
        const std::span<const Folder> shown = m_catalogue.tree();
        if (known && !std::equal(shown.begin(), shown.end(), known->begin(), known->end()))
            m_catalogue = Catalogue::of(*known, shared->factory, std::move(m_catalogue));
    }
    // Must come before `rebuild_places`: it sets `m_asked`, which keeps a selected place that
    // isn't in the old tree from being reset to the top folder.
    read_again();
    m_seen = seen(state);
    // Rows and entries may have moved under a drag in progress.
    m_drag.reset();
    rebuild_places();
    rebuild_presets(state);
}

// Asks for a fresh tree without waiting for it. The callback holds the shared cell and not the
// browser, so it may still arrive after the panel has closed; `update` collects what it leaves
// there.
void PresetBrowser::read_again() {
    m_asked = true;
    // The store handle is copied out so that the borrow has ended before `read_tree` runs, since
    // the callback borrows the cell for writing.
    SharedStore store = m_shared.borrow()->store;
    store.read_tree([shared = m_shared](std::vector<Folder> tree, std::chrono::steady_clock::time_point started) {
        shared.borrow_mut()->reading = StoreWatch::Reading{std::move(tree), started};
    });
}

// Shows a tree read from the store and returns true only if that changed the lists. `before`, when
// given, receives a snapshot from just before the change, unless it already holds an earlier one.
bool PresetBrowser::show_reading(std::optional<StoreWatch::Reading> reading, const EditorState& state, bool reveal,
                                 std::optional<Look>* before) {
    // One begun before what this browser shows may not hold its own changes yet.
    if (!reading || reading->started < m_read) return false;
    // Recorded even when the tree turns out the same, so a reading begun earlier is still turned
    // away afterwards.
    m_read = reading->started;
    const std::span<const Folder> shown = m_catalogue.tree();
    if (std::equal(shown.begin(), shown.end(), reading->tree.begin(), reading->tree.end())) return false;
    if (before && !*before) *before = look();
    m_catalogue = Catalogue::of(std::move(reading->tree), m_shared.borrow()->factory, std::move(m_catalogue));
    // The drag holds an index into `m_shown`, which is about to be filled anew.
    m_drag.reset();
    rebuild_places();
    rebuild_presets(state, reveal);
    return true;
}

void PresetBrowser::rebuild_places() {
    const std::span<const PlaceRow> rows = m_catalogue.rows();
    // Headers and the new-folder row never match, so the selection can only rest on a real place.
    const auto find = [rows](const Place& place) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].kind == PlaceRow::Kind::Place && rows[i].place == place) return i;
        }
        return std::nullopt;
    };
    std::optional<std::size_t> selected;
    {
        auto shared = m_shared.borrow_mut();
        selected = find(shared->selected);
        // A place of the browser's own making may be missing only from what
        // was read before; the reading asked for will show it.
        if (!selected && !m_asked) {
            // The selected place is gone from an up-to-date tree, for instance because its folder
            // was deleted elsewhere, so the user's top folder takes over.
            shared->selected = Place::user(std::nullopt);
            selected = find(shared->selected);
        }
    }
    std::vector<std::string> labels;
    std::vector<std::uint8_t> dimmed;
    labels.reserve(rows.size());
    for (const PlaceRow& row : rows) {
        labels.push_back(row.label());
        dimmed.push_back(row.kind == PlaceRow::Kind::Header ? 1 : 0);
    }
    // The list is replaced as a whole below, so its scroll has to be carried over by hand.
    const float scroll = m_places.scroll();
    m_places = chooser(m_layout.places, std::move(labels), m_place_chosen);
    m_places.set_dimmed(std::move(dimmed));
    m_places.set_selected(selected);
    m_places.set_scroll(scroll);
}

// Fills `m_shown` with catalogue indices for the current query and place, then builds the list
// over them. The labels read `m_catalogue` and `m_shown` through `this` when asked for, so code
// that replaces the catalogue must call this before the list is read again.
void PresetBrowser::rebuild_presets(const EditorState& state, bool reveal) {
    const Place selected = m_shared.borrow()->selected;
    m_catalogue.matching(m_query, selected, m_shown);
    // A query of nothing but spaces counts as no search, and labels are then made in their plain
    // form.
    const bool searching = !model::unicode::trim(m_query).empty();

    // A rebuild of the same view keeps its scroll; a new place or query starts at the top.
    std::pair<std::string, Place> view{m_query, selected};
    const float scroll = m_presets_view == view ? m_presets.scroll() : 0.0f;
    m_presets_view = std::move(view);
    // A search may show every preset in the store: labels are made as rows are drawn.
    m_presets = List(
        m_layout.presets, m_shown.size(),
        [this, searching](std::size_t row) { return m_catalogue.label(m_shown[row], searching); },
        noting(m_preset_chosen));
    m_presets.set_scroll(scroll);

    // A row is selected only if it matches the session by both place and name; the name alone
    // could belong to presets in two folders.
    const PresetSession& session = state.session();
    if (!session.place || !session.name) return;
    for (std::size_t row = 0; row < m_shown.size(); ++row) {
        const std::size_t entry = m_shown[row];
        if (m_catalogue.place(entry) != *session.place || m_catalogue.name(entry) != *session.name) continue;
        m_presets.set_selected(row);
        if (!reveal) break;
        // Centres the row, then keeps the scroll within the list. With room for 5 rows and 20 in
        // the list, row 10 scrolls by 8 rows and shows 8 to 12. Row 1 stays at 0, and row 19 would
        // ask for 17 but stops at 15. When all rows fit, the upper limit is 0.
        const float visible = m_layout.presets.height - 6.0f;
        const float count = static_cast<float>(m_shown.size());
        m_presets.set_scroll(std::min(std::max(static_cast<float>(row) * ROW - (visible - ROW) / 2.0f, 0.0f),
                                      std::max(count * ROW - visible, 0.0f)));
        break;
    }
}

std::vector<Entry> PresetBrowser::shown() const {
    std::vector<Entry> out;
    out.reserve(m_shown.size());
    for (const std::size_t i : m_shown) out.push_back(m_catalogue.entry(i));
    return out;
}

// Picks one message by urgency: the progress of running store work first, then the last message
// set by an action, then the store's own problem.
std::optional<std::string> PresetBrowser::status() const {
    auto shared = m_shared.borrow();
    if (StoreWorker* worker = shared->store.worker()) {
        if (std::optional<std::string> progress = worker->progress()) return progress;
    }
    if (shared->status) return shared->status;
    return shared->store.problem();
}

void PresetBrowser::say(std::optional<std::string> message) { m_shared.borrow_mut()->status = std::move(message); }

void PresetBrowser::load(std::size_t index, EditorState& state) {
    if (index >= m_shown.size()) return;
    // Copied, because a user preset's text arrives later, when `m_shown` may list something else.
    const Entry entry = m_catalogue.entry(m_shown[index]);
    if (entry.is_user()) {
        // Read on the store's reader; the preset loads on the tick that has it.
        SharedStore store = m_shared.borrow()->store;
        // The callback keeps the shared cell and the address of the editor state, not the browser.
        // The state must therefore outlive the answer, while the browser need not.
        store.ask<model::Result<std::string>>(
            [path = entry.path()](const PresetStore& disk) { return disk.load_text(path); },
            [shared = m_shared, entry, on = &state](model::Result<std::string> text) {
                load_text(shared, entry, text, *on);
            });
        return;
    }
    // Starts out as gone, so a factory preset with no match by category and name ends in the same
    // "has gone" message as a deleted file.
    model::Result<std::string> text = model::Error{std::string(PRESET_GONE)};
    if (const auto* factory = entry.place.as_factory()) {
        for (const model::FactoryPreset& preset : m_shared.borrow()->factory) {
            if (preset.category == factory->category && preset.name == entry.name) {
                text = preset.text;
                break;
            }
        }
    }
    load_text(m_shared, entry, text, state);
}

Reply PresetBrowser::save_as(const EditorState& state) const {
    std::optional<std::string> folder;
    const Place selected = m_shared.borrow()->selected;
    // The dialog starts in the selected user folder; with a factory place selected it gets no
    // folder.
    if (const auto* user = selected.as_user()) folder = user->folder;
    // A saved preset ends whatever the status line said before, as Save does.
    std::unique_ptr<SaveAs> dialog = save_as_dialog(state, m_layout.panel, std::move(folder), [shared = m_shared] {
        // If the cell is in use at that moment, the update is skipped. Otherwise the flag makes
        // the next `update` read the store again.
        if (auto open = shared.try_borrow_mut()) {
            (*open)->status.reset();
            (*open)->rebuild = true;
        }
    });
    if (!dialog) return {};
    return {Reply::Push{std::move(dialog)}};
}

// Gives the row in the places list that would take the dragged preset. Only a user preset can be
// moved, and only to a user place other than its own; a header, the new-folder row, a factory
// place or empty space gives nothing. `drop` and `drag_rects` both ask here, so the highlighted
// row is the one that receives the preset.
std::optional<std::size_t> PresetBrowser::drop_target(std::size_t index, core::Point p) const {
    if (index >= m_shown.size() || !m_layout.places.contains(p)) return std::nullopt;
    const Place& from = m_catalogue.place(m_shown[index]);
    if (from.as_user() == nullptr) return std::nullopt;
    const std::optional<std::size_t> row = m_places.row_at(p);
    if (!row) return std::nullopt;
    const PlaceRow& target = m_catalogue.rows()[*row];
    if (target.kind != PlaceRow::Kind::Place || target.place.as_user() == nullptr || target.place == from) {
        return std::nullopt;
    }
    return row;
}

core::Rect PresetBrowser::ghost_rect(core::Point p) const {
    // Used when there is no drag with a valid row to measure.
    float width = 150.0f;
    if (m_drag && m_drag->index < m_shown.size()) {
        width = m_lettering.width(m_catalogue.name(m_shown[m_drag->index]), TEXT_SIZE, 1.0f) + 24.0f;
    }
    const core::Rect& panel = m_layout.panel;
    width = std::min(width, m_layout.presets.width - 2.0f);
    // Keeps the ghost 1 unit inside the panel. In a panel from 100 to 400, a ghost 120 wide can
    // sit from 101 to 279, so a pointer at 390 gives 279 and not 378. The inner `max` keeps the
    // upper limit from falling below the lower one, which `std::clamp` requires.
    const float x = std::clamp(p.x - 12.0f, panel.x + 1.0f, std::max(panel.right() - 1.0f - width, panel.x + 1.0f));
    const float y = std::clamp(p.y - ROW / 2.0f, panel.y + 1.0f, std::max(panel.bottom() - 1.0f - ROW, panel.y + 1.0f));
    return {x, y, width, ROW};
}

// The row's top edge in panel coordinates, which lies outside the list when the row is scrolled
// away. Empty only for a row past the end, so callers that have checked the row may dereference
// it.
std::optional<float> PresetBrowser::row_top(const List& list, std::size_t row) const {
    if (row >= list.count()) return std::nullopt;
    return list.rect().y + 3.0f + static_cast<float>(row) * ROW - list.scroll();
}

// Finds the hovered row that carries a menu button: a user's named folder or a user's preset. It
// depends on the lists' hover, so it is right only after they have taken the latest move.
std::optional<PresetBrowser::MenuRow> PresetBrowser::menu_row() const {
    if (const auto row = m_places.hovered(); row && *row < m_catalogue.rows().size()) {
        if (m_catalogue.rows()[*row].is_user_folder()) {
            return MenuRow{true, *row, row_button(m_layout.places, *row_top(m_places, *row))};
        }
    }
    if (const auto row = m_presets.hovered(); row && *row < m_shown.size()) {
        if (m_catalogue.place(m_shown[*row]).as_user() != nullptr) {
            return MenuRow{false, *row, row_button(m_layout.presets, *row_top(m_presets, *row))};
        }
    }
    return std::nullopt;
}

// The areas a drag paints: the ghost and, over a valid target, that row with 1 unit more above and
// below. Empty until the drag has started.
std::vector<core::Rect> PresetBrowser::drag_rects() const {
    if (!m_drag || !m_drag->started) return {};
    std::vector<core::Rect> rects{ghost_rect(m_drag->at)};
    if (const auto target = drop_target(m_drag->index, m_drag->at)) {
        const float top = *row_top(m_places, *target);
        rects.push_back({m_layout.places.x, top - 1.0f, m_layout.places.width, ROW + 2.0f});
    }
    return rects;
}

core::CursorKind PresetBrowser::cursor(float x, float y) const {
    const core::Point p{x, y};
    if (m_layout.close.contains(p) || m_layout.button_at(p)) return core::CursorKind::Hand;
    // Tested before the rows, because the button lies on top of one.
    if (const auto row = menu_row(); row && row->button.contains(p)) return core::CursorKind::Hand;
    if (m_layout.search.contains(p)) return core::CursorKind::Text;
    if (const auto row = m_places.row_at(p)) {
        return m_catalogue.rows()[*row].kind == PlaceRow::Kind::Header ? core::CursorKind::Arrow
                                                                       : core::CursorKind::Hand;
    }
    if (m_presets.row_at(p)) return core::CursorKind::Hand;
    return core::CursorKind::Arrow;
}

PresetBrowser::Look PresetBrowser::look() const {
    return {rows_of(m_places), rows_of(m_presets), status(), m_drag.has_value() && m_drag->started};
}

// Compares the panel with an earlier look; the status line counts as one area.
std::vector<core::Rect> PresetBrowser::changed_since(const Look& before) const {
    std::vector<core::Rect> rects;
    changed_rows(m_places, before.places, rects);
    changed_rows(m_presets, before.presets, rects);
    if (status() != before.status) rects.push_back(m_layout.status());
    return rects;
}

Reply PresetBrowser::input(const core::RawEvent& event, EditorState& state) {
    // Taken before `handle`, which may replace both lists.
    const Look before = look();
    Reply reply = handle(event, state);
    // A redraw of the whole browser becomes the rows that changed and the
    // search field; a dragged row's ghost may be anywhere, so it keeps the whole.
    if (!std::holds_alternative<Reply::Redraw>(reply.what) || before.dragging || dragging()) return reply;
    std::vector<core::Rect> rects = changed_since(before);
    rects.push_back(m_layout.search);
    return damage(std::move(rects));
}

Reply PresetBrowser::handle(const core::RawEvent& event, EditorState& state) {
    if (const auto* down = std::get_if<core::raw::Down>(&event.kind)) return press(down->position, event, state);
    if (std::holds_alternative<core::raw::Up>(event.kind)) return release(event, state);
    if (const auto* move = std::get_if<core::raw::Move>(&event.kind)) return hover(move->position, event, state);
    // The wheel scrolls the list under the pointer, whichever was used last.
    if (const auto* wheel = std::get_if<core::raw::Wheel>(&event.kind)) {
        if (m_layout.places.contains(wheel->position)) return m_places.input(event, state);
        if (m_layout.presets.contains(wheel->position)) return m_presets.input(event, state);
        return {};
    }
    if (const auto* keyboard = std::get_if<core::raw::Keyboard>(&event.kind)) return key(*keyboard, event, state);
    return {};
}

Reply PresetBrowser::press(core::Point p, const core::RawEvent& event, EditorState& state) {
    // A new press ends a drag whose release never arrived.
    m_drag.reset();
    if (m_layout.close.contains(p)) return {Reply::Close{}};
    if (m_layout.search.contains(p)) return m_search.input(event, state);
    if (const auto button = m_layout.button_at(p)) return footer(*button, state);
    // Comes before the lists, so a press on the button opens the menu without also pressing the
    // row beneath.
    if (const auto row = menu_row(); row && row->button.contains(p)) return row_menu(*row, p);
    if (m_layout.places.contains(p)) {
        const auto row = m_places.row_at(p);
        // Headers are labels, so the press never reaches the list and can't choose them.
        if (row && m_catalogue.rows()[*row].kind == PlaceRow::Kind::Header) return {};
        return m_places.input(event, state);
    }
    if (m_layout.presets.contains(p)) {
        // The list has to take the press first, since `pressed` then names the row that may be
        // dragged. The drag is only prepared here; `hover` starts it once the pointer has moved
        // far enough.
        Reply reply = m_presets.input(event, state);
        if (const auto row = m_presets.pressed(); row && *row < m_shown.size()) {
            if (m_catalogue.place(m_shown[*row]).as_user() != nullptr) m_drag = Drag{*row, p, p, false};
        }
        return reply;
    }
    return {};
}

Reply PresetBrowser::release(const core::RawEvent& event, EditorState& state) {
    Reply reply = m_search.input(event, state);
    if (m_drag && m_drag->started) {
        // Without this the list would still hold the press that began the drag.
        m_presets.cancel_press();
        return Reply::combine(std::move(reply), drop(state));
    }
    // A drag that never started was a plain click, so the release goes on to the lists.
    m_drag.reset();
    reply = Reply::combine(std::move(reply), m_places.input(event, state));
    reply = Reply::combine(std::move(reply), m_presets.input(event, state));
    // Runs after both lists have handled the release, because acting on a choice may replace them.
    return Reply::combine(std::move(reply), chosen(state));
}

Reply PresetBrowser::hover(core::Point p, const core::RawEvent& event, EditorState& state) {
    Reply reply = m_search.input(event, state);
    if (m_drag) {
        // Collected before the position changes, so the ghost and target row at the old position
        // are redrawn along with those at the new one.
        std::vector<core::Rect> rects = drag_rects();
        m_drag->at = p;
        // The distance is measured from the press and must exceed 4. A move by (3, 2) is about 3.6
        // and stays a click; (3, 3) is about 4.2 and starts the drag, which then stays started
        // even if the pointer comes back.
        if (!m_drag->started && std::hypot(p.x - m_drag->from.x, p.y - m_drag->from.y) > DRAG_START) {
            m_drag->started = true;
        }
        if (m_drag->started) {
            for (const core::Rect& r : drag_rects()) rects.push_back(r);
            // Only the places list follows the pointer during a drag, as that is where a preset
            // can be dropped.
            reply = Reply::combine(std::move(reply), m_places.input(event, state));
            return Reply::combine(std::move(reply), damage(std::move(rects)));
        }
    }
    reply = Reply::combine(std::move(reply), m_places.input(event, state));
    reply = Reply::combine(std::move(reply), m_presets.input(event, state));

    std::vector<core::Rect> rects;
    const bool on_close = m_layout.close.contains(p);
    if (on_close != m_close_hovered) {
        m_close_hovered = on_close;
        rects.push_back(m_layout.close);
    }
    const std::optional<FooterButton> on_button = m_layout.button_at(p);
    if (on_button != m_footer_hovered) {
        // The hovered button came from `button_at`, so it has a rectangle in this layout.
        if (m_footer_hovered) rects.push_back(*m_layout.button_rect(*m_footer_hovered));
        if (on_button) rects.push_back(*m_layout.button_rect(*on_button));
        m_footer_hovered = on_button;
    }
    // Asked after both lists took the move above, since it goes by their hovered rows.
    const auto row = menu_row();
    const bool on_menu = row && row->button.contains(p);
    if (on_menu != m_menu_button_hovered) {
        m_menu_button_hovered = on_menu;
        if (row) rects.push_back(row->button);
    }
    if (rects.empty()) return reply;
    return Reply::combine(std::move(reply), damage(std::move(rects)));
}

Reply PresetBrowser::key(const core::raw::Keyboard& keyboard, const core::RawEvent& event, EditorState& state) {
    if (is_list_key(keyboard.key.kind)) {
        // The list handles the key and may note a row, for instance on Enter; `chosen` then loads
        // it.
        Reply reply = m_presets.input(event, state);
        return Reply::combine(std::move(reply), chosen(state));
    }
    const std::string before = m_search.text();
    Reply reply = m_search.input(event, state);
    std::string after = m_search.text();
    // Keys that move the caret or do nothing leave the text alone, and the lists needn't be made
    // again.
    if (after == before) return reply;
    m_query = std::move(after);
    rebuild_presets(state);
    return {Reply::Redraw{}};
}

Reply PresetBrowser::chosen(EditorState& state) {
    // The exchange empties the note as it is read, so one click can't be acted on twice.
    if (const auto row = std::exchange(*m_place_chosen, std::nullopt)) return choose_place(*row, state);
    if (const auto row = std::exchange(*m_preset_chosen, std::nullopt)) {
        load(*row, state);
        return {Reply::Redraw{}};
    }
    return {};
}

Reply PresetBrowser::choose_place(std::size_t row, EditorState& state) {
    if (row >= m_catalogue.rows().size()) return {};
    // Copied, because making a new folder replaces the catalogue that owns the row.
    const PlaceRow chosen_row = m_catalogue.rows()[row];
    switch (chosen_row.kind) {
        case PlaceRow::Kind::Header:
            return {};
        case PlaceRow::Kind::Place:
            // The new place is set and the search cleared before the rebuilds, which read both.
            // Choosing a place thus ends a search and shows that place's presets from the top.
            m_shared.borrow_mut()->selected = chosen_row.place;
            m_query.clear();
            m_search.set_text("");
            rebuild_places();
            rebuild_presets(state);
            return {Reply::Redraw{}};
        case PlaceRow::Kind::NewFolder:
            break;
    }
    // A handle of its own, so the cell isn't borrowed during the calls on the store below.
    SharedStore store = m_shared.borrow()->store;
    if (store.refused("", "")) {
        say("Couldn't make a new folder: " + *store.busy_reason());
        return {Reply::Redraw{}};
    }
    // Named from the tree as last read and made on the store's reader, before
    // the rename the prompt over its row may ask for.
    const std::string made = free_folder_name(store.known_folders());
    // Only a failure is reported; on success the folder's row is already showing.
    store.change<model::Status>(
        std::nullopt, [name = made](PresetStore& disk) { return disk.add_folder(name); },
        [shared = m_shared](const model::Status& added) {
            if (!added) shared.borrow_mut()->report(added);
        });
    {
        // The selection and the enlarged tree must both be in place before `rebuild`, which finds
        // the folder's row from them. The block ends the borrow that `rebuild` needs for itself.
        auto shared = m_shared.borrow_mut();
        shared->status.reset();
        shared->selected = Place::user(made);
        // Its row is needed now, for the name prompt over it.
        shared->store.know(with_folder(shared->store.known_tree(), made), std::chrono::steady_clock::now());
    }
    m_query.clear();
    m_search.set_text("");
    rebuild(state);
    const auto selected = m_places.selected();
    if (!selected) return {Reply::Redraw{}};
    // The user names the new folder at once, over its row.
    reveal(m_places, *selected);
    // Computed after `reveal`, since the row's position depends on the scroll.
    const core::Rect field{m_layout.places.x + 1.0f, *row_top(m_places, *selected), m_layout.places.width - 2.0f,
                           ROW};
    return {Reply::Push{folder_rename(m_shared, made, field)}};
}

// Opens the menu for a row found by `menu_row`, which has already checked that the row exists and
// that a places row has a folder name. `field` covers the row so that a rename can be typed over
// it.
Reply PresetBrowser::row_menu(const MenuRow& row, core::Point at) {
    const float top = *row_top(row.places ? m_places : m_presets, row.row);
    if (row.places) {
        const PlaceRow& place = m_catalogue.rows()[row.row];
        const core::Rect field{m_layout.places.x + 1.0f, top, m_layout.places.width - 2.0f, ROW};
        return {Reply::Push{folder_menu(m_shared, bounds(), *place.place.as_user()->folder, at, field)}};
    }
    const Entry entry = m_catalogue.entry(m_shown[row.row]);
    const core::Rect field{m_layout.presets.x + 1.0f, top, m_layout.presets.width - 2.0f, ROW};
    return {Reply::Push{preset_menu(m_shared, bounds(), entry, at, field)}};
}

Reply PresetBrowser::footer(FooterButton button, EditorState& state) {
    switch (button) {
        case FooterButton::Random:
            state.randomise_preset();
            say(std::nullopt);
            return {Reply::Redraw{}};
        case FooterButton::Init:
            state.init_preset();
            say(std::nullopt);
            return {Reply::Redraw{}};
        case FooterButton::Save: {
            // Copied now, so the message names the preset as it was when the save was asked for.
            const std::string name = state.session().name.value_or("");
            // An empty result means the preset can't be saved where it is, and Save then acts as
            // Save As. Otherwise the callback reports: success sets the flash, which `update` sees
            // and answers by reading the store again, and failure puts its error in the status
            // line.
            const std::optional<model::Status> saved =
                state.save_preset_in_place([&state, name, shared = m_shared](const model::Status& outcome) {
                    if (outcome) state.flash_preset("Saved " + in_quotes(name));
                    shared.borrow_mut()->status = outcome ? std::nullopt : std::optional<std::string>(outcome.error());
                });
            if (!saved) return save_as(state);
            return {Reply::Redraw{}};
        }
        case FooterButton::SaveAs:
            return save_as(state);
        case FooterButton::Export:
            return {Reply::Push{export_menu(m_shared, bounds(), *m_layout.button_rect(FooterButton::Export))}};
        case FooterButton::Import:
            if (m_io) m_io->import();
            return {};
        case FooterButton::Share: {
            if (!m_io) return {};
            // Shares the current sound's text, not the preset selected in the list.
            const model::Status shared = m_io->share(state.current_preset_text().text);
            say(shared ? std::string("Link copied") : shared.error());
            return {Reply::Redraw{}};
        }
    }
    return {};
}

Reply PresetBrowser::drop(EditorState& state) {
    // Copied before the reset, because its index and last position are still needed to find the
    // target.
    const Drag drag = *m_drag;
    m_drag.reset();
    const std::optional<std::size_t> target = drop_target(drag.index, drag.at);
    if (!target) return {Reply::Redraw{}};
    const Entry entry = m_catalogue.entry(m_shown[drag.index]);
    const Place destination = m_catalogue.rows()[*target].place;
    // The move's closure captures the string itself through this reference, so the `string_view`
    // it passes on points into its own copy even after this function has returned.
    const std::optional<std::string>& folder = destination.as_user()->folder;
    change_store(
        m_shared, "move", entry.path().display(),
        [path = entry.path(), folder](PresetStore& store) {
            return store.move_to(path, folder ? std::optional<std::string_view>(*folder) : std::nullopt);
        },
        [shared = m_shared, entry, destination, &state](const model::Status& moved) {
            auto record = shared.borrow_mut();
            // The session and the selected place follow the preset only once it has really moved;
            // after a failure the browser stays where it was and shows the error.
            if (moved) {
                follow_move(state, entry, destination);
                record->selected = destination;
            }
            record->report(moved);
        });
    return {Reply::Redraw{}};
}

// Called on the editor's ticks to bring the lists and status line up to date, returning the whole
// panel, the changed areas or nothing.
PanelUpdate PresetBrowser::update(const EditorState& state) {
    const Seen now_seen = seen(state);
    // A save announces itself in the flash; the browser's own flows raise the
    // flag. Either may have changed the store, so it is read again.
    bool reread = std::exchange(m_shared.borrow_mut()->rebuild, false) || now_seen.flash != m_seen.flash;
    // What showed before the lists were made again here, to redraw only what changed.
    std::optional<Look> before;
    // Another program may add or remove folders; their names are a cheap look
    // at the store, made now and then rather than on every tick.
    // Another instance or program changed the store: the lists follow in
    // place, keeping the selection and the scroll.
    bool watched = false;
    // Taken out of the cell even when `reread` is set; it is then dropped, as `rebuild` asks for a
    // newer one.
    std::optional<StoreWatch::Reading> asked = std::exchange(m_shared.borrow_mut()->reading, std::nullopt);
    // Cleared before the tree is shown, so `rebuild_places` may now treat a missing selected place
    // as really gone.
    if (asked) m_asked = false;
    // The reading a rebuild asked for reveals the current preset, as the rebuild would have.
    if (!reread) watched = show_reading(std::move(asked), state, true);
    if (!reread && m_watch) {
        std::optional<StoreWatch::Reading> reading = m_watch->take_changed();
        // The store learns the tree first, because the next call moves the reading away.
        if (reading) m_shared.borrow_mut()->store.know(reading->tree, reading->started);
        watched = show_reading(std::move(reading), state, false, &before) || watched;
    }
    // Polling stands in for a watch and waits while a reading is still due. The second test
    // restarts it if the editor clock has gone back; otherwise no check would come until the clock
    // passed the old time again.
    if (!reread && !m_watch && !m_asked && (state.now - m_checked >= FOLDER_CHECK_MS || state.now < m_checked)) {
        m_checked = state.now;
        read_again();
    }
    const bool relist = reread || watched || now_seen != m_seen;
    if (reread) {
        rebuild(state);
    } else if (now_seen != m_seen) {
        // Loading another preset changes nothing on disk: the lists are made
        // again from what was read, to select and reveal it.
        if (!before) before = look();
        m_seen = now_seen;
        m_drag.reset();
        rebuild_places();
        rebuild_presets(state);
    }
    // The whole panel is redrawn when there is no earlier look to compare with, or when a ghost
    // was showing, since it may have covered any part of the panel.
    if (relist && (reread || !before || before->dragging)) {
        m_shown_status = status();
        return {PanelUpdate::Whole{}};
    }
    // The look was taken during this tick and may already hold the new message, so the comparison
    // uses the status last reported for drawing.
    if (before) before->status = m_shown_status;
    std::vector<core::Rect> rects = before ? changed_since(*before) : std::vector<core::Rect>{};
    std::optional<std::string> status_now = status();
    // With a look at hand, `changed_since` has already compared the status.
    if (!before && status_now != m_shown_status) rects.push_back(m_layout.status());
    m_shown_status = std::move(status_now);
    if (rects.empty()) return {};
    return {std::move(rects)};
}

}  // namespace loomcanvas::browser

namespace loomcanvas {

// Builds a browser centred in the editor, or returns null when the state has no preset setup.
std::unique_ptr<browser::PresetBrowser> browser_for(const EditorState& state) {
    std::optional<PresetSetup> setup = state.preset_setup();
    if (!setup) return nullptr;
    const core::Size editor = state.layout().size;
    // Leaves 16 units free in total and stops at the preferred size. An 800 by 300 editor gets a
    // panel of 520 by 284 at (140, 8). A NaN size would pass through the arithmetic, so it falls
    // back to the preferred size.
    const auto fit = [](float room, float most) {
        const float clear = room - 16.0f;
        return std::isnan(clear) ? most : std::min(clear, most);
    };
    const float width = fit(editor.width, 520.0f);
    const float height = fit(editor.height, 320.0f);
    const core::Rect rect{std::round((editor.width - width) * 0.5f), std::round((editor.height - height) * 0.5f),
                          width, height};
    return std::make_unique<browser::PresetBrowser>(rect, std::move(setup->store), std::move(setup->factory), state);
}

}  // namespace loomcanvas
