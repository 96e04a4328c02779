#include "folder_removal.hpp"

#include <loomcanvas/model/unicode.hpp>
#include <loomcanvas/presets/store.hpp>
#include <loomcanvas/presets/store_work.hpp>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace loomcanvas::host_native {
namespace {

// Progress is told in steps this large: counting each file would cost more
// than the eye can see in a status line redrawn every 16 ms.
constexpr std::size_t REPORT_EVERY = 64;
// Deeper than any folder a user makes; stops a crafted chain from running out
// of descriptors.
constexpr int MAX_DEPTH = 64;
constexpr std::string_view SUFFIX = ".deleting";
constexpr std::string_view PRESET_EXTENSION = ".preset";
// Rounds of handing entries back before giving up: each round follows a
// writer that had the hidden folder open before it was hidden.
constexpr int KEEP_ROUNDS = 16;

// A directory's entries, read in one pass before anything is removed so the
// removal does not disturb the reading: names back to back, each ending in a
// NUL, with the type the listing gave.
struct Names {
    std::string text;
    std::vector<std::pair<std::size_t, unsigned char>> entries;  // offset into text, d_type
};

int read_names(int fd, Names& out) {
    const int copy = ::dup(fd);
    if (copy < 0) return errno;
    DIR* dir = ::fdopendir(copy);
    if (dir == nullptr) {
        const int error = errno;
        ::close(copy);
        return error;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        out.entries.emplace_back(out.text.size(), entry->d_type);
        out.text.append(name);
        out.text.push_back('\0');
    }
    const int error = errno;
    ::closedir(dir);
    return error;
}

int remove_tree(int dir, const char* name, int depth);

// Removes the entries of the directory open at `fd`; gives -1 when stopped.
int remove_entries(int fd, WorkProgress* progress, int depth) {
    Names names;
    names.text.reserve(4096);
    if (const int error = read_names(fd, names); error != 0) return error;
    if (progress) progress->set_total(names.entries.size());
    std::size_t unreported = 0;
    int first_error = 0;
    for (const auto& [offset, type] : names.entries) {
        if (progress && progress->stopping()) {
            progress->advance(unreported);
            return -1;
        }
        const char* name = names.text.c_str() + offset;
        int error = 0;
        if (type == DT_DIR) {
            error = remove_tree(fd, name, depth + 1);
        } else if (::unlinkat(fd, name, 0) != 0) {
            error = errno;
            // The listing may not have known the type; a directory says so here.
            if (error == EISDIR || error == EPERM) error = remove_tree(fd, name, depth + 1);
        }
        if (error != 0 && error != ENOENT && first_error == 0) first_error = error;
        if (progress && ++unreported == REPORT_EVERY) {
            progress->advance(unreported);
            unreported = 0;
        }
    }
    if (progress) progress->advance(unreported);
    return first_error;
}

// Removes the sub-folder `name` of `dir` with all it holds.
int remove_tree(int dir, const char* name, int depth) {
    if (depth > MAX_DEPTH) return ELOOP;
    const int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A link or a file after all (the name changed hands): it goes itself.
        if (errno == ENOTDIR || errno == ELOOP) return ::unlinkat(dir, name, 0) == 0 ? 0 : errno;
        return errno;
    }
    const int error = remove_entries(fd, nullptr, depth);
    ::close(fd);
    if (error != 0) return error;
    return ::unlinkat(dir, name, AT_REMOVEDIR) == 0 ? 0 : errno;
}

// A writer's file on its way in, as TempFile names it: ".{name}.{random}.tmp".
bool is_temporary(std::string_view name) { return name.size() > 5 && name.front() == '.' && name.ends_with(".tmp"); }

// "{stem} {n}{.preset}" for n from 2, or the name itself for n of 1.
std::string numbered(std::string_view entry, std::size_t n) {
    if (n == 1) return std::string(entry);
    const bool preset = entry.size() > PRESET_EXTENSION.size() && entry.ends_with(PRESET_EXTENSION);
    const std::string_view stem = preset ? entry.substr(0, entry.size() - PRESET_EXTENSION.size()) : entry;
    std::string out(stem);
    out += ' ';
    out += std::to_string(n);
    if (preset) out += PRESET_EXTENSION;
    return out;
}

// Moves one entry into `into`, under the first free name; 0 or the error.
int move_to_free_name(int from, const char* entry, int into) {
    for (std::size_t n = 1;; ++n) {
        const std::string name = numbered(entry, n);
        const int error = rename_no_replace_at(from, entry, into, name.c_str());
        if (error != EEXIST && error != ENOTEMPTY) return error;
    }
}

bool gone_or_removed(int error) { return error == 0 || error == ENOENT; }

}  // namespace

int rename_no_replace_at(int from_dir, const char* from, int to_dir, const char* to) {
    if (::renameat2(from_dir, from, to_dir, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    struct stat info {};
    if (::fstatat(from_dir, from, &info, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    if (S_ISDIR(info.st_mode)) return ::renameat(from_dir, from, to_dir, to) == 0 ? 0 : errno;
    if (::linkat(from_dir, from, to_dir, to, 0) != 0) return errno;
    ::unlinkat(from_dir, from, 0);
    return 0;
}

KeptEntries keep_unlisted(int root, const std::string& hidden, const std::string& folder) {
    KeptEntries kept;
    for (int round = 0; round < KEEP_ROUNDS; ++round) {
        const int fd = ::openat(root, hidden.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT) kept.error = errno;
            return kept;
        }
        Names names;
        int error = read_names(fd, names);
        std::vector<const char*> entries;
        for (const auto& [offset, type] : names.entries) {
            const char* name = names.text.c_str() + offset;
            if (!is_temporary(name)) {
                entries.push_back(name);
            } else if (const int removed = ::unlinkat(fd, name, 0) == 0 ? 0 : errno; !gone_or_removed(removed)) {
                error = removed;
            }
        }
        if (error == 0 && !entries.empty()) {
            // The folder's name is free: the folder goes back whole, and a
            // writer still holding it open finishes into it.
            error = rename_no_replace_at(root, hidden.c_str(), root, folder.c_str());
            if (error == 0) {
                kept.count += entries.size();
                ::close(fd);
                return kept;
            }
            if (error == EEXIST || error == ENOTEMPTY) {
                error = 0;
                const int into = ::openat(root, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (into < 0) error = errno;
                for (std::size_t i = 0; into >= 0 && i < entries.size() && error == 0; ++i) {
                    const int moved = move_to_free_name(fd, entries[i], into);
                    if (moved == 0) ++kept.count;
                    if (!gone_or_removed(moved)) error = moved;
                }
                if (into >= 0) ::close(into);
            }
        }
        ::close(fd);
        if (error != 0) {
            kept.error = error;
            return kept;
        }
        if (::unlinkat(root, hidden.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) return kept;
        if (errno != ENOTEMPTY && errno != EEXIST) {
            kept.error = errno;
            return kept;
        }
    }
    kept.error = ENOTEMPTY;
    return kept;
}

LockedFolder::LockedFolder(int dir, const char* name) {
    m_fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0) return;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) m_held_elsewhere = errno == EWOULDBLOCK;
}

LockedFolder::~LockedFolder() {
    // Closing the descriptor releases the lock.
    if (m_fd >= 0) ::close(m_fd);
}

std::optional<int> LockedFolder::empty(WorkProgress* progress) {
    if (m_fd < 0) return EBADF;
    const int error = remove_entries(m_fd, progress, 0);
    if (error < 0) return std::nullopt;
    return error;
}

std::optional<std::string_view> folder_being_deleted(std::string_view entry) {
    if (entry.size() < 2 || entry.front() != '.') return std::nullopt;
    std::string_view rest = entry.substr(1);
    // " {n}" with n from 2 on, as the store numbers a second left-over.
    if (const std::size_t blank = rest.rfind(' '); blank != std::string_view::npos) {
        const std::string_view number = rest.substr(blank + 1);
        const bool numbered = !number.empty() && number.size() <= 3 && number.front() != '0' &&
                              number.find_first_not_of("0123456789") == std::string_view::npos && number != "1";
        if (numbered) rest = rest.substr(0, blank);
    }
    if (!rest.ends_with(SUFFIX)) return std::nullopt;
    const std::string_view folder = rest.substr(0, rest.size() - SUFFIX.size());
    if (!model::unicode::valid_utf8(folder)) return std::nullopt;
    const auto valid = valid_folder_name(folder);
    if (!valid || *valid != folder) return std::nullopt;
    return folder;
}

}  // namespace loomcanvas::host_native
