/*
 * Keeps events under positions that go on counting when old ones are dropped; `m_base` is the
 * position of the oldest kept.
 */
#include <loomcanvas/model/log.hpp>

#include <algorithm>

namespace loomcanvas::model {

EventLog::Events EventLog::read(std::uint64_t& cursor) const {
    const std::uint64_t from = std::clamp(cursor, m_base, end());
    cursor = end();
    return {m_events.begin() + static_cast<std::ptrdiff_t>(from - m_base), m_events.end()};
}

void EventLog::compact(std::span<const std::uint64_t> cursors) {
    // Without cursors everything is dropped. With base 10, five events and cursors 12 and 15, two
    // go and the base becomes 12.
    std::uint64_t smallest = end();
    for (std::uint64_t cursor : cursors) {
        smallest = std::min(smallest, cursor);
    }
    const std::uint64_t read = smallest > m_base ? smallest - m_base : 0;
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(m_events.size(), read));
    m_events.erase(m_events.begin(), m_events.begin() + static_cast<std::ptrdiff_t>(n));
    m_base += n;
}

}  // namespace loomcanvas::model
