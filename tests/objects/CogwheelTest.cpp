/*
 * Checks when a cogwheel sends her back and when it carries her, how a switch channel stops and
 * starts it, how it turns and how its sound is tuned. Its state shows in its colliders: they are
 * triggers while it is turning and solid when it is stopped. Wheels are placed with a channel, a
 * size, a speed in degrees a second and a flag for starting stopped. The tests then let her meet
 * them, or raise the switch event directly with no switch in the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "objects/Cogwheel.h"
#include "objects/IceSwitch.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"
#include "sound/LoopSFXPlayer.h"
#include "stage/StageObjectsFixture.h"

namespace {

using engine::Vector3;

class CogwheelTest : public testsupport::StageObjectsTest {
protected:
    // For scenes with a single wheel; at() throws if none was loaded.
    Cogwheel& Only() { return *Copies<Cogwheel>("Cogwheel").at(0); }
    // True only if there are colliders and all of them are triggers. A wheel with none, or with a
    // mixture, is neither Deadly nor Solid, so each state is checked by its own function and not
    // as the opposite of the other.
    static bool Deadly(const Cogwheel& cog) {
        const auto colliders = cog.Object().FindAll<engine::Collider>();
        bool all = !colliders.empty();
        for (const engine::Collider* c : colliders) all = all && c->IsTrigger();
        return all;
    }
    static bool Solid(const Cogwheel& cog) {
        const auto colliders = cog.Object().FindAll<engine::Collider>();
        bool all = !colliders.empty();
        for (const engine::Collider* c : colliders) all = all && !c->IsTrigger();
        return all;
    }
    // The turn of the visible wheel about z, as the z of its rotation (the sign gives the way).
    static float Turn(const Cogwheel& cog) { return cog.mesh->GetTransform().LocalRotation().z; }
};

// Wheels of diameter 3 standing on the floor; their tops are near y = 2.9. She is let go in
// play, running right, falling at `fall` a second when let go in the air.
TEST_F(CogwheelTest, ATurningWheelSendsHerBackAStandingOneHoldsHerUp) {
    enum class Outcome { SentBack, StandsOnTop, TurnsBack, PassesOver };
    const struct {
        const char* name;
        bool startWithStop;
        Vector3 feet;  // from the wheel's foot
        float fall;
        Outcome outcome;
    } cases[] = {
        {"dropped onto a turning wheel", false, {-0.74f, 3.3f, 0}, 15, Outcome::SentBack},
        // Her probes find no trigger ground on it to run across.
        {"let go just above a turning wheel", false, {-0.3f, 3.0f, 0}, 0, Outcome::PassesOver},
        {"running into a turning wheel", false, {-3, 0, 0}, 0, Outcome::SentBack},
        {"dropped onto a standing wheel", true, {-0.74f, 3.3f, 0}, 15, Outcome::StandsOnTop},
        {"running into a standing wheel", true, {-3, 0, 0}, 0, Outcome::TurnsBack},
    };
    std::vector<testsupport::Placed> placed;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The wheels stand 12 apart, at x = 6, 18, 30 and so on, each with its centre 1.5 up so
        // that a diameter of 3 rests on the floor.
        placed.push_back({"Cogwheel", {6 + 12.0f * static_cast<float>(i), 1.5f, 0}, 0, {3, 3, 1}, {}, 100, cases[i].startWithStop});
    }
    Load(placed);
    const auto cogs = Copies<Cogwheel>("Cogwheel");
    ASSERT_EQ(cogs.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cogs[i]->EnableRotate(), !c.startWithStop);
        EXPECT_EQ(Deadly(*cogs[i]), !c.startWithStop);
        // She must start facing right in each case, because facing left is later taken as the sign
        // that a wheel turned her back.
        character->SetIsFaceLeft(false);
        character->Rigidbody()->SetPosition(Vector3{6 + 12.0f * static_cast<float>(i), 0, 0} + c.feet);
        Steps(1);  // out of play: in the air she has stepped off, on the floor she stands
        PlayerCharacter::SetNowInPlay(true);
        Steps(1);  // the first step off an edge falls from rest
        if (c.fall > 0) character->SetYSpeed(-c.fall);
        Outcome outcome = Outcome::PassesOver;
        // PassesOver is both the starting value and the result if nothing happens in 40 steps; the
        // first other outcome ends the loop.
        for (int step = 0; step < 40 && outcome == Outcome::PassesOver; ++step) {
            Steps(1);
            if (character->NowInFly()) {
                // On the floor her feet are near 0 and on the wheel near 2.9, so being grounded
                // above 2.2 can only mean that she is on the wheel.
                outcome = Outcome::SentBack;
            } else if (character->IsGrounded() && character->Rigidbody()->Position().y > 2.2f) {
                outcome = Outcome::StandsOnTop;
            } else if (character->IsFaceLeft()) {
                outcome = Outcome::TurnsBack;
            }
        }
        EXPECT_EQ(outcome, c.outcome);
        // Her flight back has to finish before she is placed for the next case, and play goes off
        // so that she can be set down there first.
        if (outcome == Outcome::SentBack) FlyBack();
        PlayerCharacter::SetNowInPlay(false);
    }
}

TEST_F(CogwheelTest, ItsChannelStopsItSolidAtOnceWhileTheWheelCoastsForASecond) {
    Load({{"Cogwheel", {6, 1, 0}, 4, {1, 1, 1}, {}, 200}});
    Cogwheel& cog = Only();
    Steps(60);
    IceSwitch::OnTriggered().Raise(7);
    EXPECT_TRUE(cog.EnableRotate()) << "another channel is not heard";
    EXPECT_TRUE(cog.LoopSfxPlayer()->NowPlaying());
    IceSwitch::OnTriggered().Raise(4);
    EXPECT_FALSE(cog.EnableRotate());
    EXPECT_TRUE(Solid(cog)) << "solid at once";
    EXPECT_FALSE(cog.LoopSfxPlayer()->NowPlaying());
    const float stopped = Turn(cog);
    // 20 steps are 0.4 s, within the second of coasting. The 35 after them bring it to 1.1 s, when
    // the wheel must be at rest.
    Steps(20);
    EXPECT_NE(Turn(cog), stopped) << "still coasting";
    Steps(35);
    const float settled = Turn(cog);
    Steps(20);
    EXPECT_FLOAT_EQ(Turn(cog), settled) << "at rest after its second";

    // The same channel number starts it again: the event toggles the wheel and is not a stop
    // order.
    IceSwitch::OnTriggered().Raise(4);
    EXPECT_TRUE(cog.EnableRotate());
    EXPECT_TRUE(Deadly(cog));
    EXPECT_TRUE(cog.LoopSfxPlayer()->NowPlaying());
}

TEST_F(CogwheelTest, ItTurnsTheWayItsSpeedSaysAtThatSpeed) {
    Load({{"Cogwheel", {6, 1, 0}, 0, {1, 1, 1}, {}, 90}, {"Cogwheel", {12, 1, 0}, 0, {1, 1, 1}, {}, -90}});
    const auto cogs = Copies<Cogwheel>("Cogwheel");
    for (Cogwheel* cog : cogs) cog->mesh->GetTransform().SetLocalRotation({});
    Steps(100);  // spun up; now steady
    // Turned back to zero once the speed is steady, so the angle from spinning up is not counted.
    // 25 steps at 90 degrees a second then turn it by 45 degrees.
    for (Cogwheel* cog : cogs) cog->mesh->GetTransform().SetLocalRotation({});
    Steps(25);  // half a second at 90 degrees a second
    // Half of the 45 degrees goes into the sine, as Turn reads a quaternion's z.
    const float quarterTurn = std::sin(45.0f * 0.5f * std::numbers::pi_v<float> / 180);
    EXPECT_NEAR(Turn(*cogs[0]), quarterTurn, 1e-3);
    EXPECT_NEAR(Turn(*cogs[1]), -quarterTurn, 1e-3);
}

TEST_F(CogwheelTest, TheLoopSoundIsTunedBySizeAndSpeed) {
    const struct {
        float scale;
        float speed;
        // The figures fit volume 0.5 + 0.1 * scale and distance 50 + 15 * scale, both level from
        // scale 2 on, and pitch 0.7 + 0.4 * |speed| / 300, level from 300 on. So scale 0.5 gives
        // 0.55 and 57.5, and speed -150 gives 0.9: the way it turns does not matter.
        float volume, distance, pitch;
    } cases[] = {
        {1, 100, 0.6f, 65, 0.7f + 0.4f / 3},
        {0.5f, -150, 0.55f, 57.5f, 0.9f},
        {2, 300, 0.7f, 80, 1.1f},
        {3, -450, 0.7f, 80, 1.1f},
    };
    std::vector<testsupport::Placed> placed;
    float x = 6;
    for (const auto& c : cases) {
        placed.push_back({"Cogwheel", {x, 10, 0}, 0, {c.scale, c.scale, 1}, {}, c.speed});
        x += 6;
    }
    Load(placed);
    const auto cogs = Copies<Cogwheel>("Cogwheel");
    ASSERT_EQ(cogs.size(), std::size(cases));
    for (std::size_t i = 0; i < cogs.size(); ++i) {
        SCOPED_TRACE("scale " + std::to_string(cases[i].scale) + ", speed " + std::to_string(cases[i].speed));
        const LoopSFXPlayer& loop = *cogs[i]->LoopSfxPlayer();
        EXPECT_NEAR(loop.volumeOverride, cases[i].volume, 1e-5);
        EXPECT_NEAR(loop.AudioSource()->MaxDistance(), cases[i].distance, 1e-4);
        EXPECT_NEAR(loop.AudioSource()->Pitch(), cases[i].pitch, 1e-5);
    }
}

TEST_F(CogwheelTest, ARestartPutsEachWheelBackInItsStartState) {
    Load({{"Cogwheel", {6, 10, 0}, 1, {1, 1, 1}, {}, 100, false}, {"Cogwheel", {12, 10, 0}, 1, {1, 1, 1}, {}, 100, true}});
    const auto cogs = Copies<Cogwheel>("Cogwheel");
    IceSwitch::OnTriggered().Raise(1);
    // One event on the shared channel flips both wheels, so each is now in the opposite of its
    // start state and the restart has something to undo.
    EXPECT_TRUE(!cogs[0]->EnableRotate() && cogs[1]->EnableRotate()) << "each toggled";
    manager->Restart();
    EXPECT_TRUE(cogs[0]->EnableRotate() && Deadly(*cogs[0]));
    EXPECT_TRUE(!cogs[1]->EnableRotate() && Solid(*cogs[1]));
    // The option still holds the start state; switching the wheel has not written to it.
    EXPECT_EQ(cogs[1]->GetOptionValue().boolOption, true);
}

}  // namespace
