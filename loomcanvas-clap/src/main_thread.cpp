#include "main_thread.hpp"

#include <loomcanvas/bridge/side.hpp>

namespace loomcanvas::clap {
namespace {
constexpr std::size_t RING_CAPACITY = 1024;
constexpr std::size_t FRAME_WORDS = 0;
}  // namespace

MainThread::MainThread(std::span<const model::ParamSpec> table) {
    std::vector<float> defaults;
    defaults.reserve(table.size());
    for (const auto& spec : table) defaults.push_back(spec.default_value);
    auto bridge = bridge::bridge_with_frame(defaults, RING_CAPACITY, FRAME_WORDS);
    m_ui = std::make_unique<bridge::UiLink>(std::move(bridge.ui));
    m_values = std::move(defaults);
    link.emplace(std::move(bridge.engine));
}

void MainThread::pump() {
    m_ui->poll_host([this](std::uint32_t index, float value) {
        if (index < m_values.size()) m_values[index] = value;
    });
}

}  // namespace loomcanvas::clap
