// Fuzz target for the state blob decoder (see cmake/Fuzz.cmake): what decodes
// must encode again and decode to the same UI pairs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include <loomcanvas/plugin/state.hpp>
#include <tarvik/params.hpp>

namespace state = loomcanvas::plugin::state;

// The id table is built once and serves all runs. A parameter the blob leaves out stays at 0 and
// an absent zoom becomes 1, so values and zoom need not match the input, but the UI pairs must.
// Refused input simply returns; a failed second decode or changed pairs abort, which the fuzzer
// reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto made = loomcanvas::plugin::ParamIds::create(tarvik::PARAMS);
    const auto& ids = std::get<loomcanvas::plugin::ParamIds>(made);
    const auto result = state::decode(std::span(data, size), ids);
    if (const auto* decoded = std::get_if<state::Decoded>(&result)) {
        std::vector<float> values(tarvik::PARAMS.size());
        for (auto [index, value] : decoded->values) values[index] = value;
        const auto blob = state::encode(tarvik::PARAMS, values, decoded->ui, decoded->zoom.value_or(1.0f));
        const auto again = state::decode(blob, ids);
        if (!std::holds_alternative<state::Decoded>(again)) std::abort();
        if (std::get<state::Decoded>(again).ui != decoded->ui) std::abort();
    }
    return 0;
}
