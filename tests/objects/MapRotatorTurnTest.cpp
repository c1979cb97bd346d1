#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "effects/PostProcessingController.h"
#include "objects/FolderTurn.h"
#include "objects/MapRotator.h"
#include "platform/core/ResetRegistry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayHit.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/scene/Layers.h"
#include "stage/StageObjectsFixture.h"

namespace {

using engine::Vector3;
using testsupport::Placed;
using Direction = MapRotator::Direction;

// Rotators stand with their centre 1.5 above the floor, at the height of her body.
constexpr float kHeight = 1.5f;
constexpr float kTolerance = 1e-3f;

const char* AddressOf(Direction direction) {
    switch (direction) {
        case Direction::Left90: return "Map Rotator Left 90";
        case Direction::Right90: return "Map Rotator Right 90";
        case Direction::Left180: return "Map Rotator Left 180";
        case Direction::Right180: return "Map Rotator Right 180";
    }
    return "";
}

Vector3 Turned(Vector3 point, Vector3 pivot, float degrees) {
    return pivot + engine::Quaternion::AngleAxis(degrees, {0, 0, 1}) * (point - pivot);
}

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

class MapRotatorTurn : public testsupport::StageObjectsTest {
protected:
    // Rotators of the given kinds, 12 apart from x = 10 and in that order.
    void LoadRotators(const std::vector<Direction>& kinds, std::vector<Placed> more = {}) {
        std::vector<Placed> placed = std::move(more);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            placed.push_back({AddressOf(kinds[i]), {10.0f + 12.0f * static_cast<float>(i), kHeight, 0}});
        }
        Load(placed);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            for (MapRotator* r : Copies<MapRotator>(AddressOf(kinds[i]))) {
                if (std::abs(r->GetTransform().Position().x - (10.0f + 12.0f * static_cast<float>(i))) < 0.01f) {
                    rotators.push_back(r);
                }
            }
        }
        ASSERT_EQ(rotators.size(), kinds.size());
        character->OnRestart.Add([this] { ++restarts; });
    }

    // A screen to pulse, so a run waits out its pulse before it turns.
    static void AddScreenEffects() {
        auto& o = engine::SceneObject::Create("Post Processing");
        o.Attach<engine::PostProcessVolume>().profile = engine::PostProfile::WithEveryEffect();
        o.Attach<PostProcessingController>();
    }

    [[nodiscard]] float Angle() const { return FolderTurn::AngleOf(*manager->Folder()); }
    [[nodiscard]] Vector3 Centre() const { return character->Transform().Position() + character->Collider()->Centre(); }

    // Her body over the rotator's centre, wherever the level has put it; her touch runs it.
    void Touch(const MapRotator& rotator) {
        const Vector3 at = rotator.GetTransform().Position();
        Visit({at.x, at.y - character->Collider()->Centre().y, 0});
    }
    // Until nothing turns and nothing holds the game.
    void Settle() {
        for (int i = 0; i < 1000 && (MapRotator::Turns().Turning() || GameManager::PauseRequests() > 0); ++i) Steps(1);
        ASSERT_FALSE(MapRotator::Turns().Turning());
        ASSERT_EQ(GameManager::PauseRequests(), 0);
    }
    // A run's turn, then its cooling, so the next rotator may run.
    void TouchAndCool(const MapRotator& rotator) {
        Touch(rotator);
        Settle();
        Steps(110);
    }

    // A fresh level for the next case, class-level state included.
    void Again() {
        TearDown();
        engine::ResetRegistry::ResetAll();
        SetUp();
        rotators.clear();
        restarts = 0;
    }

    std::vector<MapRotator*> rotators;
    int restarts = 0;
};

TEST_F(MapRotatorTurn, TurnsAddUpAndARestartBringsTheLevelUpright) {
    const struct {
        const char* name;
        std::vector<Direction> runs;
        float turned;  // degrees, counter-clockwise, in (-180, 180]
    } cases[] = {
        {"left 90", {Direction::Left90}, 90},
        {"right 90", {Direction::Right90}, -90},
        {"left 180", {Direction::Left180}, 180},
        {"right 180", {Direction::Right180}, 180},
        {"left 90 twice: upside down", {Direction::Left90, Direction::Left90}, 180},
        {"left 180 then right 90", {Direction::Left180, Direction::Right90}, 90},
        {"right 90 then left 90", {Direction::Right90, Direction::Left90}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRotators(c.runs);
        for (const MapRotator* r : rotators) TouchAndCool(*r);
        EXPECT_NEAR(Angle(), c.turned, 0.01f);
        const Vector3 pivot = Centre();
        engine::Transform* point = manager->RestartPoint();
        const Vector3 pointBefore = point->Position();

        manager->Restart();
        Settle();
        EXPECT_NEAR(Angle(), 0, kTolerance);
        EXPECT_EQ(restarts, 1);
        // Turned back about her body where the restart found her; the flight is re-aimed there.
        ExpectNear(point->Position(), Turned(pointBefore, pivot, -c.turned), "restart point");
        ExpectNear(character->FlyTargetPosition(), point->Position(), "flight aimed at the restart point");
        FlyBack();
        ExpectNear(character->Rigidbody()->Position(), point->Position(), "she lands on it");
        Again();
    }
}

// She stays put while the level turns about the middle of her body: the floor, the restart
// point and the level's colliders turn with it, and keys stay upright.
TEST_F(MapRotatorTurn, TheLevelTurnsAboutHerBodyWithItsCollidersWhileSheStaysPut) {
    for (const Direction kind : {Direction::Left90, Direction::Right90, Direction::Left180}) {
        SCOPED_TRACE(AddressOf(kind));
        LoadRotators({kind}, {{"Key", {20, kHeight, 0}}});
        Touch(*rotators[0]);
        const Vector3 feet = character->Rigidbody()->Position();
        const Vector3 pivot = Centre();
        const Vector3 pointBefore = manager->RestartPoint()->Position();
        Settle();
        Steps(1);
        const float degrees = MapRotator::GetEndValue(kind).z;
        ExpectNear(character->Rigidbody()->Position(), feet, "her feet");
        ExpectNear(manager->RestartPoint()->Position(), Turned(pointBefore, pivot, degrees), "restart point");

        // The floor's top (y = 0 along x), seen from her body's middle along the turned down.
        const Vector3 down = Turned({0, -1, 0}, {}, degrees);
        std::array<engine::RayHit, 4> hits{};
        const int found =
            engine::PhysicsWorld::Raycast(pivot, down, 5, hits, engine::CollisionMatrix::GroundMask(), false);
        ASSERT_GT(found, 0) << "the floor turned with the level";
        EXPECT_NEAR(hits[0].distance, pivot.y, 0.01f);
        const std::vector<stage::ClearZoneKey*> keys = Copies<stage::ClearZoneKey>("Key");
        ASSERT_EQ(keys.size(), 1u);
        const engine::Transform* visual = nullptr;
        for (const engine::Transform* child : keys[0]->GetTransform().Children()) {
            if (child->Object().Name() == "Visual") visual = child;
        }
        ASSERT_NE(visual, nullptr);
        EXPECT_NEAR(std::abs(visual->Rotation().w), 1, kTolerance) << "the key reads upright";
        Again();
    }
}

// Busy from its run until 2 s of game time after its turn: the same rotator and any other.
TEST_F(MapRotatorTurn, NoRotatorRunsUntilTwoSecondsAfterATurnEnded) {
    const struct {
        const char* name;
        bool same;
        int stepsAfterTurn;  // 0.02 s each
        bool turnsAgain;
    } cases[] = {
        {"the same, 1.9 s after", true, 95, false},
        {"the same, 2.1 s after", true, 105, true},
        {"another, 1.9 s after", false, 95, false},
        {"another, 2.1 s after", false, 105, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRotators({Direction::Left90, Direction::Left90});
        Touch(*rotators[0]);
        Settle();
        Away();
        Steps(c.stepsAfterTurn - 4);
        if (c.same) {
            rotators[0]->Run();
        } else {
            Touch(*rotators[1]);
        }
        Settle();
        EXPECT_NEAR(Angle(), c.turnsAgain ? 180 : 90, 0.01f);
        Again();
    }
}

// Two rotators met in one step: the first holds the second off, whatever they are.
TEST_F(MapRotatorTurn, TwoTouchedInOneStepTurnTheLevelOnce) {
    const struct {
        Direction kind;
        float turned;
    } cases[] = {{Direction::Left90, 90}, {Direction::Right180, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(AddressOf(c.kind));
        Load({{AddressOf(c.kind), {10, kHeight, 0}}, {AddressOf(c.kind), {10.3f, kHeight, 0}}});
        Visit({10.15f, 0, 0});
        EXPECT_EQ(GameManager::PauseRequests(), 1) << "one hold";
        Settle();
        EXPECT_NEAR(Angle(), c.turned, 0.01f);
        Again();
    }
}

// The exit and a rotator met in one step: the level is done, and no turn may outlast it.
TEST_F(MapRotatorTurn, NoRotatorRunsOnceTheLevelIsCleared) {
    LoadRotators({Direction::Left90});
    manager->Clear();
    Touch(*rotators[0]);
    EXPECT_EQ(GameManager::PauseRequests(), 0);
    EXPECT_FALSE(MapRotator::Turns().Turning());
    EXPECT_NEAR(Angle(), 0, kTolerance);
}

// A restart that meets a run: the run's turn (if it comes) plays out, the level then turns back,
// and she flies back once, to the restart point.
TEST_F(MapRotatorTurn, ARestartDuringARotationEndsUprightWithOneFlight) {
    enum class When { RunThenRestart, RestartThenRun, DuringThePulse, DuringTheTurn, WhileCooling };
    const struct {
        const char* name;
        When when;
    } cases[] = {
        {"in one step, the rotator first", When::RunThenRestart},
        {"in one step, the restart first", When::RestartThenRun},
        {"during the pulse", When::DuringThePulse},
        {"during the turn", When::DuringTheTurn},
        {"while it cools", When::WhileCooling},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddScreenEffects();
        LoadRotators({Direction::Left90});
        MapRotator& rotator = *rotators[0];
        Visit({10, -3, 0});  // below the floor, out of the rotator's reach: the test runs it
        switch (c.when) {
            case When::RunThenRestart:
                rotator.Run();
                manager->Restart();
                break;
            case When::RestartThenRun:
                manager->Restart();
                rotator.Run();
                break;
            case When::DuringThePulse:
                rotator.Run();
                Steps(50);
                ASSERT_TRUE(MapRotator::RunUnderWay());
                EXPECT_NEAR(Angle(), 0, kTolerance) << "still pulsing";
                manager->Restart();
                break;
            case When::DuringTheTurn:
                rotator.Run();
                Steps(150);
                EXPECT_GT(std::abs(Angle()), 1) << "turning";
                manager->Restart();
                break;
            case When::WhileCooling:
                rotator.Run();
                Settle();
                Steps(20);
                manager->Restart();
                break;
        }
        Settle();
        EXPECT_NEAR(Angle(), 0, kTolerance);
        EXPECT_EQ(restarts, 1);
        ExpectNear(character->FlyTargetPosition(), manager->RestartPoint()->Position(), "aimed at the restart point");
        FlyBack();
        EXPECT_NEAR(Angle(), 0, kTolerance);
        ExpectNear(character->Rigidbody()->Position(), manager->RestartPoint()->Position(), "she lands on it");
        Again();
    }
}

}  // namespace
