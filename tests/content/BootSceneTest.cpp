/*
 * Loads the first scene as the game does at start and checks, one frame later, that the persistent
 * managers exist and the fader covers the screen.
 */
#include <gtest/gtest.h>

#include "screens/Fader.h"
#include "content/Content.h"
#include "core/GameManager.h"
#include "core/UUtil.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundMixer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"

namespace {

TEST(BootScene, BringsUpThePersistentManagersAndTheFaderBeforeAnythingElse) {
    content::RegisterContent();
    // Registered before the load, so that anything in the scene asking for this path finds a
    // mixer.
    engine::Assets::RegisterShared("Assets/Audio/FX.mixer", engine::SoundMixer::CreateDefault());
    engine::SceneManager::Load(content::kFirstScene, engine::LoadMode::Single);
    engine::Engine::RunFrame();
    auto* manager = engine::SceneManager::FindFirst<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->Object().SurvivesSceneChanges());
    EXPECT_NE(engine::SceneManager::FindFirst<UUtil>(), nullptr);
    ASSERT_NE(UI::Fader::Instance(), nullptr);
    EXPECT_FLOAT_EQ(UI::Fader::Instance()->CanvasGroup()->Alpha(), 1.0f) << "the game starts covered";
    EXPECT_EQ(GameManager::SaveData().boolVars.size(), 12u);
    // There is no fixture to clean up, and the manager outlives scene changes, so it would linger
    // into later tests.
    engine::Engine::Reset();
}

}  // namespace
