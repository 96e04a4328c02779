#pragma once

#include <loomcanvas/vst3/vst3_api.hpp>

#include "../com.hpp"

namespace loomcanvas::vst3::connection {

struct PointTable : v3_funknown {
    v3_connection_point point;
};

// The peer a host connected us to (often a proxy of its own), held counted.
class Peer {
public:
    v3_result connect(void* other) noexcept {
        if (!other) return V3_INVALID_ARG;
        m_peer = com::HostRef<PointTable>(other);
        return V3_OK;
    }
    v3_result disconnect() noexcept {
        m_peer.reset();
        return V3_OK;
    }
    // Hands `message` to the peer, if any.
    void send(v3_message** message) const noexcept {
        if (m_peer && (*m_peer).point.notify) (*m_peer).point.notify(m_peer.get(), message);
    }

private:
    com::HostRef<PointTable> m_peer;
};

// IConnectionPoint for an object with connect, disconnect and notify.
template <class Owner>
v3_result V3_API point_connect(void* self, v3_connection_point** other) noexcept {
    Owner* owner = com::owner_of<Owner>(self);
    return owner ? owner->peer().connect(other) : V3_INVALID_ARG;
}
template <class Owner>
v3_result V3_API point_disconnect(void* self, v3_connection_point**) noexcept {
    Owner* owner = com::owner_of<Owner>(self);
    return owner ? owner->peer().disconnect() : V3_INVALID_ARG;
}
template <class Owner>
v3_result V3_API point_notify(void* self, v3_message** message) noexcept {
    Owner* owner = com::owner_of<Owner>(self);
    return owner ? owner->notify(message) : V3_INVALID_ARG;
}

template <class Owner>
inline constexpr v3_connection_point_cpp POINT_TABLE = [] {
    v3_connection_point_cpp t{};
    com::fill_unknown<Owner>(t);
    t.point = {&point_connect<Owner>, &point_disconnect<Owner>, &point_notify<Owner>};
    return t;
}();

}  // namespace loomcanvas::vst3::connection
