#include <loomcanvas/host_native/presets.hpp>

#include <loomcanvas/model/unicode.hpp>

namespace loomcanvas::host_native {

// The same folders as `tree` lists: real directories (not links to them)
// whose UTF-8 names pass the folder rules as they stand.
std::vector<std::string> DirStore::folder_names() const {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(m_root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_directory(type_ec) || it->is_symlink(type_ec)) continue;
        std::string name = it->path().filename().string();
        if (!model::unicode::valid_utf8(name)) continue;
        const auto valid = valid_folder_name(name);
        if (!valid || *valid != name) continue;
        names.push_back(std::move(name));
    }
    sort_names(names);
    return names;
}

}  // namespace loomcanvas::host_native
