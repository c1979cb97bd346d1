/*
 * Builds the state machine for the heroine's animation: parameters, states, timed marks that name
 * a callback, and the transitions between states. Conditions reach the parameters through
 * CachePool's ids, so those have to belong to the names declared in Build. The first request
 * builds the controller, and later ones get the same object, read-only.
 */
#include "content/animators/PlayerAnimatorController.h"

#include "core/CachePool.h"
#include "player/JumpSMB.h"

namespace content {
namespace {

using engine::AnimatorTransition;
using engine::ConditionKind;
using engine::TransitionCondition;

constexpr float kRunCycle = 0.6f;
constexpr float kLeaveJumpAfter = 0.1f;

std::shared_ptr<engine::AnimatorController> Build() {
    auto c = std::make_shared<engine::AnimatorController>("Player");
    c->AddTrigger("Jump").AddBool("IsGrounded").AddFloat("Velocity.x").AddFloat("Velocity.y").AddTrigger("Crouch")
        .AddBool("LoseBalance");
    const int idle = c->AddState("Idle", 1, true);
    const int run = c->AddState("Run", kRunCycle, true);
    const int jump = c->AddState("Jump", 0.5f, false);
    const int fall = c->AddState("Fall", 1, true);
    const int crouch = c->AddState("Crouch", 0.5f, false);
    const int balance = c->AddState("Balance", 1, true);

    // Marks at 0.15 s and 0.45 s of the 0.6 s cycle, so steps fall 0.3 s apart, across the loop's
    // end too.
    c->AddMark(run, kRunCycle * 0.25f, "PlayFootstepSound").AddMark(run, kRunCycle * 0.75f, "PlayFootstepSound");
    c->AddMark(jump, 0, "PlayJumpSound").AddMark(jump, 0, "OnJumpAnimStart");
    c->AddBehaviour<JumpSMB>(jump);

    const TransitionCondition grounded{ConditionKind::IsTrue, CachePool::animParam_IsGrounded};
    const TransitionCondition airborne{ConditionKind::IsFalse, CachePool::animParam_IsGrounded};
    const TransitionCondition balancing{ConditionKind::IsTrue, CachePool::animParam_LoseBalance};
    const TransitionCondition steady{ConditionKind::IsFalse, CachePool::animParam_LoseBalance};
    const TransitionCondition movingRight{ConditionKind::Greater, CachePool::animParam_VelocityX, 0.1f};
    const TransitionCondition movingLeft{ConditionKind::Less, CachePool::animParam_VelocityX, -0.1f};
    // Together these two mean a speed between -0.1 and 0.1. At -0.3 notRight holds but notLeft
    // fails, so a run to the left goes on.
    const TransitionCondition notRight{ConditionKind::Less, CachePool::animParam_VelocityX, 0.1f};
    const TransitionCondition notLeft{ConditionKind::Greater, CachePool::animParam_VelocityX, -0.1f};
    const TransitionCondition sinking{ConditionKind::Less, CachePool::animParam_VelocityY, 0};

    const int any = AnimatorTransition::kAnyState;
    c->AddTransition({any, jump, {{ConditionKind::Trigger, CachePool::animParam_Jump}}, 0, false, true});
    c->AddTransition({any, crouch, {{ConditionKind::Trigger, CachePool::animParam_Crouch}}});
    c->AddTransition({jump, fall, {sinking}, kLeaveJumpAfter});
    // Without the delay, an IsGrounded value left from before the take-off could end the jump at
    // once.
    c->AddTransition({jump, run, {grounded}, kLeaveJumpAfter});
    c->AddTransition({crouch, idle, {}, 0, true});
    for (int standing : {idle, run}) {
        c->AddTransition({standing, fall, {airborne}});
        c->AddTransition({standing, balance, {balancing}});
    }
    // Listed ahead of the plain landing, whose single condition holds in this case as well.
    c->AddTransition({fall, balance, {grounded, balancing}});
    // A landing at speed 0 passes through Run, whose transition to Idle then already holds.
    c->AddTransition({fall, run, {grounded}});
    c->AddTransition({balance, run, {steady}});
    // Two transitions, since either direction alone is enough to start the run.
    c->AddTransition({idle, run, {movingRight}});
    c->AddTransition({idle, run, {movingLeft}});
    c->AddTransition({run, idle, {notRight, notLeft}});
    return c;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> PlayerAnimatorController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = Build();
    return controller;
}

}  // namespace content
