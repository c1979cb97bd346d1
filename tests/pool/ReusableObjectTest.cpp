/*
 * Checks the order in which ReusableObject brings a pooled object back into use. Reuse clears the
 * used flag, places and wakes the object, then raises onReset, and a derived kind adds its own
 * set-up after calling the base. Lamp writes each of these moments to a journal owned by the
 * fixture, which the test compares as a whole.
 */
#include "pool/ReusableObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pool/ObjectPool.h"
#include "platform/runtime/Engine.h"

namespace {

// A kind that records what its own set-up saw.
struct Lamp : ReusableObject {
    std::vector<std::string>* journal = nullptr;
    void OnEnable() override { journal->push_back(std::string("enable used=") + (IsUsed() ? "1" : "0")); }
    void Reuse(const stage::TransformData& tData) override {
        // The base call comes first, so a kind's own set-up finds the object placed, awake and
        // already reset.
        ReusableObject::Reuse(tData);
        journal->push_back(std::string("own set-up used=") + (IsUsed() ? "1" : "0"));
    }
};

class Reusable : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::RegisterTemplate("Lamp", "Lamp", [this](engine::Transform* parent) -> engine::SceneObject& {
            // Each lamp needs its journal before it is enabled, because OnEnable writes through
            // the pointer without a check.
            auto& root = engine::SceneObject::Create("Lamp", parent);
            root.Attach<Lamp>().journal = &journal;
            return root;
        });
    }
    void TearDown() override { engine::Engine::Reset(); }
    std::vector<std::string> journal;
};

TEST_F(Reusable, ReuseClearsTheFlagPlacesWakesThenRunsTheWiring) {
    ObjectPoolSystem::ObjectPool<ReusableObject> pool(*engine::Assets::Prototype("Lamp")->Find<ReusableObject>(), 1,
                                                      false, nullptr, false);
    // The pool is typed for the base class, but its template holds a Lamp, which makes the
    // downcast valid.
    auto* lamp = static_cast<Lamp*>(pool.Get());
    ASSERT_NE(lamp, nullptr);
    // The flag is raised first, so that the used=0 entries prove Reuse cleared it before the
    // object was enabled.
    lamp->SetIsUsed(true);
    lamp->onReset.Add([&] { journal.push_back("onReset"); });
    // Drops whatever was written while the copies were made, leaving only what Reuse causes.
    journal.clear();
    lamp->Reuse(stage::TransformData({3, 4, 0}, engine::Quaternion::Euler(0, 0, 45), {2, 2, 1}));
    EXPECT_EQ(journal, (std::vector<std::string>{"enable used=0", "onReset", "own set-up used=0"}));
    EXPECT_TRUE(lamp->Object().IsActiveInTree());
    EXPECT_EQ(lamp->GetTransform().Position(), (engine::Vector3{3, 4, 0}));
    EXPECT_EQ(lamp->GetTransform().LocalScale(), (engine::Vector3{2, 2, 1}));
    EXPECT_EQ(lamp->GetOptionValue(), stage::OptionValue{}) << "a kind without options reads all zero";
    lamp->Sleep();
    EXPECT_EQ(pool.IdleCount(), 1u);
}

}  // namespace
