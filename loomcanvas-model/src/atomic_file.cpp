/*
 * Puts a whole file in place by writing a temporary file in the target's folder, syncing it and
 * renaming it to the target's name, so that the target is never seen half written. A TempFile is
 * created, written any number of times, then ended by one of the three commits. Each commit goes
 * through `flush`, `rename_into_place` and `placed`. Whatever fails or is abandoned on the way
 * ends in `discard`, which removes the temporary file and closes both descriptors.
 */
#include <loomcanvas/model/atomic_file.hpp>

#include <cerrno>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace loomcanvas::model {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t RANDOM_LETTERS = 8;
constexpr std::string_view SUFFIX = ".tmp";
// Name clashes with 62^8 names happen only when someone plants files on purpose.
constexpr int ATTEMPTS = 64;

// Random bytes from the kernel; a mix of the clock, the process and a counter
// where it has none to give.
void fill_random(unsigned char* bytes, std::size_t count) {
    // With GRND_NONBLOCK the kernel may give fewer bytes or none. What it gave is kept, and the
    // code below fills only from `done` on.
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::getrandom(bytes + done, count - done, GRND_NONBLOCK);
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    if (done == count) return;
    // The counter keeps two calls within the same clock tick from getting the same bytes.
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      (static_cast<std::uint64_t>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull);
    for (; done < count; ++done) {
        x ^= x >> 12, x ^= x << 25, x ^= x >> 27;
        bytes[done] = static_cast<unsigned char>((x * 0x2545F4914F6CDD1Dull) >> 56);
    }
}

// ".{target name}.{random}.tmp", the target's name shortened (never inside a
// UTF-8 sequence) so that the whole stays within NAME_MAX.
std::string temporary_name(std::string_view target_name) {
    // The 2 stands for the two dots. With a NAME_MAX of 255 this leaves 255 - 2 - 8 - 4 = 241
    // bytes for the target's name.
    const std::size_t room = NAME_MAX - 2 - RANDOM_LETTERS - SUFFIX.size();
    if (target_name.size() > room) {
        // `target_name[cut]` is the first byte dropped. While it continues a character the cut
        // moves back, so a three-byte character at bytes 240 to 242 is dropped whole by cutting at
        // 240.
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(target_name[cut]) & 0xC0) == 0x80) --cut;
        target_name = target_name.substr(0, cut);
    }
    unsigned char random[RANDOM_LETTERS];
    fill_random(random, RANDOM_LETTERS);
    std::string name = ".";
    name += target_name;
    name += '.';
    for (const unsigned char byte : random) name += LETTERS[byte % LETTERS.size()];
    name += SUFFIX;
    return name;
}

}  // namespace

std::string FileStatus::reason() const { return std::system_category().message(m_code); }

std::string FileStatus::text() const { return m_path.string() + ": " + reason(); }

std::optional<TempFile> TempFile::create(const fs::path& target, FileStatus& status) {
    const fs::path dir = target.parent_path();
    // Names are taken relative to the folder as opened: moved meanwhile, it
    // takes the file along, which then is placed, or removed, there.
    const int dir_fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd < 0) {
        status = FileStatus(dir, errno);
        return std::nullopt;
    }
    // Only a name clash is worth another random name; other errors end the loop at once. Each
    // failing path must close `dir_fd`, which no TempFile owns yet.
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        std::string name = temporary_name(target.filename().native());
        // O_EXCL never opens what is already there, link or not; O_NOFOLLOW says so twice.
        const int fd = ::openat(dir_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            status = {};
            return TempFile(dir / name, target, fd, dir_fd);
        }
        if (errno != EEXIST) {
            status = FileStatus(dir / name, errno);
            ::close(dir_fd);
            return std::nullopt;
        }
    }
    ::close(dir_fd);
    // No single name is to blame here, so the path reported is a pattern.
    status = FileStatus(dir / ("." + target.filename().string() + ".*.tmp"), EEXIST);
    return std::nullopt;
}

TempFile::TempFile(fs::path path, fs::path target, int fd, int dir)
    : m_path(std::move(path)), m_target(std::move(target)), m_fd(fd), m_dir(dir) {}

// The source is left with no descriptors and marked as committed, so that its destructor neither
// closes nor removes what now belongs to the new object.
TempFile::TempFile(TempFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_target(std::move(other.m_target)),
      m_fd(std::exchange(other.m_fd, -1)), m_dir(std::exchange(other.m_dir, -1)),
      m_committed(std::exchange(other.m_committed, true)) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    if (this != &other) {
        // The file held so far is given up first, or its descriptors would leak and its temporary
        // name would stay behind.
        discard();
        m_path = std::move(other.m_path);
        m_target = std::move(other.m_target);
        m_fd = std::exchange(other.m_fd, -1);
        m_dir = std::exchange(other.m_dir, -1);
        m_committed = std::exchange(other.m_committed, true);
    }
    return *this;
}

TempFile::~TempFile() { discard(); }

// Can be called repeatedly, since each step marks itself as done. The folder is closed last
// because `unlinkat` needs it. `m_path` is left intact, as `flush` still names it in its error
// afterwards.
void TempFile::discard() {
    if (m_fd >= 0) ::close(std::exchange(m_fd, -1));
    if (!m_committed) {
        ::unlinkat(m_dir, m_path.filename().c_str(), 0);
        m_committed = true;
    }
    if (m_dir >= 0) ::close(std::exchange(m_dir, -1));
}

// One `write` call may take only part of the bytes, so the rest is offered again, also after a
// signal. On failure the temporary file stays until it is discarded.
FileStatus TempFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileStatus(m_path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

// Syncs the data before any rename, so that after a crash the target's name does not lead to
// contents that never reached the disk. No `write` may follow, as the descriptor is closed here.
FileStatus TempFile::flush() {
    // Each failure keeps its own errno: cleaning up must not overwrite it.
    int error = ::fsync(m_fd) == 0 ? 0 : errno;
    // The descriptor counts as gone even when `close` fails, so `discard` can't close it twice. A
    // close error is reported only if the sync had none.
    if (::close(std::exchange(m_fd, -1)) != 0 && error == 0) error = errno;
    if (error == 0) return {};
    discard();
    return FileStatus(m_path, error);
}

// Ends every commit, given 0 or the errno that kept the file from its place. An error removes the
// temporary file and is reported against the target.
FileStatus TempFile::placed(int error) {
    if (error != 0) {
        discard();
        return FileStatus(m_target, error);
    }
    // Must come before `discard`, which would otherwise try to unlink the temporary name. The
    // folder is synced so that the rename itself lasts; `discard` then only closes the folder.
    m_committed = true;
    ::fsync(m_dir);
    discard();
    return {};
}

// Returns 0 or an errno. Both names are looked up in the opened folder, hence bare file names.
// Without flags an existing target is replaced.
int TempFile::rename_into_place(unsigned flags) const {
    const std::string from_name = m_path.filename().native();
    const std::string to_name = m_target.filename().native();
    const char* from = from_name.c_str();
    const char* to = to_name.c_str();
    if (flags == 0) return ::renameat(m_dir, from, m_dir, to) == 0 ? 0 : errno;
    if (::renameat2(m_dir, from, m_dir, to, flags) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // Where the file system can't rename that way, a hard link is made
    // no-replace too; the temporary name then goes in `discard`.
    if (::linkat(m_dir, from, m_dir, to, 0) != 0) return errno;
    ::unlinkat(m_dir, from, 0);
    return 0;
}

FileStatus TempFile::commit() {
    if (FileStatus flushed = flush(); !flushed) return flushed;
    return placed(rename_into_place(0));
}

// An existing target is left alone and reported as EEXIST.
FileStatus TempFile::commit_new() {
    if (FileStatus flushed = flush(); !flushed) return flushed;
    return placed(rename_into_place(RENAME_NOREPLACE));
}

// `unchanged` is asked after the slow sync, directly before the rename. If it says no, the target
// stays as it is and the caller gets ESTALE.
FileStatus TempFile::commit_over(const std::function<bool()>& unchanged) {
    if (FileStatus flushed = flush(); !flushed) return flushed;
    if (!unchanged()) return placed(ESTALE);
    return placed(rename_into_place(0));
}

FileStatus write_atomically(const fs::path& target, std::string_view bytes) {
    FileStatus status;
    std::optional<TempFile> file = TempFile::create(target, status);
    if (!file) return status;
    // Returning early is enough to clean up: the TempFile's destructor removes the unfinished
    // file.
    if (status = file->write(bytes); !status) return status;
    return file->commit();
}

}  // namespace loomcanvas::model
