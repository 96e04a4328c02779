#include <tarvik/factory.hpp>

namespace tarvik {

const std::vector<loomcanvas::model::FactoryPreset>& factory_presets() {
    static const std::vector<loomcanvas::model::FactoryPreset> bank;
    return bank;
}

}  // namespace tarvik
