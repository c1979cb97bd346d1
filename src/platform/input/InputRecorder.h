#pragma once

#include <array>
#include <optional>

#include "platform/input/InputScript.h"
#include "platform/input/PlayerInput.h"

namespace engine {

// Writes down the frames on which the player's actions were held, as a script that replays
// them. The input wrapper must outlive the recorder.
class InputRecorder {
public:
    explicit InputRecorder(PlayerInput& input);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // What was recorded; presses still held end on the current frame.
    [[nodiscard]] InputScript Script() const;

private:
    struct Watched {
        Action* action;
        const char* name;
        int performedTicket = 0;
        int canceledTicket = 0;
        std::optional<long long> heldSince;
    };
    std::array<Watched, 3> watched_;
    InputScript script_;
};

}  // namespace engine
