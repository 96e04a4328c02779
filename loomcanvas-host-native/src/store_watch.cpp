/*
 * A background thread sleeps in poll on two descriptors, an inotify instance for changes and an
 * eventfd for stopping, and re-reads the whole store after each burst instead of interpreting
 * single events. Each reading goes through a one-place slot guarded by the mutex, where a newer
 * one replaces one not yet taken. The destructor wakes the thread, joins it and only then closes
 * both descriptors.
 */
#include "store_watch.hpp"

#include <loomcanvas/host_native/presets.hpp>

#include <chrono>
#include <cstdint>
#include <utility>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace loomcanvas::host_native {
namespace {

// Changes closer together than this are one burst.
constexpr int QUIET_MS = 40;
// A burst longer than this is read as it goes.
constexpr auto LONGEST_WAIT = std::chrono::milliseconds(250);

// IN_CLOSE_WRITE reports a file once its writer closes it, not at every write. IN_ONLYDIR is a
// condition, not an event: adding a watch fails when the path is no directory.
constexpr std::uint32_t EVENTS = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE |
                                 IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// Reads what inotify has; true when it had anything.
bool drain(int fd) {
    // The events themselves are discarded, but a read fails if the buffer can't hold the next one,
    // so it has room for the longest file name.
    alignas(inotify_event) char buffer[16384];
    bool any = false;
    while (::read(fd, buffer, sizeof buffer) > 0) any = true;
    return any;
}

}  // namespace

std::unique_ptr<DirWatch> DirWatch::start(const std::filesystem::path& root) {
    const int inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify < 0) return nullptr;
    const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        ::close(inotify);
        return nullptr;
    }
    return std::unique_ptr<DirWatch>(new DirWatch(root, inotify, wake));
}

DirWatch::DirWatch(std::filesystem::path root, int inotify, int wake)
    : m_root(std::move(root)), m_inotify(inotify), m_wake(wake) {
    m_thread = std::thread([this] { run(); });
}

DirWatch::~DirWatch() {
    // An eventfd takes eight-byte writes. Nothing reads the counter back, so it stays readable and
    // whichever poll comes next in `run` sees it.
    const std::uint64_t one = 1;
    (void)::write(m_wake, &one, sizeof one);
    m_thread.join();
    ::close(m_inotify);
    ::close(m_wake);
}

std::optional<StoreWatch::Reading> DirWatch::take_changed() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_changed, std::nullopt);
}

void DirWatch::watch_tree(const std::vector<Folder>& tree) {
    ::inotify_add_watch(m_inotify, m_root.c_str(), EVENTS);
    for (const Folder& folder : tree)
        if (folder.name) ::inotify_add_watch(m_inotify, (m_root / *folder.name).c_str(), EVENTS);
}

void DirWatch::publish(const DirStore& store) {
    // The time is taken before the tree is read, so nothing in the reading is older than its stamp
    // suggests.
    Reading reading{{}, std::chrono::steady_clock::now()};
    reading.tree = store.tree();
    watch_tree(reading.tree);
    {
        const std::lock_guard lock(m_mutex);
        m_changed = std::move(reading);
    }
    m_readings.fetch_add(1, std::memory_order_release);
}

void DirWatch::run() {
    const DirStore store(m_root);
    // Read once the watches are in place, so a change the editor's own first
    // reading missed is seen; the editor drops a tree that shows nothing new.
    watch_tree(store.tree());
    publish(store);
    while (true) {
        pollfd fds[2] = {{m_inotify, POLLIN, 0}, {m_wake, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents != 0) return;
        if (!drain(m_inotify)) continue;
        const auto first = std::chrono::steady_clock::now();
        // With events every 30 ms no poll reaches its 40 ms limit, so the loop ends at the first
        // check past 250 ms, about 270 ms in. A lone event is published after 40 ms.
        while (std::chrono::steady_clock::now() - first < LONGEST_WAIT) {
            if (::poll(fds, 2, QUIET_MS) <= 0) break;
            if (fds[1].revents != 0) return;
            drain(m_inotify);
        }
        publish(store);
    }
}

std::unique_ptr<StoreWatch> DirStore::watch() const { return DirWatch::start(m_root); }

}  // namespace loomcanvas::host_native
