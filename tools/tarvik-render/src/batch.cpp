/*
 * Renders many files in parallel. plan_batch turns the inputs into tasks with distinct output
 * paths and collects what it can't plan as failure lines; run_batch then lets worker threads draw
 * tasks from a shared counter while the calling thread shows progress. One mutex guards the
 * summary and the console while workers run, and progress travels through atomics. A file that
 * fails is reported and counted without halting the others, whereas the stop flag ends the whole
 * run.
 */
#include <render/batch.hpp>

#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace render {
namespace {

using tool_kit::Failure;

bool is_audio(const fs::path& path) {
    const std::string ext = path.extension().string();
    for (const char* known : {".wav", ".flac", ".aif", ".aiff", ".aifc"}) {
        if (tool_kit::same_name(ext, known)) return true;
    }
    return false;
}

// Only walk asks this, so a dot file named directly as an input is still planned.
bool hidden(const fs::path& path) { return path.filename().string().starts_with('.'); }

// Compares what the paths refer to, not their spelling. An error, such as an output folder that
// doesn't exist yet, counts as "not the same".
bool same_entry(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Adds the audio files under `folder` (never following links to folders, nor
// entering the batch's own output folder) to the plan.
void walk(const fs::path& root, const fs::path& folder, const fs::path& into, Plan& plan) {
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    // An error part-way through drops the entries already gathered, so a folder is planned whole
    // or reported once. Its sibling folders are still walked.
    if (ec) {
        plan.failures.push_back("cannot read folder \"" + folder.string() + "\": " + ec.message());
        return;
    }
    // Directory order is unspecified. Sorting keeps the plan repeatable, including which of two
    // clashing files comes first and keeps its place in plan_batch.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const auto& entry : entries) {
        const fs::path& path = entry.path();
        if (hidden(path)) continue;
        std::error_code kind;
        // is_directory follows links, so a link to a folder fails this test and the one below and
        // is skipped, which also rules out endless loops. A link to an audio file is taken.
        if (entry.is_directory(kind) && !entry.is_symlink(kind)) {
            if (!same_entry(path, into)) walk(root, path, into, plan);
        } else if (is_audio(path) && !entry.is_directory(kind)) {
            // The tree below `root` is kept: with root "a" and output folder "out", "a/b/c.wav"
            // goes to "out/b/c.wav".
            plan.tasks.push_back({path, into / path.lexically_relative(root)});
        }
    }
}

std::string one_line_of(const std::exception& e) { return e.what(); }

// The folders made for outputs, removed again at the end when nothing landed in them.
class MadeFolders {
public:
    // Makes `folder` and any missing parents; throws Failure.
    void make(const fs::path& folder) {
        std::vector<fs::path> missing;
        std::error_code ec;
        // Climbs until something exists. A relative path ends at the empty path, while a
        // filesystem root is its own parent and needs the break.
        for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
            missing.push_back(p);
            if (p == p.parent_path()) break;
        }
        // Parents come last in `missing`, so going backwards makes each one before its child.
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            // False without an error means the folder is already there, perhaps just made by
            // another worker. It isn't recorded then, so remove_empty touches only folders this
            // run made.
            if (fs::create_directory(*it, ec)) {
                const std::lock_guard lock(m_mutex);
                m_made.push_back(*it);
            } else if (ec) {
                throw Failure{"cannot make folder \"" + it->string() + "\": " + ec.message()};
            }
        }
    }
    void remove_empty() {
        // Deepest first: "out/a/b" must go before "out/a" can be found empty. No lock is taken, so
        // the workers must have been joined.
        std::sort(m_made.begin(), m_made.end(), [](const fs::path& a, const fs::path& b) {
            return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
        });
        std::error_code ec;
        for (const auto& folder : m_made) {
            if (fs::is_empty(folder, ec)) fs::remove(folder, ec);
        }
    }

private:
    std::mutex m_mutex;
    std::vector<fs::path> m_made;
};

bool exists_at_all(const fs::path& path) {
    // lstat doesn't follow links, so a link to nowhere still counts as existing and is kept unless
    // overwriting is on.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A failure line names the file it is about.
std::string about(const Task& task, const std::string& why) {
    if (why.find(task.input.string()) != std::string::npos || why.find(task.output.string()) != std::string::npos)
        return why;
    return "\"" + task.input.string() + "\": " + why;
}

}  // namespace

unsigned available_cores() {
    cpu_set_t set;
    // The affinity mask counts the cores this process may run on, which can be fewer than the
    // machine has. The fallback may answer 0 for "unknown", hence its floor of 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(CPU_COUNT(&set), 1));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

Plan plan_batch(const std::vector<std::string>& inputs, const fs::path& folder, bool recursive) {
    Plan plan;
    for (const auto& input : inputs) {
        std::error_code ec;
        if (fs::is_directory(input, ec)) {
            if (!recursive)
                throw Failure{"\"" + input + "\" is a folder: add --recursive to render the audio files in it"};
            walk(input, input, folder, plan);
        } else {
            // Only the file name survives, so "a/x.wav" and "b/x.wav" clash here and the loop
            // below reports the second. A missing input is planned too and fails when a worker
            // opens it.
            plan.tasks.push_back({input, folder / fs::path(input).filename()});
        }
    }
    // Two inputs of the same name would overwrite each other's result.
    std::map<fs::path, const Task*> seen;
    std::vector<Task> unique;
    for (const auto& task : plan.tasks) {
        // Normalised so that "out/./x.wav" and "out/x.wav" give one key. `seen` points into
        // plan.tasks, which must not change until the loop ends.
        const fs::path key = fs::absolute(task.output).lexically_normal();
        if (const auto [at, fresh] = seen.emplace(key, &task); !fresh) {
            plan.failures.push_back("\"" + task.input.string() + "\" and \"" + at->second->input.string() +
                                    "\" would both be written to \"" + task.output.string() + "\"");
            continue;
        }
        unique.push_back(task);
    }
    plan.tasks = std::move(unique);
    return plan;
}

Summary run_batch(const Plugin& plugin, const Recipe& recipe, const Plan& plan, const BatchSettings& settings,
                  const std::atomic<bool>& stop, Console& console) {
    Summary summary;
    summary.files = plan.tasks.size() + plan.failures.size();
    summary.failed = plan.failures.size();
    std::mutex mutex;  // guards the console and the summary
    for (const auto& failure : plan.failures) console.error(failure);

    // 8 jobs for 3 tasks become 3, and 0 becomes 1. An empty plan still gets one worker, which
    // leaves at once; the inner max keeps the upper bound from falling below the lower.
    const unsigned jobs = unsigned(std::clamp<std::size_t>(settings.jobs, 1, std::max<std::size_t>(plan.tasks.size(), 1)));
    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> finished{0};
    std::vector<std::atomic<std::uint64_t>> current(jobs);
    MadeFolders folders;
    std::condition_variable all_done;
    unsigned running = jobs;

    const auto work = [&](std::atomic<std::uint64_t>& share) {
        for (;;) {
            // Each index is handed out once, so no two workers share a task.
            const std::size_t i = next.fetch_add(1);
            if (i >= plan.tasks.size() || stop.load(std::memory_order_relaxed)) break;
            const Task& task = plan.tasks[i];
            try {
                if (!settings.overwrite && exists_at_all(task.output)) {
                    const std::lock_guard lock(mutex);
                    ++summary.kept;
                    console.note("kept \"" + task.output.string() + "\": it exists (--overwrite replaces it)");
                } else {
                    // The format and the input are checked before any folder is made, so a file
                    // failing here leaves nothing behind.
                    const int format = output_format(task.output);
                    Input input = Input::open_file(task.input.string());
                    folders.make(task.output.parent_path());
                    tool_kit::Output output(task.output);
                    const Report report = render_one(plugin, recipe, input, output.fd(), task.output, format, stop,
                                                     Progress{&share});
                    // Reached only when render_one returns normally; an exception skips the
                    // commit. The lock comes afterwards so that rendering itself runs in parallel.
                    output.commit();
                    const std::lock_guard lock(mutex);
                    if (const auto warning = clip_warning(report)) console.error(about(task, *warning));
                    ++summary.rendered;
                    summary.audio_seconds += double(report.frames) / report.rate;
                }
            } catch (const Interrupted&) {
                // An interrupted file counts as neither rendered nor failed. The worker still
                // reaches the countdown below, without which the waiting thread would never wake
                // for good.
                break;
            } catch (const Failure& failure) {
                const std::lock_guard lock(mutex);
                ++summary.failed;
                console.error(about(task, failure.text));
            } catch (const std::exception& e) {
                const std::lock_guard lock(mutex);
                ++summary.failed;
                console.error(about(task, one_line_of(e)));
            }
            // Kept and failed files count as finished too, so the progress can reach its end.
            finished.fetch_add(1, std::memory_order_relaxed);
            share.store(0, std::memory_order_relaxed);
        }
        const std::lock_guard lock(mutex);
        // Changed under the mutex, so the waiting thread can't miss the last worker between its
        // test and its sleep.
        if (--running == 0) all_done.notify_all();
    };

    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < jobs; ++j) workers.emplace_back(work, std::ref(current[j]));
    const double total = double(std::max<std::size_t>(plan.tasks.size(), 1)) * double(Progress::PER_FILE);
    {
        std::unique_lock lock(mutex);
        // The lock is released while waiting and held again while drawing, so progress and
        // workers' messages don't meet on the console. With 4 tasks, one finished and one at half
        // of PER_FILE, the fraction is 1.5 / 4 = 0.375.
        while (!all_done.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; })) {
            double done = double(finished.load(std::memory_order_relaxed)) * double(Progress::PER_FILE);
            for (const auto& share : current) done += double(share.load(std::memory_order_relaxed));
            console.progress(std::min(done / total, 1.0));
        }
    }
    // After the joins, the summary and the folder list can be used without a lock.
    for (auto& worker : workers) worker.join();
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    summary.interrupted = stop.load();
    if (!summary.interrupted) console.progress(1.0);
    folders.remove_empty();
    return summary;
}

}  // namespace render
