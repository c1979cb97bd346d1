/*
 * Checks a camera through what it reports: the world size of its view at a depth, the pixel where
 * a world point lands, and which lens settings it refuses. Each test asks the fixture for a camera
 * at a chosen position and roll. The engine is reset after each test, so a camera reference must
 * not be kept beyond that point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

using engine::Camera;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

class CameraLens : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }
    Camera& MakeCamera(Vector3 position, float rollDegrees = 0) {
        auto& object = engine::SceneObject::Create("Main Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(Quaternion::Euler(0, 0, rollDegrees));
        return object.Attach<Camera>();
    }
};

TEST_F(CameraLens, DefaultFieldOfViewShowsAbout25UnitsOfThePlayPlaneFrom40) {
    const Camera& camera = MakeCamera({0, 0, -40});
    // The method gives half the view, so the full height is twice that; 24.5 to 25.5 passes.
    const float height = camera.ViewHalfSizeAt(40).y * 2;
    EXPECT_NEAR(height, 25.0f, 0.5f);
    EXPECT_NEAR(camera.ViewHalfSizeAt(40).x, height / 2 * Camera::kDefaultAspect, 1e-4f);
}

struct Projection {
    const char* name;
    float roll;
    Vector3 world;
    Vector2 pixels;
};

TEST_F(CameraLens, ProjectToScreenPlacesTheViewsEdgesOnTheScreensEdges) {
    const Vector2 screen{1200, 900};  // 4:3, not the lens's own 16:9: the screen's shape rules
    const Camera& lens = MakeCamera({0, 0, -40});
    const float h = lens.ViewHalfSizeAt(40).y;
    const float w = h * 1200.0f / 900.0f;
    // The sizes h and w are plain floats by now, so the first camera is not needed past this
    // reset.
    engine::Engine::Reset();
    // Pixels count from the bottom left with y upwards. The point at z 40 is 80 away, twice the
    // distance at which h was measured, so h covers half as much of the screen: 450 + 225 = 675.
    const Projection cases[] = {
        {"centre", 0, {5, 3, 0}, {600, 450}},
        {"top edge", 0, {5, 3 + h, 0}, {600, 900}},
        {"bottom left corner", 0, {5 - w, 3 - h, 0}, {0, 0}},
        {"right edge", 0, {5 + w, 3, 0}, {1200, 450}},
        {"half way up, twice as far", 0, {5, 3 + h, 40}, {600, 675}},
        {"rolled a quarter turn: world up is screen right", 90, {5, 3 + h, 0}, {600 + 450, 450}},
        {"rolled upside down: world up is screen bottom", 180, {5, 3 + h, 0}, {600, 0}},
    };
    for (const Projection& c : cases) {
        const Camera& camera = MakeCamera({5, 3, -40}, c.roll);
        const Vector3 p = camera.ProjectToScreen(c.world, screen);
        EXPECT_NEAR(p.x, c.pixels.x, 0.05f) << c.name;
        EXPECT_NEAR(p.y, c.pixels.y, 0.05f) << c.name;
        EXPECT_NEAR(p.z, c.world.z + 40, 1e-3f) << c.name;
        engine::Engine::Reset();
    }
}

TEST_F(CameraLens, PointsBehindOrBesideTheCameraComeBackWithNoPositiveDepth) {
    const Camera& camera = MakeCamera({0, 0, -40});
    EXPECT_LT(camera.ProjectToScreen({0, 0, -50}, {800, 600}).z, 0);
    const Vector3 beside = camera.ProjectToScreen({3, 0, -40}, {800, 600});
    // A perspective divide by this zero depth would give infinity or NaN, which the next check
    // rules out for x and y.
    EXPECT_EQ(beside.z, 0);
    EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
}

TEST_F(CameraLens, OddSettingsAreRefusedWithAnErrorAndChangeNothing) {
    Camera& camera = MakeCamera({0, 0, -40});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    engine::LogCapture log;
    camera.SetFieldOfView(0);
    camera.SetFieldOfView(nan);
    camera.SetAspect(-1);
    camera.SetAspect(nan);
    camera.SetClipPlanes(10, 1);
    camera.SetClipPlanes(0, 100);
    // Each of the six calls has to log its own error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
    EXPECT_EQ(camera.FieldOfView(), Camera::kDefaultFieldOfView);
    EXPECT_EQ(camera.Aspect(), Camera::kDefaultAspect);
    EXPECT_GT(camera.NearClip(), 0);
    EXPECT_LT(camera.NearClip(), camera.FarClip());
}

}  // namespace
