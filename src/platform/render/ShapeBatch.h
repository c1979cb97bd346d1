#pragma once

#include <vector>

#include "platform/render/Shape.h"

namespace engine {

// The frame's shapes as vertices, four per shape, in drawing order. Storage is kept between
// frames, so steady drawing allocates nothing.
class ShapeBatch {
public:
    static constexpr int kFloatsPerVertex = 19;

    void Clear() { vertices_.clear(); }
    void Add(const PlacedShape& shape);
    // A line segment of the given width with round caps.
    void AddSegment(Vector3 from, Vector3 to, float width, Color color, float glow = 0);

    [[nodiscard]] int ShapeCount() const { return static_cast<int>(vertices_.size()) / (4 * kFloatsPerVertex); }
    [[nodiscard]] const std::vector<float>& Vertices() const { return vertices_; }

private:
    std::vector<float> vertices_;
};

}  // namespace engine
