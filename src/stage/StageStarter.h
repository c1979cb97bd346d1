#pragma once

namespace stage {

// Starts a level the way every starter does: the stage manager made with the "InGame" scene
// takes its start chapter and level from the one-shot creation event, then the scene loads
// behind the fader.
class StageStarter {
public:
    // `chapter` from 1, `level` from 0.
    static void StartLevel(int chapter, int level);
};

}  // namespace stage
