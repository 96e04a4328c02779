/*
 * Carries out changes to a model on behalf of one origin, logging each one that takes effect. A
 * gesture runs from `begin` over `set` to `end`, and only `end` records undo entries; a `set` on
 * its own changes the value without one.
 */
#include <loomcanvas/bridge/words.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/model/model.hpp>

#include <algorithm>

namespace loomcanvas::model {
namespace {

// Unlike ==, which takes 0.0 and -0.0 as equal.
bool same_bits(float a, float b) { return bridge::to_bits(a) == bridge::to_bits(b); }

}  // namespace

// If a gesture is already open, its origin and start value stand.
void Edit::begin(std::uint32_t index) {
    m_model.check(index);
    Gesture& gesture = m_model.m_gestures[index];
    if (!gesture.idle()) {
        return;
    }
    gesture.start_value = m_model.m_values[index];
    gesture.state = static_cast<std::uint8_t>(m_origin);
    m_model.m_log.push({EventKind::BeginGesture, m_origin, index, 0.0f});
}

void Edit::set(std::uint32_t index, float value) {
    m_model.check(index);
    // Clamping comes before the comparison, so pushing further against a bound logs nothing.
    const float clamped = m_model.m_table[index].clamp(value);
    float& current = m_model.m_values[index];
    if (same_bits(clamped, current)) {
        return;
    }
    current = clamped;
    m_model.m_log.push({EventKind::Set, m_origin, index, clamped});
}

void Edit::set_normalized(std::uint32_t index, float position) {
    m_model.check(index);
    set(index, m_model.m_table[index].denormalize(position));
}

void Edit::end(std::uint32_t index) {
    m_model.check(index);
    Gesture& gesture = m_model.m_gestures[index];
    if (gesture.idle()) {
        return;
    }
    // The opener is read before the state is overwritten; it decides about undo, while the event
    // carries the origin of the edit that closes.
    const auto opened_by = static_cast<Origin>(gesture.state);
    gesture.state = Gesture::IDLE;
    m_model.m_log.push({EventKind::EndGesture, m_origin, index, 0.0f});
    const float current = m_model.m_values[index];
    // Only the user's own gestures are undoable; host and replay changes are not.
    if (opened_by == Origin::User && !same_bits(current, gesture.start_value)) {
        m_model.m_undo.record({index, gesture.start_value, current});
    }
}

// Inside an open gesture, `begin` does nothing and `end` closes that gesture.
void Edit::reset(std::uint32_t index) {
    m_model.check(index);
    begin(index);
    set(index, m_model.m_table[index].default_value);
    end(index);
}

// Makes all changes one undo step. Surplus values are ignored, and parameters without a value stay
// as they are.
void Edit::group(std::span<const float> values) {
    m_model.m_undo.begin_group();
    const std::size_t n = std::min(values.size(), m_model.count());
    for (std::size_t i = 0; i < n; ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        if (!same_bits(values[i], m_model.m_values[i])) {
            begin(index);
            set(index, values[i]);
            end(index);
        }
    }
    m_model.m_undo.end_group();
}

void Edit::request(const Request& request) { m_model.m_requests.push_back(request); }

}  // namespace loomcanvas::model
