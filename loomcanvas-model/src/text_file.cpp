#include <loomcanvas/model/text_file.hpp>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <loomcanvas/model/descriptor.hpp>
#include <loomcanvas/model/unicode.hpp>

namespace loomcanvas::model {
namespace {

Error system_error(int code) { return Error{std::system_category().message(code)}; }

Status check_regular(int fd, struct stat& info) {
    if (::fstat(fd, &info) != 0) return system_error(errno);
    if (S_ISDIR(info.st_mode)) return system_error(EISDIR);
    if (!S_ISREG(info.st_mode)) return Error{std::string(NOT_A_REGULAR_FILE)};
    return {};
}

}  // namespace

Status check_regular_file(int fd) {
    struct stat info {};
    return check_regular(fd, info);
}

Status check_text_file(int fd, std::size_t& size) {
    struct stat info {};
    const Status regular = check_regular(fd, info);
    size = static_cast<std::size_t>(info.st_size);
    if (!regular) return regular;
    if (static_cast<std::uintmax_t>(info.st_size) > MAX_TEXT_FILE_BYTES) return Error{std::string(FILE_TOO_LARGE)};
    return {};
}

Result<std::string> read_text_file(const std::filesystem::path& path) { return read_text_file(path.c_str()); }

Result<std::string> read_text_file(const char* path) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; whether the file
    // is one is only known once it is open, so no name can be swapped in between.
    const Descriptor file{::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return system_error(errno);
    std::size_t size = 0;
    if (Status fine = check_text_file(file.fd, size); !fine) return Error{fine.error()};

    // Read straight into the text, asking for one byte more than the file
    // holds: a short read that brought everything the size promised is the
    // end, so a file that did not grow takes one read call. A size of 0 (as
    // the kernel's own files report) promises nothing: read until the end.
    std::string text;
    std::size_t want = size + 1;
    for (;;) {
        const std::size_t have = text.size();
        text.resize(have + want);
        const ssize_t got = ::read(file.fd, text.data() + have, want);
        if (got < 0) {
            if (errno == EINTR) {
                text.resize(have);
                continue;
            }
            return system_error(errno);
        }
        text.resize(have + static_cast<std::size_t>(got));
        if (got == 0 || (size > 0 && static_cast<std::size_t>(got) < want && text.size() >= size)) break;
        if (text.size() > MAX_TEXT_FILE_BYTES) return Error{std::string(FILE_TOO_LARGE)};
        want = 65536;
    }
    if (text.size() > MAX_TEXT_FILE_BYTES) return Error{std::string(FILE_TOO_LARGE)};
    if (!unicode::valid_utf8(text)) return Error{std::string(FILE_NOT_UTF8)};
    return text;
}

}  // namespace loomcanvas::model
