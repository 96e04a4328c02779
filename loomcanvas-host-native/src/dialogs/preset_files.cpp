#include "preset_files.hpp"

#include <loomcanvas/model/descriptor.hpp>
#include <loomcanvas/model/text_file.hpp>
#include <loomcanvas/model/unicode.hpp>
#include <loomcanvas/quoted.hpp>

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace loomcanvas::host_native {

namespace {

model::Error system_error(int error) { return model::Error{std::system_category().message(error)}; }

model::Status write_all(model::Descriptor& fd, std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = ::write(fd.fd, text.data() + written, text.size() - written);
        if (put < 0) {
            if (errno == EINTR) continue;
            return system_error(errno);
        }
        written += static_cast<std::size_t>(put);
    }
    if (fd.close() != 0) return system_error(errno);
    return {};
}

}  // namespace

model::Status write_export_file(const std::filesystem::path& path, std::string_view text, Replace replace) {
    if (replace == Replace::Never) {
        // Nobody was asked about replacing what is there, so nothing there is touched.
        model::Descriptor fd(
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
        if (fd.fd < 0) {
            if (errno == EEXIST) return model::Error{in_quotes(shown_file_name(path)) + " already exists"};
            return system_error(errno);
        }
        return write_all(fd, text);
    }
    // A FIFO without a reader would refuse the write open with a puzzling text;
    // an O_PATH descriptor looks at what the path names without opening it.
    if (const model::Descriptor probe(::open(path.c_str(), O_PATH | O_CLOEXEC)); probe.fd >= 0) {
        if (model::Status regular = model::check_regular_file(probe.fd); !regular) return regular;
    }
    // No O_TRUNC: what the path names is checked again once open, before anything is replaced.
    model::Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
    if (fd.fd < 0) return system_error(errno);
    if (model::Status regular = model::check_regular_file(fd.fd); !regular) return regular;
    if (::ftruncate(fd.fd, 0) != 0) return system_error(errno);
    return write_all(fd, text);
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
