/*
 * Loads the cave backdrop on top of a camera rig and checks both its structure and the pixels it
 * draws. The structural test walks the loaded objects for depth, sorting layer, shared material
 * and falling drops. The other tests move the camera, run a frame, draw, and read the pixels back
 * to look for gaps and measure brightness. The window, renderer and screen size are shared by the
 * whole process, so the fixture sets them up and puts them back around each test.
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
#include "content/scenes/CaveBackgroundScene.h"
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
#include "pool/ReusableObject.h"
#include "stage/BackgroundScenes.h"
#include "stage/TransformData.h"

namespace {

using engine::Color;
using engine::Vector3;

// The level scene's camera rig with the cave loaded on top as the stage manager loads it,
// drawn headless.
class CaveBackdrop : public ::testing::Test {
protected:
    // A small 16:9 frame keeps the pixel scans short: 640 x 360 x 4 comes to 921,600 bytes.
    static constexpr engine::Vector2 kSize{640, 360};

    // The window opens before the renderer starts, and the content is registered before the rig
    // and scene are built from it. A failed assertion here skips the test body.
    void SetUp() override {
        ASSERT_TRUE(engine::Window::Open({}, false));
        ASSERT_TRUE(engine::Renderer::Start());
        engine::ui::Screen::SetSize(kSize);
        content::RegisterContent();
        rig = &content::BuildCameraRig();
        // The brain would drive the main camera during RunFrame and could move it off the spot a
        // test has chosen.
        rig->mainCam->Object().Find<engine::CameraBrain>()->SetEnabled(false);
        engine::SceneManager::Load(content::kCaveBackgroundScene, engine::LoadMode::Additive,
                                   [this](bool ok) { loaded = ok; });
        // The load reports through its callback, so a frame is run before the flag is checked.
        engine::Engine::RunFrame();
        ASSERT_TRUE(loaded);
    }
    // Undoes SetUp in reverse: the scene's objects go while the renderer still runs, and the
    // renderer stops before its window closes.
    void TearDown() override {
        engine::Engine::Reset();
        engine::Renderer::Stop();
        engine::Window::Close();
        engine::ui::Screen::SetSize(engine::ui::Screen::kHeadlessSize);
    }

    // Returns the view from the given position as four bytes per pixel. The order matters: the
    // camera moves first, the frame then lets followers such as the sky catch up, and only then is
    // the picture drawn and read. Drawing earlier would show the sky at its old place.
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

// Starts at the transform itself, so an object counts as being under itself, and stops at a root,
// whose parent is null.
bool IsUnder(const engine::Transform& t, const engine::SceneObject& ancestor) {
    for (const engine::Transform* p = &t; p; p = p->Parent()) {
        if (&p->Object() == &ancestor) return true;
    }
    return false;
}

TEST_F(CaveBackdrop, IsABackgroundWithItsDepthsLayersAndDripsBehindThePlayPlane) {
    EXPECT_TRUE(stage::BackgroundScenes::Contains("Blue Echo Cave")) << "a level may name it";
    BackgroundRoot* root = BackgroundRoot::Instance();
    ASSERT_NE(root, nullptr);
    engine::SceneObject* folder = root->folder.Get();
    ASSERT_NE(folder, nullptr);

    auto* sky = engine::SceneManager::FindFirst<BackgroundSky>();
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(IsUnder(sky->GetTransform(), *folder));
    FrameAt({150, 6, -40});
    // The sky takes the camera's x and y but keeps its own depth of 100, whatever the camera's z
    // of -40.
    EXPECT_EQ(sky->GetTransform().Position(), Vector3(150, 6, 100));

    // Depths are cut to whole numbers, so layers at 30.2 and 30.7 count as one.
    std::set<int> depths;
    int sprites = 0;
    const engine::Material* material = nullptr;
    for (auto* sprite : engine::SceneManager::FindAll<engine::SpriteRenderer>()) {
        if (!IsUnder(sprite->GetTransform(), *folder)) continue;
        ++sprites;
        EXPECT_LT(sprite->SortingLayer(), 0) << sprite->Object().Name() << " must never cover the level";
        EXPECT_GT(sprite->GetTransform().Position().z, 0.0f) << sprite->Object().Name();
        // The first sprite found sets the reference. The rest are compared by pointer, since an
        // equal copy of the material would still be a different object.
        if (!material) material = sprite->GetMaterial().get();
        EXPECT_EQ(sprite->GetMaterial().get(), material) << "one material batches them all";
        depths.insert(static_cast<int>(sprite->GetTransform().Position().z));
    }
    EXPECT_GT(sprites, 100);
    // The bound of 90 leaves out the sky at 100, so three further depths must lie in front of it.
    EXPECT_GE(std::count_if(depths.begin(), depths.end(), [](int z) { return z < 90; }), 3);

    auto* drips = engine::SceneManager::FindFirst<engine::ParticleSystem>();
    ASSERT_NE(drips, nullptr);
    EXPECT_TRUE(IsUnder(drips->GetTransform(), *folder));
    EXPECT_EQ(drips->Object().Find<engine::ParticleRenderer>()->GetMaterial().get(), material);
    ASSERT_GT(drips->Particles().size(), 30u) << "already falling when the level shows";
    const auto falling = std::count_if(drips->Particles().begin(), drips->Particles().end(),
                                       [](const engine::Particle& p) { return p.velocity.y < 0; });
    EXPECT_EQ(falling, static_cast<long>(drips->Particles().size())) << "drops fall, none rise";
}

TEST_F(CaveBackdrop, CoversEveryViewOfALevelInOneDraw) {
    // Full magenta marks the gaps: a pixel still reading exactly 255, 0, 255 was painted by
    // nothing.
    const Color clear{1, 0, 1};
    rig->mainCam->SetClearColor(clear);
    const auto uncovered = [&](const std::vector<std::uint8_t>& rgba) {
        int count = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) count += rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 255;
        return count;
    };
    // Counts the draws of the scene without the backdrop first. The difference below is then the
    // backdrop's own share, whatever else the rig draws.
    BackgroundRoot::Instance()->folder->Deactivate();
    FrameAt({0, 0, -40});
    const int withoutBackdrop = engine::Renderer::Stats().drawCalls;
    BackgroundRoot::Instance()->folder->Activate();

    // From the start to the end of a long level, low and high, on a wide and a tall screen.
    for (const engine::Vector2 size : {kSize, engine::Vector2{840, 360}, engine::Vector2{360, 800}}) {
        engine::ui::Screen::SetSize(size);
        for (const float x : {-2.0f, 80.0f, 160.0f, 240.0f, 300.0f}) {
            for (const float y : {-4.0f, 14.0f}) {
                EXPECT_EQ(uncovered(FrameAt({x, y, -40})), 0) << x << ", " << y << " on " << size.x << "x" << size.y;
                EXPECT_EQ(engine::Renderer::Stats().drawCalls - withoutBackdrop, 1) << "one shared material";
            }
        }
    }
}

// Average luminance from 0 to 1. The weights add up to 1, so a white frame gives 1 and a pure
// green one 0.7152. The frame must hold at least one pixel, because the sum is divided by the
// pixel count.
float MeanLight(const std::vector<std::uint8_t>& rgba) {
    double light = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        light += 0.2126 * rgba[i] / 255.0 + 0.7152 * rgba[i + 1] / 255.0 + 0.0722 * rgba[i + 2] / 255.0;
    }
    return static_cast<float>(light / static_cast<double>(rgba.size() / 4));
}

// The cave is measured first, because the ground placed afterwards stays in front of it. Both
// frames use the same camera position, so only the block makes the difference.
TEST_F(CaveBackdrop, StaysDarkerThanTheLevelsGround) {
    const float cave = MeanLight(FrameAt({120, 7, -40}));
    engine::SceneObject* ground = engine::Assets::Spawn("Ground Water");
    ASSERT_NE(ground, nullptr);
    ground->Find<ReusableObject>()->Reuse(stage::TransformData({120, 7, 0}, {}, {60, 40, 1}));
    EXPECT_LT(cave, MeanLight(FrameAt({120, 7, -40})) * 0.5f);
}

}  // namespace
