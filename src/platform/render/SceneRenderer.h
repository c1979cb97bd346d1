#pragma once

#include <memory>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/QuadMesh.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShapeBatch.h"

namespace engine {

class Camera;
class RenderTarget;

// Draws the world as the camera sees it into the scene target: the sprite masks into the
// stencil, then every running renderer in sorting order, one draw per run of renderers that
// share a material and a masking, then the frame's debug lines.
class SceneRenderer {
public:
    // False when the shape shader is unusable; drawing then only clears.
    bool Start();
    // Returns the number of draw calls.
    int Draw(const Camera* camera, const RenderTarget& target);
    // Shapes in the last draw, masks and debug lines included.
    [[nodiscard]] int ShapeCount() const { return shapes_.ShapeCount(); }

private:
    struct Item {
        const Drawable* drawable;
        float depth;
        int enabled;  // place in the running list
    };
    struct Batch {
        int first;
        int count;
        const Material* material;
        MaskInteraction masking;
    };

    void Collect(const Camera& camera);
    int Submit(const Camera& camera, const RenderTarget& target, int maskShapes);

    ShaderProgram program_;
    std::unique_ptr<QuadMesh> mesh_;
    ShapeBatch shapes_;
    std::vector<Item> items_;
    std::vector<Batch> batches_;
    int viewProjection_ = -1, tint_ = -1, alpha_ = -1, fresnel_ = -1, emission_ = -1, maskPass_ = -1;
};

}  // namespace engine
