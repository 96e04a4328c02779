/*
 * Builds and searches the map from parameter id to table row. create collects a pair per row,
 * stops at a row without an id, sorts by id and then compares neighbours; index relies on that
 * order for its binary search.
 */
#include <loomcanvas/plugin/param_ids.hpp>

#include <algorithm>

namespace loomcanvas::plugin {

std::variant<ParamIds, std::string> ParamIds::create(std::span<const model::ParamSpec> table) {
    ParamIds ids;
    ids.m_pairs.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].id == model::NO_ID) {
            return "param " + std::to_string(i) + " (\"" + std::string(table[i].name) +
                   "\") has no id. Give every ParamSpec a stable `.id(n)`; hosts save automation "
                   "and projects against it";
        }
        ids.m_pairs.push_back({table[i].id, std::uint32_t(i)});
    }
    // Equal ids end up side by side, and the stable sort keeps them in table order, so the error
    // names the earlier row first.
    std::stable_sort(ids.m_pairs.begin(), ids.m_pairs.end(),
                     [](const Pair& a, const Pair& b) { return a.id < b.id; });
    for (std::size_t i = 1; i < ids.m_pairs.size(); ++i) {
        const Pair& a = ids.m_pairs[i - 1];
        const Pair& b = ids.m_pairs[i];
        if (a.id == b.id) {
            return "params \"" + std::string(table[a.index].name) + "\" and \"" +
                   std::string(table[b.index].name) + "\" share id " + std::to_string(a.id) +
                   ". Param ids must be unique";
        }
    }
    return ids;
}

std::optional<std::uint32_t> ParamIds::index(std::uint32_t id) const noexcept {
    std::size_t low = 0;
    std::size_t n = m_pairs.size();
    if (n == 0) return std::nullopt;
    // Halves the range without an early exit. With ids 10, 20, 30 and a search for 20, low moves
    // to 1, stays there as 30 is too large, and the test below confirms the match.
    while (n > 1) {
        const std::size_t half = n / 2;
        if (m_pairs[low + half].id <= id) low += half;
        n -= half;
    }
    if (m_pairs[low].id != id) return std::nullopt;
    return m_pairs[low].index;
}

}  // namespace loomcanvas::plugin
