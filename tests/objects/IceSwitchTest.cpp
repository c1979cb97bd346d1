#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "objects/Ice.h"
#include "objects/IceSwitch.h"
#include "platform/core/ResetRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Time.h"
#include "sound/SFXPlayer.h"
#include "stage/StageObjectsFixture.h"

namespace {

using testsupport::Placed;

// Switches stand at x = 5, 10, 15, … and ice blocks at x = 30, 34, 38, …, 3 high, on the floor.
struct Pieces {
    std::vector<std::pair<int, bool>> switches;  // channel, starts melted
    std::vector<std::pair<int, bool>> ices;
};

class IceSwitchTest : public testsupport::StageObjectsTest {
protected:
    void Load(const Pieces& setup, std::vector<Placed> more = {}) {
        std::vector<Placed> placed = std::move(more);
        for (std::size_t i = 0; i < setup.switches.size(); ++i) {
            const auto [channel, melted] = setup.switches[i];
            placed.push_back({"Ice Switch", {5.0f * static_cast<float>(i + 1), 0.5f, 0}, channel, {1, 1, 1}, {}, 0, melted});
        }
        for (std::size_t i = 0; i < setup.ices.size(); ++i) {
            const auto [channel, melted] = setup.ices[i];
            placed.push_back({"Ice", {30.0f + 4.0f * static_cast<float>(i), 1.5f, 0}, channel, {1, 3, 1}, {}, 0, melted});
        }
        StageObjectsTest::Load(placed);
        switches = Copies<IceSwitch>("Ice Switch");
        ices = Copies<Ice>("Ice");
        IceSwitch::OnTriggered().Add([this](int channel) {
            broadcasts.push_back(channel);
            broadcastAt.push_back(engine::Time::RealNow());
        });
        ASSERT_GE(switches.size(), setup.switches.size());
        ASSERT_EQ(ices.size(), setup.ices.size());
    }

    // She runs into the switch; the frames go on until the game moves again, and she leaves.
    void Touch(const IceSwitch& sw) {
        Visit({sw.GetTransform().Position().x, 0, 0});
        for (int i = 0; i < 60 && GameManager::PauseRequests() > 0; ++i) Steps(1);
        Away();
    }
    // A touch, then the switch's guard waited out.
    void Flip(const IceSwitch& sw) {
        Touch(sw);
        Steps(50);
    }

    static float Alpha(const Ice& ice) { return ice.Renderer()->GetMaterial()->Float(Ice::ShaderProp_Alpha, 1); }
    static float Fresnel(const Ice& ice) { return ice.Renderer()->GetMaterial()->Float(Ice::ShaderProp_Fresnel); }
    static bool Solid(const Ice& ice) { return ice.Collider()->IsEnabled(); }

    std::vector<IceSwitch*> switches;
    std::vector<Ice*> ices;
    std::vector<int> broadcasts;
    std::vector<double> broadcastAt;
};

TEST_F(IceSwitchTest, ASwitchTogglesEveryIceBlockOnItsChannelAndNoOther) {
    const struct {
        const char* name;
        Pieces setup;
        std::vector<int> flips;  // switch indices, in order
        std::vector<bool> iceMelted;
        std::vector<bool> switchMelted;
        std::vector<int> broadcasts;
    } cases[] = {
        {"one switch, its channel's ice and another's", {{{1, false}}, {{1, false}, {2, false}}}, {0},
         {true, false}, {true}, {1}},
        {"two switches on one channel: each flip toggles every receiver once",
         {{{1, false}, {1, false}}, {{1, false}, {1, false}}}, {0, 1}, {false, false}, {true, true}, {1, 1}},
        {"the same switch twice", {{{4, false}}, {{4, false}}}, {0, 0}, {false}, {false}, {4, 4}},
        {"out of step from the start, out of step after", {{{1, false}}, {{1, true}}}, {0}, {false}, {true}, {1}},
        {"a switch that starts melted freezes its melted ice", {{{1, true}}, {{1, true}}}, {0}, {false}, {false}, {1}},
        {"any number is a channel", {{{-7, false}}, {{-7, false}, {0, false}}}, {0}, {true, false}, {true}, {-7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.setup);
        for (int index : c.flips) Flip(*switches[index]);
        for (std::size_t i = 0; i < ices.size(); ++i) {
            EXPECT_EQ(ices[i]->IsUsed(), c.iceMelted[i]) << "ice " << i;
            EXPECT_EQ(Solid(*ices[i]), !c.iceMelted[i]) << "ice " << i;
            EXPECT_FLOAT_EQ(Alpha(*ices[i]), c.iceMelted[i] ? ices[i]->meltedAlpha : 1.0f) << "ice " << i;
        }
        for (std::size_t i = 0; i < switches.size(); ++i) {
            EXPECT_EQ(switches[i]->IsUsed(), c.switchMelted[i]) << "switch " << i;
            const engine::Color shown = c.switchMelted[i] ? switches[i]->meltedColor : switches[i]->icedColor;
            EXPECT_EQ(switches[i]->SpriteRenderer->GetColor(), shown) << "switch " << i;
        }
        EXPECT_EQ(broadcasts, c.broadcasts);
        TearDown();
        engine::ResetRegistry::ResetAll();
        SetUp();
        broadcasts.clear();
        broadcastAt.clear();
    }
}

// The touch holds the game for half a second of real time; the switch then ignores her until
// its colour has settled, a second after the touch.
TEST_F(IceSwitchTest, AFlipPausesHalfASecondThenBroadcastsAndIgnoresTouchesForASecond) {
    Load({{{1, false}}, {{1, false}}});
    IceSwitch& sw = *switches[0];
    const SFXPlayer& sounds = *sw.SfxPlayer();
    const int soundsBefore = sounds.PlayCount();
    Visit({5, 0, 0});
    const double touchedAt = engine::Time::RealNow();
    EXPECT_EQ(sounds.PlayCount(), soundsBefore + 1);
    EXPECT_TRUE(sw.NowInTransition());
    EXPECT_EQ(GameManager::PauseRequests(), 1);
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_FALSE(ices[0]->IsUsed()) << "nothing is broadcast while the game holds";
    for (int i = 0; i < 60 && broadcasts.empty(); ++i) Steps(1);
    ASSERT_EQ(broadcasts, std::vector<int>{1});
    EXPECT_NEAR(broadcastAt[0] - touchedAt, 0.5, 0.03);
    EXPECT_EQ(GameManager::PauseRequests(), 0);
    EXPECT_GT(engine::Time::Scale(), 0) << "the broadcast comes after the game moves again";

    Away();
    Visit({5, 0, 0});  // still inside the second
    EXPECT_TRUE(sw.NowInTransition());
    EXPECT_EQ(sounds.PlayCount(), soundsBefore + 1) << "no sound";
    EXPECT_TRUE(sw.IsUsed()) << "no flip";
    Away();
    for (int i = 0; i < 60 && sw.NowInTransition(); ++i) Steps(1);
    EXPECT_NEAR(engine::Time::RealNow() - touchedAt, 1.0, 0.05);
    EXPECT_EQ(broadcasts.size(), 1u) << "no broadcast";

    Touch(sw);
    EXPECT_EQ(sounds.PlayCount(), soundsBefore + 2);
    EXPECT_EQ(broadcasts.size(), 2u);
    EXPECT_FALSE(ices[0]->IsUsed());
}

TEST_F(IceSwitchTest, IceAsleepInItsPoolHearsNothingUntilPlacedAgain) {
    Load({{}, {{3, false}}});
    Ice& ice = *ices[0];
    ice.Sleep();
    IceSwitch::OnTriggered().Raise(3);
    EXPECT_FALSE(ice.IsUsed());
    ice.Reuse({{30, 1.5f, 0}, engine::Quaternion::Identity(), {1, 3, 1}});
    stage::OptionValue channel3;
    channel3.intOption = 3;
    ice.SetOptionValue(channel3);
    IceSwitch::OnTriggered().Raise(3);
    EXPECT_TRUE(ice.IsUsed());
}

// A broadcast during the fade starts it again from the material as it stands; each ends in the
// state last broadcast.
TEST_F(IceSwitchTest, TheMeltFadeRestartsFromWhereItStandsAndEndsInTheLastState) {
    Load({{}, {{1, false}}});
    Ice& ice = *ices[0];
    const float rest = ice.startFresnel;
    IceSwitch::OnTriggered().Raise(1);  // melting
    Steps(18);
    const float halfMelted = Alpha(ice);
    EXPECT_GT(halfMelted, ice.meltedAlpha);
    EXPECT_LT(halfMelted, 1);
    EXPECT_FLOAT_EQ(Fresnel(ice), rest) << "melting leaves the rim alone";

    IceSwitch::OnTriggered().Raise(1);  // freezing, before the melt is done
    EXPECT_FLOAT_EQ(Alpha(ice), 1) << "refreezing ice is opaque at once";
    EXPECT_FLOAT_EQ(Fresnel(ice), ice.brightFresnel) << "and its rim flashes";
    EXPECT_TRUE(Solid(ice));
    Steps(18);
    const float relaxing = Fresnel(ice);
    EXPECT_GT(relaxing, ice.brightFresnel);
    EXPECT_LT(relaxing, rest);

    IceSwitch::OnTriggered().Raise(1);  // melting, before the rim has relaxed
    EXPECT_FLOAT_EQ(Alpha(ice), 1) << "the melt starts from the opaque block";
    Steps(80);
    EXPECT_FALSE(ice.NowMelting());
    EXPECT_FLOAT_EQ(Alpha(ice), ice.meltedAlpha);
    EXPECT_FLOAT_EQ(Fresnel(ice), relaxing) << "the rim stays where the freeze left it";
    EXPECT_FALSE(Solid(ice));

    // The fade is in game time: a pause holds it.
    IceSwitch::OnTriggered().Raise(1);
    GameManager::SetPause(true);
    const float held = Fresnel(ice);
    Steps(80);
    EXPECT_FLOAT_EQ(Fresnel(ice), held);
    EXPECT_TRUE(ice.NowMelting());
    GameManager::SetPause(false);
    Steps(80);
    EXPECT_FALSE(ice.NowMelting());
    EXPECT_GT(Fresnel(ice), rest - 0.3f) << "relaxed most of the way back";
}

// Whatever happened before, a restart puts every switch and block back as the level placed
// them, and broadcasts nothing.
TEST_F(IceSwitchTest, ARestartPutsSwitchesAndIceBackInTheirStartStates) {
    const struct {
        const char* name;
        bool iceStartsMelted;
        bool switchStartsMelted;
        int flips;
        bool checkpoint;  // reached after the flips
    } cases[] = {
        {"after one flip", false, false, 1, false},
        {"after two flips", false, false, 2, false},
        {"started melted, after one flip", true, true, 1, false},
        {"out of step, after one flip", true, false, 1, false},
        {"after a checkpoint", false, false, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load({{{1, c.switchStartsMelted}}, {{1, c.iceStartsMelted}}}, {{"Checkpoint", {20, 0, 0}}});
        IceSwitch& sw = *switches[0];
        Ice& ice = *ices[0];
        for (int i = 0; i < c.flips; ++i) Flip(sw);
        if (c.checkpoint) Visit({20, 0, 0});
        const std::size_t before = broadcasts.size();
        manager->Restart();
        FlyBack();
        Steps(80);
        EXPECT_EQ(broadcasts.size(), before) << "a restart raises nothing";
        EXPECT_EQ(GameManager::PauseRequests(), 0);
        EXPECT_EQ(ice.IsUsed(), c.iceStartsMelted);
        EXPECT_EQ(Solid(ice), !c.iceStartsMelted);
        EXPECT_FLOAT_EQ(Alpha(ice), c.iceStartsMelted ? ice.meltedAlpha : 1.0f);
        EXPECT_EQ(sw.IsUsed(), c.switchStartsMelted);
        EXPECT_EQ(sw.SpriteRenderer->GetColor(), c.switchStartsMelted ? sw.meltedColor : sw.icedColor);
        EXPECT_FALSE(sw.NowInTransition());

        Flip(sw);  // and the pair works on from there
        EXPECT_EQ(ice.IsUsed(), !c.iceStartsMelted);
        EXPECT_EQ(sw.IsUsed(), !c.switchStartsMelted);
        TearDown();
        engine::ResetRegistry::ResetAll();
        SetUp();
        broadcasts.clear();
        broadcastAt.clear();
    }
}

// She re-forms from a restart flight standing, here in a switch beside the checkpoint: the
// switch does not flip as she arrives, so the restart's start states hold.
TEST_F(IceSwitchTest, ASwitchSheReformsInDoesNotFlipUntilSheIsBack) {
    Load({{}, {{2, false}}}, {{"Checkpoint", {20, 0, 0}}, {"Ice Switch", {20, 0.5f, 0}, 2}});
    IceSwitch& sw = *switches[0];
    Touch(sw);  // the checkpoint with it
    Steps(50);
    ASSERT_TRUE(ices[0]->IsUsed());
    manager->Restart();
    FlyBack();
    Steps(60);
    EXPECT_EQ(broadcasts.size(), 1u);
    EXPECT_FALSE(sw.IsUsed());
    EXPECT_FALSE(ices[0]->IsUsed());
    Away();
    Touch(sw);
    EXPECT_EQ(broadcasts.size(), 2u) << "back in play, she flips it again";
}

// Ice frozen around her would hold her for good: it looks frozen at once, but turns solid only
// once she is out of it.
TEST_F(IceSwitchTest, IceRefreezingAroundHerTurnsSolidOnlyOnceSheIsOut) {
    Load({{}, {{1, true}, {1, true}, {1, false}}});
    Ice& around = *ices[0];  // x 29.5 .. 30.5
    Ice& away = *ices[1];
    Ice& frozenAtStart = *ices[2];
    Visit({30, 0, 0});
    IceSwitch::OnTriggered().Raise(1);
    EXPECT_FALSE(around.IsUsed());
    EXPECT_FLOAT_EQ(Alpha(around), 1);
    EXPECT_FALSE(Solid(around));
    EXPECT_TRUE(around.WaitingToHarden());
    EXPECT_TRUE(Solid(away)) << "a block she is not in hardens at once";
    Steps(10);
    EXPECT_FALSE(Solid(around)) << "not while she is inside";
    Visit({31.1f, 0, 0});  // her side against its face
    EXPECT_TRUE(Solid(around));
    EXPECT_FALSE(around.WaitingToHarden());

    // A restart sends her off as a wisp: the block she stood in is solid again at once.
    Visit({38, 0, 0});
    manager->Restart();
    EXPECT_FALSE(frozenAtStart.IsUsed());
    EXPECT_TRUE(Solid(frozenAtStart));
}

TEST_F(IceSwitchTest, OptionsReadBackAsTheyWereGivenWithTheOtherFieldsZero) {
    Load({{{0, false}}, {{0, false}}});
    stage::OptionValue given;
    given.intOption = -12;
    given.floatOption1 = 3;
    given.vectorOption2 = {1, 2, 3};
    given.boolOption = true;
    stage::OptionValue expected;
    expected.intOption = -12;
    expected.boolOption = true;
    ReusableObject* kinds[] = {switches[0], ices[0]};
    for (ReusableObject* kind : kinds) {
        kind->SetOptionValue(given);
        EXPECT_EQ(kind->GetOptionValue(), expected);
        EXPECT_TRUE(kind->IsUsed()) << "the start state is applied";
    }
    EXPECT_EQ(ices[0]->EventChannel(), -12);
    EXPECT_EQ(switches[0]->EventChannel(), -12);
}

}  // namespace
