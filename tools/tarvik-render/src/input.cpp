#include <render/input.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include <render/demo.hpp>
#include <render/header.hpp>
#include <tool_kit/tool_kit.hpp>

namespace render {

using tool_kit::Failure;

std::string sound_error(SNDFILE* file) {
    std::string text = sf_strerror(file);
    for (const std::string_view lead : {"System error : ", "Error : "}) {
        if (text.starts_with(lead)) {
            text.erase(0, lead.size());
            break;
        }
    }
    if (text.ends_with('.')) text.pop_back();
    // libsndfile says "No Error" when a codec below it failed without telling it why.
    if (text.empty() || tool_kit::same_name(text, "No Error")) text = "the audio library gave no reason";
    return text;
}

SNDFILE* open_sound(int fd, int mode, SF_INFO& info) {
    // Closing the caller's descriptor behind its back, and the caller closing
    // it again, could close a file another job has just opened under the same
    // number.
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return nullptr;
    return sf_open_fd(copy, mode, &info, SF_TRUE);
}

Input Input::open_file(const std::string& path) {
    const std::string cannot = "cannot read \"" + path + "\": ";
    Input input;
    input.m_name = path;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    input.m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (input.m_fd < 0) throw Failure{cannot + std::system_category().message(errno)};
    struct stat st {};
    if (::fstat(input.m_fd, &st) != 0) throw Failure{cannot + std::system_category().message(errno)};
    if (!S_ISREG(st.st_mode)) throw Failure{cannot + "not a regular file"};
    ::fcntl(input.m_fd, F_SETFL, ::fcntl(input.m_fd, F_GETFL) & ~O_NONBLOCK);

    SF_INFO info{};
    input.m_file = open_sound(input.m_fd, SFM_READ, info);
    if (!input.m_file) throw Failure{cannot + sound_error(nullptr)};
    if (info.channels < 1 || info.channels > 2)
        throw Failure{"\"" + path + "\" has " + std::to_string(info.channels) +
                      " channels; Tarvik takes mono or stereo audio"};
    if (info.samplerate <= 0) throw Failure{"\"" + path + "\" has no usable sample rate"};
    // Streams of unknown length say SF_COUNT_MAX; ramps need to know the end.
    if (info.frames < 0 || info.frames == SF_COUNT_MAX)
        throw Failure{"cannot read \"" + path + "\": its length is unknown"};
    if (const auto why = cut_off(input.m_fd, std::uint64_t(info.frames))) throw Failure{cannot + *why};
    input.m_rate = info.samplerate;
    input.m_channels = std::uint32_t(info.channels);
    input.m_frames = std::size_t(info.frames);
    return input;
}

Input Input::demo() {
    Input input;
    input.m_name = "the demo";
    input.m_demo = demo_signal();
    input.m_rate = DEMO_RATE;
    input.m_channels = std::uint32_t(input.m_demo.size());
    input.m_frames = input.m_demo.empty() ? 0 : input.m_demo.front().size();
    return input;
}

Input::Input(Input&& other) noexcept
    : m_name(std::move(other.m_name)), m_rate(other.m_rate), m_channels(other.m_channels), m_frames(other.m_frames),
      m_done(other.m_done), m_fd(std::exchange(other.m_fd, -1)), m_file(std::exchange(other.m_file, nullptr)),
      m_interleaved(std::move(other.m_interleaved)), m_demo(std::move(other.m_demo)) {}

Input::~Input() {
    if (m_file) sf_close(m_file);
    if (m_fd >= 0) ::close(m_fd);
}

void Input::read(std::vector<std::vector<float>>& out, std::uint32_t count) {
    if (!m_file) {
        for (std::uint32_t c = 0; c < m_channels; ++c)
            std::copy_n(m_demo[c].begin() + std::ptrdiff_t(m_done), count, out[c].begin());
        m_done += count;
        return;
    }
    m_interleaved.resize(std::size_t(count) * m_channels);
    const sf_count_t got = sf_readf_float(m_file, m_interleaved.data(), count);
    // A decoder that gives up on a damaged frame says so here, whether or not it filled the buffer.
    if (sf_error(m_file) != SF_ERR_NO_ERROR)
        throw Failure{"cannot read \"" + m_name + "\": " + sound_error(m_file)};
    if (got != sf_count_t(count)) {
        const std::size_t delivered = m_done + std::size_t(std::max<sf_count_t>(got, 0));
        throw Failure{"cannot read \"" + m_name + "\": it ends after " + std::to_string(delivered) + " of the " +
                      std::to_string(m_frames) + " frames its header announces"};
    }
    for (std::uint32_t i = 0; i < count; ++i)
        for (std::uint32_t c = 0; c < m_channels; ++c) out[c][i] = m_interleaved[std::size_t(i) * m_channels + c];
    m_done += count;
}

}  // namespace render
