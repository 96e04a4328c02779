#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace loomcanvas::model {

// Success, or the file a system call failed on and the errno it gave.
class [[nodiscard]] FileStatus {
public:
    FileStatus() = default;
    FileStatus(std::filesystem::path path, int code) : m_path(std::move(path)), m_code(code) {}

    explicit operator bool() const { return m_code == 0; }
    // Only meaningful on failure.
    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    [[nodiscard]] int code() const { return m_code; }
    // The system's description of the failure.
    [[nodiscard]] std::string reason() const;
    // "{path}: {reason}".
    [[nodiscard]] std::string text() const;

private:
    std::filesystem::path m_path;
    int m_code = 0;
};

// A new file beside `target`, to be renamed over it once complete. Its name is
// hidden, random and never longer than the longest file name the system takes,
// so it fits wherever the target's name fits. It is created exclusively and
// without following links: nothing planted in the folder (a link, a FIFO, a
// hard link to a file elsewhere) is ever opened. Removed unless committed.
class TempFile {
public:
    // The open temporary file, or nothing with `status` telling why.
    static std::optional<TempFile> create(const std::filesystem::path& target, FileStatus& status);

    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    [[nodiscard]] const std::filesystem::path& target() const { return m_target; }
    // Open for writing until commit; writers that take a descriptor must not close it.
    [[nodiscard]] int fd() const { return m_fd; }

    // Appends all of `bytes`; a failure names the temporary file.
    FileStatus write(std::string_view bytes);
    // Flushes the file to the disk and renames it over the target in one step.
    // A failure to flush names the temporary file, a failed rename the target;
    // either way the temporary file is removed and the target left as it was.
    FileStatus commit();

private:
    TempFile(std::filesystem::path path, std::filesystem::path target, int fd);
    void discard();

    std::filesystem::path m_path;
    std::filesystem::path m_target;
    int m_fd = -1;
    bool m_committed = false;
};

// Writes `bytes` to `target` through a TempFile: the target is replaced whole
// or, on any failure, left as it was.
FileStatus write_atomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace loomcanvas::model
