#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "player/PlayerFixture.h"

using testsupport::PlayerTest;

namespace {

TEST_F(PlayerTest, HerFigureFacesTheCameraEitherWayAndTintsAndHides) {
    Block("Ground", -20, -1, 20, 0);
    PlayerCharacter& character = Spawn({0, 0, 0});
    ASSERT_EQ(character.renderers.size(), 1u);
    engine::Drawable* body = character.renderers.front().Get();
    ASSERT_NE(body, nullptr);
    for (bool left : {false, true}) {
        character.SetIsFaceLeft(left);
        const engine::Vector3 right = body->GetTransform().Right();
        EXPECT_NEAR(std::fabs(right.x), 1.0f, 1e-4f) << "drawn flat in the play plane, not edge-on";
    }
    const engine::Color made = body->GetMaterial()->ColorOf("_Color");
    character.SetCharacterColor({1, 0, 0, 1});
    EXPECT_EQ(body->GetMaterial()->ColorOf("_Color"), (engine::Color{1, 0, 0, 1}));
    EXPECT_NE(body->GetMaterial(), engine::Material::Plain()) << "her tint touches nothing else";
    character.ResetCharacterColor();
    EXPECT_EQ(body->GetMaterial()->ColorOf("_Color"), made);
    character.SetVisible(false);
    EXPECT_FALSE(body->IsEnabled());
}

}  // namespace
