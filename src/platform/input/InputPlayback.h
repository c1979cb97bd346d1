#pragma once

#include <vector>

#include "platform/input/InputScript.h"

namespace engine {

// Plays a script on a keyboard of its own, on the keys bound to its actions now: each press
// goes down at the start of its first frame and up at the start of the frame after its last,
// so a replay acts on the very frames it was recorded on. Holds of one action that overlap make one hold, lasting while any does.
class InputPlayback {
public:
    explicit InputPlayback(const InputScript& script);
    ~InputPlayback();
    InputPlayback(const InputPlayback&) = delete;
    InputPlayback& operator=(const InputPlayback&) = delete;

    [[nodiscard]] bool Finished() const { return prepared_ && next_ >= events_.size(); }

private:
    struct KeyEvent {
        long long frame;
        bool down;
        std::string_view key;
    };
    void OnInputPhase();
    // On the first input phase: the stored bindings are in force by then.
    void Prepare();

    InputScript script_;
    bool prepared_ = false;
    std::vector<KeyEvent> events_;
    std::size_t next_ = 0;
    int device_ = 0;
    int system_ = 0;
};

}  // namespace engine
