#pragma once

#include <cstdint>
#include <type_traits>

namespace loomcanvas::bridge {

enum class MessageKind : std::uint16_t { Set = 0, BeginGesture = 1, EndGesture = 2, Page = 3, PresetLoaded = 4 };

// One editor message, a plain record copied through the ring. `index` is the
// parameter of Set, BeginGesture and EndGesture; `value` belongs to Set;
// `group` and `page` to Page.
struct Message {
    MessageKind kind = MessageKind::PresetLoaded;
    std::uint16_t group = 0;
    std::uint16_t page = 0;
    std::uint32_t index = 0;
    float value = 0.0f;

    [[nodiscard]] static constexpr Message set(std::uint32_t index, float value) noexcept {
        return {MessageKind::Set, 0, 0, index, value};
    }
    [[nodiscard]] static constexpr Message begin_gesture(std::uint32_t index) noexcept {
        return {MessageKind::BeginGesture, 0, 0, index, 0.0f};
    }
    [[nodiscard]] static constexpr Message end_gesture(std::uint32_t index) noexcept {
        return {MessageKind::EndGesture, 0, 0, index, 0.0f};
    }
    [[nodiscard]] static constexpr Message page_shown(std::uint16_t group, std::uint16_t page) noexcept {
        return {MessageKind::Page, group, page, 0, 0.0f};
    }
    [[nodiscard]] static constexpr Message preset_loaded() noexcept { return {}; }

    friend constexpr bool operator==(const Message&, const Message&) = default;
};

static_assert(std::is_trivially_copyable_v<Message>);

}  // namespace loomcanvas::bridge
