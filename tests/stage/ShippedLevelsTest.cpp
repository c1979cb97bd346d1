/*
 * Starts each level of chapter 1 in turn from the generated stage data, lets it play for two
 * seconds and fails on any logged error or warning. A pass resets the engine, sets up assets and
 * content again, loads the first scene and then asks for the level, in that order. The number of
 * levels is read from the loaded chapter, so a level added to the data is tested without a change
 * here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/Content.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundMixer.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneManager.h"
#include "player/PlayerCharacter.h"
#include "stage/StageManager.h"
#include "stage/StageStarter.h"

namespace {

// Every level the game ships, played through the real scenes and templates: each one loads,
// its heroine starts running, and nothing on the way is logged as an error or a warning.
TEST(ShippedLevels, EveryChapterOneLevelLoadsAndStartsWithoutALoggedFault) {
    const std::filesystem::path built = std::filesystem::path(WISPRUN_GENERATED_STAGE_DATA).parent_path();
    for (int level = 0;; ++level) {
        engine::Engine::Reset();
        engine::Assets::SetRoot(built);
        engine::Assets::RegisterShared("Assets/Audio/FX.mixer", engine::SoundMixer::CreateDefault());
        content::RegisterContent();
        // Opened before the scene loads, so faults while loading count too, and made anew in each
        // pass, so the counts belong to one level.
        engine::LogCapture capture;
        engine::SceneManager::Load(content::kFirstScene, engine::LoadMode::Single);
        stage::StageStarter::StartLevel(1, level);
        // Gives up after 600 steps. A level whose play never starts then fails the check below
        // instead of looping forever.
        for (int i = 0; i < 600 && !PlayerCharacter::NowInPlay(); ++i) engine::Engine::RunFrame(engine::Time::kStepSeconds);
        const stage::StageManager* manager = stage::StageManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->DataContainer(), nullptr);
        const auto count = static_cast<int>(manager->DataContainer()->dataList.size());
        SCOPED_TRACE("level " + manager->LevelLabel());
        EXPECT_EQ(manager->StageLevel(), level);
        EXPECT_TRUE(PlayerCharacter::NowInPlay());
        engine::Engine::RunFrames(120);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0);
        // The counts alone do not tell what went wrong, so each message is added to the failure.
        for (const auto& entry : capture.Entries()) {
            if (entry.level != engine::LogLevel::Info) ADD_FAILURE() << entry.text;
        }
        // With three levels the passes are 0, 1 and 2. The length is known only once a level is
        // loaded, hence the check at the end.
        if (level + 1 >= count) break;
    }
    // The loop resets at its top, so the last level is still loaded here.
    engine::Engine::Reset();
}

}  // namespace
