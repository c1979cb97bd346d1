#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace engine {

// Drives Engine::RunFrame. Without a visible window and with a frame count the frames run back
// to back (tests, tools, headless screenshots); otherwise they follow real time on the fixed
// 1/60 s clock, several per wake when the display is slow and one draw per wake, until a quit
// is requested or the count is reached.
class RunLoop {
public:
    struct Outcome {
        long long frames = 0;            // frames run
        bool screenshotWritten = false;  // the screenshot asked for is on disk
    };
    // A screenshot is drawn in the last frame's render phase, then written (a failure is logged).
    static Outcome Run(std::optional<long long> frames,
                       const std::optional<std::filesystem::path>& screenshot = std::nullopt);
    // Runs as Run does and gives the outcome to `finish`, whose result it returns. In the
    // browser it returns nothing: the loop runs in the page's animation frames, the caller's
    // stack is kept, and the program exits with `finish`'s result after the last frame.
    static int RunThen(std::optional<long long> frames, const std::optional<std::filesystem::path>& screenshot,
                       const std::function<int(const Outcome&)>& finish);
    // Safe from a signal handler.
    static void RequestQuit();
    [[nodiscard]] static bool QuitRequested();
    // How many fixed frames real time asks for: at most a few per call, the rest dropped.
    static int FramesDue(double& owedSeconds);
    static constexpr int kMaxFramesPerWake = 4;
};

}  // namespace engine
