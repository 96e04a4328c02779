/*
 * Supplies audio block by block, either from a sound file through libsndfile or from the demo
 * signal held in memory. open_file and demo fill in the same description, and read picks its
 * source by whether m_file is set. m_done counts the frames handed out so far, so blocks come
 * strictly in order and there is no way back. Problems with a file surface as a Failure that names
 * it.
 */
#include "input.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include <tool_kit/tool_kit.hpp>

#include "demo.hpp"

namespace render {

using tool_kit::Failure;

// Trims the text to fit after a colon in a longer message: "Error : bad data." becomes "bad data".
// At most one lead is removed.
std::string sound_error(SNDFILE* file) {
    std::string text = sf_strerror(file);
    for (const std::string_view lead : {"System error : ", "Error : "}) {
        if (text.starts_with(lead)) {
            text.erase(0, lead.size());
            break;
        }
    }
    if (text.ends_with('.')) text.pop_back();
    return text;
}

Input Input::open_file(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) throw Failure{"cannot read \"" + path + "\": " + sound_error(nullptr)};
    Input input;
    input.m_file = file;  // closed by the destructor from here on
    input.m_name = path;
    if (info.channels < 1 || info.channels > 2)
        throw Failure{"\"" + path + "\" has " + std::to_string(info.channels) +
                      " channels; Tarvik takes mono or stereo audio"};
    if (info.samplerate <= 0) throw Failure{"\"" + path + "\" has no usable sample rate"};
    // Streams of unknown length say SF_COUNT_MAX; ramps need to know the end.
    if (info.frames < 0 || info.frames == SF_COUNT_MAX)
        throw Failure{"cannot read \"" + path + "\": its length is unknown"};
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
    // front() must not be called on an empty demo, which counts as zero frames.
    input.m_frames = input.m_demo.empty() ? 0 : input.m_demo.front().size();
    return input;
}

// Emptying the other object's m_file leaves one owner of the handle, so it is closed once.
Input::Input(Input&& other) noexcept
    : m_name(std::move(other.m_name)), m_rate(other.m_rate), m_channels(other.m_channels), m_frames(other.m_frames),
      m_done(other.m_done), m_file(std::exchange(other.m_file, nullptr)),
      m_interleaved(std::move(other.m_interleaved)), m_demo(std::move(other.m_demo)) {}

Input::~Input() {
    if (m_file) sf_close(m_file);
}

// `out` needs a vector for each input channel with room for `count` samples. For the demo, `count`
// must not exceed the frames left, as the copy checks no end.
void Input::read(std::vector<std::vector<float>>& out, std::uint32_t count) {
    if (!m_file) {
        for (std::uint32_t c = 0; c < m_channels; ++c)
            std::copy_n(m_demo[c].begin() + std::ptrdiff_t(m_done), count, out[c].begin());
        m_done += count;
        return;
    }
    // Both this size and the buffer are in samples, while sf_readf_float counts in frames.
    m_interleaved.resize(std::size_t(count) * m_channels);
    const sf_count_t got = sf_readf_float(m_file, m_interleaved.data(), count);
    // A decoder that gives up on a damaged frame says so here, whether or not it filled the buffer.
    if (sf_error(m_file) != SF_ERR_NO_ERROR)
        throw Failure{"cannot read \"" + m_name + "\": " + sound_error(m_file)};
    if (got != sf_count_t(count)) {
        // A negative count is raised to 0 before it becomes unsigned. After 1024 frames, a block
        // that yields 100 of 512 reports 1124.
        const std::size_t delivered = m_done + std::size_t(std::max<sf_count_t>(got, 0));
        throw Failure{"cannot read \"" + m_name + "\": it ends after " + std::to_string(delivered) + " of the " +
                      std::to_string(m_frames) + " frames its header announces"};
    }
    // Splits the interleaved frames: in stereo, frame 3 of channel 1 comes from index 7.
    for (std::uint32_t i = 0; i < count; ++i)
        for (std::uint32_t c = 0; c < m_channels; ++c) out[c][i] = m_interleaved[std::size_t(i) * m_channels + c];
    m_done += count;
}

}  // namespace render
