/*
 * Gives the level tests a small game to play: chapters are composed in code, written as JSON under
 * a temporary asset root, and run in the in-game scene by stepping frames. LevelText composes one
 * level, and the fixture writes a list of them as a chapter, enters the scene and counts load
 * completions. Chapters must be written before Start, and UntilLoaded comes after it, because the
 * counter is hooked up on entering. Probe objects placed by a level show pooling and restarts from
 * outside.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pool/IRestartable.h"
#include "pool/ReusableObject.h"
#include "content/scenes/InGameScene.h"
#include "content/scenes/InGameUIScene.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/GroundTemplates.h"
#include "content/templates/PlayerTemplate.h"
#include "core/GameManager.h"
#include "core/UUtil.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundMixer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerCharacter.h"
#include "stage/StageManager.h"
#include "support/TempFolder.h"

namespace testsupport {

// A level object that counts its restarts; its pool shows which copies a level reuses.
class ProbeObject : public ReusableObject, public IRestartable {
public:
    int restarts = 0;
    [[nodiscard]] bool IsSaveTreeSaved() const override { return false; }
    void SetIsSaveTreeSaved(bool) override {}
    void Restart() override { ++restarts; }
    // Placing a copy signs it up with the manager for restarts, so a test needs no call of its
    // own. Without a manager the copy is placed and nothing is signed up.
    void Reuse(const stage::TransformData& tData) override {
        ReusableObject::Reuse(tData);
        if (auto* manager = stage::StageManager::Instance()) manager->AddRestartableObject(*this);
    }
    // Undoes what Reuse signed up; otherwise a restart would also reach copies of a level that is
    // over.
    void Sleep() override {
        ReusableObject::Sleep();
        if (auto* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
    }
};

// A level written as text: the start, placements of templates, magnets, bounds, background.
struct LevelText {
    LevelText& Start(float x, bool left = false) {
        startX = x;
        faceLeft = left;
        return *this;
    }
    // Each call adds an entry, so With("A", {1}).With("B", {2}) gives two templates with one
    // placement each.
    LevelText& With(std::string name, std::vector<float> xs) {
        objects.emplace_back(std::move(name), std::move(xs));
        return *this;
    }
    LevelText& Magnets(int count) {
        magnets = count;
        return *this;
    }
    LevelText& Bounded() {
        bounded = true;
        return *this;
    }
    LevelText& WithCutscene(std::string address) {
        cutscene = std::move(address);
        return *this;
    }

    float startX = 0;
    bool faceLeft = false;
    std::vector<std::pair<std::string, std::vector<float>>> objects;  // template, x of each placement
    int magnets = 0;
    bool bounded = false;
    std::string background;
    std::string cutscene;

    // Names go into the text as they are, so they must hold no quotes or backslashes.
    [[nodiscard]] std::string Json() const {
        std::string objectDatas;
        for (const auto& [name, xs] : objects) {
            std::string tDatas;
            std::string options;
            for (float x : xs) {
                tDatas += std::string(tDatas.empty() ? "" : ",") + R"({"position": [)" + std::to_string(x) +
                          R"(, 0, 0], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1]})";
                // One empty option per placement keeps this list as long as tDatas.
                options += std::string(options.empty() ? "" : ",") + "{}";
            }
            objectDatas += std::string(objectDatas.empty() ? "" : ",") + R"({"template": ")" + name +
                           R"(", "tDatas": [)" + tDatas + R"(], "optionValues": [)" + options + "]}";
        }
        std::string magnetDatas;
        for (int i = 0; i < magnets; ++i) {
            // Magnets stand ten units apart: the third, i = 2, is at x = 20.
            magnetDatas += std::string(magnetDatas.empty() ? "" : ",") + R"({"shape": 0, "position": [)" +
                           std::to_string(i * 10) + R"(, 0, 0], "range": 5, "strength": 1})";
        }
        const std::string bound = bounded ? R"([[-10, -10], [100, -10], [100, 30], [-10, 30]])" : "[]";
        return R"({"data": {"playerData": {"isFaceLeft": )" + std::string(faceLeft ? "true" : "false") +
               R"(, "position": [)" + std::to_string(startX) + R"(, 0, 0]}, "objectDatas": [)" + objectDatas +
               R"(], "cameraMagnetDatas": [)" + magnetDatas + R"(], "cameraConfinerBound": )" + bound +
               R"(, "backgroundSceneName": ")" + background + R"(", "cutscene": ")" + cutscene + R"("}})";
    }
};

// The "InGame" scene over a folder of fixture chapters, with the heroine's template, ground and
// a probe template. Every frame lasts one physics step.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::SetRoot(folder.Path());
        content::RegisterEffectTemplates();
        content::RegisterPlayerTemplate();
        content::RegisterGroundTemplates();
        content::RegisterInGameScene();
        content::RegisterInGameUIScene();
        RegisterProbe("Probe");
        engine::SceneManager::Register("MobileInputUI", [](engine::Scene&) {});
        // The temporary folder holds no mixer file, so a default mixer is put at its address.
        engine::Assets::RegisterShared("Assets/Audio/FX.mixer", engine::SoundMixer::CreateDefault());
        GameManager::Instance();
        UUtil::Instance();
    }
    void TearDown() override { engine::Engine::Reset(); }

    static void RegisterProbe(const std::string& address) {
        // The factory runs after this call has returned, so it keeps its own copy of the address.
        engine::Assets::RegisterTemplate(address, address, [address](engine::Transform* parent) -> engine::SceneObject& {
            auto& root = engine::SceneObject::Create(address, parent);
            root.Attach<ProbeObject>();
            return root;
        });
    }

    void WriteChapter(int chapter, const std::vector<LevelText>& levels) const {
        const std::string base = "StageDatas/Chapter" + std::to_string(chapter) + "/";
        std::string names;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string name = "Level" + std::to_string(i);
            // Two levels give "Level0", "Level1" in index order, so a level's place in the vector
            // is its number in the chapter.
            names += std::string(names.empty() ? "\"" : ", \"") + name + "\"";
            folder.Write(base + name + ".asset.json", levels[i].Json());
        }
        folder.Write(base + "Level Data Container.asset.json",
                     R"({"chapter": )" + std::to_string(chapter) + R"(, "dataList": [)" + names + "]}");
    }

    // Subscribes a starter for the level and enters the scene.
    void Start(int chapter, int level) {
        // The manager doesn't exist until the scene loads, so the start is handed over through its
        // init event; the handler must be in place before Enter.
        stage::StageManager::OnInit().Add([chapter, level](stage::StageManager& manager) {
            manager.SetStartChapter(chapter);
            manager.SetStartStageLevel(level);
        });
        Enter();
    }
    void Enter() {
        engine::SceneManager::Load("InGame", engine::LoadMode::Single, [](bool) {});
        Frames(1);
        manager = stage::StageManager::Instance();
        ASSERT_NE(manager, nullptr);
        // Hooked up after the first frame, so tests count completions from here on.
        manager->OnStageLoadComplete.Add([this] { ++loadCompletes; });
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::RunFrame(engine::Time::kStepSeconds);
    }
    // Adding 0.5 rounds to the nearest frame; a quotient that falls just short of a whole number
    // would otherwise lose one.
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds / engine::Time::kStepSeconds + 0.5)); }

    // Frames until the level has loaded (at most a second's worth).
    void UntilLoaded() {
        // Compares with the count at the call, so it also works for a later level when earlier
        // ones have completed.
        const int before = loadCompletes;
        for (int i = 0; i < 60 && loadCompletes == before; ++i) Frames(1);
        ASSERT_GT(loadCompletes, before) << "the level never completed";
    }

    [[nodiscard]] std::vector<ProbeObject*> ActiveProbes() const {
        std::vector<ProbeObject*> active;
        // Without the true argument FindAll leaves out sleeping copies; tests pass true to see the
        // whole pool.
        for (ProbeObject* probe : engine::SceneManager::FindAll<ProbeObject>()) active.push_back(probe);
        return active;
    }

    testsupport::TempFolder folder;
    stage::StageManager* manager = nullptr;
    // TearDown doesn't clear this, so tests that set up again within one test zero it by hand.
    int loadCompletes = 0;
};

}  // namespace testsupport
