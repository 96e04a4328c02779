#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <loomcanvas/model/result.hpp>
#include <loomcanvas/presets/store.hpp>

namespace loomcanvas::host_native {

// The user preset store on disk: "{name}.preset" files in the root directory
// and in its direct subdirectories (the folders). Holds only its root path;
// every operation looks at the disk afresh. Reading and listing never create
// anything; writes go through a temporary file and an atomic rename. No name
// and no symbolic link inside the store reaches a file outside it, and a write
// never replaces what is not a preset file (a folder, a pipe, a device).
// Failures read "Couldn't save “One”: the disk is read-only": what, then why,
// without a path.
class DirStore final : public PresetStore {
public:
    explicit DirStore(std::filesystem::path root);

    // "$XDG_DATA_HOME/{product}/presets" when that variable holds an absolute
    // path, else "$HOME/.local/share/{product}/presets"; nothing without a
    // usable home. The maker does not enter the path. Creates nothing.
    static std::optional<DirStore> default_for(std::string_view maker, std::string_view product);

    // The root as given, whether it exists or not.
    [[nodiscard]] const std::filesystem::path& location() const { return m_root; }
    // Creates the root with its missing parents and gives its canonical path.
    [[nodiscard]] model::Result<std::filesystem::path> root() const;
    // The canonical form of `path` when it lies inside the canonical root (the root included).
    [[nodiscard]] model::Result<std::filesystem::path> ensure_within(const std::filesystem::path& path) const;
    // The directory of an existing folder, not a symbolic link, inside the store.
    [[nodiscard]] model::Result<std::filesystem::path> existing_folder(std::string_view name) const;
    // Where the preset's file is: root[/folder]/{name}.preset.
    [[nodiscard]] std::filesystem::path file(const PresetPath& path) const;
    // Moves one preset file; never onto another preset and never creating a folder.
    model::Status relocate(const PresetPath& from, const PresetPath& to);

    [[nodiscard]] std::vector<Folder> tree() const override;
    [[nodiscard]] std::optional<std::string> read(const PresetPath& path) const override;
    model::Status write(const PresetPath& path, std::string_view text) override;
    model::Status remove(const PresetPath& path) override;
    model::Status add_folder(std::string_view name) override;
    model::Status rename_folder(std::string_view old_name, std::string_view new_name) override;
    model::Status remove_folder(std::string_view name) override;
    model::Status rename(const PresetPath& path, std::string_view new_name) override;
    model::Status move_to(const PresetPath& path, std::optional<std::string_view> folder) override;
    // Reads the root directory only, not the folders inside it.
    [[nodiscard]] std::vector<std::string> folder_names() const override;
    [[nodiscard]] model::Result<std::string> load_text(const PresetPath& path) const override;
    [[nodiscard]] model::Result<bool> occupied(const PresetPath& path) const override;
    // Renames the folder out of sight first (a hidden name in the root), so
    // that it is gone from every listing at once and a folder of the same
    // name can be made again; then removes what it held, preset by preset.
    // Stopped early, what is left stays hidden until `clear_leftovers`.
    // Only what it listed goes: presets another instance writes into the
    // folder meanwhile are kept under its name, and the delete then fails
    // saying so.
    model::Status remove_folder_tracked(std::string_view name, WorkProgress& progress) override;
    // Removes the hidden folders of deletes that never finished, and only
    // those: real directories (never a link) in the root named as a delete
    // names them, which no other delete is working on.
    void clear_leftovers(WorkProgress& progress) override;
    // Creates the file with a no-replace rename of a complete temporary file,
    // so that a name another instance or process takes meanwhile is never
    // overwritten.
    model::Result<bool> write_new(const PresetPath& path, std::string_view text) override;
    // The entry itself (a link is not followed): device, inode, type, size, time.
    [[nodiscard]] model::Result<std::optional<PresetStamp>> stamp(const PresetPath& path) const override;
    // Checks the stamp once the new text is on the disk, just before the rename.
    model::Result<bool> replace(const PresetPath& path, std::string_view text, const PresetStamp& expected) override;
    // "{root}/.jobs/import-{time}.job": the counts on two lines, a blank
    // line, then the bank.
    void record_interrupted(const InterruptedImport& import) override;
    // Claims the newest record by renaming it, then reads and removes it.
    std::optional<InterruptedImport> take_interrupted() override;
    // inotify on the root and each folder; the tree is read on the watch's
    // thread once changes have paused for a moment.
    [[nodiscard]] std::unique_ptr<StoreWatch> watch() const override;
    // Another DirStore over the same root: it holds nothing but the path.
    [[nodiscard]] std::unique_ptr<PresetStore> for_worker() const override;

private:
    std::filesystem::path m_root;
};

}  // namespace loomcanvas::host_native
