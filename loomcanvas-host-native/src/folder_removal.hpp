#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace loomcanvas {
class WorkProgress;
}

namespace loomcanvas::host_native {

// A directory of the store open for removal, under an exclusive advisory lock
// for as long as this lives: another instance sweeping left-overs leaves a
// folder alone while someone is removing it. The kernel drops the lock with
// the process, so what a crashed host left behind is free to sweep.
class LockedFolder {
public:
    // Opens `name` relative to the directory open at `dir`, never through a
    // link; false when that is no directory or cannot be opened. The lock is
    // never waited for: a file system without locks opens unlocked, and one
    // that someone else holds is told by `held_elsewhere`.
    LockedFolder(int dir, const char* name);
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;
    ~LockedFolder();

    explicit operator bool() const { return m_fd >= 0; }
    [[nodiscard]] bool held_elsewhere() const { return m_held_elsewhere; }

    // Removes everything inside: links themselves, never what they name, and
    // sub-folders with what they hold. Counts the entries on `progress` (now
    // and then, not one by one) and ends early when it asks to stop; then
    // gives nothing. Entries that vanish meanwhile count as removed. Gives 0,
    // or the system error of the first entry that could not be removed.
    std::optional<int> empty(WorkProgress* progress);

private:
    int m_fd = -1;
    bool m_held_elsewhere = false;
};

// Renames `from` in the directory open at `from_dir` to `to` in the one open
// at `to_dir`, never replacing what is there (EEXIST). Where the file system
// can't rename that way, a file is hard-linked (no-replace too) and its old
// name removed; a folder is renamed plainly, which replaces at most an empty
// one. Gives 0 or the system error.
[[nodiscard]] int rename_no_replace_at(int from_dir, const char* from, int to_dir, const char* to);

// What came back from a folder on its way out: how many entries, or the
// system error that stopped it.
struct KeptEntries {
    std::size_t count = 0;
    int error = 0;
};

// A delete removes only what it listed. What reached the hidden folder
// `hidden` in the directory open at `root` after the listing (another
// instance or process still writing into it) goes back under the folder's
// name `folder`: the hidden folder itself when that name is free, else entry
// by entry into the folder made again there, a taken name numbered "{name} 2",
// "{name} 3", .... A temporary file is removed instead: its writer, finding it
// gone, writes again under the folder's name. Ends with the hidden folder gone.
[[nodiscard]] KeptEntries keep_unlisted(int root, const std::string& hidden, const std::string& folder);

// The folder's name inside a hidden name the store gives a folder on its way
// out, ".{folder}.deleting" or ".{folder}.deleting {n}"; nothing for any other
// name, nor for one whose folder part the store would never have made.
[[nodiscard]] std::optional<std::string_view> folder_being_deleted(std::string_view entry);

}  // namespace loomcanvas::host_native
