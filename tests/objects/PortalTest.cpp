/*
 * Places portals on a floor, moves the heroine into them and checks where she comes out, how the
 * game is held meanwhile and when a portal is open. A touch raises a pause request and hides her;
 * when the pause ends she stands at the partner, and a guard then keeps her from being sent
 * straight back. Enter() runs a teleport to its end, while Visit() alone leaves it under way for a
 * test to look at. Away() takes her out of the triggers, which a new touch requires.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "objects/IceSwitch.h"
#include "objects/Portal.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "stage/StageObjectsFixture.h"
#include "stage/TraceSample.h"

namespace {

using engine::Vector3;
using testsupport::Placed;

// Portals stand with their centre 1.5 above the floor, where she runs into them and where the
// one she comes out of leaves her standing on the floor.
constexpr float kHeight = 1.5f;

// The channel pairs portals with each other. The activation value is a separate channel, on which
// a switch opens or closes the portal, and `closed` is its start state.
Placed At(float x, int channel, float activation = 0, bool closed = false) {
    return {"Portal", {x, kHeight, 0}, channel, {1, 1, 1}, {}, activation, closed};
}

class PortalTest : public testsupport::StageObjectsTest {
protected:
    // Hides the fixture's Load and accepts portals only, as the counts must match. A test that
    // also places ground calls the base version and fills `portals` itself.
    void Load(const std::vector<Placed>& placed) {
        StageObjectsTest::Load(placed);
        portals = Copies<Portal>("Portal");
        ASSERT_EQ(portals.size(), placed.size());
    }

    // She stands at `x`; frames run until no teleport holds the game. The highest number of
    // pause requests seen on the way comes back.
    int Enter(float x) {
        // The count is read once before the loop because the touch may already have raised the
        // pause. Taking the highest count shows two overlapping teleports as 2, and a portal that
        // takes no one as 0. The limit of 60 steps keeps a pause that never ends from hanging the
        // test.
        Visit({x, 0, 0});
        int most = GameManager::PauseRequests();
        for (int i = 0; i < 60 && GameManager::PauseRequests() > 0; ++i) {
            Steps(1);
            most = std::max(most, GameManager::PauseRequests());
        }
        return most;
    }

    [[nodiscard]] Vector3 Feet() const { return character->Rigidbody()->Position(); }
    [[nodiscard]] static bool Visible() {
        stage::TraceSample sample;
        stage::TakeTraceSample(sample);
        return sample.heroine && sample.heroine->visible;
    }
    static bool Flashing(const Portal& p) { return p.flash.sprr->IsEnabled(); }
    // Open and Closed are not opposites: a portal with only some of its parts switched is neither,
    // so either check catches a partial change.
    static bool Open(const Portal& p) { return p.IsUsed() && p.Collider()->IsEnabled() && p.part->IsActive(); }
    static bool Closed(const Portal& p) { return !p.IsUsed() && !p.Collider()->IsEnabled() && !p.part->IsActive(); }

    std::vector<Portal*> portals;
};

TEST_F(PortalTest, SheComesOutUnderTheFirstOtherPortalOnItsChannel) {
    const struct {
        const char* name;
        std::vector<Placed> placed;
        int entered;
        std::optional<int> arrival;  // the portal she comes out under; none: she stays
    } cases[] = {
        {"a pair, forward", {At(5, 0), At(20, 0)}, 0, 1},
        {"a pair, back", {At(5, 0), At(20, 0)}, 1, 0},
        {"a lone portal", {At(5, 3)}, 0, std::nullopt},
        {"another channel is no partner", {At(5, 0), At(20, 1)}, 0, std::nullopt},
        {"negative channels pair too", {At(5, -4), At(20, 1), At(35, -4)}, 0, 2},
        // Each takes the first other one in scene order: the pairing need not be mutual.
        {"three on a channel, the first", {At(5, 2), At(20, 2), At(35, 2)}, 0, 1},
        {"three on a channel, the second", {At(5, 2), At(20, 2), At(35, 2)}, 1, 0},
        {"three on a channel, the third", {At(5, 2), At(20, 2), At(35, 2)}, 2, 0},
    };
    // Side by side on one long floor, each case 60 along and on channels of its own.
    std::vector<Placed> placed{{"Ground", {250, -0.5f, 0}, 0, {600, 1, 1}}};
    std::vector<std::size_t> first;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Index in `portals` of the case's first portal; the 1 taken off is for the ground at the
        // front of `placed`. The first case gets 0 and, after its two portals, the second gets 2.
        first.push_back(placed.size() - 1);
        // Each placement is copied, so the table stays as written. The fourth case, for example,
        // moves by 180 and its channels 0 and 1 become 300 and 301, out of reach of the other
        // cases' portals.
        for (Placed p : cases[i].placed) {
            p.position.x += 60.0f * static_cast<float>(i);
            p.intOption += 100 * static_cast<int>(i);
            placed.push_back(p);
        }
    }
    StageObjectsTest::Load(placed);
    portals = Copies<Portal>("Portal");
    ASSERT_EQ(portals.size(), placed.size() - 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        Portal& entered = *portals[first[i] + c.entered];
        const Vector3 entry = entered.GetTransform().Position();
        const int pauses = Enter(entry.x);
        if (c.arrival) {
            const Vector3 exit = portals[first[i] + *c.arrival]->GetTransform().Position();
            EXPECT_EQ(pauses, 1);
            EXPECT_FLOAT_EQ(Feet().x, exit.x);
            EXPECT_FLOAT_EQ(Feet().y, exit.y - Portal::kArrivalDrop);
            // The guard outlasts the pause, so the portal she left still reports a transition
            // after she has arrived.
            EXPECT_TRUE(entered.NowTransitioning());
        } else {
            EXPECT_EQ(pauses, 0);
            EXPECT_FLOAT_EQ(Feet().x, entry.x);
            EXPECT_FALSE(entered.NowTransitioning());
        }
        Away();
    }
}

TEST_F(PortalTest, TheTeleportHoldsTheGameHidesHerAndFlashesBothEnds) {
    Load({At(5, 0), At(20, 0)});
    Portal& from = *portals[0];
    Portal& to = *portals[1];
    Visit({5, 0, 0});
    ASSERT_EQ(GameManager::PauseRequests(), 1);
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(Flashing(from));
    EXPECT_FALSE(Flashing(to));
    // Game time stands still at scale 0, so the length of the hold is measured in real time. The 2
    // s limit ends the wait if the pause never lifts.
    const double touched = engine::Time::RealNow();
    while (GameManager::PauseRequests() > 0 && engine::Time::RealNow() - touched < 2) Steps(1);
    EXPECT_NEAR(engine::Time::RealNow() - touched, Portal::kTeleportSeconds, 0.05);
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(Flashing(to));
    EXPECT_TRUE(to.getOutPart->IsActive());
    EXPECT_EQ(Feet().z, 0);
    Steps(30);  // past the flash's half second
    EXPECT_FALSE(Flashing(from));
    EXPECT_FALSE(Flashing(to));
}

// She comes out standing in the partner's trigger; the departure's guard keeps her there.
TEST_F(PortalTest, TheGuardKeepsHerAtThePartnerForASecondOfGameTime) {
    Load({At(5, 0), At(20, 0)});
    Enter(5);
    ASSERT_FLOAT_EQ(Feet().x, 20);
    // 40 steps are 0.8 s, inside the guard's second; the 15 after them bring it to 1.1 s, past its
    // end.
    Steps(40);
    EXPECT_FLOAT_EQ(Feet().x, 20) << "not sent back while the guard holds";
    EXPECT_TRUE(portals[0]->NowTransitioning());
    Steps(15);
    EXPECT_FALSE(portals[0]->NowTransitioning()) << "a second of game time after the pause";
    // The guard is over by now, so what holds her is that she never left the trigger. Only after
    // Away() does walking in count as a touch.
    EXPECT_EQ(Enter(20), 0) << "still inside: no new touch";
    Away();
    Enter(20);
    EXPECT_FLOAT_EQ(Feet().x, 5) << "back through once she walks in again";
}

// Two triggers met in one step: one teleport, one pause, one place to come out.
TEST_F(PortalTest, APortalTouchedWhileAnotherCarriesHerIsIgnored) {
    // At 5.2 she overlaps the portals at 5 and 5.4, which lead to 20 and 35. Which of them is met
    // first is left open, so the checks accept either exit but require that exactly one pair took
    // part.
    Load({At(5, 0), At(5.4f, 1), At(20, 0), At(35, 1)});
    EXPECT_EQ(Enter(5.2f), 1);
    EXPECT_EQ(GameManager::PauseRequests(), 0);
    EXPECT_TRUE(Visible());
    const bool viaFirst = Feet().x == 20;
    EXPECT_TRUE(viaFirst || Feet().x == 35) << Feet().x;
    EXPECT_NE(Flashing(*portals[2]), Flashing(*portals[3])) << "only the partner she reached flashes";
    EXPECT_NE(portals[0]->NowTransitioning(), portals[1]->NowTransitioning());
    EXPECT_FALSE(Portal::TeleportUnderWay());
}

TEST_F(PortalTest, ItsActivationChannelOpensAndClosesIt) {
    Load({At(5, 0, 2.9f, true), At(20, 0)});
    Portal& gate = *portals[0];
    EXPECT_TRUE(Closed(gate));
    EXPECT_EQ(gate.GetOptionValue().floatOption1, 2) << "read truncated";
    EXPECT_EQ(Enter(5), 0) << "a closed portal cannot be entered";
    Away();
    // A channel of 2.9 rounded to 3 would open the portal here; cut down to 2, it stays closed
    // until the next raise.
    IceSwitch::OnTriggered().Raise(3);
    EXPECT_TRUE(Closed(gate));
    IceSwitch::OnTriggered().Raise(2);
    EXPECT_TRUE(Open(gate));
    EXPECT_TRUE(gate.getOutPart->IsActive());
    EXPECT_TRUE(Open(*portals[1])) << "the partner listens on channel 0";
    Enter(5);
    EXPECT_FLOAT_EQ(Feet().x, 20);
    // 60 steps are 1.2 s, enough for the guard to run out before the portal is closed again.
    Steps(60);
    Away();
    IceSwitch::OnTriggered().Raise(2);
    EXPECT_TRUE(Closed(gate));
    EXPECT_TRUE(gate.disablePart->IsActive());
}

TEST_F(PortalTest, ARestartPutsEachPortalBackInItsStartState) {
    // Both listen on activation channel 1 but start in opposite states, so a single raise swaps
    // them and the restart has to undo a change in each direction.
    Load({At(5, 0, 1, false), At(20, 0, 1, true)});
    IceSwitch::OnTriggered().Raise(1);
    ASSERT_TRUE(Closed(*portals[0]) && Open(*portals[1]));
    manager->Restart();
    EXPECT_TRUE(Open(*portals[0]));
    EXPECT_TRUE(Closed(*portals[1]));
    // The options still read as they were placed, although the portal was switched in between.
    const stage::OptionValue options = portals[1]->GetOptionValue();
    EXPECT_EQ(options.intOption, 0);
    EXPECT_EQ(options.floatOption1, 1);
    EXPECT_TRUE(options.boolOption);
}

}  // namespace
