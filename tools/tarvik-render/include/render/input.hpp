#pragma once

#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace render {

// libsndfile's description of the last error of `file` (or of the last failed
// open, for null), without its "Error : " or "System error : " lead and its full stop.
std::string sound_error(SNDFILE* file);
// libsndfile over an open descriptor that stays the caller's: it works on a
// copy of its own, since it closes what it was given when it fails, even when
// told not to. Null on failure (sound_error(nullptr) says why).
SNDFILE* open_sound(int fd, int mode, SF_INFO& info);

// The audio to render, read one block at a time so that memory stays bounded
// whatever a file's header claims. A file must deliver every frame its header
// announces: opening fails on a WAV or AIFF file that is cut off, reading
// stops with a Failure at a short read or a decoding error.
class Input {
public:
    // Throws Failure when the file is not a regular file (never blocking on a
    // FIFO), cannot be opened, is cut off or has no usable layout.
    static Input open_file(const std::string& path);
    // The built-in demo.
    static Input demo();

    Input(Input&& other) noexcept;
    Input& operator=(Input&&) = delete;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    [[nodiscard]] int rate() const { return m_rate; }
    [[nodiscard]] std::uint32_t channels() const { return m_channels; }
    [[nodiscard]] std::size_t frames() const { return m_frames; }
    // What the input is called in messages: the file's path or "the demo".
    [[nodiscard]] const std::string& name() const { return m_name; }

    // The next `count` frames, channel c into out[c][0] to out[c][count - 1];
    // throws Failure when they cannot all be read.
    void read(std::vector<std::vector<float>>& out, std::uint32_t count);

private:
    Input() = default;

    std::string m_name;
    int m_rate = 0;
    std::uint32_t m_channels = 0;
    std::size_t m_frames = 0;
    std::size_t m_done = 0;
    int m_fd = -1;
    SNDFILE* m_file = nullptr;
    std::vector<float> m_interleaved;
    std::vector<std::vector<float>> m_demo;
};

}  // namespace render
