#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundMixer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerCharacter.h"
#include "stage/ClearZone.h"
#include "stage/ClearZoneKey.h"
#include "stage/SavePointTree.h"
#include "stage/StageManager.h"
#include "support/TempFolder.h"

namespace testsupport {

// One placement of a template: where it stands and its whole-number option.
struct Placed {
    const char* address;
    engine::Vector3 position;
    int intOption = 0;
    engine::Vector3 scale{1, 1, 1};
    engine::Vector3 vectorOption1{};
    float floatOption1 = 0;
    bool boolOption = false;
    engine::Vector3 vectorOption2{};
};

// A one-level chapter 1 built by the real stage manager from level data written to a temporary
// asset folder: a long floor from x = -10 with the heroine's start at the origin, plus the
// placements a test names. She is kept out of play, so she stays wherever a test puts her.
class StageObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::SetRoot(folder.Path());
        engine::Assets::AddRoot(std::filesystem::path(WISPRUN_GENERATED_AUDIO).parent_path());
        content::RegisterContent();
        engine::SceneManager::Register("MobileInputUI", [](engine::Scene&) {});
        engine::Assets::RegisterShared("Assets/Audio/FX.mixer", engine::SoundMixer::CreateDefault());
        stage::ClearZoneKey::OnKeyCountChanged().Add([this](int taken, int total) { counts.emplace_back(taken, total); });
    }
    void TearDown() override { engine::Engine::Reset(); }

    void Load(const std::vector<Placed>& placements) {
        nlohmann::json objects = nlohmann::json::array();
        auto add = [&](const char* address, engine::Vector3 at, int option, engine::Vector3 scale,
                       engine::Vector3 vector1 = {}, float float1 = 0, bool flag = false, engine::Vector3 vector2 = {}) {
            nlohmann::json* record = nullptr;
            for (auto& o : objects) {
                if (o["template"] == address) record = &o;
            }
            if (!record) {
                objects.push_back({{"template", address}, {"tDatas", nlohmann::json::array()},
                                   {"optionValues", nlohmann::json::array()}});
                record = &objects.back();
            }
            (*record)["tDatas"].push_back({{"position", {at.x, at.y, at.z}},
                                           {"rotation", {0, 0, 0, 1}},
                                           {"scale", {scale.x, scale.y, scale.z}}});
            (*record)["optionValues"].push_back(
                {{"intOption", option}, {"vectorOption1", {vector1.x, vector1.y, vector1.z}},
                 {"floatOption1", float1}, {"boolOption", flag}, {"vectorOption2", {vector2.x, vector2.y, vector2.z}}});
        };
        add("Ground", {20, -0.5f, 0}, 0, {60, 1, 1});
        for (const Placed& p : placements) add(p.address, p.position, p.intOption, p.scale, p.vectorOption1, p.floatOption1, p.boolOption,
                                                 p.vectorOption2);
        const nlohmann::json level = {
            {"data", {{"playerData", {{"position", {0, 0, 0}}, {"isFaceLeft", false}}}, {"objectDatas", objects}}}};
        folder.Write("StageDatas/Chapter1/Level Data Container.asset.json", R"({"chapter": 1, "dataList": ["Level0"]})");
        folder.Write("StageDatas/Chapter1/Level0.asset.json", level.dump());

        stage::StageManager::OnInit().Add([](stage::StageManager& m) {
            m.SetStartChapter(1);
            m.SetStartStageLevel(0);
        });
        manager = &engine::SceneObject::Create("Stage Manager").Attach<stage::StageManager>();
        manager->OnStageLoadComplete.Add([this] { ++loadsCompleted; });
        for (int i = 0; i < 20 && (loadsCompleted == 0 || !PlayerCharacter::Instance()); ++i) Steps(1);
        ASSERT_GT(loadsCompleted, 0) << "the level never finished loading";
        character = PlayerCharacter::Instance();
        ASSERT_NE(character, nullptr);
        PlayerCharacter::SetNowInPlay(false);
    }

    // Puts her feet at `feet` and lets the triggers see her there.
    void Visit(engine::Vector3 feet) {
        PlayerCharacter::SetNowInPlay(false);
        character->Rigidbody()->SetPosition(feet);
        Steps(2);
    }
    // Out of reach of everything placed.
    void Away() { Visit({-8, 0, 0}); }

    // Waits out a restart's flight.
    void FlyBack() {
        for (int i = 0; i < 500 && character->NowInFly(); ++i) Steps(1);
        ASSERT_FALSE(character->NowInFly());
        PlayerCharacter::SetNowInPlay(false);
    }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::RunFrame(engine::Time::kStepSeconds);
    }

    // The copies of a template the level placed, in placement order (the pool's order).
    template <typename T>
    std::vector<T*> Copies(const std::string& address) const {
        std::vector<T*> out;
        for (engine::Transform* pool : manager->Folder()->Children()) {
            if (pool->Object().Name() != address + "_GlobalPool") continue;
            for (engine::Transform* copy : pool->Children()) {
                if (T* t = copy->Object().Find<T>()) out.push_back(t);
            }
        }
        return out;
    }

    // A body that is not the heroine, standing still at `at`.
    static engine::SceneObject& Stranger(engine::Vector3 at) {
        auto& o = engine::SceneObject::Create("Stranger");
        o.SetLayer(engine::Layers::kDefault);
        o.GetTransform().SetPosition(at);
        o.Attach<engine::RigidBody>().SetKinematic(true);
        o.Attach<engine::BoxCollider>().SetSize({1, 2, 1});
        return o;
    }

    TempFolder folder;
    stage::StageManager* manager = nullptr;
    PlayerCharacter* character = nullptr;
    int loadsCompleted = 0;
    std::vector<std::pair<int, int>> counts;  // every OnKeyCountChanged, in order
};

}  // namespace testsupport
