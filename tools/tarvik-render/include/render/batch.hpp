#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <render/render.hpp>

namespace render {

// One file of a batch: where it is read and where its result goes.
struct Task {
    std::filesystem::path input;
    std::filesystem::path output;
};

// The batch for these inputs: each file into `folder` under its own name, and
// with `recursive` each folder's audio files (.wav, .flac, .aif, .aiff, .aifc,
// hidden ones left out) under their path inside that folder, in name order.
// A folder that cannot be listed and a second input aimed at the same output
// are failures, reported with the batch; a folder without `recursive` throws
// Failure before anything starts.
struct Plan {
    std::vector<Task> tasks;
    std::vector<std::string> failures;
};
Plan plan_batch(const std::vector<std::string>& inputs, const std::filesystem::path& folder, bool recursive);

// Where a batch tells what happens. Lines come one at a time, from any thread;
// progress comes from the thread that runs the batch.
class Console {
public:
    virtual ~Console() = default;
    virtual void note(const std::string& line) = 0;   // standard output
    virtual void error(const std::string& line) = 0;  // standard error
    virtual void progress(double fraction) = 0;
};

struct BatchSettings {
    unsigned jobs = 1;
    bool overwrite = false;
};

struct Summary {
    std::size_t files = 0, rendered = 0, kept = 0, failed = 0;
    double audio_seconds = 0.0;  // of the files rendered
    double seconds = 0.0;        // wall clock for the whole batch
    bool interrupted = false;
};

// Renders every task on `settings.jobs` threads, each file through its own
// instance exactly as a single render does, written to a temporary file and
// renamed into place when complete. An existing output is kept unless
// `overwrite`. A file that fails is reported and the batch goes on. When
// `stop` is raised, every render stops, and nothing partial, temporary or
// left empty stays behind.
Summary run_batch(const Plugin& plugin, const Recipe& recipe, const Plan& plan, const BatchSettings& settings,
                  const std::atomic<bool>& stop, Console& console);

// Every core this process may run on.
unsigned available_cores();

}  // namespace render
