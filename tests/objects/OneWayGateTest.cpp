#include <gtest/gtest.h>

#include "objects/OneWayGate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "sound/SFXPlayer.h"
#include "stage/StageObjectsFixture.h"

namespace {

// A gate 1 wide and 3 high standing on the floor at x = 10; its faces are at 9.5 and 10.5.
class OneWayGateTest : public testsupport::StageObjectsTest {
protected:
    void SetUp() override {
        StageObjectsTest::SetUp();
        Load({{"One Way Gate", {10, 1.5f, 0}, 0, {1, 3, 1}}});
        const auto gates = Copies<OneWayGate>("One Way Gate");
        ASSERT_EQ(gates.size(), 1u);
        gate = gates.front();
    }
    [[nodiscard]] bool Solid() const { return gate->col->IsEnabled(); }
    [[nodiscard]] engine::Color Shown() const { return gate->SpriteRenderer()->GetColor(); }

    OneWayGate* gate = nullptr;
};

// Her radius is 0.5: on the left she meets the gate's volume before its barrier; on the right
// the barrier's face stops her before she reaches the volume.
TEST_F(OneWayGateTest, TheBarrierOpensForHerOnlyFromTheLeftAndClosesAsSheLeaves) {
    const struct {
        const char* where;
        float x;
        bool opens;
    } cases[] = {
        {"a box's width out on the left", 8.2f, true},
        {"against the left face", 9.0f, true},
        {"against the right face", 11.01f, false},
        {"beyond on the right", 12.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const int sounds = gate->SfxPlayer()->PlayCount();
        Visit({c.x, 0, 0});
        EXPECT_EQ(Solid(), !c.opens);
        EXPECT_EQ(gate->SfxPlayer()->PlayCount(), sounds + (c.opens ? 1 : 0));
        Away();
        EXPECT_TRUE(Solid()) << "closed again once she has left";
    }
}

// Each entry flashes the gate and fades back to its own colour, also when it comes during
// a flash.
TEST_F(OneWayGateTest, AnEntryFlashesTheGateAndItFadesBackToItsRestColour) {
    const engine::Color rest = Shown();
    Visit({9, 0, 0});
    EXPECT_LT(Shown().r, rest.r) << "tinted toward the flash's green";
    Away();
    Steps(10);
    EXPECT_NE(Shown(), rest) << "still fading";
    Visit({9, 0, 0});
    Away();
    Steps(60);
    EXPECT_EQ(Shown(), rest);
}

}  // namespace
