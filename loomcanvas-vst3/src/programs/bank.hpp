#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <loomcanvas/model/param.hpp>
#include <loomcanvas/model/preset.hpp>

namespace loomcanvas::vst3::programs {

// The factory bank as VST3 program lists: one list per category, each in a
// unit of its own with a program-change parameter that selects a preset.
class Bank {
public:
    // Ids of the program-change parameters start here, far from any table id.
    static constexpr std::uint32_t FIRST_PARAM_ID = 0x7A000000;

    struct List {
        std::string category;
        // The unit and program list ids (the same number, from 1).
        std::int32_t id = 0;
        std::uint32_t param_id = 0;
        std::vector<std::string> names;
        // Per program, one clamped plain value per table row.
        std::vector<std::vector<float>> values;
    };

    // Main thread; presets that do not parse are left out.
    Bank(std::span<const model::FactoryPreset> presets, std::span<const model::ParamSpec> table);

    [[nodiscard]] const std::vector<List>& lists() const noexcept { return m_lists; }
    // The list a program-change parameter selects in, by parameter id. Real-time safe.
    [[nodiscard]] const List* list_of_param(std::uint32_t param_id) const noexcept;
    // The list with this unit or list id. Real-time safe.
    [[nodiscard]] const List* list_by_id(std::int32_t id) const noexcept;
    // The program a normalized program-change value picks. Real-time safe.
    [[nodiscard]] static std::optional<std::size_t> program_at(const List& list, double normalized) noexcept;
    [[nodiscard]] static double normalized_of(const List& list, std::size_t program) noexcept;

private:
    std::vector<List> m_lists;
};

}  // namespace loomcanvas::vst3::programs
