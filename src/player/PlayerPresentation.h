#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "player/ScarfTrail.h"

namespace engine {
class LineRenderer;
class SceneObject;
class SpriteRenderer;
}  // namespace engine
class PlayerCharacter;

// How the heroine looks as she moves, apart from her physics: her figure faces the camera and
// her running direction, swings its limbs with the run cycle, squashes on landing and stretches
// on take-off; her scarf trails her neck and her wisp circles her head. Sits on the character's
// object; only presentation objects are touched, never the body or the collider.
class PlayerPresentation : public engine::Component {
public:
    // Authored on the template; each may be missing.
    engine::Ref<engine::SceneObject> figure;  // pivot at her feet, the parent of every part
    engine::Ref<engine::SceneObject> neck;    // where the scarf is tied
    engine::Ref<engine::SceneObject> frontLeg, backLeg, frontArm, backArm;  // pivots at hip and shoulder
    engine::Ref<engine::LineRenderer> scarf;
    engine::Ref<engine::SpriteRenderer> wisp;

    float landSquash = 0.3f;   // at a fall of `hardFall` or faster
    float softSquash = 0.12f;  // at the gentlest landing
    float hardFall = 25;
    float jumpStretch = 0.22f;
    float squashSeconds = 0.35f;
    float stretchSeconds = 0.35f;
    float wispHeight = 1.7f;  // the centre of its ring above her feet
    float wispRadius = 1.0f;
    float wispSeconds = 2.4f;  // one turn round her head
    int wispOrderInFront = 30;
    int wispOrderBehind = 8;

    // Positive: taller and thinner; negative: squashed. 0 at rest.
    [[nodiscard]] float Stretch() const { return _stretch; }
    [[nodiscard]] const ScarfTrail& Scarf() const { return _scarf; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLanded();
    void OnTookOff(int jumpCount);
    void Bounce(float from, float seconds);
    void PoseLimbs(float facing, float seconds);
    void Circle(float seconds);
    void TrailScarf(float facing, float seconds);

    engine::Ref<PlayerCharacter> _character;
    ScarfTrail _scarf;
    bool _scarfLaid = false;
    engine::Vector3 _lastNeck;
    float _stretch = 0;
    engine::Tween _bounce;
    int _runState = -1, _jumpState = -1, _fallState = -1, _balanceState = -1;
    float _limbAngles[4]{};  // front leg, back leg, front arm, back arm, in degrees
    float _wispTurn = 0;
};
