#pragma once

#include <cstdint>

namespace engine {

class Camera;
class RenderTarget;

// Where in a camera render a pass runs. The world's shapes are the opaque geometry: a pass
// after it draws over the finished world, before the post pass.
enum class RenderStage : std::uint8_t { AfterOpaque };

// What a pass may draw into: the scene target (bound when the pass runs) seen from the camera.
struct PassContext {
    const Camera& camera;
    const RenderTarget& target;
};

// An extra step of a camera render, queued by a render feature. For each render the renderer
// calls SetUp, Run and CleanUp of every queued pass in queue order.
class RenderPass {
public:
    explicit RenderPass(RenderStage stage) : stage_(stage) {}
    virtual ~RenderPass() = default;

    [[nodiscard]] RenderStage Stage() const { return stage_; }

    virtual void SetUp(const PassContext& context) = 0;
    virtual void Run(const PassContext& context) = 0;
    virtual void CleanUp(const PassContext& context) = 0;

private:
    RenderStage stage_;
};

}  // namespace engine
