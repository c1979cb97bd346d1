#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace engine {
class Material;
class SpriteRenderer;
class Transform;
}  // namespace engine

// The people and lights of the story pictures, in the heroine's own colours and proportions,
// posed and drawn as still shapes.
namespace content::story {

// Angles in degrees, positive forward (towards the way she faces); 0 hangs straight down.
struct Pose {
    float frontLeg = 0;
    float backLeg = 0;
    float frontArm = 0;
    float backArm = 0;
    float lean = 0;      // the whole body about her feet
    float headTilt = 0;  // up when positive
    bool eyesClosed = false;
};

inline constexpr Pose kStanding{};
inline constexpr Pose kWalking{24, -22, -26, 30, 4, 0, false};
inline constexpr Pose kReaching{4, -4, 120, 20, -2, 14, false};
inline constexpr Pose kLookingUp{0, 0, 10, -8, -4, 22, false};

// The heroine (or, smaller, the child she was), her feet at `feet`, about 2 × `scale` tall.
// Returns her root, to move or turn her as a whole.
engine::Transform& Girl(engine::Transform& parent, const std::shared_ptr<engine::Material>& material,
                        engine::Vector3 feet, float scale, const Pose& pose, bool faceLeft = false);
// She sits on the ground at `at`, legs stretched out towards +x, propped on one arm, just awake.
engine::Transform& SittingGirl(engine::Transform& parent, const std::shared_ptr<engine::Material>& material,
                               engine::Vector3 at, float scale);
// A taller figure in a long coat, standing beside her: her brother in the cave memory.
engine::Transform& Boy(engine::Transform& parent, const std::shared_ptr<engine::Material>& material,
                       engine::Vector3 feet, float scale, bool faceLeft);

// A soft light: a bright core in a halo `reach` wide.
engine::SpriteRenderer& Glow(engine::Transform& parent, const std::shared_ptr<engine::Material>& material,
                             engine::Vector3 at, engine::Color color, float core, float reach);

}  // namespace content::story
