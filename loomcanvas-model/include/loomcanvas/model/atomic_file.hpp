#pragma once

#include <filesystem>
#include <functional>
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
    // As `commit`, but only while nothing has the target's name: else the
    // failure is EEXIST, the temporary file removed and nothing replaced.
    FileStatus commit_new();
    // As `commit`, but only while `unchanged` says the target is still what
    // the caller means to replace, asked after the flush, just before the
    // rename: else the failure is ESTALE and nothing is replaced.
    FileStatus commit_over(const std::function<bool()>& unchanged);

private:
    TempFile(std::filesystem::path path, std::filesystem::path target, int fd, int dir);
    void discard();
    // Renames the file to the target's name in its folder; 0 or the errno.
    [[nodiscard]] int rename_into_place(unsigned flags) const;
    // Flushes and closes the file; on failure discards it.
    FileStatus flush();
    // Marks the file placed at the target, or discards it and reports `error`.
    FileStatus placed(int error);

    std::filesystem::path m_path;
    std::filesystem::path m_target;
    int m_fd = -1;
    int m_dir = -1;  // the folder the file was made in, as opened then
    bool m_committed = false;
};

// Writes `bytes` to `target` through a TempFile: the target is replaced whole
// or, on any failure, left as it was.
FileStatus write_atomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace loomcanvas::model
