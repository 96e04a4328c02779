/*
 * Runs long store jobs in the background, one at a time, and words their progress for the user.
 * The constructor starts an opening sweep of the store, start chains a job's thread behind it, and
 * take_finished gives the job back once it has run. The owner's side holds the job and its kind,
 * while two atomic flags publish what the threads wrote. Ending asks both the sweep and the job to
 * stop, then joins.
 */
#include <loomcanvas/presets/store_work.hpp>

#include <algorithm>
#include <utility>

namespace loomcanvas {
namespace {

// 5000 as "5,000".
std::string grouped(std::size_t n) {
    std::string digits = std::to_string(n);
    // Works from the right, so an insertion does not shift the places still to come: 1234567
    // becomes 1234,567 at 7 and 1,234,567 at 4.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string_view verb(WorkKind kind) {
    switch (kind) {
        case WorkKind::Import:
            return "Importing";
        case WorkKind::DeleteFolder:
            return "Deleting";
        case WorkKind::Export:
            return "Exporting";
    }
    return "Working";
}

}  // namespace

std::string progress_text(WorkKind kind, std::size_t done, std::size_t total) {
    std::string text(verb(kind));
    // A total of zero leaves the counts out; done is capped, so 12 of 10 reads as 10 of 10.
    if (total != 0) text += " " + grouped(std::min(done, total)) + " of " + grouped(total);
    return text + "\u2026";
}

std::string interrupted_text(const InterruptedImport& import) {
    return "The last import stopped after " + grouped(import.done) + " of " + grouped(import.total) + " presets";
}

std::string busy_reason(WorkKind kind) {
    switch (kind) {
        case WorkKind::Import:
            return "presets are still being imported";
        case WorkKind::DeleteFolder:
            return "a folder is still being deleted";
        case WorkKind::Export:
            return "presets are still being exported";
    }
    return "the presets are busy";
}

StoreWorker::StoreWorker(std::unique_ptr<PresetStore> store) : m_store(std::move(store)) {
    if (!m_store) return;
    m_thread = std::thread([this] {
        m_store->clear_leftovers(m_clearing);
        if (!m_clearing.stopping()) m_interrupted = m_store->take_interrupted();
        // Pairs with the acquire in take_interrupted: once the flag is seen, m_interrupted belongs
        // to the caller.
        m_swept.store(true, std::memory_order_release);
    });
}

StoreWorker::~StoreWorker() { end(); }

void StoreWorker::end() {
    if (!m_thread.joinable()) return;
    // Both are told to stop, because the job's thread may still be waiting for the sweep to end.
    m_clearing.stop();
    if (m_progress) m_progress->stop();
    m_thread.join();
}

void StoreWorker::shutdown() {
    end();
    // The thread uses the job through a raw pointer, so the job is freed after the join.
    m_job.reset();
}

std::optional<InterruptedImport> StoreWorker::take_interrupted() {
    if (!m_swept.load(std::memory_order_acquire)) return std::nullopt;
    return std::exchange(m_interrupted, std::nullopt);
}

std::optional<WorkKind> StoreWorker::kind() const {
    if (!m_job) return std::nullopt;
    return m_kind;
}

std::optional<std::string> StoreWorker::progress() const {
    if (!m_job) return std::nullopt;
    return progress_text(m_kind, m_progress->done(), m_progress->total());
}

std::optional<std::string> StoreWorker::busy_reason() const {
    if (!m_job) return std::nullopt;
    return loomcanvas::busy_reason(m_kind);
}

bool StoreWorker::start(WorkKind kind, std::unique_ptr<StoreJob> job) {
    // A job that has finished still blocks the next one until take_finished has collected it.
    if (m_job || !job) return false;
    m_job = std::move(job);
    m_kind = kind;
    m_progress = std::make_unique<WorkProgress>();
    m_finished.store(false, std::memory_order_relaxed);
    // The opening sweep, when still running, keeps the store until it ends;
    // the job's thread waits for it, never the editor.
    std::thread before = std::move(m_thread);
    m_thread = std::thread([this, job = m_job.get(), progress = m_progress.get(), before = std::move(before)]() mutable {
        if (before.joinable()) before.join();
        job->run(*m_store, *progress);
        // Everything the job wrote is seen by whoever sees this.
        m_finished.store(true, std::memory_order_release);
    });
    return true;
}

std::unique_ptr<StoreJob> StoreWorker::take_finished() {
    if (!m_job || !m_finished.load(std::memory_order_acquire)) return nullptr;
    // The thread has nothing left to do but return.
    m_thread.join();
    return std::move(m_job);
}

}  // namespace loomcanvas
