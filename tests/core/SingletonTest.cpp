/*
 * Checks how a component becomes the one instance of its type, and how two small containers treat
 * missing entries. The first kind of singleton is made or adopted when asked for, while the second
 * registers as it is attached and announces arrival and departure to static subscriber lists.
 * Destruction is deferred, so the tests run a frame before they look at what a doomed object
 * leaves behind.
 */
#include <gtest/gtest.h>

#include "core/MultiKeyDictionary.h"
#include "core/NcComponent.h"
#include "core/Singleton.h"
#include "core/TempSingleton.h"
#include "platform/runtime/Engine.h"

namespace {

class Persistent : public Singleton<Persistent> {};
class PerScene : public TempSingleton<PerScene> {};

class Singletons : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(Singletons, InstanceCreatesOneObjectNamedAfterTheTypeThatSurvives) {
    Persistent* first = Persistent::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Name(), "Persistent");
    EXPECT_TRUE(first->Object().SurvivesSceneChanges());
    EXPECT_EQ(Persistent::Instance(), first);
}

TEST_F(Singletons, InstanceAdoptsOneFoundInTheScenesAndDuplicatesAreDestroyed) {
    auto& placed = engine::SceneObject::Create("placed").Attach<Persistent>();
    EXPECT_EQ(Persistent::Instance(), &placed);
    auto& duplicate = engine::SceneObject::Create("duplicate");
    duplicate.Attach<Persistent>();
    // Taken before the frame because the duplicate is destroyed in it; the Ref then tests false,
    // where the plain reference would dangle.
    engine::Ref<engine::SceneObject> duplicateRef(duplicate);
    engine::Engine::RunFrame();
    EXPECT_FALSE(duplicateRef);
    EXPECT_EQ(Persistent::Instance(), &placed);
}

TEST_F(Singletons, TempSingletonRegistersOnCreationAndForgetsOnDisable) {
    int inits = 0, releases = 0;
    PerScene::OnInit().Add([&](PerScene&) { ++inits; });
    auto& a = engine::SceneObject::Create("a").Attach<PerScene>();
    EXPECT_EQ(PerScene::Instance(), &a);
    EXPECT_EQ(inits, 1);
    // Ten instead of one tells the subscribers apart: 1 + 10 gives 11, while a first subscriber
    // called again would give 12.
    PerScene::OnInit().Add([&](PerScene&) { inits += 10; });
    PerScene::OnRelease().Add([&] { ++releases; });
    a.Object().Deactivate();
    EXPECT_EQ(PerScene::Instance(), nullptr);
    EXPECT_EQ(releases, 1);
    a.Object().Activate();
    EXPECT_EQ(PerScene::Instance(), nullptr) << "re-enabling does not register again";
    a.ForceInitSingleton();
    EXPECT_EQ(PerScene::Instance(), &a);
    EXPECT_EQ(inits, 11) << "one-shot: the first subscriber was dropped";
    a.ForceInitSingleton();
    EXPECT_EQ(inits, 11);
}

TEST_F(Singletons, ReleaseByAnUnregisteredComponentChangesNothing) {
    auto& a = engine::SceneObject::Create("a").Attach<PerScene>();
    auto& bObject = engine::SceneObject::Create("b");
    int releases = 0;
    PerScene::OnRelease().Add([&] { ++releases; });
    auto& b = bObject.Attach<PerScene>();  // a newcomer: a's object is doomed, b unregistered
    b.Release();
    EXPECT_EQ(PerScene::Instance(), &a);
    EXPECT_EQ(releases, 0);
    // The doomed object goes in this frame, and only then is the instance cleared and the release
    // announced.
    engine::Engine::RunFrame();
    EXPECT_EQ(PerScene::Instance(), nullptr);
    EXPECT_EQ(releases, 1);
}

TEST(SmallContainers, MultiKeyDictionaryAndNcComponent) {
    MultiKeyDictionary<int, std::string, float> d;
    EXPECT_FALSE(d.ContainsKey(1, "b"));
    EXPECT_TRUE(d.Empty()) << "ContainsKey makes nothing";
    // Indexing by the first key alone makes its entry, so Count is 1 although no second key exists
    // yet.
    d[1];
    EXPECT_FALSE(d.ContainsKey(1, "b"));
    EXPECT_EQ(d.Count(), 1u);
    d[1]["b"] = 2;
    EXPECT_TRUE(d.ContainsKey(1, "b"));

    NcComponent<PerScene> empty(nullptr);
    EXPECT_TRUE(empty.IsNull());
    auto& c = engine::SceneObject::Create("c").Attach<PerScene>();
    NcComponent<PerScene> held(&c);
    EXPECT_FALSE(held.IsNull());
    // A plain TEST has no fixture to reset the engine for it.
    engine::Engine::Reset();
}

}  // namespace
