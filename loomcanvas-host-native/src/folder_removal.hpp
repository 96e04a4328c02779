#pragma once

#include <optional>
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

// The folder's name inside a hidden name the store gives a folder on its way
// out, ".{folder}.deleting" or ".{folder}.deleting {n}"; nothing for any other
// name, nor for one whose folder part the store would never have made.
[[nodiscard]] std::optional<std::string_view> folder_being_deleted(std::string_view entry);

}  // namespace loomcanvas::host_native
