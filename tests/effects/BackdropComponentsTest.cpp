/*
 * Checks the parts that make up the backdrop: a sky that follows the camera, an object that stays
 * upright, a root looked up as the scene's instance, and a render feature for glowing text. The
 * first three move a transform or switch an object, run a frame and read back the result. The last
 * queues passes directly, with no frame run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "camera/CameraRigFixture.h"
#include "content/Content.h"
#include "effects/BackgroundRoot.h"
#include "effects/BackgroundSky.h"
#include "effects/GlowText.h"
#include "effects/RotationFix.h"
#include "platform/render/RenderFeature.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Takes its main camera, brain and rig from the camera fixture; the tests move, disable or destroy
// them.
class BackdropComponents : public testsupport::CameraRigFixture {};

TEST_F(BackdropComponents, SkyStaysAtItsDepthBehindTheMainCamera) {
    auto& sky = SceneObject::Create("Sky").Attach<BackgroundSky>();
    auto& deeper = SceneObject::Create("Deeper Sky").Attach<BackgroundSky>();
    deeper.zValue = 250;
    brain->SetEnabled(false);  // the camera stays where the test puts it
    mainCam->GetTransform().SetPosition({12, 3, -10});
    engine::Engine::RunFrame();
    ASSERT_NE(sky.Transform(), nullptr);
    // x and y come from the camera and z from the sky itself, 100 unless zValue is set; the
    // camera's own z of -10 plays no part.
    EXPECT_EQ(sky.Transform()->Position(), Vector3(12, 3, 100));
    EXPECT_EQ(deeper.GetTransform().Position(), Vector3(12, 3, 250));

    mainCam->GetTransform().SetPosition({-40, 8, -40});
    engine::Engine::RunFrame();
    EXPECT_EQ(sky.GetTransform().Position(), Vector3(-40, 8, 100));
}

TEST_F(BackdropComponents, SkyWithoutACameraRigStaysWhereItIs) {
    // Destroyed a frame before the sky is made, so the sky never finds a camera to follow.
    rig->Object().Destroy();
    engine::Engine::RunFrame();
    auto& sky = SceneObject::Create("Sky");
    sky.GetTransform().SetPosition({1, 2, 3});
    sky.Attach<BackgroundSky>();
    engine::Engine::RunFrame();
    EXPECT_EQ(sky.GetTransform().Position(), Vector3(1, 2, 3));
}

TEST_F(BackdropComponents, RotationFixKeepsItsObjectUprightUnderATurningParent) {
    auto& level = SceneObject::Create("Level");
    auto& sign = SceneObject::Create("Sign", &level.GetTransform());
    // Four units along the parent's x axis; a quarter turn about z carries that to (0, 4, 0) in
    // the world, as checked below.
    sign.GetTransform().SetLocalPosition({4, 0, 0});
    sign.Attach<RotationFix>();
    level.GetTransform().SetEulerAngles({0, 0, 90});
    engine::Engine::RunFrame();
    const engine::Quaternion upright = sign.GetTransform().Rotation();
    EXPECT_NEAR(upright.x, 0, 1e-5f);
    EXPECT_NEAR(upright.y, 0, 1e-5f);
    EXPECT_NEAR(upright.z, 0, 1e-5f);
    // A quaternion and its negative are the same rotation, so w may be 1 or -1.
    EXPECT_NEAR(std::fabs(upright.w), 1, 1e-5f);
    const Vector3 at = sign.GetTransform().Position();
    EXPECT_NEAR(at.x, 0, 1e-4f) << "it still goes round with its parent";
    EXPECT_NEAR(at.y, 4, 1e-4f);

    level.GetTransform().SetEulerAngles({0, 0, 0});
    engine::Engine::RunFrame();
    // Read after the frame that has settled the sign, so any later write to its transform would
    // raise the number.
    const auto serial = sign.GetTransform().ChangeSerial();
    engine::Engine::RunFrames(3);
    EXPECT_EQ(sign.GetTransform().ChangeSerial(), serial) << "upright under a standing level, it is left alone";
}

TEST_F(BackdropComponents, BackgroundRootIsTheSceneInstanceUntilDisabled) {
    auto& rootObject = SceneObject::Create("Backdrop Root");
    auto& folder = SceneObject::Create("Folder", &rootObject.GetTransform());
    // Inactive while it is put together, so folder is already set when activation makes the root
    // the instance.
    rootObject.Deactivate();
    auto& root = rootObject.Attach<BackgroundRoot>();
    root.folder = folder;
    rootObject.Activate();
    ASSERT_EQ(BackgroundRoot::Instance(), &root);
    EXPECT_EQ(BackgroundRoot::Instance()->folder.Get(), &folder);
    rootObject.Deactivate();
    EXPECT_EQ(BackgroundRoot::Instance(), nullptr);
}

TEST(GlowTextFeature, QueuesItsOneAfterOpaquePassForEveryRenderAndShipsWithTheGame) {
    GlowText glow;
    auto& camera = SceneObject::Create("Camera").Attach<engine::Camera>();
    engine::PassQueue queue;
    glow.QueuePasses(queue, camera);
    glow.QueuePasses(queue, camera);
    ASSERT_EQ(queue.Passes().size(), 2u);
    EXPECT_EQ(queue.Passes()[0], queue.Passes()[1]) << "the pass is made once, when the feature is";
    EXPECT_EQ(queue.Passes()[0]->Stage(), engine::RenderStage::AfterOpaque);

    content::RegisterContent();
    int glowFeatures = 0;
    // The cast gives null for features of other types, so each adds 0 and only a GlowText adds 1.
    for (const auto& feature : engine::RenderFeatures::All()) glowFeatures += dynamic_cast<GlowText*>(feature.get()) != nullptr;
    EXPECT_EQ(glowFeatures, 1);
    // This test stands outside the fixture, so it has to clear away its camera and the registered
    // content itself.
    engine::Engine::Reset();
}

}  // namespace
