#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box in the object's coordinates: centre and size, the size's z being its depth.
class BoxCollider : public Collider {
public:
    [[nodiscard]] Vector3 Centre() const { return centre_; }
    void SetCentre(Vector3 centre);
    [[nodiscard]] Vector3 Size() const { return size_; }
    // Every side must be positive.
    void SetSize(Vector3 size);

protected:
    void Describe(const ShapeFrame& frame, ShapeSink& sink) const override;
    [[nodiscard]] float LocalCentreZ() const override { return centre_.z; }
    [[nodiscard]] float HalfDepthAtScale(Vector3 scale) const override;

private:
    Vector3 centre_;
    Vector3 size_ = Vector3::One();
};

}  // namespace engine
