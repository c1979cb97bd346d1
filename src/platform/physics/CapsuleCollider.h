#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// An upright capsule: two circles joined by a box, which slides over the seams between
// neighbouring ground boxes where a rounded box would snag. The object's x scale sizes the
// radius, its y scale the height, its z scale the depth (the radius). A height below twice
// the radius makes a circle.
class CapsuleCollider : public Collider {
public:
    [[nodiscard]] Vector3 Centre() const { return centre_; }
    void SetCentre(Vector3 centre);
    [[nodiscard]] float Radius() const { return radius_; }
    void SetRadius(float radius);
    [[nodiscard]] float Height() const { return height_; }
    // About the fixed centre, so probes measured from the centre stay valid; touching triggers
    // see no exit and enter again.
    void SetHeight(float height);

protected:
    void Describe(const ShapeFrame& frame, ShapeSink& sink) const override;
    [[nodiscard]] float LocalCentreZ() const override { return centre_.z; }
    [[nodiscard]] float HalfDepthAtScale(Vector3 scale) const override;

private:
    bool CheckPositive(float value, const char* what) const;

    Vector3 centre_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
