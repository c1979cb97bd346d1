#pragma once

#include "core/TempSingleton.h"
#include "platform/core/Math.h"
#include "stage/PlayerData.h"

namespace stage {

// The level's manager, so far as far as the character needs it: the start record, the restart
// point and the restart itself.
class StageManager : public TempSingleton<StageManager> {
public:
    PlayerData playerData;  // the level's start: place and facing
    engine::Vector3 restartPosition;
    bool FaceLeftOnRestart = false;

    // Flies the character back to the restart point; refused while it is flying already.
    void Restart();
};

}  // namespace stage
