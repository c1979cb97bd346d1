// Key seeker hide zones share one flag: entering any zone sets it, leaving any zone clears it.
#include "stage/KeySeekerHideZone.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "stage/StageObjectsFixture.h"
#include "support/CaseNames.h"

using stage::KeySeekerHideZone;

namespace {

constexpr const char* kZone = "Key Seeker Hide Zone";

class HideZones : public testsupport::StageObjectsTest {
protected:
    // Two 6 × 4 zones overlapping between x = 11 and 13: A from 7 to 13, B from 11 to 17.
    void LoadTwoZones() {
        // Both boxes are centred on their object, so A's half width of 3 around x = 10 gives 7 to
        // 13, and its half height of 2 around y = 1 gives -1 to 3.
        Load({{kZone, {10, 1, 0}, 0, {1, 1, 1}, {6, 4, 0}}, {kZone, {14, 1, 0}, 0, {1, 1, 1}, {6, 4, 0}}});
        zones = Copies<KeySeekerHideZone>(kZone);
        ASSERT_EQ(zones.size(), 2u);
    }
    // Held in load order, A at index 0 and B at index 1.
    std::vector<KeySeekerHideZone*> zones;
};

// One path through the zones. The steps run in order on the same loaded level, so each expected
// flag depends on the steps before it.
struct Walk {
    const char* name;
    std::vector<std::pair<float, bool>> steps;  // where her feet go, and the flag once she is there
};
// googletest finds this by argument lookup and prints the walk's name instead of its raw bytes.
void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

class HideZoneWalks : public HideZones, public ::testing::WithParamInterface<Walk> {};

// The flag is not a count of the zones she is in. On the walk 9, 12, 9 the last step leaves B and
// clears it, though she still stands in A, and staying in A brings no new entry to set it again.
TEST_P(HideZoneWalks, AnyExitClearsTheSharedFlag) {
    LoadTwoZones();
    EXPECT_FALSE(KeySeekerHideZone::NowTriggeredEnter());
    for (const auto& [x, flag] : GetParam().steps) {
        Visit({x, 0, 0});
        EXPECT_EQ(KeySeekerHideZone::NowTriggeredEnter(), flag) << "with her feet at x = " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, HideZoneWalks,
    ::testing::Values(
        Walk{"into A then B then back out of B into A alone", {{9, true}, {12, true}, {9, false}}},
        Walk{"into B then A then out of A into B alone", {{15, true}, {12, true}, {15, false}}},
        Walk{"through both left to right", {{9, true}, {12, true}, {15, false}, {20, false}}},
        Walk{"into A and out again the same way", {{9, true}, {3, false}}},
        Walk{"out of both at once", {{12, true}, {20, false}}}),
    testsupport::PrintedName{});

TEST_F(HideZones, VectorOption1SizesTheBox) {
    LoadTwoZones();
    // A spans x 7..13 and y -1..3; she is a capsule 1 wide.
    Visit({6.7f, 0, 0});
    // Half of her width reaches ahead of her feet: 6.7 + 0.5 = 7.2 is past A's left side at 7,
    // while 6.3 + 0.5 = 6.8 below falls short of it.
    EXPECT_TRUE(KeySeekerHideZone::NowTriggeredEnter());
    Visit({6.3f, 0, 0});
    EXPECT_FALSE(KeySeekerHideZone::NowTriggeredEnter());
    // The flag is already clear here, so this checks that standing at 3.2, over the top at 3, does
    // not set it.
    Visit({9, 3.2f, 0});
    EXPECT_FALSE(KeySeekerHideZone::NowTriggeredEnter()) << "above the box";

    stage::OptionValue written;
    written.vectorOption1 = {6, 4, 0};
    EXPECT_EQ(zones[0]->GetOptionValue(), written) << "the box's size back, and nothing else";

    engine::LogCapture log;
    stage::OptionValue bad;
    // One zero side is enough for a refusal, even with a good height of 4.
    bad.vectorOption1 = {0, 4, 0};
    zones[0]->SetOptionValue(bad);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "size must be positive"));
    EXPECT_EQ(zones[0]->GetOptionValue(), written) << "a refused size leaves the box as it was";
}

TEST_F(HideZones, RestartAndPuttingAwayClearTheFlag) {
    LoadTwoZones();
    Visit({9, 0, 0});
    ASSERT_TRUE(KeySeekerHideZone::NowTriggeredEnter());
    // She stands at x = 9, outside B, so it is a zone she never entered that clears the flag A
    // set.
    zones[1]->Restart();
    EXPECT_FALSE(KeySeekerHideZone::NowTriggeredEnter()) << "any zone's restart clears the shared flag";

    // She is inside A all along, so it takes the entry into B at 12 to set the flag again.
    Visit({12, 0, 0});
    ASSERT_TRUE(KeySeekerHideZone::NowTriggeredEnter());
    zones[0]->Sleep();
    EXPECT_FALSE(KeySeekerHideZone::NowTriggeredEnter()) << "a zone put away while she is inside";
}

}  // namespace
