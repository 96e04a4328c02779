#include <loomcanvas/host_native/presets.hpp>

#include "store_listing.hpp"

#include <fcntl.h>

namespace loomcanvas::host_native {

// The same folders as `tree` lists.
std::vector<std::string> DirStore::folder_names() const {
    StoreFolder top(AT_FDCWD, m_root.c_str(), true);
    return top.list(StoreFolder::Listed::Folders).folders;
}

}  // namespace loomcanvas::host_native
