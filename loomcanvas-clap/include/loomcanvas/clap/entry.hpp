#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <loomcanvas/clap/clap_api.hpp>
#include <loomcanvas/plugin/identity.hpp>
#include <loomcanvas/plugin/product.hpp>
#include <loomcanvas/plugin_ui/product.hpp>

namespace loomcanvas::clap {

// A destroyed instance record. It stays allocated until the library's last
// deinit so that a host calling into a destroyed plug-in is refused, not crashed.
class Retired {
public:
    virtual ~Retired() = default;
};

// The library's one entry holder: a reference-counted descriptor and factory
// table behind the only mutex in the plug-in. A failure that unwinds while the
// mutex is held poisons the holder, which then refuses all further work.
class EntryHolder {
public:
    EntryHolder(const plugin::Identity& identity, plugin::DspFactory make_dsp,
                plugin_ui::EditorFactory make_editor) noexcept;
    EntryHolder(const EntryHolder&) = delete;
    EntryHolder& operator=(const EntryHolder&) = delete;
    ~EntryHolder();

    bool init() noexcept;
    void deinit() noexcept;
    const void* get_factory(const char* factory_id) noexcept;

    // Keeps a destroyed instance's record until the last deinit (main thread).
    void retire(std::unique_ptr<Retired> record) noexcept;

    // For tests: the number of init calls not yet matched by deinit.
    [[nodiscard]] std::uint64_t reference_count() noexcept;

private:
    struct Initialised;
    struct Discovery;
    static std::uint32_t CLAP_ABI get_plugin_count(const clap_plugin_factory* factory) noexcept;
    static const clap_plugin_descriptor* CLAP_ABI get_plugin_descriptor(const clap_plugin_factory* factory,
                                                                        std::uint32_t index) noexcept;
    static const clap_plugin* CLAP_ABI create_plugin(const clap_plugin_factory* factory, const clap_host* host,
                                                     const char* plugin_id) noexcept;
    static std::uint32_t CLAP_ABI provider_count(const clap_preset_discovery_factory* factory) noexcept;
    static const clap_preset_discovery_provider_descriptor* CLAP_ABI provider_descriptor(
        const clap_preset_discovery_factory* factory, std::uint32_t index) noexcept;
    static const clap_preset_discovery_provider* CLAP_ABI create_provider(
        const clap_preset_discovery_factory* factory, const clap_preset_discovery_indexer* indexer,
        const char* provider_id) noexcept;
    void initialise_locked();

    plugin::Identity m_identity;
    plugin::DspFactory m_make_dsp;
    plugin_ui::EditorFactory m_make_editor;
    std::mutex m_mutex;
    bool m_poisoned = false;
    std::uint64_t m_count = 0;
    std::unique_ptr<Initialised> m_state;
    std::vector<std::unique_ptr<Retired>> m_retired;
};

// The framework's CLAP binding for product P: P names its identity in
// `P::IDENTITY` and makes its two sides with `P::make_dsp()` and `P::make_editor()`.
template <class P>
class Clap {
    // Declared before ENTRY, whose initialiser may only name what precedes it.
    static bool CLAP_ABI entry_init(const char*) noexcept { return holder().init(); }
    static void CLAP_ABI entry_deinit() noexcept { holder().deinit(); }
    static const void* CLAP_ABI entry_get_factory(const char* id) noexcept { return holder().get_factory(id); }

public:
    static constexpr clap_plugin_entry ENTRY{
        {1, 2, 2},
        &Clap::entry_init,
        &Clap::entry_deinit,
        &Clap::entry_get_factory,
    };

    static EntryHolder& holder() noexcept {
        static EntryHolder instance(P::IDENTITY, &P::make_dsp, &P::make_editor);
        return instance;
    }
};

}  // namespace loomcanvas::clap
