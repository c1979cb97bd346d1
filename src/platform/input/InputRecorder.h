#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/input/InputScript.h"
#include "platform/input/PlayerInput.h"

namespace engine {

// Writes down the frames on which the player's actions and the menu actions were held, as a
// script that replays them. The input wrapper must outlive the recorder; its "Player" and "UI"
// maps are the ones heard, so both must be enabled.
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
        const char* name;  // null for Navigate: the control's direction names the press
        int performedTicket = 0;
        int canceledTicket = 0;
        std::optional<long long> heldSince;
        std::string heldAs;
    };
    [[nodiscard]] std::optional<std::string> NameOf(const Watched& w, const ActionContext& context) const;

    PlayerInput& input_;
    std::array<Watched, 6> watched_;
    InputScript script_;
};

}  // namespace engine
