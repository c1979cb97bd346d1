/*
 * Holds one bit mask per layer, the set of layers it collides with, and answers queries from it.
 * SetCollide writes both layers' rows, so a pair reads the same from either side. A serial counts
 * the changes, including a reset, for others to compare with the one they last saw.
 */
#include "platform/physics/CollisionMatrix.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {

struct Matrix {
    std::array<LayerMask, Layers::kCount> rows;
    std::uint32_t serial = 0;
    Matrix() { rows.fill(~LayerMask{0}); }
};

Matrix& State() {
    static Matrix matrix;
    return matrix;
}

bool Valid(int layer) { return layer >= 0 && layer < Layers::kCount; }

const bool kRegistered = ResetRegistry::Register("CollisionMatrix", [] {
    // The serial goes on from its old value, say 7 to 8, since starting again at 0 could match a
    // value already seen.
    const std::uint32_t serial = State().serial;
    State() = Matrix();
    State().serial = serial + 1;
});

}  // namespace

void CollisionMatrix::SetCollide(int layerA, int layerB, bool collide) {
    if (!Valid(layerA) || !Valid(layerB)) {
        Log::Error("Collision matrix: no layer " + std::to_string(Valid(layerA) ? layerB : layerA));
        return;
    }
    auto& m = State();
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    if (collide) {
        m.rows[a] |= Layers::Bit(layerB);
        m.rows[b] |= Layers::Bit(layerA);
    } else {
        m.rows[a] &= ~Layers::Bit(layerB);
        m.rows[b] &= ~Layers::Bit(layerA);
    }
    ++m.serial;
}

bool CollisionMatrix::Collide(int layerA, int layerB) { return (MaskFor(layerA) & Layers::Bit(layerB)) != 0; }

LayerMask CollisionMatrix::MaskFor(int layer) {
    // An unknown layer collides with nothing.
    return Valid(layer) ? State().rows[static_cast<std::size_t>(layer)] : LayerMask{0};
}

LayerMask CollisionMatrix::GroundMask() { return Layers::MaskOf({"Default", "2F"}); }

std::uint32_t CollisionMatrix::ChangeSerial() { return State().serial; }

}  // namespace engine
