/*
 * Runs store reads one after another on a thread of its own. A read queued by ask is run by serve
 * and then waits in a second queue until take_run collects it. One mutex covers both queues and
 * the stop flag, and serve gives it up while a read runs, so asking does not wait for the disk.
 */
#include <loomcanvas/presets/store_reader.hpp>

#include <loomcanvas/presets/store.hpp>

#include <utility>

namespace loomcanvas {

StoreReader::StoreReader(std::unique_ptr<PresetStore> store) : m_store(std::move(store)) {
    m_thread = std::thread([this] { serve(); });
}

StoreReader::~StoreReader() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void StoreReader::ask(std::unique_ptr<StoreRead> read) {
    if (!read) return;
    ++m_pending;
    {
        const std::lock_guard lock(m_mutex);
        m_asked.push_back(std::move(read));
    }
    m_wake.notify_one();
}

std::vector<std::unique_ptr<StoreRead>> StoreReader::take_run() {
    std::vector<std::unique_ptr<StoreRead>> run;
    {
        const std::lock_guard lock(m_mutex);
        run.swap(m_run);
    }
    // Counted down on collection, so a read that has run but was not taken still counts as
    // pending.
    m_pending -= run.size();
    return run;
}

void StoreReader::serve() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || !m_asked.empty(); });
        // Stop is tested before the queue: reads not yet started are dropped.
        if (m_stop) return;
        std::unique_ptr<StoreRead> read = std::move(m_asked.front());
        m_asked.pop_front();
        lock.unlock();
        read->run(*m_store);
        lock.lock();
        m_run.push_back(std::move(read));
    }
}

}  // namespace loomcanvas
