#pragma once

#include <string>
#include <vector>

#include <dirent.h>

namespace loomcanvas::host_native {

// What one folder of the store lists, each list in sort_names order.
struct StoreListing {
    // Regular files (links followed) named "{name}.preset" whose name is UTF-8
    // and a valid preset name as it stands.
    std::vector<std::string> presets;
    // Real directories (not links to them) whose UTF-8 names pass the folder
    // rules as they stand.
    std::vector<std::string> folders;
};

// One folder of the store, open for listing. Entries are examined relative to
// its descriptor, so no path is built per entry, and its sub-folders open
// relative to it too.
class StoreFolder {
public:
    enum class Listed { Presets, Folders, Both };

    // Opens `name` relative to the folder open at `dir` (AT_FDCWD: the working
    // directory); a link is followed only when `follow`. A folder that does not
    // open lists nothing.
    StoreFolder(int dir, const char* name, bool follow);
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;
    ~StoreFolder();

    explicit operator bool() const { return m_dir != nullptr; }
    // Only while open.
    [[nodiscard]] int fd() const { return ::dirfd(m_dir); }
    // Reads the entries; once per folder.
    [[nodiscard]] StoreListing list(Listed what);
    // Every entry's name but "." and "..", unsorted; instead of `list`.
    [[nodiscard]] std::vector<std::string> list_names();

private:
    DIR* m_dir = nullptr;
};

}  // namespace loomcanvas::host_native
