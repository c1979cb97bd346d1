#include "platform/scene/LifeGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

using engine::LifeGuard;
using engine::LifeToken;

namespace {

// Copying a token copies an identity, nothing the heap holds.
static_assert(std::is_trivially_copyable_v<LifeToken>);
static_assert(sizeof(LifeToken) == sizeof(engine::LiveId));

// Counts into a tally that outlives it, so a call after its end is seen, not undefined.
struct Owner {
    explicit Owner(int& tally) : calls(tally) {}
    int& calls;
    LifeGuard guard;
    std::function<void()> Callback() {
        return [this, alive = guard.Token()] {
            if (alive) ++calls;
        };
    }
};

TEST(LifeGuard, CallbackRunsWhileItsOwnerLivesAndIsSkippedOnceItIsGone) {
    int calls = 0;
    auto owner = std::make_unique<Owner>(calls);
    const auto early = owner->Callback();
    early();
    EXPECT_EQ(calls, 1);
    const auto late = owner->Callback();
    owner.reset();
    early();
    late();
    EXPECT_EQ(calls, 1);
}

TEST(LifeGuard, EveryCopyOfATokenDiesWithItsGuardAndANewGuardRevivesNone) {
    LifeToken copy;
    EXPECT_FALSE(copy) << "a token from no guard is never alive";
    {
        const LifeGuard guard;
        const LifeToken token = guard.Token();
        copy = token;
        EXPECT_TRUE(token);
        EXPECT_TRUE(copy.IsAlive());
    }
    const LifeGuard next;  // likely reuses the slot
    EXPECT_FALSE(copy);
    EXPECT_TRUE(next.Token());
}

}  // namespace
