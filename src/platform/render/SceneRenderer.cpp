/*
 * Turns the running drawables into batched draw calls over one vertex upload. Draw clears the
 * target, puts the sprite masks at the front of shapes_ and has Collect cull and sort the
 * drawables through gathered_. It then copies their shapes over in sorted order, merging
 * neighbours into batches, and adds the debug lines last. Submit uploads shapes_ and walks the
 * batches, which are ranges of shapes in it. Start has to succeed first, since with an invalid
 * program Draw stops after the clear.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <tuple>

#include "platform/camera/Camera.h"
#include "platform/core/DebugLines.h"
#include "platform/render/Gl.h"
#include "platform/render/Placement.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShapeShader.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/ViewMatrix.h"
#include "platform/render/ViewVolume.h"
#include "platform/scene/SceneObject.h"

namespace engine {
namespace {
constexpr float kDebugLineWidth = 0.06f;
}

bool SceneRenderer::Start() {
    program_ = ShaderProgram("shape", shaders::kShapeVertex, shaders::kShapeFragment);
    // Floats per attribute, in the order of the vertex shader's locations 0 to 5. They add up to
    // 19, ShapeBatch::kFloatsPerVertex, so the three must change together.
    mesh_ = std::make_unique<QuadMesh>(std::initializer_list<int>{3, 2, 2, 4, 4, 4});
    viewProjection_ = program_.Uniform("uViewProjection");
    tint_ = program_.Uniform("uTint");
    alpha_ = program_.Uniform("uAlpha");
    fresnel_ = program_.Uniform("uFresnel");
    emission_ = program_.Uniform("uEmission");
    maskPass_ = program_.Uniform("uMaskPass");
    return program_.IsValid();
}

void SceneRenderer::Collect(const Camera& camera, const ViewVolume& view) {
    const Transform& eye = camera.GetTransform();
    const Vector3 forward = eye.Forward(), from = eye.Position();
    items_.clear();
    gathered_.Clear();
    int enabled = 0;
    for (const Drawable* d : Drawable::Running()) {
        // The place is counted before culling, so a drawable's rank among the others does not
        // depend on which of them are in view.
        const int place = enabled++;
        if (!d->MayShowIn(view)) continue;
        const int first = gathered_.ShapeCount();
        d->AppendTo(gathered_);
        const int count = gathered_.ShapeCount() - first;
        if (count == 0) continue;
        items_.push_back({d, Vector3::Dot(d->GetTransform().Position() - from, forward), place, first, count});
    }
    // The enable order settles every tie, so the order is total and the same on every run
    // without a stable sort's scratch buffer.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        const Drawable& x = *a.drawable;
        const Drawable& y = *b.drawable;
        // Depth is negated so the farthest comes first: depths 10 and 4 compare as -10 < -4, and
        // the one at 10 is painted first, under the other. Material and masking come after depth
        // and only group equals, which lets Draw merge them.
        return std::make_tuple(x.SortingLayer(), x.OrderInLayer(), -a.depth, x.GetMaterial()->Serial(),
                               static_cast<int>(x.Masking()), a.enabled) <
               std::make_tuple(y.SortingLayer(), y.OrderInLayer(), -b.depth, y.GetMaterial()->Serial(),
                               static_cast<int>(y.Masking()), b.enabled);
    });
}

int SceneRenderer::Draw(const Camera* camera, const RenderTarget& target) {
    target.Bind();
    const Color clear = camera ? camera->ClearColor() : Color::Black();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!camera || !program_.IsValid()) return 0;

    const float aspect = target.Height() > 0 ? static_cast<float>(target.Width()) / static_cast<float>(target.Height())
                                             : camera->Aspect();
    const Matrix4 viewProjection = ViewProjection(*camera, aspect);
    const ViewVolume view(viewProjection);
    gathered_.SetView(&view);
    shapes_.SetView(&view);
    shapes_.Clear();
    batches_.clear();
    for (const SpriteMask* mask : SpriteMask::Running()) shapes_.Add(Place(mask->Style(), mask->GetTransform()));
    // The masks are now shapes 0 to maskShapes - 1. Add dropped those out of view, so there may be
    // fewer than running masks.
    const int maskShapes = shapes_.ShapeCount();

    Collect(*camera, view);
    for (const Item& item : items_) {
        const int first = shapes_.ShapeCount();
        shapes_.CopyFrom(gathered_, item.first, item.count);
        const Material* material = item.drawable->GetMaterial().get();
        const MaskInteraction masking = item.drawable->Masking();
        // CopyFrom appends right behind the previous item, so a matching one only lengthens the
        // last batch: after 3 mask shapes, items of 2 and 1 shapes with the same material and
        // masking give one batch with first 3 and count 3.
        if (!batches_.empty() && batches_.back().material == material && batches_.back().masking == masking) {
            batches_.back().count += item.count;
        } else {
            batches_.push_back({first, item.count, material, masking});
        }
    }
    if (!DebugLines::Pending().empty()) {
        const int first = shapes_.ShapeCount();
        for (const DebugLine& line : DebugLines::Pending()) {
            shapes_.AddSegment(line.start, line.end, kDebugLineWidth, line.color);
        }
        const int added = shapes_.ShapeCount() - first;
        if (added > 0) batches_.push_back({first, added, Material::Plain().get(), MaskInteraction::None});
    }
    // The view lives on this stack frame only.
    gathered_.SetView(nullptr);
    shapes_.SetView(nullptr);
    return Submit(viewProjection, maskShapes);
}

int SceneRenderer::Submit(const Matrix4& viewProjection, int maskShapes) {
    program_.Use();
    mesh_->Upload(shapes_.Vertices());
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.data());
    // With the depth test off, draw order alone decides what covers what. Culling is off because a
    // negative scale mirrors a quad and reverses its winding.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader's colour is already multiplied by its alpha, so it is added unscaled.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    int calls = 0;

    // Without the mask pass the stencil keeps the 0 from the clear: VisibleInsideMask batches then
    // draw nothing and VisibleOutsideMask ones draw everywhere.
    const bool masksMatter = maskShapes > 0 && std::any_of(batches_.begin(), batches_.end(), [](const Batch& b) {
        return b.masking != MaskInteraction::None;
    });
    glEnable(GL_STENCIL_TEST);
    if (masksMatter) {
        // Masks write 1 to the stencil and no colour; where they overlap they write 1 again, so
        // the value means covered, not how often. Colour writes must be back on before the batches
        // and before the next glClear, which obeys the colour mask too.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glUniform1i(maskPass_, 1);
        mesh_->DrawQuads(0, maskShapes);
        ++calls;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // From here the stencil is only tested, so no batch changes what a later one is compared with.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glUniform1i(maskPass_, 0);

    const Material* bound = nullptr;
    for (const Batch& b : batches_) {
        if (b.material != bound) {
            const Color tint = b.material->ColorOf("_Color");
            glUniform4f(tint_, tint.r, tint.g, tint.b, tint.a);
            glUniform1f(alpha_, b.material->Float("_Alpha", 1.0f));
            glUniform1f(fresnel_, b.material->Float("_Fresnel"));
            glUniform1f(emission_, b.material->Float("_Emission"));
            bound = b.material;
        }
        switch (b.masking) {
            case MaskInteraction::None: glStencilFunc(GL_ALWAYS, 0, 0xFF); break;
            case MaskInteraction::VisibleInsideMask: glStencilFunc(GL_EQUAL, 1, 0xFF); break;
            case MaskInteraction::VisibleOutsideMask: glStencilFunc(GL_NOTEQUAL, 1, 0xFF); break;
        }
        mesh_->DrawQuads(b.first, b.count);
        ++calls;
    }
    glDisable(GL_STENCIL_TEST);
    return calls;
}

}  // namespace engine
