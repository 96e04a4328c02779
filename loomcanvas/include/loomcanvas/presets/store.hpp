#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <loomcanvas/borrow_cell.hpp>
#include <loomcanvas/model/result.hpp>
#include <loomcanvas/presets/store_reader.hpp>

namespace loomcanvas {

class StoreWorker;
class WorkProgress;

// The reason `load_text` gives for a preset that is no longer there.
inline constexpr std::string_view PRESET_GONE = "it has gone";

// The address of one user preset; `folder` is absent at the top level.
struct PresetPath {
    std::string name;
    std::optional<std::string> folder;

    PresetPath(std::optional<std::string> folder_name, std::string preset_name)
        : name(std::move(preset_name)), folder(std::move(folder_name)) {}

    // "{folder}/{name}", or the name alone at the top level.
    [[nodiscard]] std::string display() const;
    friend bool operator==(const PresetPath&, const PresetPath&) = default;
};

// What a preset's file was when it was looked at, for a replace that must
// replace that file and nothing else: another file, a changed one, a link or a
// folder put there since gives another stamp.
struct PresetStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t type = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    friend bool operator==(const PresetStamp&, const PresetStamp&) = default;
};

// A bank import that stopped before its end because the plug-in went away:
// how far it got, and the bank, to resume it from.
struct InterruptedImport {
    std::size_t done = 0;
    std::size_t total = 0;
    std::string bank;
};

// One entry of a store's tree: the top level (no name) or one folder.
struct Folder {
    std::optional<std::string> name;
    std::vector<std::string> presets;  // in sort_names order
    friend bool operator==(const Folder&, const Folder&) = default;
};

// Watches a store for changes made elsewhere (another instance, another
// program) from a thread of its own, which reads the tree afresh after a burst
// of changes. The editor takes that tree on its ticks; never waits on the disk.
class StoreWatch {
public:
    virtual ~StoreWatch() = default;
    struct Reading {
        std::vector<Folder> tree;
        std::chrono::steady_clock::time_point started;  // when the reading began
    };
    // The tree read after the latest burst of changes, once; nothing when
    // nothing changed since the last take. A reading that began before the
    // owner's own latest one may be older than what the owner has.
    [[nodiscard]] virtual std::optional<Reading> take_changed() = 0;
    // How many trees it has read: a look at its progress.
    [[nodiscard]] virtual std::size_t readings() const = 0;
};

// A store of named preset texts with one level of folders. Const operations
// only read (shared access); the others change the store (exclusive access).
// Used on the editor's thread only.
class PresetStore {
public:
    virtual ~PresetStore() = default;

    // The top level first, then each folder in sort_names order.
    [[nodiscard]] virtual std::vector<Folder> tree() const = 0;
    // Absent when the preset cannot be read; never creates anything.
    [[nodiscard]] virtual std::optional<std::string> read(const PresetPath& path) const = 0;
    // Replaces any preset of that name.
    virtual model::Status write(const PresetPath& path, std::string_view text) = 0;
    virtual model::Status remove(const PresetPath& path) = 0;
    virtual model::Status add_folder(std::string_view name) = 0;
    virtual model::Status rename_folder(std::string_view old_name, std::string_view new_name) = 0;
    // Removes the folder with every preset inside it.
    virtual model::Status remove_folder(std::string_view name) = 0;
    // Why the store is unusable; nothing for a usable store.
    [[nodiscard]] virtual std::optional<std::string> problem() const;
    [[nodiscard]] virtual bool exists(const PresetPath& path) const;
    virtual model::Status rename(const PresetPath& path, std::string_view new_name) = 0;
    // Moves a preset into `folder` (absent: the top level); never creates the folder.
    virtual model::Status move_to(const PresetPath& path, std::optional<std::string_view> folder) = 0;
    // Adds "New Folder", "New Folder 2", ... (the first free name) and gives it.
    virtual model::Result<std::string> create_folder();
    // The names of the folders `tree` lists, in its order, without their
    // presets: a cheap look for what changed. The default reads the tree.
    [[nodiscard]] virtual std::vector<std::string> folder_names() const;

    // The preset's text, or why it can't be read: PRESET_GONE when nothing
    // is there any more, else a short reason ("the file is not valid UTF-8").
    // The default knows only `read`.
    [[nodiscard]] virtual model::Result<std::string> load_text(const PresetPath& path) const;
    // Whether a write to `path` would replace an entry: true for a preset
    // file, readable or not; an error with the reason when what has the name
    // is no preset file (a folder, a pipe, a device), which is never replaced.
    [[nodiscard]] virtual model::Result<bool> occupied(const PresetPath& path) const;
    // `remove_folder`, counting the presets it removes and ending early when
    // asked to. For the store worker's thread.
    virtual model::Status remove_folder_tracked(std::string_view name, WorkProgress& progress);
    // Finishes what an interrupted `remove_folder_tracked` left behind (the
    // host quit or crashed mid-way), touching nothing else; ends early when
    // asked to. The default has nothing to finish. For the store worker's
    // thread, which runs it once when the store is opened.
    virtual void clear_leftovers(WorkProgress& progress);
    // Another store over the same presets, for one other thread, or nothing
    // when this store can't be shared with one (its work then stays on the
    // editor's thread).
    [[nodiscard]] virtual std::unique_ptr<PresetStore> for_worker() const;

    // Writes a preset under a name nothing has, never replacing anything, even
    // what another instance or process puts there meanwhile: false, with
    // nothing written, when the name is taken by then. Makes a missing folder.
    // The default asks `occupied` first and then writes.
    virtual model::Result<bool> write_new(const PresetPath& path, std::string_view text);
    // What has the preset's name now, for `replace`; nothing when nothing has.
    // The default stamps the text, by its length and a hash.
    [[nodiscard]] virtual model::Result<std::optional<PresetStamp>> stamp(const PresetPath& path) const;
    // Replaces the preset only while it is still what `expected` stamped:
    // false, with nothing written, when it has changed, gone, or turned into
    // something else. The default compares stamps and then writes.
    virtual model::Result<bool> replace(const PresetPath& path, std::string_view text, const PresetStamp& expected);

    // Keeps the record of an import that stopped early, for the next editor
    // to report. The default keeps nothing. For the store worker's thread.
    virtual void record_interrupted(const InterruptedImport& import);
    // Takes the newest record, once: another instance asking at the same time
    // gets nothing. Older records go. For the store worker's thread.
    virtual std::optional<InterruptedImport> take_interrupted();
    // A watch over the store, or nothing where it can't be watched.
    [[nodiscard]] virtual std::unique_ptr<StoreWatch> watch() const;
};

// A shared handle to one store: copies co-own it and each forwards every call,
// borrowing the store shared or exclusively for the call's length. A call that
// collides with another one in progress (a nested write) is a programming error.
// Copies also share the store's worker, which runs long jobs on a thread of its
// own; while it holds a job, every change is refused with the job's reason, so
// the job is the only writer.
class SharedStore final : public PresetStore {
public:
    explicit SharedStore(std::unique_ptr<PresetStore> store);
    explicit SharedStore(BorrowCell<PresetStore> cell);

    [[nodiscard]] const BorrowCell<PresetStore>& cell() const { return m_cell; }

    [[nodiscard]] std::vector<Folder> tree() const override;
    [[nodiscard]] std::optional<std::string> read(const PresetPath& path) const override;
    model::Status write(const PresetPath& path, std::string_view text) override;
    model::Status remove(const PresetPath& path) override;
    model::Status add_folder(std::string_view name) override;
    model::Status rename_folder(std::string_view old_name, std::string_view new_name) override;
    model::Status remove_folder(std::string_view name) override;
    [[nodiscard]] std::optional<std::string> problem() const override;
    [[nodiscard]] bool exists(const PresetPath& path) const override;
    model::Status rename(const PresetPath& path, std::string_view new_name) override;
    model::Status move_to(const PresetPath& path, std::optional<std::string_view> folder) override;
    model::Result<std::string> create_folder() override;
    [[nodiscard]] std::vector<std::string> folder_names() const override;
    [[nodiscard]] model::Result<std::string> load_text(const PresetPath& path) const override;
    [[nodiscard]] model::Result<bool> occupied(const PresetPath& path) const override;
    model::Status remove_folder_tracked(std::string_view name, WorkProgress& progress) override;
    void clear_leftovers(WorkProgress& progress) override;
    [[nodiscard]] std::unique_ptr<PresetStore> for_worker() const override;
    model::Result<bool> write_new(const PresetPath& path, std::string_view text) override;
    [[nodiscard]] model::Result<std::optional<PresetStamp>> stamp(const PresetPath& path) const override;
    model::Result<bool> replace(const PresetPath& path, std::string_view text, const PresetStamp& expected) override;
    [[nodiscard]] std::unique_ptr<StoreWatch> watch() const override;

    // The worker shared by every copy; null when the store can't have one.
    [[nodiscard]] StoreWorker* worker() const { return m_worker.get(); }

    // Runs `run` on the reader shared by every copy and `answer` with its
    // result on the editor's thread, in `collect_reads`; a store that can't
    // be shared with another thread is read here and answered at once.
    template <class R>
    void ask(std::function<R(const PresetStore&)> run, std::function<void(R)> answer);
    // Runs a small change the same way, in order with the reads, unless
    // `refusal` already says why not: then `answer` has it at once.
    template <class R>
    void change(std::optional<model::Error> refusal, std::function<R(PresetStore&)> run,
                std::function<void(R)> answer);
    // Answers the reads run since the last call, in the order asked; never
    // waits. True when it answered any.
    bool collect_reads();
    // Reads asked and not answered yet.
    [[nodiscard]] bool reading() const { return m_reader && m_reader->pending() != 0; }
    // Reads the tree on the reader; the answer keeps it as the known tree
    // first. `started` is when the reading began.
    using TreeAnswer = std::function<void(std::vector<Folder> tree, std::chrono::steady_clock::time_point started)>;
    void read_tree(TreeAnswer answer = {});
    // The tree as last read by any copy (or handed over by a watch), for the
    // editor's lists and menus; nothing before the first reading, which every
    // store starts when it is opened. A store without a reader is read now.
    [[nodiscard]] const std::optional<std::vector<Folder>>& known_tree() const;
    // The folder names of the known tree, in its order.
    [[nodiscard]] std::vector<std::string> known_folders() const;
    // Keeps a tree read elsewhere when it began after the known one's reading.
    void know(const std::vector<Folder>& tree, std::chrono::steady_clock::time_point started);
    // Why changes are refused now (a job in hand); nothing otherwise.
    [[nodiscard]] std::optional<std::string> busy_reason() const;
    // Refuses a change while the worker holds a job: "Couldn't {verb} “{name}”: {reason}".
    [[nodiscard]] std::optional<model::Error> refused(std::string_view verb, std::string_view name) const;

private:

    struct Known {
        std::optional<std::vector<Folder>> tree;
        std::chrono::steady_clock::time_point started{};
    };
    template <class R>
    class Read;

    BorrowCell<PresetStore> m_cell;
    std::shared_ptr<StoreWorker> m_worker;
    std::shared_ptr<StoreReader> m_reader;
    std::shared_ptr<Known> m_known = std::make_shared<Known>();
};

template <class R>
class SharedStore::Read final : public StoreRead {
public:
    Read(std::function<R(PresetStore&)> run, std::function<void(R)> answer)
        : m_run(std::move(run)), m_answer(std::move(answer)) {}
    void run(PresetStore& store) override { m_result = m_run(store); }
    void answer() override {
        if (m_answer && m_result) m_answer(std::move(*m_result));
    }

private:
    std::function<R(PresetStore&)> m_run;
    std::function<void(R)> m_answer;
    std::optional<R> m_result;
};

template <class R>
void SharedStore::ask(std::function<R(const PresetStore&)> run, std::function<void(R)> answer) {
    if (!m_reader) {
        R result = run(*m_cell.borrow());
        if (answer) answer(std::move(result));
        return;
    }
    m_reader->ask(std::make_unique<Read<R>>([run = std::move(run)](PresetStore& store) { return run(store); },
                                            std::move(answer)));
}

template <class R>
void SharedStore::change(std::optional<model::Error> refusal, std::function<R(PresetStore&)> run,
                         std::function<void(R)> answer) {
    if (refusal) {
        if (answer) answer(R(std::move(*refusal)));
        return;
    }
    auto write = std::make_unique<Read<R>>(std::move(run), std::move(answer));
    if (m_reader) {
        m_reader->ask(std::move(write));
        return;
    }
    write->run(*m_cell.borrow_mut());
    write->answer();
}

// The longest preset or folder name the store keeps, in UTF-8 bytes: a file
// name holds 255 bytes, ".preset" included.
inline constexpr std::size_t NAME_LIMIT = 248;

// The name trimmed of Unicode white space, or why it can't name a preset:
// empty, not UTF-8, "/", "\", ":", a control character or a leading dot.
[[nodiscard]] model::Result<std::string> valid_name(std::string_view name);
// The same rules for a folder, which also may not be called "uncategorised".
[[nodiscard]] model::Result<std::string> valid_folder_name(std::string_view name);
// The path with both parts checked and trimmed.
[[nodiscard]] model::Result<PresetPath> valid_path(const PresetPath& path);
// Writes a new preset at `path`, or, when that name is taken, at the first
// free one of "{name} 2", "{name} 3", ...; never replaces anything. Gives the
// name written.
[[nodiscard]] model::Result<std::string> write_under_free_name(PresetStore& store, const PresetPath& path,
                                                               std::string_view text);
// "New Folder", "New Folder 2", ...: the first that none of `folders` has, in any case.
[[nodiscard]] std::string free_folder_name(const std::vector<std::string>& folders);
// Stable sort by full Unicode lowercase, compared bytewise, ties by the names themselves.
void sort_names(std::vector<std::string>& names);

}  // namespace loomcanvas
