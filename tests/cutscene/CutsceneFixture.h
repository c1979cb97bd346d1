/*
 * Builds managers and cutscenes for the cutscene tests and moves time on by whole frames. Objects
 * are assembled while inactive, so their options are in place when activation runs the creation
 * handlers. Cues append their times to the journal, which lets a test check both which cues ran
 * and in what order. The teardown resets the engine, and the references handed out must not be
 * used after that.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/UUtil.h"
#include "cutscene/Cutscene.h"
#include "cutscene/CutsceneManager.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundMixer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/timeline/TimelinePlayer.h"

namespace testsupport {

// A scene with a cutscene manager, and cutscenes of a given length whose cues note their names.
class CutsceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::RegisterShared("Assets/Audio/FX.mixer", engine::SoundMixer::CreateDefault());
        GameManager::Instance();
        UUtil::Instance();
    }
    void TearDown() override { engine::Engine::Reset(); }

    CutsceneManager& MakeManager(std::string background = {}) {
        auto& object = engine::SceneObject::Create("Cutscene Manager");
        object.Deactivate();  // authored fields are set before the creation handler
        auto& created = object.Attach<CutsceneManager>();
        created.background = std::move(background);
        object.Activate();
        manager = &created;
        return created;
    }

    // Options are set in `configure`, before the cutscene is created.
    Cutscene& MakeCutscene(const std::function<void(Cutscene&)>& configure, double seconds = 2,
                           std::vector<double> cues = {}) {
        auto& object = engine::SceneObject::Create("Cutscene");
        object.Deactivate();
        auto& director = object.Attach<engine::TimelinePlayer>();
        auto timeline = std::make_shared<engine::Timeline>();
        auto& lane = timeline->AddCueLane();
        for (double at : cues) lane.At(at, [this, at] { journal.push_back(at); });
        timeline->SetDuration(seconds);
        // The director has its timeline before the Cutscene is attached beside it.
        director.SetTimeline(timeline);
        auto& cutscene = object.Attach<Cutscene>();
        // An empty function is allowed and leaves the options at their defaults.
        if (configure) configure(cutscene);
        object.Activate();
        return cutscene;
    }

    static void Frames(int count) { engine::Engine::RunFrames(count); }
    // The cast cuts off the fraction, so half a frame is added to round: 0.25 s gives 15.5 and
    // thus 15 frames.
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // Returns the live record by reference, so a test's writes are what the game code reads.
    static ::SaveData& Record() { return GameManager::SaveData(); }

    // Stays null until MakeManager is called; some tests need a scene without one.
    CutsceneManager* manager = nullptr;
    std::vector<double> journal;
};

}  // namespace testsupport
