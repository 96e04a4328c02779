#pragma once

// A slow drag as a hand makes it on a desktop, through xdotool: the pace is
// the point, so the waits here are the hand's, not waits for progress.

#include <cstdint>
#include <functional>
#include <string>

namespace {

struct SlowDrag {
    std::uint32_t editor = 0;       // the window pressed in
    std::uint32_t host_window = 0;  // the top-level window it sits in
    std::uint32_t other = 0;        // another top-level window
    int x = 0, y = 0;               // the press, in the editor window
    int direction = -1;             // -1 moves up, 1 down
    int away_x = 0, away_y = 0;     // where the pointer rests afterwards
};

// Presses, rests 0.2 s, then makes eight 5 px steps 50 ms apart and lets go,
// while the keyboard focus goes to `other` and back to the host's window as
// hosts and window managers move it. `xdotool` runs one command line; `pace`
// keeps the host running for that many milliseconds.
inline void slow_drag(const SlowDrag& drag, const std::function<void(const std::string&)>& xdotool,
                      const std::function<void(int)>& pace) {
    const std::string w = std::to_string(drag.editor);
    xdotool("mousemove --window " + w + " " + std::to_string(drag.x) + " " + std::to_string(drag.y) +
            " mousedown 1");
    pace(200);
    xdotool("windowfocus --sync " + std::to_string(drag.other));
    pace(50);
    xdotool("windowfocus --sync " + std::to_string(drag.host_window));
    for (int step = 1; step <= 8; ++step) {
        xdotool("mousemove --window " + w + " " + std::to_string(drag.x) + " " +
                std::to_string(drag.y + drag.direction * 5 * step));
        pace(50);
    }
    xdotool("mouseup 1 mousemove --window " + w + " " + std::to_string(drag.away_x) + " " +
            std::to_string(drag.away_y));
}

}  // namespace
