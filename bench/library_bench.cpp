// Importing a dropped preset bank: parsing it and merging it into the store.
// The worst case for choosing names is a bank whose sections all share one
// name, each then written as "Name 2", "Name 3", ... The store is kept in
// memory so that the time is the import's own, not the disk's.
#include <loomcanvas/presets/library.hpp>
#include <loomcanvas/presets/store.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace lc = loomcanvas;
using lc::model::Status;

// A flat store in memory: enough for an import, nothing more.
class MemoryStore final : public lc::PresetStore {
public:
    [[nodiscard]] std::vector<lc::Folder> tree() const override {
        std::vector<lc::Folder> out(1);
        for (const auto& [path, text] : m_presets) out.front().presets.push_back(path.second);
        return out;
    }
    [[nodiscard]] std::optional<std::string> read(const lc::PresetPath& path) const override {
        const auto found = m_presets.find({path.folder.value_or(""), path.name});
        if (found == m_presets.end()) return std::nullopt;
        return found->second;
    }
    Status write(const lc::PresetPath& path, std::string_view text) override {
        m_presets[{path.folder.value_or(""), path.name}] = std::string(text);
        return {};
    }
    Status remove(const lc::PresetPath&) override { return {}; }
    Status add_folder(std::string_view) override { return {}; }
    Status rename_folder(std::string_view, std::string_view) override { return {}; }
    Status remove_folder(std::string_view) override { return {}; }
    Status rename(const lc::PresetPath&, std::string_view) override { return {}; }
    Status move_to(const lc::PresetPath&, std::optional<std::string_view>) override { return {}; }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_presets;
};

constexpr std::string_view SECTION = "\n[Pad]\nname = Pad\np1 = 0.5\n";
constexpr std::int64_t SECTION_BYTES = SECTION.size();
constexpr std::int64_t BANK_LIMIT = std::int64_t{64} << 20;

// A bank of `count` sections all named "Pad", each a minimal preset.
std::string clashing_bank(std::size_t count) {
    std::string text = "# loomcanvas preset library\nlibrary = 1\n";
    text.reserve(text.size() + count * SECTION.size());
    for (std::size_t i = 0; i < count; ++i) text += SECTION;
    return text;
}

void BM_ImportClashing(benchmark::State& state) {
    const std::string bank = clashing_bank(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        MemoryStore store;
        const auto library = lc::parse_library(bank);
        const lc::LibraryImport outcome = lc::import_library(store, *library, std::nullopt);
        benchmark::DoNotOptimize(outcome.imported);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bank.size()));
    state.counters["bank_bytes"] = static_cast<double>(bank.size());
}

BENCHMARK(BM_ImportClashing)
    ->Name("library/import_clashing")
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(65536)
    // As many sections as fit in the largest drop the editor reads (64 MiB).
    ->Arg(BANK_LIMIT / SECTION_BYTES)
    ->Unit(benchmark::kMillisecond);

}  // namespace
