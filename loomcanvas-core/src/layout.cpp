/*
 * Answers questions about a layout: which control lies under a point, which tabs belong to a page
 * group and which control has a given id. Visibility depends on a list of shown pages, indexed by
 * group, that the caller passes in.
 */
#include <loomcanvas/core/layout.hpp>

#include <algorithm>

namespace loomcanvas::core {

namespace {

bool takes_pointer(ControlKind kind) {
    return kind != ControlKind::Scope && kind != ControlKind::Meter;
}

}  // namespace

bool Layout::is_shown(const Control& control, std::span<const std::uint16_t> shown_pages) {
    if (!control.page) {
        return true;
    }
    // A group missing from the list shows its page 0, so an empty list is valid.
    const std::uint16_t shown =
        control.page->group < shown_pages.size() ? shown_pages[control.page->group] : 0;
    return shown == control.page->page;
}

std::optional<ControlId> Layout::hit_test_shown(std::span<const std::uint16_t> shown_pages,
                                                float x, float y) const {
    // Searched from the back, so where controls overlap the later one wins; scopes and meters let
    // the point through to what lies beneath.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if (takes_pointer(it->kind) && is_shown(*it, shown_pages) && it->rect.contains(x, y)) {
            return it->id;
        }
    }
    return std::nullopt;
}

std::optional<std::uint16_t> Layout::page_group(std::string_view name) const {
    for (std::size_t i = 0; i < page_groups.size() && i <= UINT16_MAX; ++i) {
        if (page_groups[i].name == name) {
            return static_cast<std::uint16_t>(i);
        }
    }
    return std::nullopt;
}

std::vector<TabControl> Layout::tabs(std::uint16_t group) const {
    std::vector<TabControl> found;
    if (group >= page_groups.size()) {
        return found;
    }
    const std::string_view name = page_groups[group].name;
    for (const Control& c : controls) {
        if ((c.kind == ControlKind::Tab || c.kind == ControlKind::Radio) && c.group == name) {
            found.push_back({c.id, c.position});
        }
    }
    // Equal positions keep the order of the controls.
    std::stable_sort(found.begin(), found.end(),
                     [](TabControl a, TabControl b) { return a.position < b.position; });
    return found;
}

const Control* Layout::control(ControlId id) const {
    // Quick path for ids that equal their index; otherwise the list is searched. The result points
    // into controls.
    if (id < controls.size() && controls[id].id == id) {
        return &controls[id];
    }
    const auto it = std::find_if(controls.begin(), controls.end(),
                                 [id](const Control& c) { return c.id == id; });
    return it != controls.end() ? &*it : nullptr;
}

}  // namespace loomcanvas::core
