#include <loomcanvas/model/text_file_reader.hpp>

#include <loomcanvas/model/descriptor.hpp>
#include <loomcanvas/model/text_file.hpp>
#include <loomcanvas/model/unicode.hpp>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace loomcanvas::model {
namespace {

// Presets are a few KiB: one read of this much takes a whole file.
constexpr std::size_t CHUNK = 64 * 1024;

Error system_error(int code) { return Error{std::system_category().message(code)}; }

// File systems whose regular files may report a size of 0 and read short before their end.
bool sizes_unreliable(int dir) {
    struct statfs fs {};
    if (::fstatfs(dir, &fs) != 0) return true;
    return fs.f_type == PROC_SUPER_MAGIC || fs.f_type == SYSFS_MAGIC || fs.f_type == FUSE_SUPER_MAGIC;
}

}  // namespace

TextFileReader::TextFileReader(TextFileReader&& other) noexcept
    : m_dir(std::exchange(other.m_dir, -1)),
      m_buffer(std::move(other.m_buffer)),
      m_folder(std::move(other.m_folder)),
      m_names(std::move(other.m_names)),
      m_listed(std::move(other.m_listed)),
      m_next(other.m_next),
      m_no_access_time(other.m_no_access_time),
      m_short_read_ends(other.m_short_read_ends) {
    other.m_folder.clear();
    other.m_listed.clear();
}

TextFileReader& TextFileReader::operator=(TextFileReader&& other) noexcept {
    if (this == &other) return *this;
    if (m_dir >= 0) ::close(m_dir);
    m_dir = std::exchange(other.m_dir, -1);
    m_buffer = std::move(other.m_buffer);
    m_folder = std::move(other.m_folder);
    m_names = std::move(other.m_names);
    m_listed = std::move(other.m_listed);
    m_next = other.m_next;
    m_no_access_time = other.m_no_access_time;
    m_short_read_ends = other.m_short_read_ends;
    other.m_folder.clear();
    other.m_listed.clear();
    return *this;
}

TextFileReader::~TextFileReader() {
    if (m_dir >= 0) ::close(m_dir);
}

bool TextFileReader::listed_regular(std::string_view folder, std::string_view name) {
    if (folder != m_folder || m_dir < 0) {
        m_folder.assign(folder);
        m_names.clear();
        m_listed.clear();
        m_next = 0;
        if (m_dir >= 0) ::close(m_dir);
        m_dir = ::open(m_folder.empty() ? "/" : m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        m_short_read_ends = m_dir >= 0 && !sizes_unreliable(m_dir);
        const int copy = m_dir < 0 ? -1 : ::dup(m_dir);
        DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
        if (dir == nullptr && copy >= 0) ::close(copy);
        if (dir != nullptr) {
            while (const dirent* entry = ::readdir(dir)) {
                if (entry->d_type != DT_REG) continue;
                const std::string_view file = entry->d_name;
                m_listed.emplace_back(m_names.size(), file.size());
                m_names.append(file);
                m_names.push_back('\0');
            }
            ::closedir(dir);
        }
    }
    const auto at = [&](std::size_t i) { return std::string_view(m_names).substr(m_listed[i].first, m_listed[i].second); };
    // A crawl asks in listing order: the next name is nearly always the one.
    const std::size_t count = m_listed.size();
    for (std::size_t i = m_next < count ? m_next : 0, n = 0; n < count; ++n, i = (i + 1) % count) {
        if (at(i) != name) continue;
        m_next = i + 1;
        return true;
    }
    return false;
}

int TextFileReader::open_file(int dir, const char* name) {
    constexpr int FLAGS = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (m_no_access_time) {
        const int fd = ::openat(dir, name, FLAGS | O_NOATIME);
        // Only a file's owner may leave its access time alone.
        if (fd >= 0 || errno != EPERM) return fd;
        m_no_access_time = false;
    }
    return ::openat(dir, name, FLAGS);
}

Result<std::string_view> TextFileReader::read(const char* path) {
    const std::string_view whole(path);
    const std::size_t slash = whole.rfind('/');
    const bool listed = slash != std::string_view::npos && listed_regular(whole.substr(0, slash), whole.substr(slash + 1));

    // A listed file opens relative to its open folder, sparing the walk down the path.
    const Descriptor file{listed && m_dir >= 0 ? open_file(m_dir, path + slash + 1) : open_file(AT_FDCWD, path)};
    if (file.fd < 0) return system_error(errno);
    // O_NONBLOCK: a FIFO is never waited for, whatever its listing said.
    bool checked = !listed;
    std::optional<std::size_t> promised;  // the size, once looked at
    const auto check_now = [&]() -> Status {
        checked = true;
        std::size_t size = 0;
        Status fine = check_text_file(file.fd, size);
        promised = size;
        return fine;
    };
    if (!listed) {
        if (Status fine = check_now(); !fine) return Error{fine.error()};
    }

    std::size_t have = 0;
    for (;;) {
        if (m_buffer.size() < have + CHUNK) m_buffer.resize(have + CHUNK);
        const std::size_t want = m_buffer.size() - have;
        const ssize_t got = ::read(file.fd, m_buffer.data() + have, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            if (!checked) {
                if (Status fine = check_now(); !fine) return Error{fine.error()};
            }
            return system_error(error);
        }
        if (got == 0) {
            // Nothing at all may be an empty file or a pipe without a writer.
            if (!checked && have == 0) {
                if (Status fine = check_now(); !fine) return Error{fine.error()};
            }
            break;
        }
        have += static_cast<std::size_t>(got);
        if (have > MAX_TEXT_FILE_BYTES) return Error{std::string(FILE_TOO_LARGE)};
        // A regular file reads whole until its end; one whose size says
        // nothing (as the kernel's own files) is read until nothing comes.
        if (!checked && !m_short_read_ends && static_cast<std::size_t>(got) < want) {
            if (Status fine = check_now(); !fine) return Error{fine.error()};
        }
        if (static_cast<std::size_t>(got) < want && (!promised || (*promised > 0 && have >= *promised))) break;
        // More than a preset holds: what the listing said is made sure of before reading on.
        if (!checked) {
            if (Status fine = check_now(); !fine) return Error{fine.error()};
        }
    }
    const std::string_view text(m_buffer.data(), have);
    if (!unicode::valid_utf8(text)) return Error{std::string(FILE_NOT_UTF8)};
    return text;
}

}  // namespace loomcanvas::model
