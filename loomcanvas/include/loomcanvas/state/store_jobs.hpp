#pragma once

#include <loomcanvas/presets/store_work.hpp>

namespace loomcanvas {

class EditorState;

// Store work the editor hands to the store's worker: `run` (StoreJob) on the
// worker's thread, then `finish` back on the editor's thread, where the job
// reports to the editor as the same work done at once would have.
class EditorJob : public StoreJob {
public:
    virtual void finish(EditorState& state) = 0;
};

}  // namespace loomcanvas
