#pragma once

#include <loomcanvas/presets/store.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace loomcanvas {

// What a long store job is doing, for its progress line and its busy reason.
enum class WorkKind : std::uint8_t { Import, DeleteFolder, Export };

// How far a store job has got and whether it should stop. The worker writes
// the counts and reads the stop request; the editor reads the counts and
// writes the stop request. Lock-free both ways.
class WorkProgress {
public:
    void set_total(std::size_t total) { m_total.store(total, std::memory_order_relaxed); }
    void advance(std::size_t count = 1) { m_done.fetch_add(count, std::memory_order_relaxed); }
    [[nodiscard]] std::size_t done() const { return m_done.load(std::memory_order_relaxed); }
    [[nodiscard]] std::size_t total() const { return m_total.load(std::memory_order_relaxed); }

    // Asks the job to end after the preset or file it is working on.
    void stop() { m_stop.store(true, std::memory_order_relaxed); }
    [[nodiscard]] bool stopping() const { return m_stop.load(std::memory_order_relaxed); }

private:
    std::atomic<std::size_t> m_done{0};
    std::atomic<std::size_t> m_total{0};
    std::atomic<bool> m_stop{false};
};

// One piece of store work. `run` is called on the worker's thread and may
// touch only the job's own members and the store it is given; everything
// else the job holds (editor objects it reports to) is for the editor's
// thread once the job comes back from the worker.
class StoreJob {
public:
    virtual ~StoreJob() = default;
    virtual void run(PresetStore& store, WorkProgress& progress) = 0;
};

// "Importing 1,200 of 5,000…"; "Importing…" while the total is not known yet.
[[nodiscard]] std::string progress_text(WorkKind kind, std::size_t done, std::size_t total);
// "The last import stopped after 2,169 of 5,000 presets".
[[nodiscard]] std::string interrupted_text(const InterruptedImport& import);
// Why a write or a second job is refused while a job of this kind runs.
[[nodiscard]] std::string busy_reason(WorkKind kind);

// Runs one store job at a time on a thread of its own, over a store of its
// own that reaches the same presets. Made, it first has its store clear what
// interrupted work left behind (`clear_leftovers`) and take the record of an
// interrupted import (`take_interrupted`), out of the editor's way
// and without counting as a job: the first job starts once that is done. The editor starts a job, reads its
// progress on its ticks and takes the finished job back; none of these ever
// waits for the worker. Destroying the worker asks a running job to stop
// after the preset in hand (every preset is written whole) and waits for
// that: the thread never outlives the code it runs. Editor's thread only.
class StoreWorker {
public:
    explicit StoreWorker(std::unique_ptr<PresetStore> store);
    StoreWorker(const StoreWorker&) = delete;
    StoreWorker& operator=(const StoreWorker&) = delete;
    ~StoreWorker();

    // A job was started and has not been taken back yet.
    [[nodiscard]] bool busy() const { return m_job != nullptr; }
    [[nodiscard]] std::optional<WorkKind> kind() const;
    // The progress line of the job in hand, finished or not.
    [[nodiscard]] std::optional<std::string> progress() const;
    // Why a write or a second job is refused now; nothing while idle.
    [[nodiscard]] std::optional<std::string> busy_reason() const;

    // Starts the job on the worker's thread; refused (false) while busy.
    bool start(WorkKind kind, std::unique_ptr<StoreJob> job);
    // The job once it has finished running, exactly once; nothing while it
    // runs or when there is none.
    [[nodiscard]] std::unique_ptr<StoreJob> take_finished();
    // Asks a running job to stop after the preset in hand, waits for that and
    // drops the job unfinished. A job holding a handle to this worker's store
    // would otherwise keep the worker, and its thread, alive.
    void shutdown();
    // The record of an import that stopped when a plug-in went away, found by
    // the opening sweep (which claims it for this worker); once, and nothing
    // until the sweep is done.
    [[nodiscard]] std::optional<InterruptedImport> take_interrupted();

private:
    void end();

    std::unique_ptr<PresetStore> m_store;  // touched by the worker's thread only while a job runs
    std::unique_ptr<StoreJob> m_job;
    WorkKind m_kind = WorkKind::Import;
    std::unique_ptr<WorkProgress> m_progress;
    WorkProgress m_clearing;  // the opening sweep's stop request
    std::optional<InterruptedImport> m_interrupted;  // the sweep's until `m_swept`, then the editor's
    std::atomic<bool> m_swept{false};
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};

}  // namespace loomcanvas
