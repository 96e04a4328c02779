#include "store_listing.hpp"

#include <loomcanvas/presets/store.hpp>

#include <loomcanvas/model/unicode.hpp>

#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace loomcanvas::host_native {
namespace {

constexpr std::string_view EXTENSION = ".preset";

// The file type of an entry (S_IFREG, S_IFDIR, ...), or 0 when unknown. A link
// is looked through only when `follow`; the directory's own type is trusted
// where the file system gives one, so most entries cost no system call.
mode_t type_of(int dir, const dirent& entry, bool follow) {
    switch (entry.d_type) {
    case DT_REG:
        return S_IFREG;
    case DT_DIR:
        return S_IFDIR;
    case DT_LNK:
        if (!follow) return S_IFLNK;
        break;
    case DT_UNKNOWN:
        break;
    default:
        return 0;
    }
    struct stat info {};
    if (::fstatat(dir, entry.d_name, &info, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return 0;
    return info.st_mode & S_IFMT;
}

// A name that reads back as itself: UTF-8 and unchanged by the rules.
bool listable_preset(std::string_view name) {
    if (!model::unicode::valid_utf8(name)) return false;
    const auto valid = valid_name(name);
    return valid && *valid == name;
}

bool listable_folder(std::string_view name) {
    if (!model::unicode::valid_utf8(name)) return false;
    const auto valid = valid_folder_name(name);
    return valid && *valid == name;
}

}  // namespace

StoreFolder::StoreFolder(int dir, const char* name, bool follow) {
    const int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) return;
    m_dir = ::fdopendir(fd);
    if (m_dir == nullptr) ::close(fd);
}

StoreFolder::~StoreFolder() {
    if (m_dir != nullptr) ::closedir(m_dir);
}

StoreListing StoreFolder::list(Listed what) {
    StoreListing out;
    if (m_dir == nullptr) return out;
    const bool presets = what != Listed::Folders;
    const bool folders = what != Listed::Presets;
    while (const dirent* entry = ::readdir(m_dir)) {
        const std::string_view file = entry->d_name;
        // "." and ".." fail the name rules anyway; passing them here is cheaper.
        if (file == "." || file == "..") continue;
        if (presets && file.size() > EXTENSION.size() && file.ends_with(EXTENSION)) {
            const std::string_view name = file.substr(0, file.size() - EXTENSION.size());
            if (listable_preset(name) && type_of(fd(), *entry, true) == S_IFREG) out.presets.emplace_back(name);
        }
        if (folders && type_of(fd(), *entry, false) == S_IFDIR && listable_folder(file)) out.folders.emplace_back(file);
    }
    sort_names(out.presets);
    sort_names(out.folders);
    return out;
}

std::vector<std::string> StoreFolder::list_names() {
    std::vector<std::string> out;
    if (m_dir == nullptr) return out;
    while (const dirent* entry = ::readdir(m_dir)) {
        const std::string_view file = entry->d_name;
        if (file != "." && file != "..") out.emplace_back(file);
    }
    return out;
}

}  // namespace loomcanvas::host_native
