/*
 * Draws frozen and melted ice side by side and compares their brightness at chosen points. A frame
 * is taken at rest, another right after the switch event swaps the two blocks, and a last one when
 * the change has settled. Checks are relative to the background or to the frozen block, so they do
 * not fix exact colours.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "objects/Ice.h"
#include "objects/IceSwitch.h"
#include "platform/assets/Assets.h"
#include "platform/render/Material.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SpriteRenderer.h"
#include "pool/ReusableObject.h"

using rendertest::Color;

namespace {

class IceLook : public rendertest::RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        content::RegisterContent();
        camera->GetTransform().SetPosition({0, 0, -14});
        camera->SetClearColor({0.04f, 0.06f, 0.16f});  // the cave's deep blue
    }

    // Goes through sleep and reuse as a pooled copy does, then sets the options last. The block is
    // 2 units wide, so it reaches 1 unit to each side of its centre.
    static Ice& PlaceIce(engine::Vector3 at, bool melted) {
        engine::SceneObject* object = engine::Assets::Spawn("Ice");
        EXPECT_NE(object, nullptr);
        auto& ice = *object->Find<Ice>();
        ice.Sleep();
        ice.Reuse(stage::TransformData(at, {}, {2, 2, 1}));
        stage::OptionValue options;
        options.boolOption = melted;
        ice.SetOptionValue(options);
        return ice;
    }

    // The plain sum of the channels, so white gives 3.
    static float Brightness(Color c) { return c.r + c.g + c.b; }
};

// Melted ice lets the cave show through; refreezing ice floods bright from its rim and settles
// back to a block lit only near its edges.
TEST_F(IceLook, MeltedIceIsNearlyClearAndRefreezingIceFlashesItsRim) {
    PlaceIce({-3, 0, 0}, false);
    PlaceIce({3, 0, 0}, true);
    engine::Engine::RunFrames(2);
    const auto rest = Frame();
    const Color background = At(rest, {0, 3, 0});
    const Color frozen = At(rest, {-3, 0, 0});
    const Color melted = At(rest, {3, 0, 0});
    EXPECT_GT(Brightness(frozen), Brightness(background) + 1.0f) << "frozen ice is a solid pale block";
    // Melted ice may add at most a quarter of what frozen ice adds. With a background of 0.3 and
    // frozen ice at 1.9, the limit is 0.3 + 0.4 = 0.7.
    EXPECT_LT(Brightness(melted) - Brightness(background), 0.25f * (Brightness(frozen) - Brightness(background)))
        << "melted ice is nearly clear";
    // The block spans x from -4 to -2, so this point lies 0.1 inside its left edge.
    EXPECT_GT(Brightness(At(rest, {-3.9f, 0, 0})), Brightness(frozen) + 0.1f) << "a rim near its edge";

    // One event reaches both blocks, and each turns to its opposite state. The flash is captured
    // before more frames are run, since it fades with time.
    IceSwitch::OnTriggered().Raise(0);  // the frozen one melts, the melted one refreezes
    const auto flash = Frame();
    EXPECT_GT(Brightness(At(flash, {3, 0, 0})), Brightness(frozen) + 0.3f) << "the refrozen block floods bright";
    engine::Engine::RunFrames(90);
    const auto settled = Frame();
    EXPECT_NEAR(Brightness(At(settled, {3, 0, 0})), Brightness(frozen), 0.1f) << "and settles to the frozen look";
    EXPECT_LT(Brightness(At(settled, {-3, 0, 0})) - Brightness(background),
              0.25f * (Brightness(frozen) - Brightness(background)));
}

}  // namespace
