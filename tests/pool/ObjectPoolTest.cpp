/*
 * Checks how ObjectPool makes, hands out and takes back copies of a template. A pool fills itself
 * with sleeping copies under a folder; Get takes one out of the idle ones, and Sleep or Return
 * puts it back. Global pools of one pooled type share their copies and folder until Dispose
 * forgets them, while other pools keep their own. The fixture registers one template that carries
 * two pooled types, so that the sharing can be tested per type.
 */
#include "pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"

using ObjectPoolSystem::ObjectPool;
using ObjectPoolSystem::PoolObject;

namespace {

// Each type passes itself to PoolObject, so the two have separate base classes and separate global
// pools, though both sit on the same crate.
struct Pooled : PoolObject<Pooled> {};
struct OtherPooled : PoolObject<OtherPooled> {};

class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::RegisterTemplate("Crate", "crate", [](engine::Transform* parent) -> engine::SceneObject& {
            auto& root = engine::SceneObject::Create("Crate", parent);
            root.Attach<Pooled>();
            root.Attach<OtherPooled>();
            return root;
        });
        crate = engine::Assets::Prototype("Crate");
        // Template dereferences the prototype unchecked, so a failed registration has to stop the
        // test here.
        ASSERT_NE(crate, nullptr);
    }
    void TearDown() override { engine::Engine::Reset(); }

    Pooled& Template() { return *crate->Find<Pooled>(); }
    engine::SceneObject* crate = nullptr;
};

TEST_F(Pools, GlobalPoolMakesSleepingCopiesInItsOwnFolder) {
    ObjectPool<Pooled> pool(Template(), 3, true, nullptr, false);
    EXPECT_EQ(pool.Folder()->Object().Name(), "Crate_GlobalPool");
    EXPECT_EQ(pool.IdleCount(), 3u);
    ASSERT_EQ(pool.PooledObjectList().size(), 3u);
    // PooledObjectList holds every copy the pool has made, not just the idle ones; here the two
    // are still the same three.
    for (const auto& copy : pool.PooledObjectList()) {
        EXPECT_FALSE(copy->Object().IsActive());
        EXPECT_EQ(copy->Pool(), &pool);
        EXPECT_EQ(copy->GetTransform().Parent(), pool.Folder());
    }
    int added = 0;
    // The handler is attached after the constructor has made its three copies, so it counts only
    // the two from Add.
    pool.OnAdded.Add([&](Pooled& copy) {
        ++added;
        EXPECT_FALSE(copy.Object().IsActive()) << "raised after the copy is asleep";
    });
    pool.Add(2);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(ObjectPool<Pooled>(Template(), 1, false, nullptr, false).Folder()->Object().Name(), "Crate_Pool");
}

// A new global pool adds its count only when the shared idle copies are not more than ten times
// that count. With 60 idle and a count of 5, 60 > 50 adds nothing. Ten Gets leave 50, which is not
// more than 50, so the third pool adds 5 and has 55 idle. The list, which keeps the ten handed
// out, grows to 65.
TEST_F(Pools, SecondGlobalPoolSharesCopiesAndTheTimesTenRule) {
    ObjectPool<Pooled> first(Template(), 60, true, nullptr, false);
    ObjectPool<Pooled> second(Template(), 5, true, nullptr, false);
    EXPECT_EQ(second.IdleCount(), 60u) << "60 > 5 x 10: nothing added";
    EXPECT_EQ(second.Folder(), first.Folder());
    for (int i = 0; i < 10; ++i) second.Get();
    ObjectPool<Pooled> third(Template(), 5, true, nullptr, false);
    EXPECT_EQ(third.IdleCount(), 55u) << "50 idle is not more than 50: 5 added";
    EXPECT_EQ(first.PooledObjectList().size(), 65u);
}

// An empty pool does not answer with null: it adds ten copies and gives out the first of them,
// which leaves nine idle.
TEST_F(Pools, GetOnAnEmptyPoolAddsTenAndHandsOutTheOldest) {
    ObjectPool<Pooled> pool(Template(), 0, false, nullptr, false);
    Pooled* copy = pool.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy, pool.PooledObjectList().front().Get());
    EXPECT_EQ(pool.IdleCount(), 9u);
    EXPECT_FALSE(copy->Object().IsActive()) << "the caller wakes it";
}

TEST_F(Pools, ACopyOutlivingItsPoolNamesNoPool) {
    auto pool = std::make_unique<ObjectPool<Pooled>>(Template(), 1, false, nullptr, false);
    // The reference is taken while the pool still exists. Destroying the pool leaves the copy
    // alive but has to clear its back pointer, or Pool would return a dangling address.
    const engine::Ref<Pooled> copy = pool->PooledObjectList().front();
    EXPECT_EQ(copy->Pool(), pool.get());
    pool.reset();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Pool(), nullptr);
    EXPECT_EQ(Template().Pool(), nullptr) << "the template was never made by a pool";
}

TEST_F(Pools, SleepReturnsAndDoubleReturnsAreIgnored) {
    ObjectPool<Pooled> pool(Template(), 1, false, nullptr, false);
    Pooled* copy = pool.WakeUpAndSetPosition({1, 2, 0}, engine::Quaternion::Euler(0, 0, 90));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Object().IsActiveInTree());
    EXPECT_EQ(copy->GetTransform().Position(), (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(pool.IdleCount(), 0u);
    // Sleep already returns the copy, so the explicit Return is the second one. If it counted, the
    // idle count would be 2 and the same copy could be handed out twice.
    copy->Sleep();
    pool.Return(*copy);
    EXPECT_EQ(pool.IdleCount(), 1u);
}

TEST_F(Pools, GivenFolderIsUsedAndNoFolderIsMade) {
    auto& folder = engine::SceneObject::Create("Map Object");
    // Counted after the folder is made, so the difference of 2 is just the two copies. A pool that
    // made a folder of its own would give 3.
    const auto before = engine::SceneManager::Active()->ObjectCount();
    ObjectPool<Pooled> pool(Template(), 2, true, &folder.GetTransform(), false);
    EXPECT_EQ(pool.Folder(), &folder.GetTransform());
    EXPECT_EQ(engine::SceneManager::Active()->ObjectCount(), before + 2);
}

// Pool a stays alive throughout, so its folder can still be compared. After Dispose a new Pooled
// pool starts a new folder, while the OtherPooled pool finds its old one.
TEST_F(Pools, DisposeForgetsOnlyItsOwnPooledType) {
    ObjectPool<Pooled> a(Template(), 1, true, nullptr, false);
    ObjectPool<OtherPooled> other(*crate->Find<OtherPooled>(), 1, true, nullptr, false);
    ObjectPool<Pooled>::Dispose();
    ObjectPool<Pooled> b(Template(), 1, true, nullptr, false);
    EXPECT_NE(b.Folder(), a.Folder());
    ObjectPool<OtherPooled> otherAgain(*crate->Find<OtherPooled>(), 1, true, nullptr, false);
    EXPECT_EQ(otherAgain.Folder(), other.Folder());
}

}  // namespace
