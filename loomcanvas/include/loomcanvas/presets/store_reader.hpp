#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace loomcanvas {

class PresetStore;

// One short look at a store (a listing, a preset's text, what has a name) or
// one small change to it (a save, a rename), run away from the editor and
// answered back on the editor's thread.
class StoreRead {
public:
    virtual ~StoreRead() = default;
    // On the reader's thread; touches only the read's own members and the store.
    virtual void run(PresetStore& store) = 0;
    // On the editor's thread, once `run` is done.
    virtual void answer() = 0;
};

// Runs reads and small changes of a store on a thread of its own, one after
// another in the order asked (a read asked after a change sees it), over a store of its own that reaches the same presets, so that
// a busy disk or another process holding the folder never stalls the editor.
// Reads don't wait for the store's worker: a listing taken during an import
// shows the import as far as it has got. The editor asks and takes the
// answered reads back on its ticks; neither ever waits for the thread, but
// destroying the reader waits for the read in hand and drops the others
// unanswered. Editor's thread only.
class StoreReader {
public:
    explicit StoreReader(std::unique_ptr<PresetStore> store);
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;
    ~StoreReader();

    void ask(std::unique_ptr<StoreRead> read);
    // The reads run since the last take, in the order asked; not answered yet.
    [[nodiscard]] std::vector<std::unique_ptr<StoreRead>> take_run();
    // Reads asked and not taken back yet.
    [[nodiscard]] std::size_t pending() const { return m_pending; }

private:
    void serve();

    std::unique_ptr<PresetStore> m_store;  // the thread's only
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<StoreRead>> m_asked;
    std::vector<std::unique_ptr<StoreRead>> m_run;
    bool m_stop = false;
    std::size_t m_pending = 0;
    std::thread m_thread;
};

}  // namespace loomcanvas
