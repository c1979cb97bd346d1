#pragma once

#include <optional>
#include <string>

// One line of the run trace: the heroine's and the level's state after a physics step.
namespace stage {

// The heroine's part; absent while no level has made her.
struct TraceHeroine {
    float x = 0, y = 0;    // her body's position: her feet
    float vx = 0, vy = 0;  // her body's velocity
    float ySpeed = 0;
    float internalSpeed = 0;
    bool grounded = false;
    bool faceLeft = false;
    int jumpCount = 0;
    bool nowJustJump = false;
    bool nowJump = false;
    bool inFly = false;
    bool onMovingBox = false;  // she rides a box: carried by it
    bool visible = true;       // she is shown: not while a portal or her restart flight hides her
    bool slowMotion = false;
    float slowLeft = 0;
    bool nowDash = false;       // a dash moves her
    float forcedDirection = 0;  // x of the direction a sideways dash holds her to, 0 when none
    float gravity = 0;
    float airborneSpeed = 0;
};

// The level's part; absent while no stage manager runs.
struct TraceStage {
    int chapter = 0;
    int level = 0;  // from 1, as in "1-1" and --level
    std::optional<float> restartX, restartY;  // absent before the level has loaded
    std::optional<int> keysTaken, keysRequired;  // always known while a stage manager runs
    std::optional<bool> exitLocked;  // absent while the level has no exit
    bool negativeOpen = false;  // the inverted world is open
    float negativeAngle = 0;    // the inverted world's turn, degrees in (-180, 180]
};

struct TraceSample {
    long long step = 0;
    long long frame = 0;
    double time = 0;  // game time, seconds
    bool nowInPlay = false;
    float timeScale = 1;
    bool paused = false;
    int clears = 0;  // levels cleared so far in this run
    std::optional<TraceHeroine> heroine;
    std::optional<TraceStage> stage;
    std::optional<float> mapAngle;  // degrees of the level's turn, in (-180, 180]; absent with no stage
    // The camera rig's part; absent while no rig runs. The roll is the main camera's, in
    // [0, 360) degrees; the offset is the one the camera zones set (the rig slides toward it).
    std::optional<float> cameraRoll, cameraOffsetX, cameraOffsetY;
};

// Fills `sample` from the running game, except `clears`, which the run counts.
void TakeTraceSample(TraceSample& sample);

// Writes the sample as one JSON object and a newline into `line`, replacing what it held; a
// reused line keeps its capacity, so steady play allocates nothing here. Absent parts write
// their fields as null, so every line has the same keys.
void FormatTraceLine(const TraceSample& sample, std::string& line);

}  // namespace stage
