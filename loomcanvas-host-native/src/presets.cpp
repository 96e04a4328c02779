#include <loomcanvas/host_native/presets.hpp>

#include "folder_removal.hpp"
#include "store_listing.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <loomcanvas/model/atomic_file.hpp>
#include <loomcanvas/model/descriptor.hpp>
#include <loomcanvas/model/text_file.hpp>
#include <loomcanvas/model/unicode.hpp>
#include <loomcanvas/presets/store_work.hpp>
#include <loomcanvas/quoted.hpp>

namespace loomcanvas::host_native {
namespace fs = std::filesystem;
namespace {

using model::Descriptor;
using model::Error;
using model::Result;
using model::Status;

constexpr std::string_view EXTENSION = ".preset";
// Hidden in the root, so never listed as a folder.
constexpr std::string_view JOBS = ".jobs";
constexpr std::string_view JOB_PREFIX = "import-";
constexpr std::string_view JOB_EXTENSION = ".job";

// A short reason for a system error, as a user would put it.
std::string reason(int code) {
    switch (code) {
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "permission denied";
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "the disk quota is used up";
        case ENAMETOOLONG:
            return "the name is too long";
        case ENOTDIR:
        case EEXIST:
            return "a file is in the way";
        case EISDIR:
            return "a folder is in the way";
        case ENOENT:
            return std::string(PRESET_GONE);
        case EIO:
            return "the disk reported an error";
        case ELOOP:
            return "too many links";
        default:
            break;
    }
    std::string text = std::system_category().message(code);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

Error failed(std::string_view verb, std::string_view name, int code) { return Error{couldnt(verb, name, reason(code))}; }

Error failed(std::string_view verb, std::string_view name, const std::error_code& ec) {
    return failed(verb, name, ec.value());
}

// A check of `ensure_within` that failed, for a user: what it was and why.
Error not_within(std::string_view verb, std::string_view name) {
    return Error{couldnt(verb, name, "it is outside the preset folder")};
}

// Why what has this name can't be replaced by a preset; nothing when it is a
// preset file (links followed) or when nothing is there.
std::optional<std::string> in_the_way(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(file.c_str(), &link) != 0) return std::nullopt;
        if (error == ENOENT || error == ELOOP) return std::string("a broken link has that name");
        return reason(error);
    }
    switch (info.st_mode & S_IFMT) {
        case S_IFREG:
            return std::nullopt;
        case S_IFDIR:
            return std::string("a folder has that name");
        case S_IFIFO:
            return std::string("a pipe has that name");
        case S_IFCHR:
        case S_IFBLK:
            return std::string("a device has that name");
        default:
            return std::string("something that isn't a preset has that name");
    }
}

Error quoted_error(std::string_view before, std::string_view text, std::string_view after) {
    std::string out(before);
    out += '"';
    out += text;
    out += '"';
    out += after;
    return Error{std::move(out)};
}

bool is_present(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

bool same_folder(const PresetPath& a, const PresetPath& b) { return a.folder == b.folder; }

// Creates the root for an operation, failing in the operation's words.
Result<fs::path> made_root(const fs::path& root, std::string_view verb, std::string_view name) {
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) return failed(verb, name, ec);
    fs::path canonical = fs::canonical(root, ec);
    if (ec) return failed(verb, name, ec);
    return canonical;
}

// A hidden, free name in `dir` for a folder on its way out.
std::optional<fs::path> trash_name(const fs::path& dir, std::string_view folder) {
    for (int n = 1; n < 1000; ++n) {
        fs::path candidate = dir / ("." + std::string(folder) + ".deleting" + (n == 1 ? "" : " " + std::to_string(n)));
        if (!is_present(candidate)) return candidate;
    }
    return std::nullopt;
}

// Renames without ever replacing what is at `to`. Where the file system can't
// rename that way, a file is hard-linked (no-replace too) and its old name
// removed; a folder is renamed plainly, which replaces at most an empty one.
int rename_no_replace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

// Why a delete left its folder: "2 presets saved into it meanwhile were kept".
std::string kept_text(std::size_t count) {
    if (count == 1) return "a preset saved into it meanwhile was kept";
    return std::to_string(count) + " presets saved into it meanwhile were kept";
}

std::optional<PresetStamp> stamp_of(const fs::path& file, int& error) {
    struct stat info {};
    error = 0;
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno != ENOENT) error = errno;
        return std::nullopt;
    }
    PresetStamp stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.type = info.st_mode & S_IFMT;
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    stamp.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace

DirStore::DirStore(fs::path root) : m_root(std::move(root)) {}

std::optional<DirStore> DirStore::default_for(std::string_view maker, std::string_view product) {
    (void)maker;
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (home && fs::path(home).is_absolute()) {
        // An empty or relative HOME would put the store under the host's working directory.
        base = fs::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return DirStore(base / std::string(product) / "presets");
}

// These two keep the path in their messages: they are for the host's log and
// for tests; what the user sees is made by the operations that call them.
Result<fs::path> DirStore::root() const {
    std::error_code ec;
    fs::create_directories(m_root, ec);
    if (ec) return Error{m_root.string() + ": " + ec.message()};
    fs::path canonical = fs::canonical(m_root, ec);
    if (ec) return Error{m_root.string() + ": " + ec.message()};
    return canonical;
}

Result<fs::path> DirStore::ensure_within(const fs::path& path) const {
    std::error_code ec;
    fs::path canonical = fs::canonical(path, ec);
    if (ec) return Error{path.string() + ": " + ec.message()};
    const fs::path root = fs::canonical(m_root, ec);
    if (ec) return Error{m_root.string() + ": " + ec.message()};
    auto inside = canonical.begin();
    for (auto part = root.begin(); part != root.end(); ++part, ++inside) {
        if (inside == canonical.end() || *inside != *part)
            return Error{path.string() + " is outside the preset folder " + root.string()};
    }
    return canonical;
}

Result<fs::path> DirStore::existing_folder(std::string_view name) const {
    const fs::path dir = m_root / std::string(name);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(dir, ec);
    if (!fs::exists(status)) return quoted_error("no folder ", name, "");
    if (!fs::is_directory(status)) return quoted_error("", name, " is not a folder");
    if (!ensure_within(dir)) return quoted_error("", name, " is outside the preset folder");
    return dir;
}

fs::path DirStore::file(const PresetPath& path) const {
    fs::path dir = path.folder ? m_root / *path.folder : m_root;
    return dir / (path.name + std::string(EXTENSION));
}

std::vector<Folder> DirStore::tree() const {
    std::vector<Folder> out(1);
    StoreFolder top(AT_FDCWD, m_root.c_str(), true);
    StoreListing listing = top.list(StoreFolder::Listed::Both);
    out.front().presets = std::move(listing.presets);
    out.reserve(1 + listing.folders.size());
    for (std::string& name : listing.folders) {
        // Opened without following a link: one swapped in since the listing is not entered.
        StoreFolder folder(top.fd(), name.c_str(), false);
        out.push_back(Folder{std::move(name), folder.list(StoreFolder::Listed::Presets).presets});
    }
    return out;
}

std::optional<std::string> DirStore::read(const PresetPath& path) const {
    const auto text = load_text(path);
    if (!text) return std::nullopt;
    return std::move(*text);
}

Result<std::string> DirStore::load_text(const PresetPath& path) const {
    const auto checked = valid_path(path);
    if (!checked) return Error{checked.error()};
    const fs::path target = file(*checked);
    if (!is_present(target)) return Error{std::string(PRESET_GONE)};
    // The file itself may be a link; whatever it names must be inside the store.
    if (!ensure_within(target)) return Error{"it is outside the preset folder"};
    return model::read_text_file(target);
}

Result<bool> DirStore::occupied(const PresetPath& path) const {
    const auto checked = valid_path(path);
    if (!checked) return Error{checked.error()};
    const fs::path target = file(*checked);
    if (std::optional<std::string> why = in_the_way(target)) return Error{std::move(*why)};
    return is_present(target);
}

Status DirStore::write(const PresetPath& path, std::string_view text) {
    const auto checked = valid_path(path);
    if (!checked) return Error{checked.error()};
    const std::string shown = checked->display();
    const auto root_dir = made_root(m_root, "save", shown);
    if (!root_dir) return Error{root_dir.error()};
    fs::path dir = *root_dir;
    bool made_folder = false;
    if (checked->folder) {
        dir /= *checked->folder;
        if (!is_present(dir)) {
            if (Status added = add_folder(*checked->folder); !added) return added;
            made_folder = true;
        }
    }
    // A folder made for this preset alone goes again when the preset can't be written.
    const auto fail = [&](Error error) -> Status {
        if (made_folder) ::rmdir(dir.c_str());
        return error;
    };
    if (!ensure_within(dir)) return fail(not_within("save", shown));
    const fs::path target = dir / (checked->name + std::string(EXTENSION));
    // The rename would replace a pipe or a device as readily as a preset.
    if (std::optional<std::string> why = in_the_way(target)) return fail(Error{couldnt("save", shown, *why)});
    const model::FileStatus written = model::write_atomically(target, text);
    if (!written) return fail(failed("save", shown, written.code()));
    return {};
}

Status DirStore::remove(const PresetPath& path) {
    const auto checked = valid_path(path);
    if (!checked) return Error{checked.error()};
    const fs::path target = file(*checked);
    std::error_code ec;
    if (!fs::is_regular_file(target, ec)) return quoted_error("no preset ", checked->display(), "");
    if (!ensure_within(target.parent_path())) return not_within("delete", checked->display());
    if (::unlink(target.c_str()) != 0) return failed("delete", checked->display(), errno);
    return {};
}

Status DirStore::add_folder(std::string_view name) {
    const auto checked = valid_folder_name(name);
    if (!checked) return Error{checked.error()};
    const auto root_dir = made_root(m_root, "create", *checked);
    if (!root_dir) return Error{root_dir.error()};
    const fs::path dir = *root_dir / *checked;
    if (is_present(dir)) return quoted_error("a folder called ", *checked, " already exists");
    if (::mkdir(dir.c_str(), 0777) != 0) return failed("create", *checked, errno);
    return {};
}

Status DirStore::rename_folder(std::string_view old_name, std::string_view new_name) {
    const auto fresh = valid_folder_name(new_name);
    if (!fresh) return Error{fresh.error()};
    // The old name is checked too: "." would otherwise name the root itself.
    const auto old = valid_folder_name(old_name);
    if (!old) return Error{old.error()};
    const auto old_dir = existing_folder(*old);
    if (!old_dir) return Error{old_dir.error()};
    if (*old == *fresh) return {};
    const fs::path new_dir = m_root / *fresh;
    // A case-only rename may go ahead only where both names are one directory.
    const bool same_directory = model::unicode::ascii_iequal(*old, *fresh) && same_file(*old_dir, new_dir);
    if (is_present(new_dir) && !same_directory) return quoted_error("a folder called ", *fresh, " already exists");
    const int error = same_directory ? (::rename(old_dir->c_str(), new_dir.c_str()) == 0 ? 0 : errno)
                                     : rename_no_replace(*old_dir, new_dir);
    if (error == EEXIST || error == ENOTEMPTY) return quoted_error("a folder called ", *fresh, " already exists");
    if (error != 0) return failed("rename", *old, error);
    return {};
}

Status DirStore::remove_folder(std::string_view name) {
    WorkProgress progress;
    return remove_folder_tracked(name, progress);
}

Status DirStore::remove_folder_tracked(std::string_view name, WorkProgress& progress) {
    const auto checked = valid_folder_name(name);
    if (!checked) return Error{checked.error()};
    const auto dir = existing_folder(*checked);
    if (!dir) return Error{dir.error()};
    const Descriptor root{::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (root.fd < 0) return failed("delete", *checked, errno);
    // Locked before it takes its hidden name, so that no sweep ever finds it unlocked.
    LockedFolder folder(root.fd, checked->c_str());
    if (!folder) return failed("delete", *checked, errno);
    const std::optional<fs::path> trash = trash_name(m_root, *checked);
    if (!trash) return failed("delete", *checked, EEXIST);
    const std::string hidden = trash->filename().string();
    if (const int error = rename_no_replace_at(root.fd, checked->c_str(), root.fd, hidden.c_str()); error != 0)
        return failed("delete", *checked, error);

    // From here on the folder is gone for every listing; what it held goes
    // file by file, so that the work can be counted and stopped.
    const std::optional<int> emptied = folder.empty(&progress);
    if (!emptied) return {};
    int error = *emptied;
    if (error == 0 && ::unlinkat(root.fd, hidden.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) error = errno;
    // Another instance wrote into the folder after it was listed: what it
    // wrote stays, under the folder's name.
    if (error == ENOTEMPTY || error == EEXIST) {
        const KeptEntries kept = keep_unlisted(root.fd, hidden, *checked);
        error = kept.error;
        if (error == 0 && kept.count != 0) return Error{couldnt("delete", *checked, kept_text(kept.count))};
    }
    if (error != 0) return failed("delete", *checked, error);
    return {};
}

void DirStore::clear_leftovers(WorkProgress& progress) {
    // Nothing is created: a store never opened has nothing left over.
    const Descriptor root{::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (root.fd < 0) return;
    std::vector<std::string> leftovers;
    {
        const int copy = ::dup(root.fd);
        DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
        if (dir == nullptr) {
            if (copy >= 0) ::close(copy);
            return;
        }
        while (const dirent* entry = ::readdir(dir)) {
            if (!folder_being_deleted(entry->d_name)) continue;
            // Links are never followed; a directory only.
            bool directory = entry->d_type == DT_DIR;
            struct stat info {};
            if (entry->d_type == DT_UNKNOWN)
                directory = ::fstatat(root.fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
            if (directory) leftovers.emplace_back(entry->d_name);
        }
        ::closedir(dir);
    }
    for (const std::string& name : leftovers) {
        if (progress.stopping()) return;
        LockedFolder folder(root.fd, name.c_str());
        // Another instance may be deleting it right now.
        if (!folder || folder.held_elsewhere()) continue;
        if (folder.empty(&progress) == 0) ::unlinkat(root.fd, name.c_str(), AT_REMOVEDIR);
    }
}

Status DirStore::rename(const PresetPath& path, std::string_view new_name) {
    const auto from = valid_path(path);
    if (!from) return Error{from.error()};
    const auto to = valid_path(PresetPath(path.folder, std::string(new_name)));
    if (!to) return Error{to.error()};
    return relocate(*from, *to);
}

Status DirStore::move_to(const PresetPath& path, std::optional<std::string_view> folder) {
    const auto from = valid_path(path);
    if (!from) return Error{from.error()};
    std::optional<std::string> destination;
    if (folder) destination = std::string(*folder);
    const auto to = valid_path(PresetPath(std::move(destination), path.name));
    if (!to) return Error{to.error()};
    return relocate(*from, *to);
}

Status DirStore::relocate(const PresetPath& from, const PresetPath& to) {
    if (same_folder(from, to) && from.name == to.name) return {};
    const std::string_view verb = same_folder(from, to) ? "rename" : "move";
    const fs::path source = file(from);
    const fs::path destination = file(to);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return quoted_error("no preset ", from.display(), "");
    // A case-only rename goes ahead only where both names are one file; on a
    // file system that tells case apart, the other preset is left alone.
    const bool same_preset = same_folder(from, to) && model::unicode::ascii_iequal(from.name, to.name) &&
                             same_file(source, destination);
    if (is_present(destination) && !same_preset)
        return quoted_error("a preset called ", to.display(), " already exists");
    if (to.folder) {
        if (auto folder = existing_folder(*to.folder); !folder) return Error{folder.error()};
    }
    if (!ensure_within(source.parent_path()) || !ensure_within(destination.parent_path()))
        return not_within(verb, from.display());
    const int error = same_preset ? (::rename(source.c_str(), destination.c_str()) == 0 ? 0 : errno)
                                  : rename_no_replace(source, destination);
    if (error == EEXIST) return quoted_error("a preset called ", to.display(), " already exists");
    if (error != 0) return failed(verb, from.display(), error);
    return {};
}

Result<bool> DirStore::write_new(const PresetPath& path, std::string_view text) {
    const auto checked = valid_path(path);
    if (!checked) return Error{checked.error()};
    const std::string shown = checked->display();
    const auto root_dir = made_root(m_root, "save", shown);
    if (!root_dir) return Error{root_dir.error()};
    const fs::path dir = checked->folder ? *root_dir / *checked->folder : *root_dir;
    const fs::path target = dir / (checked->name + std::string(EXTENSION));
    // A folder another instance renames or deletes while the file is written
    // takes the temporary file with it: the folder is made again and the
    // preset written again, a few times at most.
    int error = ENOENT;
    for (int attempt = 0; attempt < 4 && error == ENOENT; ++attempt) {
        // Another instance may be making the same folder right now.
        if (checked->folder && ::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) return failed("save", shown, errno);
        if (!ensure_within(dir)) return not_within("save", shown);
        model::FileStatus status;
        std::optional<model::TempFile> file = model::TempFile::create(target, status);
        if (file && (status = file->write(text))) status = file->commit_new();
        if (status) return true;
        error = status.code();
    }
    if (error == EEXIST) return false;
    return failed("save", shown, error);
}

Result<std::optional<PresetStamp>> DirStore::stamp(const PresetPath& path) const {
    const auto checked = valid_path(path);
    if (!checked) return Error{checked.error()};
    int error = 0;
    std::optional<PresetStamp> stamp = stamp_of(file(*checked), error);
    if (error != 0) return Error{reason(error)};
    return stamp;
}

Result<bool> DirStore::replace(const PresetPath& path, std::string_view text, const PresetStamp& expected) {
    const auto checked = valid_path(path);
    if (!checked) return Error{checked.error()};
    const std::string shown = checked->display();
    const fs::path target = file(*checked);
    if (!ensure_within(target.parent_path())) return not_within("save", shown);
    const auto unchanged = [&] {
        int error = 0;
        const std::optional<PresetStamp> now = stamp_of(target, error);
        return now && *now == expected;
    };
    if (!unchanged()) return false;
    model::FileStatus status;
    std::optional<model::TempFile> temp = model::TempFile::create(target, status);
    if (!temp) return failed("save", shown, status.code());
    if (status = temp->write(text); !status) return failed("save", shown, status.code());
    status = temp->commit_over(unchanged);
    if (!status && status.code() == ESTALE) return false;
    if (!status) return failed("save", shown, status.code());
    return true;
}

void DirStore::record_interrupted(const InterruptedImport& import) {
    const fs::path jobs = m_root / std::string(JOBS);
    if (::mkdir(jobs.c_str(), 0777) != 0 && errno != EEXIST) return;
    // Named by the time, so that the newest sorts last.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%020lld",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    const fs::path target = jobs / (std::string(JOB_PREFIX) + stamp + std::string(JOB_EXTENSION));
    model::FileStatus status;
    std::optional<model::TempFile> file = model::TempFile::create(target, status);
    if (!file) return;
    const std::string head =
        "done = " + std::to_string(import.done) + "\ntotal = " + std::to_string(import.total) + "\n\n";
    if (file->write(head) && file->write(import.bank)) (void)file->commit_new();
}

std::optional<InterruptedImport> DirStore::take_interrupted() {
    const fs::path jobs = m_root / std::string(JOBS);
    std::vector<std::string> records;
    {
        StoreFolder folder(AT_FDCWD, jobs.c_str(), false);
        if (!folder) return std::nullopt;
        for (std::string& name : folder.list_names())
            if (name.starts_with(JOB_PREFIX) && name.ends_with(JOB_EXTENSION)) records.push_back(std::move(name));
    }
    if (records.empty()) return std::nullopt;
    std::sort(records.begin(), records.end());
    for (std::size_t i = 0; i + 1 < records.size(); ++i) ::unlink((jobs / records[i]).c_str());
    // Only one instance wins the rename; the others leave the record to it.
    const fs::path claimed = jobs / ("." + records.back() + "." + std::to_string(::getpid()));
    if (rename_no_replace(jobs / records.back(), claimed) != 0) return std::nullopt;
    model::Result<std::string> text = model::read_text_file(claimed);
    ::unlink(claimed.c_str());
    if (!text) return std::nullopt;
    InterruptedImport import;
    const std::size_t blank = text->find("\n\n");
    if (blank == std::string::npos) return std::nullopt;
    if (std::sscanf(text->c_str(), "done = %zu\ntotal = %zu\n", &import.done, &import.total) != 2) return std::nullopt;
    import.bank = text->substr(blank + 2);
    return import;
}

std::unique_ptr<PresetStore> DirStore::for_worker() const { return std::make_unique<DirStore>(m_root); }

}  // namespace loomcanvas::host_native
