/*
 * Turns the built-in preset entries into the model's records once, on the first call.
 */
#include <tarvik/factory.hpp>

#include <tarvik/factory_bank.hpp>

namespace tarvik {

const std::vector<loomcanvas::model::FactoryPreset>& factory_presets() {
    // The language guards this initialization against concurrent first calls, and the returned
    // reference stays valid until the program exits.
    static const std::vector<loomcanvas::model::FactoryPreset> bank = [] {
        std::vector<loomcanvas::model::FactoryPreset> out;
        out.reserve(factory_bank::COUNT);
        for (std::size_t i = 0; i < factory_bank::COUNT; ++i) {
            const factory_bank::Entry& e = factory_bank::ENTRIES[i];
            out.push_back({std::string(e.category), std::string(e.name), std::string(e.text)});
        }
        return out;
    }();
    return bank;
}

}  // namespace tarvik
