#include "preset_files.hpp"

#include <loomcanvas/model/unicode.hpp>

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace loomcanvas::host_native {

namespace {

// Far beyond any preset or bank.
constexpr std::size_t MAX_IMPORT_BYTES = 64u << 20;
constexpr std::string_view TOO_LARGE = "the file is too large for a preset or bank";
constexpr std::string_view NOT_UTF8 = "the file is not valid UTF-8";
constexpr std::string_view NOT_A_FILE = "it is not a regular file";

model::Error system_error(int error) { return model::Error{std::system_category().message(error)}; }

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    [[nodiscard]] int get() const { return m_fd; }
    // Closes now, reporting what close reports (a late write error on some file systems).
    int close() { return ::close(std::exchange(m_fd, -1)); }

private:
    int m_fd;
};

// Opens without waiting: a FIFO without a writer or reader, or a device,
// answers at once and is then refused as not a regular file.
model::Status check_regular(const Fd& fd, struct stat& info) {
    if (fd.get() < 0) return system_error(errno);
    if (::fstat(fd.get(), &info) != 0) return system_error(errno);
    if (!S_ISREG(info.st_mode)) return model::Error{std::string(NOT_A_FILE)};
    return {};
}

}  // namespace

model::Result<std::string> read_import_file(const std::filesystem::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    model::Status opened = check_regular(fd, info);
    if (!opened) return model::Error{opened.error()};
    if (static_cast<unsigned long long>(info.st_size) > MAX_IMPORT_BYTES) return model::Error{std::string(TOO_LARGE)};
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return system_error(errno);
        }
        if (got == 0) break;
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(got) > MAX_IMPORT_BYTES) return model::Error{std::string(TOO_LARGE)};
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (!model::unicode::valid_utf8(text)) return model::Error{std::string(NOT_UTF8)};
    return text;
}

model::Status write_export_file(const std::filesystem::path& path, std::string_view text) {
    // A FIFO without a reader would refuse the open with a puzzling text.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return model::Error{std::string(NOT_A_FILE)};
    // No O_TRUNC: what the path names is checked before anything is replaced.
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
    model::Status opened = check_regular(fd, info);
    if (!opened) return opened;
    if (::ftruncate(fd.get(), 0) != 0) return system_error(errno);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = ::write(fd.get(), text.data() + written, text.size() - written);
        if (put < 0) {
            if (errno == EINTR) continue;
            return system_error(errno);
        }
        written += static_cast<std::size_t>(put);
    }
    if (fd.close() != 0) return system_error(errno);
    return {};
}

std::string shown_file_name(const std::filesystem::path& path) {
    std::string_view native = path.native();
    while (native.size() > 1 && native.ends_with('/')) native.remove_suffix(1);
    const std::size_t slash = native.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? native : native.substr(slash + 1);
    if (last.empty() || last == "." || last == "..") return model::unicode::utf8_lossy(path.native());
    return model::unicode::utf8_lossy(last);
}

}  // namespace loomcanvas::host_native
