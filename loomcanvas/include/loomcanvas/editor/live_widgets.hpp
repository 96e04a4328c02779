#pragma once

#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/core/meter.hpp>
#include <loomcanvas/core/scope.hpp>
#include <loomcanvas/core/telemetry.hpp>
#include <loomcanvas/state/editor_widget.hpp>

#include <cstdint>
#include <optional>

namespace loomcanvas {

// The editor widget of a meter control: shows the meter entry that the
// editor state's live telemetry keeps for that control. Main thread only.
class LiveMeter final : public EditorWidget {
public:
    LiveMeter(core::ControlId control, const core::MeterStyle& style);

    // Copies the entry's values when its revision moved; unchanged when the
    // live telemetry has no entry for the control.
    bool update(const EditorState& state) override;
    void draw(core::Pixmap& pixmap, const core::Rect& rect, const core::Transform& transform) override;

    [[nodiscard]] const core::Meter& meter() const { return m_meter; }

private:
    std::optional<std::uint64_t> m_seen;
    core::Meter m_meter;
    core::ControlId m_control;
};

// The editor widget of a scope control: shows the live telemetry's scope frame.
// Main thread only.
class LiveScope final : public EditorWidget {
public:
    explicit LiveScope(const core::ScopeStyle& style);

    // Copies the frame when the scope revision moved.
    bool update(const EditorState& state) override;
    void draw(core::Pixmap& pixmap, const core::Rect& rect, const core::Transform& transform) override;

    [[nodiscard]] const core::Scope& scope() const { return m_scope; }

private:
    std::optional<std::uint64_t> m_seen;
    core::Scope m_scope;
};

}  // namespace loomcanvas
