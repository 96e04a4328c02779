#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <loomcanvas/model/param.hpp>

namespace loomcanvas::plugin {

// Parameter id -> table index, sorted by id. Built once at init, immutable after.
class ParamIds {
public:
    // Validates the table: every row needs an id and ids must be unique.
    // Answers the map, or the error text for the start-up diagnostic.
    static std::variant<ParamIds, std::string> create(std::span<const model::ParamSpec> table);

    // Real-time safe.
    [[nodiscard]] std::optional<std::uint32_t> index(std::uint32_t id) const noexcept;
    [[nodiscard]] std::size_t size() const noexcept { return m_pairs.size(); }

private:
    struct Pair {
        std::uint32_t id;
        std::uint32_t index;
    };
    std::vector<Pair> m_pairs;
};

}  // namespace loomcanvas::plugin
