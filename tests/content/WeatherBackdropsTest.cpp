/*
 * Loads each weather backdrop over the level camera rig, draws it headless, and checks it both by
 * searching the scene and by reading pixels. Load() brings in the backdrop that the test parameter
 * names, and FrameAt() moves the camera, runs a frame, draws it and hands back the bytes. The
 * pixel tests build on that pair, while the weather tests look at the live particles directly. The
 * clock tower tests at the end borrow the same fixture without a parameter, for the turning
 * clockwork and the inverted colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "camera/CameraFollowParticle.h"
#include "camera/CameraSet.h"
#include "content/Content.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/ClockTowerBackgroundScene.h"
#include "content/scenes/ClockworkTurn.h"
#include "content/scenes/ForestBackgroundScene.h"
#include "content/scenes/Weather.h"
#include "effects/BackgroundRoot.h"
#include "effects/BackgroundSky.h"
#include "platform/assets/Assets.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/render/EffectSettings.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Screen.h"
#include "pool/ReusableObject.h"
#include "stage/BackgroundScenes.h"
#include "stage/TransformData.h"
#include "support/CaseNames.h"

namespace {

using engine::Color;
using engine::Vector3;

// A backdrop with weather, the systems that fall in it and the ground its levels stand on.
struct Backdrop {
    const char* scene;
    // Object names of the particle systems, compared as a whole set, so a missing system and an
    // extra one both fail.
    std::set<std::string> falls;
    const char* ground;
};

// GoogleTest finds this by argument-dependent lookup and prints the scene name in place of the raw
// bytes of the struct.
void PrintTo(const Backdrop& b, std::ostream* os) { *os << b.scene; }

const Backdrop kBackdrops[] = {
    {"Grey Birch Forest", {"Rain", "Falling Leaves"}, "Ground Grass"},
    {"Old Clock Tower", {"Snow"}, "Ground Metal"},
};

// Climbs the parent chain and compares object addresses. The walk starts at the transform's own
// object, so an object counts as being under itself.
bool IsUnder(const engine::Transform& t, const engine::SceneObject& ancestor) {
    for (const engine::Transform* p = &t; p; p = p->Parent()) {
        if (&p->Object() == &ancestor) return true;
    }
    return false;
}

// The level scene's camera rig with the backdrop loaded on top as the stage manager loads it,
// drawn headless.
class WeatherBackdrop : public ::testing::TestWithParam<Backdrop> {
protected:
    static constexpr engine::Vector2 kSize{640, 360};

    void SetUp() override {
        // A failed assert here leaves rig null, but GoogleTest then skips the test body and still
        // runs TearDown.
        ASSERT_TRUE(engine::Window::Open({}, false));
        ASSERT_TRUE(engine::Renderer::Start());
        engine::ui::Screen::SetSize(kSize);
        content::RegisterContent();
        rig = &content::BuildCameraRig();
        // With the brain off, the camera stays where MoveImmediately puts it, so the tests can
        // reckon with exact positions.
        rig->mainCam->Object().Find<engine::CameraBrain>()->SetEnabled(false);
    }
    void TearDown() override {
        // Undoes SetUp from the inside out: the scene goes first, then the renderer, then the
        // window. The screen size is static, so it is put back for tests outside this fixture.
        engine::Engine::Reset();
        engine::Renderer::Stop();
        engine::Window::Close();
        engine::ui::Screen::SetSize(engine::ui::Screen::kHeadlessSize);
    }

    void Load() {
        bool loaded = false;
        engine::SceneManager::Load(GetParam().scene, engine::LoadMode::Additive, [&](bool ok) { loaded = ok; });
        // The callback reports during this frame, while the captured local is still alive. If it
        // never came, loaded would stay false and the assert would fail.
        engine::Engine::RunFrame();
        ASSERT_TRUE(loaded);
    }

    std::vector<std::uint8_t> FrameAt(Vector3 camera) {
        rig->MoveImmediately(camera);
        // The frame has to run between the move and the draw, because the sky and the weather
        // follow the camera in it. Drawing straight after the move would show them at their old
        // place.
        engine::Engine::RunFrame();
        engine::Renderer::Draw();
        std::vector<std::uint8_t> rgba;
        engine::Renderer::ReadFrame(rgba);
        return rgba;
    }

    // Takes in every loaded particle system, whether or not it belongs to the backdrop, so the
    // callers rely on nothing else in the scene having one.
    static std::vector<engine::ParticleSystem*> Falls() { return engine::SceneManager::FindAll<engine::ParticleSystem>(); }

    CameraSystem::CameraSet* rig = nullptr;
};

TEST_P(WeatherBackdrop, IsABackgroundWithItsSkyLayersAndWeatherBehindThePlayPlane) {
    Load();
    EXPECT_TRUE(stage::BackgroundScenes::Contains(GetParam().scene)) << "a level may name it";
    BackgroundRoot* root = BackgroundRoot::Instance();
    ASSERT_NE(root, nullptr);
    engine::SceneObject* folder = root->folder.Get();
    ASSERT_NE(folder, nullptr);

    auto* sky = engine::SceneManager::FindFirst<BackgroundSky>();
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(IsUnder(sky->GetTransform(), *folder));
    FrameAt({150, 6, -40});
    // The sky takes x and y from the camera, 150 and 6, but keeps its own depth of 100.
    EXPECT_EQ(sky->GetTransform().Position(), Vector3(150, 6, 100));

    std::set<int> depths;
    int sprites = 0;
    const engine::Material* material = nullptr;
    for (auto* sprite : engine::SceneManager::FindAll<engine::SpriteRenderer>()) {
        if (!IsUnder(sprite->GetTransform(), *folder)) continue;
        ++sprites;
        EXPECT_LT(sprite->SortingLayer(), 0) << sprite->Object().Name() << " must never cover the level";
        EXPECT_GT(sprite->GetTransform().Position().z, 0.0f) << sprite->Object().Name();
        // The first sprite found sets the reference, and the other sprites and the particle
        // renderers must hold the very same material object, since an equal copy would not batch
        // with it.
        if (!material) material = sprite->GetMaterial().get();
        EXPECT_EQ(sprite->GetMaterial().get(), material) << "one material batches them all";
        // Depths are cut to whole units, so pieces at 30.2 and 30.7 count as one row.
        depths.insert(static_cast<int>(sprite->GetTransform().Position().z));
    }
    // Guards the loop above, whose checks would pass on an empty backdrop.
    EXPECT_GT(sprites, 100);
    // Two or three rows with fog between them, short of the sky.
    EXPECT_GE(std::count_if(depths.begin(), depths.end(), [](int z) { return z < 90; }), 3);

    std::set<std::string> falls;
    for (auto* system : Falls()) {
        falls.insert(system->Object().Name());
        EXPECT_TRUE(IsUnder(system->GetTransform(), *folder)) << "hidden with the backdrop";
        const auto* renderer = system->Object().Find<engine::ParticleRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetMaterial().get(), material) << system->Object().Name();
        EXPECT_LT(renderer->SortingLayer(), 0);
        // Only two frames have run by now, one in Load() and one in FrameAt(), so the system has
        // to start already filled.
        EXPECT_GT(system->Particles().size(), 10u) << system->Object().Name() << " already falling as the level shows";
        for (const engine::Particle& p : system->Particles()) {
            ASSERT_LT(p.velocity.y, 0) << system->Object().Name() << ": weather falls, none rises";
            ASSERT_GT(p.position.z, 0) << "behind the play plane";
        }
    }
    EXPECT_EQ(falls, GetParam().falls);
}

TEST_P(WeatherBackdrop, CoversEveryViewOfALevelInOneDraw) {
    Load();
    // Magenta marks the pixels that nothing was drawn over. The count looks for exactly 255, 0,
    // 255, so even a faint layer on top makes a pixel count as covered.
    const Color clear{1, 0, 1};
    rig->mainCam->SetClearColor(clear);
    const auto uncovered = [&](const std::vector<std::uint8_t>& rgba) {
        int count = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) count += rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 255;
        return count;
    };
    BackgroundRoot::Instance()->folder->Deactivate();
    const auto hidden = FrameAt({0, 0, -40});
    EXPECT_EQ(uncovered(hidden), static_cast<int>(hidden.size() / 4)) << "hiding the folder hides the weather too";
    // Whatever else the scene draws is counted with the backdrop hidden and subtracted later. With
    // a baseline of 2, every view below must take exactly 3 draw calls.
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

// Averages the brightness of a frame from 0 for black to 1 for white. The three weights add up to
// 1 and favour green, so a pure green frame gives 0.7152 and a pure blue one 0.0722. Alpha is
// ignored, and the frame must hold at least one pixel. The sum is a double because it runs over
// 230,400 pixels at the fixture's size.
float MeanLight(const std::vector<std::uint8_t>& rgba) {
    double light = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        light += 0.2126 * rgba[i] / 255.0 + 0.7152 * rgba[i + 1] / 255.0 + 0.0722 * rgba[i + 2] / 255.0;
    }
    return static_cast<float>(light / static_cast<double>(rgba.size() / 4));
}

TEST_P(WeatherBackdrop, StaysDarkerThanTheLevelsGround) {
    Load();
    // Measured before the ground is spawned, because both readings use the same camera position.
    const float backdrop = MeanLight(FrameAt({120, 7, -40}));
    engine::SceneObject* ground = engine::Assets::Spawn(GetParam().ground);
    ASSERT_NE(ground, nullptr);
    // Centred on the camera, 60 by 40 units is more than the view takes in at z = 0, about 45 by
    // 25, so the second reading is ground alone.
    ground->Find<ReusableObject>()->Reuse(stage::TransformData({120, 7, 0}, {}, {60, 40, 1}));
    // With ground at 0.4, for example, the backdrop has to stay under 0.3.
    EXPECT_LT(backdrop, MeanLight(FrameAt({120, 7, -40})) * 0.75f);
}

// Which share of the weather is in view, and whether the view's four sides each hold a fair
// part of it.
void ExpectFallingAllRound(const engine::ParticleSystem& system, Vector3 camera, engine::Vector2 screen) {
    const auto particles = system.Particles();
    ASSERT_FALSE(particles.empty());
    int left = 0, right = 0, high = 0, low = 0;
    for (const engine::Particle& p : particles) {
        // The view widens with distance from the camera. A particle at z = 10 seen from z = -40 is
        // 50 units away, so half the view is 15.75 high and, at 640 by 360, 28 wide.
        const float halfHeight = 0.315f * (p.position.z - camera.z);
        const float halfWidth = halfHeight * screen.x / screen.y;
        if (std::abs(p.position.y - camera.y) > halfHeight || std::abs(p.position.x - camera.x) > halfWidth) continue;
        (p.position.x < camera.x ? left : right)++;
        (p.position.y < camera.y ? low : high)++;
    }
    // Each particle in view is counted once as left or right and once as high or low, so either
    // pair adds up to the number seen.
    const int seen = left + right;
    // Of 200 particles, more than 50 must be in view. If 100 are, each of the four sides needs
    // more than 20, which catches weather that has drifted to one side or bunched at the top.
    EXPECT_GT(seen, static_cast<int>(particles.size()) / 4) << system.Object().Name() << " is mostly out of view";
    for (const int side : {left, right, high, low}) EXPECT_GT(side, seen / 5) << system.Object().Name();
}

TEST_P(WeatherBackdrop, WeatherFallsAllRoundTheViewWhereverTheCameraGoes) {
    Load();
    auto* follow = engine::SceneManager::FindFirst<CameraFollowParticle>();
    ASSERT_NE(follow, nullptr);
    // A jump far along a level and up, as a restart makes: the new view has its weather at once.
    const Vector3 camera{280, 12, -40};
    rig->MoveImmediately(camera);
    // These two frames are all the time that the follower and its particles get to catch up with
    // the jump.
    engine::Engine::RunFrame();
    engine::Engine::RunFrame();
    EXPECT_EQ(follow->Transform()->Position(), camera + follow->offset);
    for (auto* system : Falls()) ExpectFallingAllRound(*system, camera, kSize);
    // Steady, long after: still all round, and room left for every particle the rate asks for,
    // so the fall never thins for want of it.
    for (int i = 0; i < 60 * 20; ++i) engine::Engine::RunFrame();
    for (auto* system : Falls()) {
        ExpectFallingAllRound(*system, camera, kSize);
        EXPECT_LT(static_cast<int>(system->Particles().size()), system->main.maxParticles) << system->Object().Name();
    }
}

TEST_P(WeatherBackdrop, ReduceMotionThinsAndSlowsTheWeather) {
    // The same weather built twice, as a level loads it with the setting off and on.
    std::vector<std::pair<std::size_t, float>> figures;
    for (const bool reduced : {false, true}) {
        // Has to come before Load(), because the two runs compare weather built under each
        // setting. The run with the setting off fills figures[0] and the one with it on fills
        // figures[1].
        engine::EffectSettings::Change({.reduceMotion = reduced});
        Load();
        std::size_t count = 0;
        float speed = 0;
        for (auto* system : Falls()) {
            count += system->Particles().size();
            for (const engine::Particle& p : system->Particles()) speed += std::abs(p.velocity.y);
        }
        // The mean fall speed over all systems together: 100 particles with speeds adding up to
        // 500 give 5. The floor of 1 avoids dividing by zero when there are no particles, a case
        // the last expectation then reports.
        figures.emplace_back(count, speed / static_cast<float>(std::max<std::size_t>(count, 1)));
        // The first backdrop must be gone before the second is built, or Falls() would count the
        // particles of both.
        engine::SceneManager::Unload(GetParam().scene);
        engine::Engine::RunFrame();
    }
    EXPECT_LT(static_cast<double>(figures[1].first), static_cast<double>(figures[0].first) * 0.75) << "fewer particles";
    EXPECT_LT(figures[1].second, figures[0].second * 0.8f) << "falling more slowly";
    EXPECT_GT(figures[1].first, 0u) << "still weather";
}

// Runs each TEST_P above once for every row of kBackdrops, so a new backdrop gets all these checks
// by adding a row.
INSTANTIATE_TEST_SUITE_P(Backdrops, WeatherBackdrop, ::testing::ValuesIn(kBackdrops), testsupport::PrintedName{});

// Its tests use TEST_F and so have no parameter. They must not call GetParam(), nor Load(), which
// reads it, and therefore load or build the tower themselves.
class ClockTower : public WeatherBackdrop {};

TEST_F(ClockTower, CogsAndHandsTurnAtTheirRatesMeshingCogsEachWay) {
    engine::SceneManager::Load(content::kClockTowerBackgroundScene, engine::LoadMode::Additive);
    engine::Engine::RunFrame();
    const auto turns = engine::SceneManager::FindAll<ClockworkTurn>();
    ASSERT_GT(turns.size(), 10u);
    std::vector<Vector3> before;
    // Keeps the world direction of each piece's own x axis, to be compared with the same axis
    // after the turn.
    for (auto* t : turns) before.push_back(t->GetTransform().TransformDirection({1, 0, 0}));
    constexpr int kFrames = 30;  // half a second
    for (int i = 0; i < kFrames; ++i) engine::Engine::RunFrame();
    int forwards = 0, backwards = 0;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const Vector3 after = turns[i]->GetTransform().TransformDirection({1, 0, 0});
        // The cross product over the dot product gives the signed angle from the old direction to
        // the new: from (1, 0) to (0, 1) it is +90 degrees. Results lie between -180 and 180, so a
        // piece must turn less than half a circle in the measured time, which holds below 360
        // degrees a second.
        const float turned = std::atan2(before[i].x * after.y - before[i].y * after.x,
                                        before[i].x * after.x + before[i].y * after.y) * engine::kRadToDeg;
        // A piece set to 20 degrees a second should have turned 10 degrees after 30 frames.
        EXPECT_NEAR(turned, turns[i]->degreesPerSecond * kFrames / 60.0f, 0.5f) << turns[i]->Object().Name();
        (turned > 0 ? forwards : backwards)++;
    }
    EXPECT_GT(forwards, 2);
    EXPECT_GT(backwards, 2);
}

// Every colour of a built backdrop (sprites' gradients, particles' start colours), in the order
// built.
std::vector<Color> ColoursUnder(engine::Transform& folder) {
    std::vector<Color> colours;
    for (auto* sprite : engine::SceneManager::FindAll<engine::SpriteRenderer>()) {
        // Two towers exist by the end of the colour test, and this keeps the pieces of one out of
        // the list of the other.
        if (!IsUnder(sprite->GetTransform(), folder.Object())) continue;
        colours.push_back(sprite->Style().bottom);
        colours.push_back(sprite->Style().top);
    }
    for (auto* system : engine::SceneManager::FindAll<engine::ParticleSystem>()) {
        if (!IsUnder(system->GetTransform(), folder.Object())) continue;
        colours.push_back(system->main.startColor.min);
        colours.push_back(system->main.startColor.max);
    }
    return colours;
}

TEST_F(ClockTower, InvertedLayersAreTheSamePictureInTurnedOverColours) {
    const auto material = std::make_shared<engine::Material>("Tower Test");
    auto& plain = engine::SceneObject::Create("Plain");
    content::BuildClockTowerLayers(plain.GetTransform(), material, false);
    // The colours are copied out here, before the first tower is hidden and the second one built.
    const auto normal = ColoursUnder(plain.GetTransform());
    plain.Deactivate();
    auto& turned = engine::SceneObject::Create("Turned");
    content::BuildClockTowerLayers(turned.GetTransform(), material, true);
    const auto inverted = ColoursUnder(turned.GetTransform());
    ASSERT_EQ(inverted.size(), normal.size()) << "the same pieces";
    // Pairs colours by position, so it depends on both builds making their pieces in the same
    // order.
    for (std::size_t i = 0; i < normal.size(); ++i) {
        const Color& a = normal[i];
        const Color& b = inverted[i];
        // A channel and its inverse add up to 1, so 0.2 must become 0.8. Alpha is compared exactly
        // instead, because turning it over would make solid pieces vanish.
        ASSERT_NEAR(a.r + b.r, 1, 1e-5f) << i;
        ASSERT_NEAR(a.g + b.g, 1, 1e-5f) << i;
        ASSERT_NEAR(a.b + b.b, 1, 1e-5f) << i;
        ASSERT_EQ(a.a, b.a) << i << ": alpha kept";
    }
    // Moonlit dark wood and brass turn pale: on average the night becomes light.
    const auto light = [](const std::vector<Color>& colours) {
        float sum = 0;
        for (const Color& c : colours) sum += (c.r + c.g + c.b) / 3;
        return sum / static_cast<float>(colours.size());
    };
    // If the plain colours average m, the inverted ones average 1 - m, so these two limits are the
    // same demand seen from both ends.
    EXPECT_LT(light(normal), 0.35f);
    EXPECT_GT(light(inverted), 0.65f);
}

}  // namespace
