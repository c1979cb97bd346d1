#pragma once

#include <vector>

#include "stage/StageData.h"

// A plain model of the heroine's run for checking level designs: she runs by herself at the
// ground and air speeds, turns at walls that reach her knees, jumps and double-jumps, lands on
// box tops (the ground probe lifts her onto a top up to 1 above her feet), bumps her head,
// stands on light bridges (running at her air speed) that neither turn her nor stop her rise,
// takes keys, dies in dead zones and clears at the exit once every key is hers.
namespace levelcheck {

struct Feel {
    float jumpSpeed = 10;
    float airborneSpeed = 12;
    float groundSpeed = 10;
    float gravity = 15;
};

// Whether some timing of jump presses, decided every 0.1 s, runs from the start through the
// exit within `seconds` without dying.
[[nodiscard]] bool Clears(const stage::StageData& level, const Feel& feel, float seconds = 150);

}  // namespace levelcheck
