/*
 * Lays out three box colliders from edge coordinates, turning each into a centre and a size.
 */
#include "support/WalledFloor.h"

#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace benchsupport {
namespace {

void Block(float left, float bottom, float right, float top) {
    auto& o = engine::SceneObject::Create("Block");
    // Edges (-31, 0, -30, 5) give centre (-30.5, 2.5) and size 1 x 5.
    o.GetTransform().SetPosition({(left + right) / 2, (bottom + top) / 2, 0});
    o.Attach<engine::BoxCollider>().SetSize({right - left, top - bottom, 1});
}

}  // namespace

void BuildWalledFloor() {
    Block(-30, -1, 30, 0);
    Block(-31, 0, -30, 5);
    Block(30, 0, 31, 5);
}

}  // namespace benchsupport
