/*
 * Draws a key, an exit, a checkpoint tree and a dead zone in one scene and judges them by the
 * colours at chosen points. The first frame shows them at rest. The tree is then lit and the key
 * used, and a second frame is compared with the first at the same points.
 */
#include <gtest/gtest.h>

#include <string>

#include "pool/ReusableObject.h"
#include "content/Content.h"
#include "platform/assets/Assets.h"
#include "platform/render/RenderScene.h"
#include "stage/ClearZone.h"
#include "stage/ClearZoneKey.h"
#include "stage/SavePointTree.h"

using rendertest::Color;

namespace {

class StageObjectLook : public rendertest::RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        content::RegisterContent();
        camera->GetTransform().SetPosition({0, 0, -14});  // close enough to read the small parts
        camera->SetClearColor({0.12f, 0.08f, 0.14f});     // dusk
    }

    // As the map loader places a pooled copy: asleep, then reused.
    static engine::SceneObject& Place(const char* address, engine::Vector3 at, engine::Vector3 scale = {1, 1, 1}) {
        engine::SceneObject* object = engine::Assets::Spawn(address);
        EXPECT_NE(object, nullptr) << address;
        auto* reusable = object->Find<ReusableObject>();
        reusable->Sleep();
        reusable->Reuse(stage::TransformData(at, {}, scale));
        return *object;
    }

    // Looks through the children and grandchildren only, and takes the first match, trying a
    // child's own children before its next sibling. A missing part fails the test but returns the
    // origin, so the test runs on and later colour checks may fail as well.
    static engine::Vector3 PartAt(const engine::SceneObject& root, const std::string& name,
                                  engine::Vector3 offset = {}) {
        for (engine::Transform* child : root.GetTransform().Children()) {
            if (child->Object().Name() == name) return child->Position() + offset;
            for (engine::Transform* grandchild : child->Children()) {
                if (grandchild->Object().Name() == name) return grandchild->Position() + offset;
            }
        }
        ADD_FAILURE() << "no part " << name;
        return {};
    }

    static float Brightness(Color c) { return c.r + c.g + c.b; }
};

TEST_F(StageObjectLook, EachReadsAtAGlanceAndLightsUpWhenItShould) {
    auto& key = Place("Key", {-6, 0, 0});
    auto& exit = Place("Exit", {-3, -2, 0});
    auto& tree = Place("Checkpoint", {1, -2, 0});
    Place("Dead Zone", {5, -1.5f, 0}, {4, 1, 1});
    engine::Engine::RunFrames(2);
    const auto before = Frame();

    const Color gold = At(before, PartAt(key, "Shaft"));
    // Gold means strong red with blue clearly lower, so a white or grey key would fail the second
    // check.
    EXPECT_GT(gold.r, 0.8f) << "a golden key";
    EXPECT_GT(gold.r, gold.b + 0.3f);
    const Color deadly = At(before, {5, -1.5f, 0});
    EXPECT_GT(deadly.r, 0.5f) << "hot magenta-red";
    EXPECT_GT(deadly.b, deadly.g + 0.1f);
    EXPECT_LT(deadly.g, 0.25f);
    // The zone is centred at y = -1.5 and 1 high, so its top is at -1.0 and the point lies 0.3
    // above it, inside a tooth.
    const Color spikeTip = At(before, {5.25f, -1.0f + 0.3f, 0});  // the teeth keep their size when scaled
    EXPECT_GT(spikeTip.r, 0.5f);
    // Worked out before the key is used, so the second frame reads the same spot even when the bar
    // is no longer there.
    const engine::Vector3 bar = PartAt(exit, "Bar", {0, -0.5f, 0});
    const Color locked = At(before, bar);
    const engine::Vector3 canopy = PartAt(tree, "Canopy");
    const Color unlit = At(before, canopy);

    tree.Find<stage::SavePointTree>()->Activate();
    key.Find<stage::ClearZoneKey>()->Use();  // the last key: the exit's wiring drops the grating
    const auto after = Frame();
    // The tree is judged by ratio, as its unlit canopy is dark, and the arch by an added amount
    // over the locked look.
    EXPECT_GT(Brightness(At(after, canopy)), 2.5f * Brightness(unlit)) << "the lit tree glows";
    EXPECT_GT(Brightness(At(after, bar)), Brightness(locked) + 0.8f) << "the light shows through the open arch";
}

}  // namespace
