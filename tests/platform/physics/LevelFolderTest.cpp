// Standing colliders under one folder share its static body; these check that the pieces
// still go wherever the folder or game code puts them.
#include <array>

#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsFixture.h"

using engine::PhysicsWorld;
using engine::Quaternion;
using engine::RayHit;
using engine::SceneObject;
using engine::Vector3;
using testsupport::FirstHit;
using testsupport::PhysicsTest;
using testsupport::Runner;
using testsupport::TriggerRecorder;
using Journal = std::vector<std::string>;

namespace {

using LevelFolder = PhysicsTest;

// The block is 1 wide and centred at 6, so a ray from the origin meets it at 5.5. Each step slides
// it 0.1 closer, to 3.5 after twenty, and the ray has to follow at once. The floor shares the
// folder and must not move: its top is at 0, which holds the capsule's centre at 1 and is 3 below
// the last ray's start.
TEST_F(LevelFolder, APieceSlidOnItsOwnIsMetWhereItWentAndTheRestStays) {
    auto& level = SceneObject::Create("level");
    Box("floor", {0, -0.5f, 0}, {40, 1, 1}, &level.GetTransform());
    auto& block = Box("block", {6, 0.5f, 0}, {1, 1, 1}, &level.GetTransform());
    auto& body = CapsuleBody("runner", {0, 1, 0});
    body.Object().Attach<Runner>(Vector3{0, 0, 0}, 30.0f);
    // A few steps let the runner settle before anything is moved.
    Steps(10);
    ASSERT_NEAR(FirstHit({0, 0.5f, 0}, {1, 0, 0}), 5.5f, 1e-4f);
    for (int i = 1; i <= 20; ++i) {
        block.GetTransform().SetLocalPosition({6 - 0.1f * static_cast<float>(i), 0.5f, 0});
        Steps(1);
        EXPECT_NEAR(FirstHit({0, 0.5f, 0}, {1, 0, 0}), 5.5f - 0.1f * static_cast<float>(i), 1e-4f) << "step " << i;
    }
    EXPECT_NEAR(body.Position().y, 1, 0.02f) << "the floor holds her all along";
    EXPECT_NEAR(FirstHit({10, 3, 0}, {0, -1, 0}), 3, 1e-4f);
}

// A step visits only the pieces something changed for: each kind of change, made alone in a
// settled world, must still reach it.
TEST_F(LevelFolder, EachKindOfChangeAloneReachesTheWorldInTheNextStep) {
    auto& level = SceneObject::Create("level");
    auto& row = SceneObject::Create("row", &level.GetTransform());
    auto& block = Box("block", {6, 0.5f, 0}, {1, 1, 1}, &row.GetTransform());
    // A second collider on the same object, switched off for now. Being 1 wide, it can be told
    // from the block by distance once that is resized to 3.
    auto& spare = block.Object().Attach<engine::BoxCollider>();
    spare.SetSize({1, 1, 1});
    spare.SetEnabled(false);
    Steps(3);
    const Vector3 origin{0, 0.5f, 0};
    // The last argument leaves triggers out of the cast, so a collider turned into a trigger reads
    // as -1, the value for no hit.
    const auto solidHit = [&] {
        std::array<RayHit, 1> hit{};
        return PhysicsWorld::Raycast(origin, {1, 0, 0}, 50, hit, testsupport::kAllLayers, false) == 1 ? hit[0].distance : -1;
    };
    ASSERT_NEAR(FirstHit(origin, {1, 0, 0}), 5.5f, 1e-4f);

    // The folder shifts the block's centre from 6 to 5, so its near face is at 4.5.
    row.GetTransform().SetLocalPosition({-1, 0, 0});
    Steps(1);
    EXPECT_NEAR(FirstHit(origin, {1, 0, 0}), 4.5f, 1e-4f) << "a folder between the piece and the root moved";
    // At 3 wide the block reaches 1.5 to each side of 5, so the near face moves to 3.5.
    block.SetSize({3, 1, 1});
    Steps(1);
    EXPECT_NEAR(FirstHit(origin, {1, 0, 0}), 3.5f, 1e-4f) << "resized";
    block.SetTrigger(true);
    Steps(1);
    EXPECT_EQ(solidHit(), -1) << "made a trigger";
    block.SetTrigger(false);
    Steps(1);
    EXPECT_NEAR(solidHit(), 3.5f, 1e-4f) << "solid again";

    // The other collider on the object is watched on its own.
    spare.SetEnabled(true);
    block.SetEnabled(false);
    Steps(1);
    EXPECT_NEAR(FirstHit(origin, {1, 0, 0}), 4.5f, 1e-4f);
    // Local 8 less the folder's 1 puts the centre at 7 and the near face at 6.5.
    block.GetTransform().SetLocalPosition({8, 0.5f, 0});
    Steps(1);
    EXPECT_NEAR(FirstHit(origin, {1, 0, 0}), 6.5f, 1e-4f) << "the spare moved with its object";
}

// The runner stands inside the gate from the start and nothing moves afterwards, so only the
// change of layer can bring about the enter event.
TEST_F(LevelFolder, APieceMovedToAnotherLayerAloneMeetsWhatItOverlaps) {
    const int player = engine::Layers::IndexOf("Player");
    engine::CollisionMatrix::SetCollide(player, engine::Layers::kDefault, false);
    auto& level = SceneObject::Create("level");
    auto& gate = Trigger("gate", {0, 0, 0}, {3, 3, 1}, &level.GetTransform());
    auto& body = CapsuleBody("runner", {0, 0, 0});
    body.Object().SetLayer(player);
    body.Object().Attach<TriggerRecorder>(j, "runner", false);
    Steps(5);
    ASSERT_EQ(j, Journal{}) << "the layers do not meet";
    gate.Object().SetLayer(engine::Layers::IndexOf("2F"));
    Steps(2);
    EXPECT_EQ(j, Journal{"runner enter gate"});
}

TEST_F(LevelFolder, AFolderChangedAfterPlacementReshapesItsPieces) {
    // Each case changes the folder after its pieces are in place, casts a ray from the origin and
    // expects a distance, or -1 where nothing may be hit.
    struct Case {
        const char* name;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Vector3 rayDirection;
        float expected;
    };
    const Vector3 one = Vector3::One();
    const Quaternion none = Quaternion::Identity();
    // The box starts at x = 3 with its near face at 2.5. Scaling x by 2 moves the centre to 6 and
    // doubles the half width to 1, which gives 5. In the last case the turn carries the box to y =
    // 3 and the move lifts it to 4, which gives 3.5.
    const Case cases[] = {
        {"moved along x", {1, 0, 0}, none, one, {1, 0, 0}, 3.5f},
        {"turned a quarter about z", {}, Quaternion::Euler(0, 0, 90), one, {0, 1, 0}, 2.5f},
        {"flipped about y", {}, Quaternion::Euler(0, 180, 0), one, {-1, 0, 0}, 2.5f},
        {"flipped, nothing left on the old side", {}, Quaternion::Euler(0, 180, 0), one, {1, 0, 0}, -1},
        {"scaled along x", {}, none, {2, 1, 1}, {1, 0, 0}, 5},
        {"moved and turned at once", {0, 1, 0}, Quaternion::Euler(0, 0, 90), one, {0, 1, 0}, 3.5f},
    };
    for (const Case& c : cases) {
        auto& folder = SceneObject::Create("folder");
        Box("box", {3, 0, 0}, {1, 1, 1}, &folder.GetTransform());
        // A second piece in the folder that lies out of the way of the rays cast here.
        Box("far", {0, -30, 0}, {1, 1, 1}, &folder.GetTransform());
        Steps(1);
        ASSERT_NEAR(FirstHit({0, 0, 0}, {1, 0, 0}), 2.5f, 1e-4f) << c.name;
        folder.GetTransform().SetLocalPosition(c.position);
        folder.GetTransform().SetLocalRotation(c.rotation);
        folder.GetTransform().SetLocalScale(c.scale);
        Steps(1);
        EXPECT_NEAR(FirstHit({0, 0, 0}, c.rayDirection), c.expected, 1e-4f) << c.name;
        // The folder is removed and a step run, so that the next case's first ray cannot meet this
        // one's box.
        folder.Destroy();
        Steps(1);
    }
}

TEST_F(LevelFolder, AFolderTurningWhileOnePieceSlidesCarriesBoth) {
    auto& folder = SceneObject::Create("folder");
    Box("still", {3, 0, 0}, {1, 1, 1}, &folder.GetTransform());
    auto& sliding = Box("sliding", {0, 3, 0}, {1, 1, 1}, &folder.GetTransform());
    Steps(1);
    // Folder and piece change together in each of nine steps. The sliding piece's local height
    // grows from 3 to 6, as 90 / 30 adds 3, while the folder turns a quarter. Its place is then 6
    // to the left, with the near face at 5.5.
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        folder.GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(degrees)});
        sliding.GetTransform().SetLocalPosition({0, 3 + static_cast<float>(degrees) / 30, 0});
        Steps(1);
    }
    EXPECT_NEAR(FirstHit({0, 0, 0}, {0, 1, 0}), 2.5f, 1e-4f) << "the still piece turned to the top";
    EXPECT_NEAR(FirstHit({0, 0, 0}, {-1, 0, 0}), 5.5f, 1e-4f) << "the sliding one turned and slid out to 6";
}

TEST_F(LevelFolder, PiecesMovedToAnotherFolderOrSwitchedOffAndOnKeepTheirRules) {
    auto& first = SceneObject::Create("first");
    auto& second = SceneObject::Create("second");
    second.GetTransform().SetPosition({0, 10, 0});
    auto& wall = Box("wall", {3, 0, 0}, {1, 1, 1}, &first.GetTransform());
    auto& zone = Trigger("zone", {0, 0, 0}, {2, 2, 1}, &first.GetTransform());
    Box("ceiling", {0, 3, 0}, {4, 1, 1}, &second.GetTransform());
    auto& body = CapsuleBody("runner", {0, 0, 0});
    body.Object().Attach<TriggerRecorder>(j, "runner", false);
    Steps(2);
    ASSERT_EQ(j, Journal{"runner enter zone"});

    // Switching the zone off with the runner inside reports no exit, and switching it on again
    // reports a new enter.
    zone.Object().Deactivate();
    Steps(2);
    zone.Object().Activate();
    Steps(2);
    EXPECT_EQ(j, (Journal{"runner enter zone", "runner enter zone"})) << "no exit while switched off";

    // With false the wall keeps its local position, so under the second folder it stands at (3,
    // 10, 0) and its near face is 2.5 from a ray at that height.
    wall.GetTransform().SetParent(&second.GetTransform(), false);
    Steps(1);
    EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}), -1) << "gone from the first folder";
    EXPECT_NEAR(FirstHit({0, 10, 0}, {1, 0, 0}), 2.5f, 1e-4f) << "placed in the second";

    // The wall has left this folder, so destroying it must take neither the wall nor the ceiling,
    // whose underside is at 12.5.
    first.Destroy();
    Steps(1);
    EXPECT_NEAR(FirstHit({0, 10, 0}, {0, 1, 0}), 2.5f, 1e-4f) << "the second folder's pieces stay";
    EXPECT_NEAR(FirstHit({0, 10, 0}, {1, 0, 0}), 2.5f, 1e-4f);
}

}  // namespace
