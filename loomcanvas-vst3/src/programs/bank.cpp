/*
 * Groups the factory presets that parse into one list per category, in order of first appearance,
 * and maps normalized program-change values to programs and back. Ids follow from a list's place
 * in m_lists, so both lookups are plain index arithmetic.
 */
#include "bank.hpp"

#include <algorithm>
#include <cmath>

namespace loomcanvas::vst3::programs {

Bank::Bank(std::span<const model::FactoryPreset> presets, std::span<const model::ParamSpec> table) {
    for (const model::FactoryPreset& preset : presets) {
        auto parsed = model::Preset::parse(preset.text);
        if (!parsed) continue;
        auto list = std::find_if(m_lists.begin(), m_lists.end(),
                                 [&](const List& l) { return l.category == preset.category; });
        if (list == m_lists.end()) {
            List fresh;
            fresh.category = preset.category;
            // The second category gets id 2 and parameter id 0x7A000001.
            fresh.id = std::int32_t(m_lists.size() + 1);
            fresh.param_id = FIRST_PARAM_ID + std::uint32_t(m_lists.size());
            m_lists.push_back(std::move(fresh));
            // push_back may reallocate, so the iterator is taken anew.
            list = m_lists.end() - 1;
        }
        list->names.push_back(preset.name);
        list->values.push_back(parsed->values_for(table));
    }
}

const Bank::List* Bank::list_of_param(std::uint32_t param_id) const noexcept {
    // The first test keeps the unsigned subtraction from wrapping.
    if (param_id < FIRST_PARAM_ID || param_id - FIRST_PARAM_ID >= m_lists.size()) return nullptr;
    return &m_lists[param_id - FIRST_PARAM_ID];
}

const Bank::List* Bank::list_by_id(std::int32_t id) const noexcept {
    if (id < 1 || std::size_t(id) > m_lists.size()) return nullptr;
    return &m_lists[std::size_t(id) - 1];
}

std::optional<std::size_t> Bank::program_at(const List& list, double normalized) noexcept {
    if (std::isnan(normalized) || list.names.empty()) return std::nullopt;
    const double position = std::clamp(normalized, 0.0, 1.0);
    const std::size_t count = list.names.size();
    // Of 4 programs, 0.5 picks index 2; 1.0 would give 4 and is held to 3.
    return std::min(count - 1, std::size_t(position * double(count)));
}

double Bank::normalized_of(const List& list, std::size_t program) noexcept {
    // program_at undoes this: index 2 of 4 becomes 0.667, and 0.667 * 4 truncates to 2.
    return list.names.size() > 1 ? double(program) / double(list.names.size() - 1) : 0.0;
}

}  // namespace loomcanvas::vst3::programs
