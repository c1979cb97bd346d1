#pragma once

#include <optional>

namespace engine {

// Drives Engine::RunFrame. With a frame count the frames run back to back (tests, tools);
// otherwise they follow real time on the fixed 1/60 s clock until a quit is requested.
class RunLoop {
public:
    // Returns the number of frames run.
    static long long Run(std::optional<long long> frames);
    // Safe from a signal handler.
    static void RequestQuit();
    [[nodiscard]] static bool QuitRequested();
    // How many fixed frames real time asks for: at most a few per call, the rest dropped.
    static int FramesDue(double& owedSeconds);
    static constexpr int kMaxFramesPerWake = 4;
};

}  // namespace engine
