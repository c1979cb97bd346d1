#pragma once

namespace engine {

// What the frame-time overlay shows about the last drawn frame.
struct FrameStats {
    float frameMilliseconds = 0;  // real time between the last two draws, smoothed
    int physicsSteps = 0;         // physics steps since the draw before
    int drawCalls = 0;            // scene, post pass and interface together
    int shapes = 0;               // world shapes drawn
};

}  // namespace engine
