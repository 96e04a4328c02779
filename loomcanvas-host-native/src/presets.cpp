#include <loomcanvas/host_native/presets.hpp>

#include "store_listing.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <loomcanvas/model/atomic_file.hpp>
#include <loomcanvas/model/text_file.hpp>
#include <loomcanvas/model/unicode.hpp>

namespace loomcanvas::host_native {
namespace fs = std::filesystem;
namespace {

using model::Error;
using model::Result;
using model::Status;

constexpr std::string_view EXTENSION = ".preset";

Error system_error(const fs::path& path, int error) {
    return Error{path.string() + ": " + std::system_category().message(error)};
}

Error system_error(const fs::path& path, const std::error_code& ec) {
    return Error{path.string() + ": " + ec.message()};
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

// Renames without ever replacing what is at `to`, where the file system can
// promise that; elsewhere the caller's existence check is all there is.
int rename_no_replace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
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

Result<fs::path> DirStore::root() const {
    std::error_code ec;
    fs::create_directories(m_root, ec);
    if (ec) return system_error(m_root, ec);
    fs::path canonical = fs::canonical(m_root, ec);
    if (ec) return system_error(m_root, ec);
    return canonical;
}

Result<fs::path> DirStore::ensure_within(const fs::path& path) const {
    std::error_code ec;
    fs::path canonical = fs::canonical(path, ec);
    if (ec) return system_error(path, ec);
    const fs::path root = fs::canonical(m_root, ec);
    if (ec) return system_error(m_root, ec);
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
    if (auto within = ensure_within(dir); !within) return Error{within.error()};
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
    const auto checked = valid_path(path);
    if (!checked) return std::nullopt;
    const fs::path target = file(*checked);
    // The file itself may be a link; whatever it names must be inside the store.
    if (!ensure_within(target)) return std::nullopt;
    model::Result<std::string> text = model::read_text_file(target);
    if (!text) return std::nullopt;
    return std::move(*text);
}

Status DirStore::write(const PresetPath& path, std::string_view text) {
    const auto checked = valid_path(path);
    if (!checked) return Error{checked.error()};
    const auto root_dir = root();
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
    if (auto within = ensure_within(dir); !within) return fail(Error{within.error()});
    const model::FileStatus written = model::write_atomically(dir / (checked->name + std::string(EXTENSION)), text);
    if (!written) return fail(Error{written.text()});
    return {};
}

Status DirStore::remove(const PresetPath& path) {
    const auto checked = valid_path(path);
    if (!checked) return Error{checked.error()};
    const fs::path target = file(*checked);
    std::error_code ec;
    if (!fs::is_regular_file(target, ec)) return quoted_error("no preset ", checked->display(), "");
    if (auto within = ensure_within(target.parent_path()); !within) return Error{within.error()};
    if (::unlink(target.c_str()) != 0) return system_error(target, errno);
    return {};
}

Status DirStore::add_folder(std::string_view name) {
    const auto checked = valid_folder_name(name);
    if (!checked) return Error{checked.error()};
    const auto root_dir = root();
    if (!root_dir) return Error{root_dir.error()};
    const fs::path dir = *root_dir / *checked;
    if (is_present(dir)) return quoted_error("a folder called ", *checked, " already exists");
    if (::mkdir(dir.c_str(), 0777) != 0) return system_error(dir, errno);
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
    if (error != 0) return system_error(*old_dir, error);
    return {};
}

Status DirStore::remove_folder(std::string_view name) {
    const auto checked = valid_folder_name(name);
    if (!checked) return Error{checked.error()};
    const auto dir = existing_folder(*checked);
    if (!dir) return Error{dir.error()};
    std::error_code ec;
    fs::remove_all(*dir, ec);
    if (ec) return system_error(*dir, ec);
    return {};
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
    const fs::path source = file(from);
    const fs::path destination = file(to);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return quoted_error("no preset ", from.display(), "");
    // A case-only rename goes ahead only where both names are one file; on a
    // file system that tells case apart, the other preset is left alone.
    const bool same_preset = same_folder(from, to) && model::unicode::ascii_iequal(from.name, to.name) &&
                             same_file(source, destination);
    if (fs::exists(destination, ec) && !same_preset)
        return quoted_error("a preset called ", to.display(), " already exists");
    if (to.folder) {
        if (auto folder = existing_folder(*to.folder); !folder) return Error{folder.error()};
    }
    if (auto within = ensure_within(source.parent_path()); !within) return Error{within.error()};
    if (auto within = ensure_within(destination.parent_path()); !within) return Error{within.error()};
    const int error = same_preset ? (::rename(source.c_str(), destination.c_str()) == 0 ? 0 : errno)
                                  : rename_no_replace(source, destination);
    if (error == EEXIST) return quoted_error("a preset called ", to.display(), " already exists");
    if (error != 0) return system_error(source, error);
    return {};
}

}  // namespace loomcanvas::host_native
