#pragma once

#include <loomcanvas/presets/store.hpp>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace loomcanvas::host_native {

class DirStore;

// Watches a DirStore's root and folders with inotify on a thread of its own.
// A burst of changes (an import, a folder deleted) is read as one: the tree
// is read once the events have paused for a moment, or at the latest a short
// while after the first, so a long burst still shows as it goes.
class DirWatch final : public StoreWatch {
public:
    // Nothing when inotify can't be had.
    static std::unique_ptr<DirWatch> start(const std::filesystem::path& root);
    DirWatch(const DirWatch&) = delete;
    DirWatch& operator=(const DirWatch&) = delete;
    ~DirWatch() override;

    [[nodiscard]] std::optional<Reading> take_changed() override;
    [[nodiscard]] std::size_t readings() const override { return m_readings.load(std::memory_order_acquire); }

private:
    DirWatch(std::filesystem::path root, int inotify, int wake);
    void run();
    // Watches the root and every folder the tree lists (a folder already
    // watched keeps its watch).
    void watch_tree(const std::vector<Folder>& tree);
    // Reads the tree, watches its folders and hands it over.
    void publish(const DirStore& store);

    std::filesystem::path m_root;
    int m_inotify;
    int m_wake;  // an eventfd: written to stop the thread
    std::mutex m_mutex;  // held only to hand a tree over
    std::optional<Reading> m_changed;
    std::atomic<std::size_t> m_readings{0};
    std::thread m_thread;
};

}  // namespace loomcanvas::host_native
