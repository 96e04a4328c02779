#pragma once

#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/model/request.hpp>
#include <loomcanvas/presets/preset_session.hpp>

#include <cstdint>
#include <optional>

namespace loomcanvas {

// What a binding asks the editor view to do beyond editing parameters.
enum class RequestKind : std::uint8_t {
    OpenMenu = 0,
    OpenBrowser = 1,
    OpenPanel = 2,
    ShowPage = 3,
    StepPreset = 4,
    SavePreset = 5,
    OpenSaveAs = 6,
    InitPreset = 7,
    RandomisePreset = 8,
    MatchLevel = 9,
};

// One request with the control that asked, a parameter index and the payload
// of its kind: the step direction, or the level source (0–3) and target in dB.
struct EditorRequest {
    // The control of a request that no control made (the editor menu's).
    // Only the preset requests may carry it.
    static constexpr core::ControlId NO_CONTROL = 0xFFFF;

    RequestKind kind = RequestKind::OpenPanel;
    core::ControlId control = 0;
    std::uint32_t param = 0;
    StepDirection direction = StepDirection::Forward;
    std::uint32_t source = 0;
    float target_db = 0.0f;

    [[nodiscard]] static EditorRequest open_menu(core::ControlId control, std::uint32_t param);
    [[nodiscard]] static EditorRequest open_browser(core::ControlId control);
    [[nodiscard]] static EditorRequest open_panel(core::ControlId control);
    [[nodiscard]] static EditorRequest show_page(core::ControlId control);
    [[nodiscard]] static EditorRequest step_preset(core::ControlId control, StepDirection direction);
    [[nodiscard]] static EditorRequest save_preset(core::ControlId control);
    [[nodiscard]] static EditorRequest open_save_as(core::ControlId control);
    [[nodiscard]] static EditorRequest init_preset(core::ControlId control);
    [[nodiscard]] static EditorRequest randomise_preset(core::ControlId control);
    [[nodiscard]] static EditorRequest match_level(core::ControlId control, std::uint32_t source,
                                                   std::uint32_t param, float target_db);

    // The model's neutral record of this request, for a binding to append.
    [[nodiscard]] model::Request encode() const;
    // Nothing for a kind this framework does not know.
    [[nodiscard]] static std::optional<EditorRequest> decode(const model::Request& request);

    friend bool operator==(const EditorRequest&, const EditorRequest&) = default;
};

}  // namespace loomcanvas
