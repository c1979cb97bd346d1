#pragma once

#include "platform/render/FlashGuard.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/ShaderProgram.h"

namespace engine {

class RenderTarget;

// Draws the scene target through all the screen effects into the frame target in one draw,
// within the reduce-flashing limits while that setting is on.
class PostPass {
public:
    PostPass() = default;
    ~PostPass();
    PostPass(const PostPass&) = delete;
    PostPass& operator=(const PostPass&) = delete;

    bool Start();
    // The grain follows the frame number, so a frame looks the same on every run.
    void Draw(const RenderTarget& scene, const RenderTarget& frame, const PostSettings& settings, long long frameNumber);

private:
    ShaderProgram program_;
    FlashGuard guard_;
    unsigned emptyVao_ = 0;
    int aberration_ = -1, exposure_ = -1, saturation_ = -1, distortion_ = -1, grain_ = -1, vignette_ = -1,
        seed_ = -1, aspect_ = -1, scene_ = -1;
};

}  // namespace engine
