/*
 * Checks the visual layer over the heroine's body: the squash and stretch of her figure, her scarf
 * and the wisp round her head. The tests drive the real character through landings, jumps, runs
 * and a flight, then read the result from PlayerPresentation's parts. Only the figure may change
 * scale, so the body and collider are compared with their fixed sizes while it is deformed.
 */
#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerFixture.h"
#include "player/PlayerPresentation.h"

namespace {

class PresentationTest : public testsupport::PlayerTest {
protected:
    PlayerPresentation& Presentation() const { return *character->Object().Find<PlayerPresentation>(); }
    // The scale in the world, so a squash applied to a parent of the figure counts as well.
    engine::Vector3 FigureScale() const { return Presentation().figure->GetTransform().LossyScale(); }
    engine::Vector3 Neck() const { return Presentation().neck->GetTransform().Position(); }
    engine::Vector3 Tail() const { return Presentation().Scarf().Tail(); }

    // Her body and collider keep their size whatever the figure does.
    void ExpectBodyUntouched() const {
        EXPECT_EQ(character->GetTransform().LocalScale(), engine::Vector3::One());
        EXPECT_EQ(character->Collider()->Radius(), 0.5f);
    }

    // The flattest the figure gets in the steps after her next landing.
    float NextLanding() {
        // She must be off the ground when this is called: with the grounded state still set from
        // before, the wait would end after one step and measure no landing.
        StepUntil([this] { return character->IsGrounded(); });
        float lowest = FigureScale().y;
        // The figure may go on flattening after the step of contact, so the lowest of six readings
        // is kept.
        for (int i = 0; i < 5; ++i) {
            Steps(1);
            lowest = std::fmin(lowest, FigureScale().y);
        }
        return lowest;
    }
};

TEST_F(PresentationTest, LandingSquashesTheFigureThenItSettlesBackToItsSize) {
    Block("Ground", -50, -1, 50, 0);
    Spawn({0, 4, 0});
    StepUntil([this] { return character->IsGrounded(); });
    EXPECT_LT(FigureScale().y, 0.9f);
    EXPECT_GT(FigureScale().x, 1.05f) << "squashed wide, not just shrunk";
    ExpectBodyUntouched();
    Seconds(0.5);
    EXPECT_NEAR(FigureScale().x, 1, 1e-3f);
    EXPECT_NEAR(FigureScale().y, 1, 1e-3f);
}

TEST_F(PresentationTest, AHarderFallLandsFlatter) {
    Block("Ground", -50, -1, 50, 0);
    Spawn({0, 0.6f, 0});
    const float soft = NextLanding();
    Seconds(0.5);
    character->Rigidbody()->SetPosition(Feet() + engine::Vector3{0, 12, 0});
    // Gives the grounded state time to clear after she is lifted 12 units; otherwise NextLanding
    // would take the old contact for the new landing.
    Steps(5);
    const float hard = NextLanding();
    EXPECT_LT(soft, 1);
    EXPECT_LT(hard, soft - 0.05f);
}

TEST_F(PresentationTest, TakeOffStretchesTheFigureThenItSettles) {
    Block("Ground", -50, -1, 50, 0);
    Spawn({0, 0, 0});
    int jumps = 0;
    // The event marks the step of the take-off itself, which is when the stretch has to show. The
    // count runs on over both rounds, so the second waits for a second take-off.
    character->OnJump.Add([&](int) { ++jumps; });
    Seconds(0.5);
    for (int count : {1, 2}) {
        character->Jump();
        StepUntil([&] { return jumps == count; });
        EXPECT_GT(FigureScale().y, 1.1f) << "jump " << count;
        EXPECT_LT(FigureScale().x, 0.95f) << "jump " << count;
        ExpectBodyUntouched();
        Seconds(0.4);
        EXPECT_NEAR(FigureScale().y, 1, 1e-3f) << "jump " << count;
    }
}

TEST_F(PresentationTest, TheScarfStreamsBehindHerRunAndLiftsAsSheFalls) {
    Block("Ground", -50, -1, 50, 0);
    for (bool left : {false, true}) {
        Spawn({0, 0, 0}, left);
        Seconds(1);
        // The sign of x that lies behind her. Facing right, a tail 0.7 to the left of her neck
        // gives -0.7 * -1 = 0.7, which passes the 0.6 limit.
        const float behind = left ? 1.0f : -1.0f;
        EXPECT_GT((Tail().x - Neck().x) * behind, 0.6f) << (left ? "left" : "right") << ": streams behind";
        EXPECT_LT(std::fabs(Tail().y - Neck().y), 0.5f) << (left ? "left" : "right") << ": level with her neck";
        // Spawn only points `character` at the newcomer and leaves the earlier one in the level,
        // so each one is removed before the next.
        character->Object().Destroy();
        Steps(1);
    }
    Spawn({0, 30, 0});
    Seconds(0.8);
    // Makes sure she is really falling fast before the scarf is judged. After 0.8 s, or 40 steps,
    // she has dropped only about 5 of the 30 units, so the ground is still far off.
    ASSERT_LT(character->Rigidbody()->Velocity().y, -8);
    EXPECT_GT(Tail().y, Neck().y + 0.3f) << "the air lifts it as she falls";
}

TEST_F(PresentationTest, AFlightHidesHerScarfAndWispAndSheReformsWithTheScarfAtHerNeck) {
    Block("Ground", -50, -1, 50, 0);
    Spawn({0, 0, 0});
    Seconds(1);
    const auto& parts = Presentation();
    character->Fly({-20, 0, 0}, false, 2);
    Steps(1);
    for (const auto& r : character->renderers) EXPECT_FALSE(r->IsEnabled()) << r->Object().Name();
    EXPECT_FALSE(parts.scarf->IsRunning());
    EXPECT_FALSE(parts.wisp->IsRunning());
    EXPECT_TRUE(character->flyVfx->Object().IsActiveInTree()) << "she is the wisp now";
    // Has to outlast the flight, as the renderers must be back on by the next check.
    Seconds(5.2);
    for (const auto& r : character->renderers) EXPECT_TRUE(r->IsEnabled()) << r->Object().Name();
    for (const engine::Vector3& point : parts.scarf->Points()) {
        EXPECT_LT(engine::Vector3::Distance(point, Neck()), 1.2f) << "laid at her neck, not streaked from where she was";
    }
}

TEST_F(PresentationTest, TheWispCirclesHerHeadPassingInFrontAndBehind) {
    Block("Ground", -50, -1, 50, 0);
    Spawn({0, 0, 0});
    const auto& parts = Presentation();
    bool wasLeft = false, wasRight = false, wasInFront = false, wasBehind = false;
    for (int i = 0; i < 150; ++i) {  // 3 s: over one turn
        Steps(1);
        // Measured from her own position, as she runs about 30 units during the loop.
        const engine::Vector3 offset = parts.wisp->GetTransform().Position() - character->GetTransform().Position();
        EXPECT_NEAR(offset.y, parts.wispHeight, 0.4f) << "about her head";
        EXPECT_LT(std::fabs(offset.x), parts.wispRadius + 1e-3f);
        wasLeft |= offset.x < -0.8f;
        wasRight |= offset.x > 0.8f;
        wasInFront |= parts.wisp->OrderInLayer() == parts.wispOrderInFront;
        wasBehind |= parts.wisp->OrderInLayer() == parts.wispOrderBehind;
    }
    EXPECT_TRUE(wasLeft && wasRight);
    EXPECT_TRUE(wasInFront && wasBehind);
}

}  // namespace
