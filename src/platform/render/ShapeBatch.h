#pragma once

#include <array>
#include <vector>

#include "platform/render/Shape.h"
#include "platform/render/ViewVolume.h"

namespace engine {

// The frame's shapes as vertices, four per shape, in drawing order. Storage is kept between
// frames, so steady drawing allocates nothing. With a view set, shapes wholly outside it are
// left out.
class ShapeBatch {
public:
    static constexpr int kFloatsPerVertex = 19;
    static constexpr int kFloatsPerShape = 4 * kFloatsPerVertex;

    void Clear() { vertices_.clear(); }
    // The view must outlive the batch's use of it; null keeps every shape.
    void SetView(const ViewVolume* view) { view_ = view; }
    void Add(const PlacedShape& shape);
    // The corners of the quad a shape is drawn on, glow included.
    static std::array<Vector3, 4> Corners(const PlacedShape& shape);
    // A line segment of the given width with round caps.
    void AddSegment(Vector3 from, Vector3 to, float width, Color color, float glow = 0);

    // Appends `count` shapes of `other` from shape `first` on.
    void CopyFrom(const ShapeBatch& other, int first, int count);

    [[nodiscard]] int ShapeCount() const { return static_cast<int>(vertices_.size()) / kFloatsPerShape; }
    [[nodiscard]] const std::vector<float>& Vertices() const { return vertices_; }

private:
    std::vector<float> vertices_;
    const ViewVolume* view_ = nullptr;
};

}  // namespace engine
