#pragma once

#include <memory>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/QuadMesh.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShapeBatch.h"
#include "platform/render/ViewMatrix.h"

namespace engine {

class Camera;
class RenderTarget;
class ViewVolume;

// Draws the world as the camera sees it into the scene target: the sprite masks into the
// stencil, then every running renderer in sorting order, one draw per run of renderers that
// share a material and a masking, then the frame's debug lines. Shapes wholly outside the
// view are left out before sorting, so the work follows what the view holds.
class SceneRenderer {
public:
    // False when the shape shader is unusable; drawing then only clears.
    bool Start();
    // Returns the number of draw calls.
    int Draw(const Camera* camera, const RenderTarget& target);
    // Shapes in the last draw (those in view), masks and debug lines included.
    [[nodiscard]] int ShapeCount() const { return shapes_.ShapeCount(); }

private:
    struct Item {
        const Drawable* drawable;
        float depth;
        int enabled;  // place in the running list
        int first;    // its shapes in gathered_
        int count;
    };
    struct Batch {
        int first;
        int count;
        const Material* material;
        MaskInteraction masking;
    };

    void Collect(const Camera& camera, const ViewVolume& view);
    int Submit(const Matrix4& viewProjection, int maskShapes);

    ShaderProgram program_;
    std::unique_ptr<QuadMesh> mesh_;
    ShapeBatch gathered_;  // the shapes in view in running order
    ShapeBatch shapes_;    // the same in drawing order, masks first
    std::vector<Item> items_;
    std::vector<Batch> batches_;
    int viewProjection_ = -1, tint_ = -1, alpha_ = -1, fresnel_ = -1, emission_ = -1, maskPass_ = -1;
};

}  // namespace engine
