#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <loomcanvas/clap/clap_api.hpp>
#include <loomcanvas/plugin_ui/product.hpp>
#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/model/text_file_reader.hpp>

namespace loomcanvas::clap {

// The load key of a factory preset: "{category}/{name}".
[[nodiscard]] std::string factory_load_key(const model::FactoryPreset& preset);

// What a host's preset indexer sees of the product: the factory bank inside
// the plug-in and the user preset folder as a file location. Holds copies of
// everything it reports, so it outlives nothing it was made from.
class PresetProvider {
public:
    static const clap_preset_discovery_provider* create(const clap_preset_discovery_indexer* indexer,
                                                        const clap_preset_discovery_provider_descriptor* descriptor,
                                                        const plugin_ui::EditorProduct& product, std::string plugin_id);
    PresetProvider(const PresetProvider&) = delete;
    PresetProvider& operator=(const PresetProvider&) = delete;

private:
    PresetProvider(const clap_preset_discovery_indexer* indexer,
                   const clap_preset_discovery_provider_descriptor* descriptor, const plugin_ui::EditorProduct& product,
                   std::string plugin_id);

    bool declare() const;
    bool factory_metadata(const clap_preset_discovery_metadata_receiver& receiver) const;
    bool file_metadata(const char* location, const clap_preset_discovery_metadata_receiver& receiver) const;

    static bool CLAP_ABI provider_init(const clap_preset_discovery_provider* provider) noexcept;
    static void CLAP_ABI provider_destroy(const clap_preset_discovery_provider* provider) noexcept;
    static bool CLAP_ABI get_metadata(const clap_preset_discovery_provider* provider, std::uint32_t location_kind,
                                      const char* location,
                                      const clap_preset_discovery_metadata_receiver* receiver) noexcept;
    static const void* CLAP_ABI get_extension(const clap_preset_discovery_provider* provider,
                                              const char* extension_id) noexcept;

    clap_preset_discovery_provider m_provider;
    const clap_preset_discovery_indexer* m_indexer;
    std::string m_plugin_id;
    model::AppVersion m_app;
    std::vector<model::FactoryPreset> m_factory;
    std::optional<std::filesystem::path> m_user_folder;
    std::string m_user_folder_text;  // normal form, no trailing slash
    mutable model::TextFileReader m_reader;  // for whichever crawl holds m_reading
    mutable std::atomic<bool> m_reading{false};
};

}  // namespace loomcanvas::clap
