/*
 * Tests how the player character is drawn: the way the figure turns, and the colour, visibility
 * and material its renderers share. One test reads the figure's transforms during and after a
 * turn. The other gathers the drawables from the object tree and holds them against the
 * character's `renderers` list, because tinting and hiding are checked through that list and its
 * common material.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerFixture.h"
#include "player/PlayerPresentation.h"

using testsupport::PlayerTest;

namespace {

// Every renderer under `object`, inactive objects included.
void CollectDrawables(const engine::SceneObject& object, std::vector<engine::Drawable*>& into) {
    for (engine::Drawable* d : object.FindAll<engine::Drawable>()) into.push_back(d);
    for (engine::Transform* child : object.GetTransform().Children()) CollectDrawables(child->Object(), into);
}

bool Listed(const PlayerCharacter& character, const engine::Drawable* drawable) {
    return std::ranges::any_of(character.renderers, [&](const auto& r) { return r.Get() == drawable; });
}

TEST_F(PlayerTest, HerFigureStaysFlatToTheCameraAndLooksWhereSheRuns) {
    Block("Ground", -20, -1, 20, 0);
    PlayerCharacter& character = Spawn({0, 0, 0});
    const auto* presentation = character.Object().Find<PlayerPresentation>();
    ASSERT_NE(presentation, nullptr);
    const engine::Transform& figure = presentation->figure->GetTransform();
    const engine::Transform& eye = *figure.FindChild("Eye");
    const engine::Transform& head = *figure.FindChild("Head");
    for (bool left : {true, false}) {
        character.SetIsFaceLeft(left);
        // The sign of the x scale is the facing, -1 for left and 1 for right, so a turn has to
        // change sign; its absolute value must stay above 0.25 here rather than shrink to nothing.
        Steps(12);  // halfway through the body's turn
        EXPECT_GT(std::fabs(figure.LossyScale().x), 0.25f) << "narrowed in the turn, never edge-on";
        Seconds(0.5);
        const float facing = left ? -1.0f : 1.0f;
        EXPECT_NEAR(figure.LossyScale().x, facing, 1e-3f);
        EXPECT_NEAR(std::fabs(eye.Right().x), 1.0f, 1e-4f) << "drawn flat in the play plane, not edge-on";
        // Multiplying by `facing` lets one check serve both sides: when she faces left, an eye 0.2
        // to the left of the head gives -0.2 x -1 = 0.2, which passes.
        EXPECT_GT((eye.Position().x - head.Position().x) * facing, 0.1f) << "her face looks the way she runs";
    }
}

TEST_F(PlayerTest, EveryPartOfHerIsTintedAndHiddenTogetherInOneMaterial) {
    Block("Ground", -20, -1, 20, 0);
    PlayerCharacter& character = Spawn({0, 0, 0});
    std::vector<engine::Drawable*> drawables;
    CollectDrawables(character.Object(), drawables);
    const auto& material = character.renderers.front()->GetMaterial();
    EXPECT_NE(material, engine::Material::Plain()) << "her tint touches nothing else";
    int parts = 0;
    for (engine::Drawable* d : drawables) {
        if (dynamic_cast<engine::ParticleRenderer*>(d)) {
            EXPECT_FALSE(Listed(character, d)) << d->Object().Name() << ": particles are no part of her figure";
            continue;
        }
        ++parts;
        EXPECT_TRUE(Listed(character, d)) << d->Object().Name() << " escapes her tint and her hiding";
        EXPECT_EQ(d->GetMaterial(), material) << d->Object().Name() << " would split her into another draw";
    }
    // The loop checks that each part is in the list; equal totals add that the list holds nothing
    // beyond these parts.
    EXPECT_EQ(parts, static_cast<int>(character.renderers.size()));
    EXPECT_GE(parts, 10) << "a figure, not a placeholder";

    // Read before tinting, since the reset has to bring back this colour and not some fixed
    // default.
    const engine::Color made = material->ColorOf("_Color");
    character.SetCharacterColor({1, 0, 0, 1});
    EXPECT_EQ(material->ColorOf("_Color"), (engine::Color{1, 0, 0, 1}));
    character.ResetCharacterColor();
    EXPECT_EQ(material->ColorOf("_Color"), made);
    character.SetVisible(false);
    for (const auto& r : character.renderers) EXPECT_FALSE(r->IsEnabled()) << r->Object().Name();
    character.SetVisible(true);
    for (const auto& r : character.renderers) EXPECT_TRUE(r->IsEnabled()) << r->Object().Name();
}

}  // namespace
