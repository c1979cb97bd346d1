#pragma once

#include <vector>

#include "platform/physics/Collider.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine::detail {

// Makes Box2D fixtures of a collider's shapes on one body. Shapes too small for Box2D to hold
// (an object scaled to nothing) are left out rather than tripping its asserts.
class FixtureBuilder final : public ShapeSink {
public:
    FixtureBuilder(b2Body& body, Collider& owner, bool sensor, std::vector<b2Fixture*>& out)
        : body_(body), owner_(owner), sensor_(sensor), out_(out) {}

    void Box(Vector2 centre, Vector2 halfSize, float angle) override;
    void Circle(Vector2 centre, float radius) override;
    void Triangle(Vector2 a, Vector2 b, Vector2 c) override;

private:
    void Add(const b2Shape& shape);

    b2Body& body_;
    Collider& owner_;
    bool sensor_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace engine::detail
