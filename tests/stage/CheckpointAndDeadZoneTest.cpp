/*
 * Places checkpoints, dead zones, keys and exits in small levels and moves the heroine or a
 * stranger's body into them, then checks what the triggers did. Lighting a checkpoint makes its
 * revive point the manager's restart point; a restart or a dead zone sends the heroine flying
 * there. Checkpoint state outlasts restarts and ends only when the object is reused. The last test
 * follows particle bursts through the Sleep and Reuse cycle of pooled objects.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "stage/DeadZone.h"
#include "stage/StageObjectsFixture.h"

using stage::SavePointTree;

namespace {

class Checkpoints : public testsupport::StageObjectsTest {
protected:
    // Lamp, idle particles and emission have to change together. A tree in a mixed state is
    // neither Lit nor Unlit, so a partial change fails whichever one is expected.
    [[nodiscard]] static bool Lit(const SavePointTree& tree) {
        return tree.IsUsed() && tree.idleParticle->Object().IsActive() && tree.pinLight->Object().IsActive() &&
               tree.mec->Renderer()->GetMaterial()->Float("_Emission") == 5;
    }
    [[nodiscard]] static bool Unlit(const SavePointTree& tree) {
        return !tree.IsUsed() && !tree.idleParticle->Object().IsActive() && !tree.pinLight->Object().IsActive() &&
               tree.mec->Renderer()->GetMaterial()->Float("_Emission") == 0;
    }
    // Returns the transform's address, so tests compare which revive point is set and not merely
    // where it is.
    [[nodiscard]] static engine::Transform* ReviveOf(const SavePointTree& tree) {
        return &tree.revivePoint->GetTransform();
    }
};

TEST_F(Checkpoints, EachLightsOnceAndTheLastLitHoldsTheRestartPoint) {
    Load({{"Checkpoint", {6, 0, 0}}, {"Checkpoint", {12, 0, 0}}});
    int renewed = 0;
    manager->OnSavePointRenewed.Add([&] { ++renewed; });
    const auto trees = Copies<SavePointTree>("Checkpoint");
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_TRUE(Unlit(*trees[0]));

    Visit({6, 0, 0});
    EXPECT_TRUE(Lit(*trees[0]));
    EXPECT_EQ(renewed, 1);
    EXPECT_EQ(manager->RestartPoint(), ReviveOf(*trees[0]));
    // She has to leave first, so that the next visit is a new entry into the trigger and not a
    // continued stay.
    Away();
    Visit({6, 0, 0});
    EXPECT_EQ(renewed, 1) << "a lit checkpoint does nothing more";

    Visit({12, 0, 0});
    EXPECT_EQ(renewed, 2);
    EXPECT_EQ(manager->RestartPoint(), ReviveOf(*trees[1]));
    // The first checkpoint is already lit, so going back to it does not take the restart point
    // from the later one.
    Visit({6, 0, 0});
    EXPECT_EQ(manager->RestartPoint(), ReviveOf(*trees[1])) << "even one behind keeps its place";

    manager->Restart();
    EXPECT_EQ(character->FlyTargetPosition(), ReviveOf(*trees[1])->Position());
    FlyBack();
    EXPECT_TRUE(Lit(*trees[0]) && Lit(*trees[1])) << "lit through restarts";
    // The values are position, rotation and scale, as when the pool hands the object to a new
    // level.
    trees[0]->Reuse(stage::TransformData({6, 0, 0}, {}, {1, 1, 1}));
    EXPECT_TRUE(Unlit(*trees[0])) << "only Reuse unlights";
}

TEST_F(Checkpoints, IntOptionOneSendsHerBackFacingLeftAnyOtherFacingRight) {
    // Only 1 means left. Option 2 is there to show that other values count as right and read back
    // as 0.
    const struct {
        float x;
        int option;
        bool faceLeft;
    } cases[] = {{6, 1, true}, {12, 0, false}, {18, 2, false}};
    std::vector<testsupport::Placed> level;
    for (const auto& c : cases) level.push_back({"Checkpoint", {c.x, 0, 0}, c.option});
    Load(level);
    const auto trees = Copies<SavePointTree>("Checkpoint");
    ASSERT_EQ(trees.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.option);
        EXPECT_EQ(trees[i]->GetOptionValue().intOption, c.faceLeft ? 1 : 0);
        Visit({c.x, 0, 0});
        // Moves her 3 units past the checkpoint so the flight back has a distance to cover. The
        // stops at 9, 15 and 21 lie clear of the other checkpoints, so the restart point stays the
        // one just lit.
        Visit({c.x + 3, 0, 0});
        manager->Restart();
        ASSERT_TRUE(character->NowInFly());
        FlyBack();
        EXPECT_EQ(character->IsFaceLeft(), c.faceLeft);
        EXPECT_NEAR(character->Rigidbody()->Position().x, c.x, 0.01f);
    }
}

TEST_F(Checkpoints, ADeadZoneSendsHerBackToTheRestartPoint) {
    // The third value is the option and the fourth the scale, which makes the zone 2 wide.
    Load({{"Dead Zone", {8, 0.5f, 0}, 0, {2, 1, 1}}});
    Visit({8, 0, 0});
    EXPECT_TRUE(character->NowInFly());
    // No checkpoint has been lit in this level, so the restart point is still the origin.
    EXPECT_EQ(character->FlyTargetPosition(), (engine::Vector3{0, 0, 0}));
}

// Only the heroine's layer reaches the stage objects' triggers.
TEST_F(Checkpoints, ABodyThatIsNotTheHeroineTriggersNothing) {
    Load({{"Key", {4, 1, 0}}, {"Checkpoint", {8, 0, 0}}, {"Dead Zone", {12, 0.5f, 0}}, {"Exit", {16, 0, 0}}});
    int renewed = 0;
    manager->OnSavePointRenewed.Add([&] { ++renewed; });
    int clears = 0;
    manager->OnCleared.Add([&] { ++clears; });
    const stage::ClearZoneKey* key = Copies<stage::ClearZoneKey>("Key")[0];
    // The exit at 16 is left out for now: it is still locked, so a stranger there would prove
    // nothing about layers.
    for (float x : {4.0f, 8.0f, 12.0f}) Stranger({x, 1, 0});
    Steps(3);
    EXPECT_FALSE(key->IsUsed());
    EXPECT_EQ(renewed, 0);
    EXPECT_FALSE(character->NowInFly());
    Visit({4, 0, 0});
    EXPECT_TRUE(key->IsUsed()) << "while the heroine takes it";
    // The exit must be open before the stranger reaches it; otherwise a missing clear could be put
    // down to the lock.
    ASSERT_FALSE(stage::ClearZone::Instance()->IsLocked());
    Away();
    Stranger({16, 1, 0});
    Steps(3);
    EXPECT_EQ(clears, 0);
}

// A burst still playing when its object goes back to the pool stops there: the next use of the
// object (the next level's locked exit, an unlit checkpoint) does not replay it.
TEST_F(Checkpoints, BurstsStillPlayingWhenTheirObjectSleepsDoNotReplayOnItsReuse) {
    Load({{"Key", {4, 1, 0}}, {"Exit", {10, 0, 0}}, {"Checkpoint", {6, 0, 0}}});
    SavePointTree* tree = Copies<SavePointTree>("Checkpoint").front();
    stage::ClearZone* exit = stage::ClearZone::Instance();
    engine::SceneObject* opening = nullptr;
    // The exit's burst is found by name among its children; the checkpoint's is reached through a
    // field.
    for (engine::Transform* child : exit->GetTransform().Children()) {
        if (child->Object().Name() == "Opening Burst") opening = &child->Object();
    }
    ASSERT_NE(opening, nullptr);
    engine::SceneObject& activation = tree->activationParticle->Object();
    Visit({6, 0, 0});  // lights the checkpoint
    Visit({4, 1, 0});  // the last key opens the exit
    Steps(3);
    // Sleep has to catch both bursts in the middle of playing, or the checks after Reuse would
    // pass without testing anything.
    ASSERT_TRUE(activation.IsActive() && opening->IsActive()) << "both bursts are playing";
    ASSERT_FALSE(tree->activationParticle->ParticleSystem()->Particles().empty());

    tree->Sleep();
    exit->Sleep();
    stage::ClearZoneKey::ClearKeyCount();
    tree->Reuse(stage::TransformData({6, 0, 0}, {}, {1, 1, 1}));
    exit->Reuse(stage::TransformData({10, 0, 0}, {}, {1, 1, 1}));
    // A few steps give a leftover burst the chance to show itself before the checks.
    Steps(3);
    for (engine::SceneObject* burst : {&activation, opening}) {
        SCOPED_TRACE(burst->Name());
        EXPECT_FALSE(burst->IsActive());
        // The particle system is checked as well as the object: particles kept on an inactive
        // object would reappear once it is activated.
        const auto* system = burst->Find<engine::ParticleSystem>();
        EXPECT_FALSE(system->IsAlive());
        EXPECT_TRUE(system->Particles().empty());
    }
    Visit({6, 0, 0});
    EXPECT_TRUE(activation.IsActive()) << "lit again, it plays again";
}

}  // namespace
