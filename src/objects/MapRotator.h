#pragma once

#include <functional>

#include "pool/ReusableObject.h"
#include "platform/core/Math.h"

// Turns the whole level about the heroine. So far the game only undoes turns: every restart
// brings the level upright again before she flies back.
class MapRotator : public ReusableObject {
public:
    // Turns the stage's folder upright over 2 s (4 s with motion reduced) about the heroine,
    // then calls `complete`; at once, within the call, when it is upright already.
    static void ResetRotate(std::function<void()> complete);
    // Moves the pivot of the stage's folder to `position` without moving what hangs under it.
    static void SetFolderCenter(engine::Vector3 position);
};
