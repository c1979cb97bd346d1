/*
 * Exercises loading, unloading and lookup through SceneManager, whose requests only take effect in
 * a later Engine::RunFrame. The fixture registers three scenes, each building one object with a
 * named Marker, so the names found tell whose objects exist. Completion callbacks write into
 * optionals, which keeps "not called yet" apart from "called with false". A separate test covers
 * layer names, masks and tags.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "support/HookRecorder.h"

using namespace engine;
using testsupport::HookRecorder;
using testsupport::Journal;

namespace {

struct Marker : Component {
    explicit Marker(std::string n) : name(std::move(n)) {}
    std::string name;
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"A", "B", "C"}) {
            // The captured name points to a string literal and so stays valid after the loop. The
            // builder runs when the scene is loaded, not here, and reaches the fixture through
            // this.
            SceneManager::Register(name, [this, name](Scene&) {
                SceneObject::Create(std::string(name) + " root").Attach<Marker>(name);
                ++builds;
            });
        }
    }
    void TearDown() override { Engine::Reset(); }

    // Lists active markers only, in the order FindAll gives them; the tests compare that order
    // too.
    std::vector<std::string> Markers() {
        std::vector<std::string> names;
        for (Marker* m : SceneManager::FindAll<Marker>()) names.push_back(m->name);
        return names;
    }

    int builds = 0;
    Journal j;
};

TEST_F(Scenes, LoadsCompleteOnALaterFrameAndThenCallBack) {
    std::optional<bool> done;
    SceneManager::Load("A", LoadMode::Single, [&](bool ok) { done = ok; });
    // Load has only taken the request: neither the builder nor the callback has run yet.
    EXPECT_FALSE(done.has_value());
    EXPECT_EQ(builds, 0);
    Engine::RunFrame();
    ASSERT_TRUE(done.has_value());
    EXPECT_TRUE(*done);
    EXPECT_EQ(SceneManager::ActiveName(), "A");
}

TEST_F(Scenes, SingleModeReplacesEverythingButTheSurvivors) {
    SceneManager::Load("A", LoadMode::Single);
    // Both requests are carried out in the one frame below, in order: A replaces what was there,
    // then B joins it.
    SceneManager::Load("B", LoadMode::Additive);
    Engine::RunFrame();
    auto& keeper = SceneObject::Create("keeper");
    keeper.Attach<Marker>("keeper");
    auto& child = SceneObject::Create("child", &keeper.GetTransform());
    // The recorder sits on the child, so its journal shows whether a survivor's descendants are
    // left alone too.
    child.Attach<HookRecorder>(j, "child");
    keeper.SurviveSceneChanges();
    EXPECT_TRUE(child.SurvivesSceneChanges()) << "the whole hierarchy goes along";
    // The first marker found is A's, which the Single load below must destroy.
    auto* aRoot = SceneManager::FindFirst<Marker>();
    Ref<Marker> doomed(aRoot);
    EXPECT_EQ(Markers(), (std::vector<std::string>{"A", "B", "keeper"}));

    SceneManager::Load("C", LoadMode::Single);
    Engine::RunFrame();
    EXPECT_FALSE(doomed);
    EXPECT_EQ(Markers(), (std::vector<std::string>{"C", "keeper"}));
    // A survivor that was rebuilt or switched off and on would add entries after "child.first".
    EXPECT_EQ(j, (Journal{"child.create", "child.enable", "child.first"})) << "survivors are not disturbed";
    EXPECT_EQ(SceneManager::ActiveName(), "C");
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsObjects) {
    SceneManager::Load("A", LoadMode::Single);
    Engine::RunFrame();
    SceneManager::Load("B", LoadMode::Additive);
    Engine::RunFrame();
    EXPECT_EQ(SceneManager::ActiveName(), "A");
    std::optional<bool> unloaded;
    SceneManager::Unload("B", [&](bool ok) { unloaded = ok; });
    // Unloading waits for the frame as well, so B's marker is still found.
    EXPECT_EQ(Markers(), (std::vector<std::string>{"A", "B"}));
    Engine::RunFrame();
    EXPECT_EQ(unloaded, std::optional<bool>(true));
    EXPECT_EQ(Markers(), (std::vector<std::string>{"A"}));
}

TEST_F(Scenes, UnknownSceneIsALoggedErrorAndTheCallbackStillComes) {
    // Set up ahead of the requests so that it is already capturing when the errors are logged.
    LogCapture capture;
    std::optional<bool> loaded, unloaded;
    SceneManager::Load("Nowhere", LoadMode::Single, [&](bool ok) { loaded = ok; });
    SceneManager::Unload("Nowhere", [&](bool ok) { unloaded = ok; });
    Engine::RunFrame();
    // Failure arrives the same way as success, through the callback, with false.
    EXPECT_EQ(loaded, std::optional<bool>(false));
    EXPECT_EQ(unloaded, std::optional<bool>(false));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Nowhere\" cannot be loaded"));
}

TEST_F(Scenes, NewObjectsGoToTheActiveSceneAndFindSkipsInactiveOnes) {
    SceneManager::Load("A", LoadMode::Single);
    Engine::RunFrame();
    auto& o = SceneObject::Create("late");
    EXPECT_EQ(o.OwnerScene().Name(), "A");
    o.Attach<Marker>("late");
    o.Deactivate();
    EXPECT_EQ(Markers(), (std::vector<std::string>{"A"}));
    // Passing true includes inactive objects, so the deactivated "late" is counted beside A's
    // marker.
    EXPECT_EQ(SceneManager::FindAll<Marker>(true).size(), 2u);
}

TEST(Layers, NamesMasksAndTags) {
    EXPECT_EQ(Layers::IndexOf("Default"), 0);
    EXPECT_EQ(Layers::IndexOf("UI"), 5);
    EXPECT_EQ(Layers::IndexOf("No Such Layer"), -1);
    Layers::Define(12, "Custom");
    EXPECT_EQ(Layers::NameOf(12), "Custom");
    // An unknown name adds no bit: the mask is 1 + 4096 = 4097.
    EXPECT_EQ(Layers::MaskOf({"Default", "Custom", "No Such Layer"}), (1u << 0) | (1u << 12));
    auto& o = SceneObject::Create("tagged");
    EXPECT_TRUE(o.HasTag("Untagged"));
    o.SetTag("Grass");
    o.SetLayer(Layers::IndexOf("Custom"));
    EXPECT_TRUE(o.HasTag("Grass"));
    EXPECT_EQ(o.Layer(), 12);
    // This test has no fixture to do it, so it resets the global engine itself.
    Engine::Reset();
}

}  // namespace
