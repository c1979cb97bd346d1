/*
 * Checks that RegionSleep lets far-away parts of a level rest and wakes them when the focus comes
 * near. Build sorts the parts that may rest into a grid kept in the space of their folder; each
 * Update then takes a focus area in world space and wakes or rests what lies in the cells it
 * gained or lost. The tests place pieces first, then call Build, then move the focus with Update.
 * Counters on the Glimmer parts show whether their frame hooks ran.
 */
#include "pool/RegionSleep.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

using ObjectPoolSystem::RegionSleep;

namespace {

class Glimmer : public engine::Component {
public:
    int frames = 0;
    int wakes = 0;
    // Opting in here is what makes a part a member; Busy does not override it and is never counted
    // or rested.
    [[nodiscard]] bool MayRest() const override { return true; }

protected:
    void OnFrame() override { ++frames; }
    void OnRestEnd(float) override { ++wakes; }
};

class Busy : public engine::Component {
protected:
    void OnFrame() override {}
};

class RegionSleepTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The pieces are woken before the engine is reset, while they can still be reached.
        regions.WakeAll();
        engine::Engine::Reset();
    }

    // A level object at `x` with a resting part on it and one on a child.
    Glimmer& Place(float x, float y = 0) {
        auto& o = engine::SceneObject::Create("piece", &folder->GetTransform());
        o.GetTransform().SetLocalPosition({x, y, 0});
        auto& child = engine::SceneObject::Create("sparkle", &o.GetTransform());
        child.Attach<Glimmer>();
        o.Attach<Busy>();
        // Build reads this list, so a piece placed after Build is unknown to the regions.
        placed.emplace_back(o);
        return o.Attach<Glimmer>();
    }
    void Build() {
        engine::Transform* folders[] = {&folder->GetTransform()};
        regions.Build(placed, folders);
    }
    // A square of 10 by 10 units centred on the point.
    static RegionSleep::Area Around(float x, float y = 0) { return {{x - 5, y - 5}, {x + 5, y + 5}}; }

    engine::SceneObject* folder = &engine::SceneObject::Create("Map Object");
    std::vector<engine::Ref<engine::SceneObject>> placed;
    RegionSleep regions;
};

TEST_F(RegionSleepTest, CellsAFocusAndACellAwayStayAwakeTheRestRest) {
    struct Case {
        const char* name;
        float x, y;
        bool awake;
    };
    // The focus spans -5..5; its cells are -1..0, one more either way stays awake: -96 .. 96.
    const Case cases[] = {
        {"in the focus", 0, 0, true},
        {"a cell beyond", 90, 0, true},
        {"a cell before", -90, 0, true},
        {"two cells beyond", 100, 0, false},
        {"far above", 0, 200, false},
        {"far along", 5000, 0, false},
    };
    std::vector<Glimmer*> pieces;
    for (const Case& c : cases) pieces.push_back(&Place(c.x, c.y));
    Build();
    // Six pieces with one Glimmer each and one on each child make 12.
    EXPECT_EQ(regions.Members(), 2 * std::size(cases)) << "each piece and its child; the busy part never rests";
    // Four cells cover -96..96, so a cell is 48 wide. 90 falls in cell 1 and -90 in cell -2, both
    // still awake; 100 falls in cell 2 and rests. The same holds for y, where 200 is in cell 4.
    regions.Update(Around(0));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(pieces[i]->IsResting(), !cases[i].awake);
        const auto* child = pieces[i]->GetTransform().Children()[0]->Object().Find<Glimmer>();
        EXPECT_EQ(child->IsResting(), !cases[i].awake) << "what is below rests with it";
    }
}

TEST_F(RegionSleepTest, APieceWakesInTheFrameTheFocusArrivesAndRestsWhenItLeaves) {
    Glimmer& far = Place(1000);
    Glimmer& home = Place(0);
    Build();
    regions.Update(Around(0));
    engine::Engine::RunFrames(3);
    EXPECT_EQ(far.frames, 0);
    EXPECT_EQ(home.frames, 3);

    // One Update does both halves of the move: it wakes the far piece at once, before any frame
    // runs, and puts the home piece to rest.
    regions.Update(Around(1000));  // a jump: a restart, a portal
    EXPECT_EQ(far.wakes, 1) << "caught up as it wakes";
    engine::Engine::RunFrame();
    EXPECT_EQ(far.frames, 1) << "its hooks run in the frame it woke for";
    EXPECT_TRUE(home.IsResting());
    regions.Update(Around(1000));
    EXPECT_EQ(far.wakes, 1) << "a focus that stays changes nothing";

    regions.WakeAll();
    EXPECT_FALSE(home.IsResting()) << "a level put away leaves nothing resting";
}

// The piece stays at (0, 300) in its folder, but the quarter turn moves it to (-300, 0) in the
// world. The focus is given in world space, so it has to be carried into the turned folder before
// cells are compared; no second Build is made.
TEST_F(RegionSleepTest, ATurnedFolderKeepsItsCellsWhereItsPiecesAre) {
    Glimmer& above = Place(0, 300);  // in the folder's own space
    Build();
    regions.Update(Around(0));
    EXPECT_TRUE(above.IsResting());
    folder->GetTransform().SetRotation(engine::Quaternion::Euler({0, 0, 90}));  // its +y now points to -x
    regions.Update(Around(-300));
    EXPECT_FALSE(above.IsResting()) << "the focus is over it in the world";
}

TEST_F(RegionSleepTest, PiecesGoneOrOutsideTheFoldersAreLeftAlone) {
    Glimmer& gone = Place(1000);
    auto& loose = engine::SceneObject::Create("loose");
    loose.GetTransform().SetPosition({1000, 0, 0});
    Glimmer& outside = loose.Attach<Glimmer>();
    placed.emplace_back(loose);
    Build();
    // The loose object is in the list but under none of the folders, so only the first piece and
    // its child count.
    EXPECT_EQ(regions.Members(), 2u);
    gone.Object().Destroy();
    // The frame lets the destruction finish, so both updates then pass over cells whose members
    // are gone: one with the focus away from them, one with it on them.
    engine::Engine::RunFrame();
    regions.Update(Around(0));
    regions.Update(Around(1000));
    EXPECT_FALSE(outside.IsResting());
}

}  // namespace
