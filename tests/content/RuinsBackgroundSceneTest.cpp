/*
 * Loads the ruins backdrop over a camera rig and checks that it stays behind the play plane, fills
 * the view and does not compete with the level. One test inspects the loaded objects; the others
 * move the camera, draw, and judge the pixels read back. Hiding the backdrop's folder gives the
 * baseline for gaps and draw calls, and a placed ground block gives the one for brightness and
 * colour. The fixture opens and closes the window and renderer for each test and restores the
 * global screen size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "camera/CameraSet.h"
#include "content/Content.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/RuinsBackgroundScene.h"
#include "effects/BackgroundRoot.h"
#include "effects/BackgroundSky.h"
#include "platform/assets/Assets.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Screen.h"
#include "stage/TransformData.h"
#include "pool/ReusableObject.h"

namespace {

using engine::Color;
using engine::Vector3;

// The level scene's camera rig, the backdrop loaded on top as the stage manager loads it, and
// a strip of the level's ground on the play plane, drawn headless.
class RuinsBackdrop : public ::testing::Test {
protected:
    // The usual frame is 16:9; the coverage test switches to a wider one itself.
    static constexpr engine::Vector2 kSize{640, 360};

    // Each step leans on an earlier one: the renderer needs the window, and the rig and scene need
    // the registered content. The assertions stop the setup at the first step that fails, and the
    // test body is then skipped.
    void SetUp() override {
        ASSERT_TRUE(engine::Window::Open({}, false));
        ASSERT_TRUE(engine::Renderer::Start());
        engine::ui::Screen::SetSize(kSize);
        content::RegisterContent();
        rig = &content::BuildCameraRig();
        // The camera stays where each test puts it.
        rig->mainCam->Object().Find<engine::CameraBrain>()->SetEnabled(false);
        engine::SceneManager::Load(content::kRuinsBackgroundScene, engine::LoadMode::Additive,
                                   [this](bool ok) { loaded = ok; });
        // The flag is set by the load's callback, so it is checked only after a frame has run.
        engine::Engine::RunFrame();
        ASSERT_TRUE(loaded);
    }
    // Takes things down in the opposite order to SetUp, so objects are gone before the renderer
    // they were drawn with. The screen size is global and would otherwise carry over to other
    // tests.
    void TearDown() override {
        engine::Engine::Reset();
        engine::Renderer::Stop();
        engine::Window::Close();
        engine::ui::Screen::SetSize(engine::ui::Screen::kHeadlessSize);
    }

    // Reuse sets the block's position and size, with the given point as its centre. The assertion
    // leaves only this helper when the template is missing, and the calling test goes on.
    void PlaceGround(Vector3 centre, Vector3 size) {
        engine::SceneObject* ground = engine::Assets::Spawn("Ground");
        ASSERT_NE(ground, nullptr);
        ground->Find<ReusableObject>()->Reuse(stage::TransformData(centre, {}, size));
    }

    // Moving the camera comes before the frame, because the sky follows the camera during it. The
    // draw then shows both at their new places, and the returned bytes hold red, green, blue and
    // alpha for each pixel.
    std::vector<std::uint8_t> FrameAt(Vector3 camera) {
        rig->MoveImmediately(camera);
        engine::Engine::RunFrame();
        engine::Renderer::Draw();
        std::vector<std::uint8_t> rgba;
        engine::Renderer::ReadFrame(rgba);
        return rgba;
    }

    CameraSystem::CameraSet* rig = nullptr;
    bool loaded = false;
};

// Climbs the parents from the transform itself up to the root, so the ancestor also counts as
// under itself. Objects are compared by address, not by name.
bool IsUnder(const engine::Transform& t, const engine::SceneObject& ancestor) {
    for (const engine::Transform* p = &t; p; p = p->Parent()) {
        if (&p->Object() == &ancestor) return true;
    }
    return false;
}

TEST_F(RuinsBackdrop, LoadsItsRootSkyLayersAndFirefliesBehindThePlayPlane) {
    ASSERT_NE(engine::SceneManager::FindLoaded(content::kRuinsBackgroundScene), nullptr);
    BackgroundRoot* root = BackgroundRoot::Instance();
    ASSERT_NE(root, nullptr);
    engine::SceneObject* folder = root->folder.Get();
    ASSERT_NE(folder, nullptr);

    auto* sky = engine::SceneManager::FindFirst<BackgroundSky>();
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(IsUnder(sky->GetTransform(), *folder));
    FrameAt({150, 6, -40});
    // Only x and y follow the camera. The depth of 100 is the sky's own and keeps it behind the
    // other layers.
    EXPECT_EQ(sky->GetTransform().Position(), Vector3(150, 6, 100));

    std::set<int> depths;
    int sprites = 0;
    const engine::Material* material = nullptr;
    for (auto* sprite : engine::SceneManager::FindAll<engine::SpriteRenderer>()) {
        // The search covers all loaded scenes, so sprites outside the backdrop's folder are passed
        // over.
        if (!IsUnder(sprite->GetTransform(), *folder)) continue;
        ++sprites;
        EXPECT_LT(sprite->SortingLayer(), 0) << sprite->Object().Name() << " must never cover the level";
        EXPECT_GT(sprite->GetTransform().Position().z, 0.0f) << sprite->Object().Name();
        if (!material) material = sprite->GetMaterial().get();
        EXPECT_EQ(sprite->GetMaterial().get(), material) << "one material batches them all";
        // Cut to a whole number, so sprites a fraction apart in depth count as one layer.
        depths.insert(static_cast<int>(sprite->GetTransform().Position().z));
    }
    EXPECT_GT(sprites, 50);
    // The sky and at least three depths of hills, ruins and fog between it and the level.
    EXPECT_GE(std::count_if(depths.begin(), depths.end(), [](int z) { return z < 90; }), 3);

    auto* fireflies = engine::SceneManager::FindFirst<engine::ParticleSystem>();
    ASSERT_NE(fireflies, nullptr);
    EXPECT_EQ(fireflies->Object().Find<engine::ParticleRenderer>()->GetMaterial().get(), material);
    EXPECT_TRUE(IsUnder(fireflies->GetTransform(), *folder));
    EXPECT_TRUE(fireflies->IsPlaying());
    // Only a few frames have run by now, so this many particles must have been there from the
    // start and not been emitted one by one.
    EXPECT_GT(fireflies->Particles().size(), 50u) << "already drifting when the level shows";
}

TEST_F(RuinsBackdrop, CoversEveryViewOfALevelInOneDraw) {
    // A colour chosen to stand out: a pixel still at exactly 255, 0, 255 shows the bare clear
    // colour, so nothing covered it.
    const Color clear{1, 0, 1};
    rig->mainCam->SetClearColor(clear);
    const auto uncovered = [&](const std::vector<std::uint8_t>& rgba) {
        int count = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) count += rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 255;
        return count;
    };
    BackgroundRoot::Instance()->folder->Deactivate();
    const auto hidden = FrameAt({0, 0, -40});
    // This also proves the gap counter itself. With the folder hidden, the whole frame of 640 x
    // 360 = 230,400 pixels must count as uncovered, so a later 0 means real cover and not a
    // counter that misses the colour.
    EXPECT_EQ(uncovered(hidden), static_cast<int>(hidden.size() / 4)) << "hiding the folder hides it all";
    // Read after the frame without the backdrop, so subtracting it below leaves the backdrop's own
    // draws.
    const int withoutBackdrop = engine::Renderer::Stats().drawCalls;
    BackgroundRoot::Instance()->folder->Activate();

    // From the start to the end of a long level, low and high, on a wide screen too.
    for (const engine::Vector2 size : {kSize, engine::Vector2{840, 360}}) {
        engine::ui::Screen::SetSize(size);
        for (const float x : {-2.0f, 80.0f, 160.0f, 240.0f, 300.0f}) {
            for (const float y : {-4.0f, 14.0f}) {
                EXPECT_EQ(uncovered(FrameAt({x, y, -40})), 0) << x << ", " << y << " on " << size.x;
                EXPECT_EQ(engine::Renderer::Stats().drawCalls - withoutBackdrop, 1) << "one shared material";
            }
        }
    }
}

// Mean luminance and colourfulness (largest minus smallest channel) of a frame.
std::pair<float, float> MeanLightAndColour(const std::vector<std::uint8_t>& rgba) {
    // Summed as doubles, because adding hundreds of thousands of small floats would lose
    // precision.
    double light = 0, colour = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const float r = rgba[i] / 255.0f, g = rgba[i + 1] / 255.0f, b = rgba[i + 2] / 255.0f;
        light += 0.2126f * r + 0.7152f * g + 0.0722f * b;
        // Grey gives 0, as its channels are equal. A pixel of 0.5, 0.2 and 0.1 gives 0.4.
        colour += std::max({r, g, b}) - std::min({r, g, b});
    }
    // Four bytes make one pixel. An empty frame would divide by zero, so the caller must pass a
    // drawn one.
    const double n = static_cast<double>(rgba.size() / 4);
    return {static_cast<float>(light / n), static_cast<float>(colour / n)};
}

TEST_F(RuinsBackdrop, StaysDarkerAndDullerThanTheLevelsGround) {
    // The ground's stone as the level draws it: a block filling the view on the play plane.
    const auto backdrop = MeanLightAndColour(FrameAt({120, 7, -40}));
    // Placed only after the backdrop has been measured, since it covers the same view. It is
    // centred on the camera's x and y, so the second frame shows the ground instead of the
    // backdrop.
    PlaceGround({120, 7, 0}, {60, 40, 1});
    const auto ground = MeanLightAndColour(FrameAt({120, 7, -40}));
    // The backdrop must stay below half the ground's value in both measures, so being dark but
    // colourful is not enough, nor is being dull but bright.
    EXPECT_LT(backdrop.first, ground.first * 0.5f);
    EXPECT_LT(backdrop.second, ground.second * 0.5f);
}

}  // namespace
