/*
 * Checks fading a sprite through KivSpriteRenderer, the colour filter template's link to its
 * sprite, and whether a clear zone key knows it is on screen. The key tests move the key, or
 * switch its part or the camera off, and run a frame before each reading of NowVisible. Tests
 * without a fixture reset the engine themselves as their last step.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "effects/ColorFilter.h"
#include "effects/KivSpriteRenderer.h"
#include "effects/Visiblity.h"
#include "platform/assets/Assets.h"
#include "platform/camera/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VisibilityWatch.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"
#include "stage/ClearZoneKey.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

namespace {

TEST(KivSpriteRendererAlpha, FadesKeepingTheHueAndWithoutARendererDoesNothing) {
    auto& sprite = SceneObject::Create("Flash").Attach<engine::SpriteRenderer>();
    sprite.SetColor({1, 0, 0, 1});
    KivSpriteRenderer flash{sprite};
    flash.SetAlpha(0.5f);
    EXPECT_EQ(sprite.GetColor(), Color(1, 0, 0, 0.5f)) << "still red, at half opacity";
    // Going through 0 and back to 1 shows that the red is kept even while the sprite is fully
    // transparent.
    flash.SetAlpha(0);
    EXPECT_EQ(sprite.GetColor(), Color(1, 0, 0, 0));
    flash.SetAlpha(1);
    EXPECT_EQ(sprite.GetColor(), Color(1, 0, 0, 1));

    sprite.Object().Destroy();
    engine::Engine::RunFrame();
    // These two calls pass by returning: one wrapper was never given a renderer, the other has
    // outlived its own.
    KivSpriteRenderer{}.SetAlpha(0.3f);
    flash.SetAlpha(0.3f);  // its renderer is gone
    engine::Engine::Reset();
}

TEST(ColorFilterTemplate, ItsFilterHoldsTheSpriteTheLoaderColours) {
    // Spawn finds the template by name, so the content has to be registered first.
    content::RegisterContent();
    SceneObject* filter = engine::Assets::Spawn("Color Filter");
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->Find<ColorFilter>(), nullptr);
    EXPECT_EQ(filter->Find<ColorFilter>()->Sprr(), filter->Find<engine::SpriteRenderer>());
    // The comparison above would also hold if both pointers were null; this rules that out.
    EXPECT_NE(filter->Find<ColorFilter>()->Sprr(), nullptr);
    engine::Engine::Reset();
}

// A camera 40 units in front of the play plane sees about 22 units either side of its x.
class KeyVisibility : public ::testing::Test {
protected:
    void SetUp() override {
        auto& eye = SceneObject::Create("Main Camera");
        eye.GetTransform().SetPosition({0, 0, -40});
        camera = &eye.Attach<engine::Camera>();
    }
    void TearDown() override { engine::Engine::Reset(); }

    engine::Camera* camera = nullptr;
};

TEST_F(KeyVisibility, TheKeyKnowsWhenItsRendererEntersAndLeavesTheView) {
    auto& keyObject = SceneObject::Create("Key");
    keyObject.GetTransform().SetPosition({60, 0, 0});
    auto& key = keyObject.Attach<stage::ClearZoneKey>();
    auto& part = SceneObject::Create("Halo", &keyObject.GetTransform());
    engine::ShapeStyle halo;
    halo.size = {1, 1};
    part.Attach<engine::SpriteRenderer>().SetStyle(halo);
    part.Attach<engine::VisibilityWatch>();
    // Links the child, which has the renderer and the watch, to the key on the parent, where the
    // tests read the result.
    part.Attach<Visiblity>().key = key;

    struct Step {
        const char* what;
        Vector3 keyAt;
        bool shown;
        bool visible;
    };
    // The halo is one unit wide, so at x 22.7 it spans 22.2 to 23.2: its centre is outside the
    // view, and the edge alone has to count as visible.
    const Step steps[] = {
        {"far to the right", {60, 0, 0}, true, false},
        {"moved into the view", {5, 2, 0}, true, true},
        {"hidden in the view", {5, 2, 0}, false, false},
        {"shown again", {5, 2, 0}, true, true},
        {"only its edge in the view", {22.7f, 0, 0}, true, true},
        {"below the view", {0, -30, 0}, true, false},
    };
    for (const Step& s : steps) {
        keyObject.GetTransform().SetPosition(s.keyAt);
        if (s.shown) {
            part.Activate();
        } else {
            part.Deactivate();
        }
        engine::Engine::RunFrame();
        EXPECT_EQ(key.NowVisible(), s.visible) << s.what;
    }

    // Brings the key back into view first, so that the change to not visible can come only from
    // the camera going inactive.
    keyObject.GetTransform().SetPosition({0, 0, 0});
    engine::Engine::RunFrame();
    ASSERT_TRUE(key.NowVisible());
    camera->Object().Deactivate();
    engine::Engine::RunFrame();
    EXPECT_FALSE(key.NowVisible()) << "no camera, nothing on screen";
}

TEST_F(KeyVisibility, TheShippedKeyReportsWhetherItIsOnScreen) {
    content::RegisterContent();
    SceneObject* object = engine::Assets::Spawn("Key");
    ASSERT_NE(object, nullptr);
    auto* key = object->Find<stage::ClearZoneKey>();
    ASSERT_NE(key, nullptr);
    object->GetTransform().SetPosition({3, 1, 0});
    engine::Engine::RunFrame();
    EXPECT_TRUE(key->NowVisible());
    // Far beyond the 22 or so units the camera sees to either side; a single frame must be enough
    // for the key to notice.
    object->GetTransform().SetPosition({300, 1, 0});
    engine::Engine::RunFrame();
    EXPECT_FALSE(key->NowVisible());
}

}  // namespace
