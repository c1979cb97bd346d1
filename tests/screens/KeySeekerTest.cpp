// The key seeker over a level of the "InGame" scene: which key it points to, when it shows,
// how it fades, turns and keeps to the screen.
#include "screens/KeySeekerUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "camera/CameraSet.h"
#include "content/scenes/MobileInputUIScene.h"
#include "content/templates/StageObjectTemplates.h"
#include "platform/camera/Camera.h"
#include "platform/input/TouchDevice.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiRect.h"
#include "player/MobileInputUI.h"
#include "screens/InGameUI.h"
#include "stage/ClearZoneKey.h"
#include "stage/KeySeekerHideZone.h"
#include "stage/StageFixture.h"
#include "support/CaseNames.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using stage::ClearZoneKey;
using testsupport::LevelText;

// A phone held upright: the view is about 11 units wide, so a key 10 units to her side is off
// screen yet near enough to be sought.
constexpr Vector2 kPhone{720, 1600};

// Tests call Play first, then move keys relative to her with Place and step frames until the
// seeker has caught up. She stays at the origin and the camera is at rest, so a key's offset alone
// decides whether it is near and whether it is on screen.
class KeySeekerTest : public testsupport::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The templates must be known before Play loads a level that has keys in it.
        content::RegisterStageObjectTemplates();
        engine::ui::Screen::SetSize(kPhone);
    }

    // Plays a level with keys at the given x (on her line), she standing still at the origin.
    UI::KeySeekerUI& Play(std::vector<float> keys) {
        LevelText level;
        if (!keys.empty()) level.With("Key", std::move(keys));
        WriteChapter(1, {level});
        Start(1, 0);
        UI::UIScene<UI::InGameUI>::Load();
        UntilLoaded();
        // She appears some frames after the scene has loaded. The wait ends as soon as she is
        // there and gives up after 180 frames, so a failed load is reported and does not hang.
        for (int i = 0; i < 180 && !PlayerCharacter::Instance(); ++i) Frames(1);
        character = PlayerCharacter::Instance();
        EXPECT_NE(character, nullptr);
        PlayerCharacter::SetNowInPlay(false);
        // The body is moved, while Place reads her transform; the two frames that follow give the
        // move time to take effect.
        character->Rigidbody()->SetPosition({});
        Frames(2);
        // Done after she is in place. A camera still gliding would shift the projected positions
        // that the tests compare.
        CameraSystem::CameraSet::Instance()->SettleAtRest();
        UI::KeySeekerUI* seeker = UI::KeySeekerUI::Instance();
        EXPECT_NE(seeker, nullptr);
        return *seeker;
    }

    // Indexes follow the order of the positions given to Play, which the test of equally near keys
    // depends on. An index past the end throws.
    static ClearZoneKey& KeyAt(std::size_t i) { return *ClearZoneKey::ActiveKeys().at(i); }
    // Puts a key `offset` from her feet.
    void Place(ClearZoneKey& key, Vector3 offset) const {
        key.GetTransform().SetPosition(character->GetTransform().Position() + offset);
    }
    // Long enough for a search and the key's visibility to follow what moved.
    static void Search() { Frames(11); }
    // 0 means hidden. The tests treat anything above it as shown.
    static float Alpha(const UI::KeySeekerUI& seeker) { return seeker.keySeekerMark->Alpha(); }
    static engine::ui::UiRect& Mark(const UI::KeySeekerUI& seeker) {
        return *seeker.keySeekerMark->Object().Find<engine::ui::UiRect>();
    }
    // In screen pixels with y upward, and not held to the screen: a key off the right edge gives x
    // above the width, one off the bottom gives y below 0.
    static Vector3 Projected(const ClearZoneKey& key) {
        return CameraSystem::CameraSet::Instance()->mainCam->ProjectToScreen(key.GetTransform().Position(),
                                                                            engine::ui::Screen::Size());
    }

    // Null until Play has run, so Place may not be called before it.
    PlayerCharacter* character = nullptr;
};

struct Sought {
    const char* name;
    Vector3 offset;  // the key from her feet
    float alpha;
};
// GoogleTest finds this by argument lookup and prints the row's name, where it would otherwise
// dump the bytes of the struct.
void PrintTo(const Sought& s, std::ostream* os) { *os << s.name; }

class KeySeekerShows : public KeySeekerTest, public ::testing::WithParamInterface<Sought> {};

// The distance is kept squared, and the expected alphas fit 1 - d² / 200. Ten units give 100 and
// 0.5, {8, -10} gives 164 and 0.18, and fifteen give 225, past the limit, so 0. Three units would
// be nearly opaque by that rule, but the key is on screen and the mark stays hidden.
TEST_P(KeySeekerShows, OnlyNearAndOffScreenFadingWithTheSquaredDistance) {
    const Sought& s = GetParam();
    // The key starts on screen, so the mark has to react to the move that follows.
    UI::KeySeekerUI& seeker = Play({3});
    Place(KeyAt(0), s.offset);
    Search();
    EXPECT_FLOAT_EQ(seeker.DistanceToNearestKey(), s.offset.SqrLength());
    EXPECT_NEAR(Alpha(seeker), s.alpha, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Distances, KeySeekerShows,
                         ::testing::Values(Sought{"ten units to the right at half", {10, 0, 0}, 0.5f},
                                           Sought{"ten units to the left at half", {-10, 0, 0}, 0.5f},
                                           Sought{"below and to the side", {8, -10, 0}, 0.18f},
                                           Sought{"fifteen units away hidden", {15, 0, 0}, 0},
                                           Sought{"near but on screen hidden", {3, 0, 0}, 0}),
                         testsupport::PrintedName{});

TEST_F(KeySeekerTest, AKeyOnScreenIsSeenAndHidesTheMark) {
    UI::KeySeekerUI& seeker = Play({3});
    ClearZoneKey& key = KeyAt(0);
    Search();
    EXPECT_TRUE(key.NowVisible());
    EXPECT_EQ(seeker.NearestKey(), &key);
    EXPECT_EQ(Alpha(seeker), 0);

    // Moved off the right edge, then back until only its halo reaches in.
    const float edge = engine::ui::Screen::Size().x;
    // Ten units to the side is beyond the view's half width but inside the seeking distance.
    Place(key, {10, 0, 0});
    Search();
    EXPECT_FALSE(key.NowVisible());
    EXPECT_GT(Projected(key).x, edge);
    EXPECT_GT(Alpha(seeker), 0);
    float x = 10;
    // Steps of 0.05 units stop close to the point where the key first counts as visible, a frame
    // per step so that visibility is worked out anew. The bound on x ends the loop if the key is
    // never seen.
    while (!key.NowVisible() && x > 0) {
        x -= 0.05f;
        Place(key, {x, 0, 0});
        Frames(1);
    }
    EXPECT_GT(Projected(key).x, edge) << "seen by its edge while its middle is still off screen";
    // One more frame lets the mark answer a visibility that changed only in the last one.
    Frames(1);
    EXPECT_EQ(Alpha(seeker), 0);
}

TEST_F(KeySeekerTest, NoKeysLeftHideTheMarkEveryFrame) {
    UI::KeySeekerUI& seeker = Play({10});
    Search();
    ASSERT_GT(Alpha(seeker), 0);
    KeyAt(0).Use();
    // Twelve frames take in at least one search as well as the frames between, so the mark may not
    // flash up in either. The key's object stays active here; being used is enough.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        EXPECT_EQ(Alpha(seeker), 0) << "frame " << i;
    }
}

TEST_F(KeySeekerTest, TheFirstOfEquallyNearKeysWinsAndATakenKeyGivesWayAtTheNextSearch) {
    // Squared distances of 100, 100 and 169. The tie goes to the earlier key, and once that is
    // taken the other at 100 beats the one at 169.
    UI::KeySeekerUI& seeker = Play({-10, 10, 13});
    ClearZoneKey& left = KeyAt(0);
    ClearZoneKey& right = KeyAt(1);
    Search();
    EXPECT_EQ(seeker.NearestKey(), &left);
    EXPECT_FLOAT_EQ(seeker.DistanceToNearestKey(), 100);

    left.Use();
    left.Object().Deactivate();  // as the key's touch wiring does
    int frames = 0;
    // The seeker may keep naming the taken key until its next search, and during those frames the
    // mark must be hidden. The cap of 20 only keeps a failing search from looping for ever.
    while (seeker.NearestKey() == &left && frames < 20) {
        Frames(1);
        ++frames;
        if (seeker.NearestKey() == &left) {
            EXPECT_EQ(Alpha(seeker), 0) << "a hidden key is not pointed to";
        }
    }
    EXPECT_LE(frames, 10) << "the search runs every tenth frame";
    EXPECT_EQ(seeker.NearestKey(), &right);
    EXPECT_NEAR(Alpha(seeker), 0.5f, 1e-4f);
}

TEST_F(KeySeekerTest, AHideZoneHidesTheMarkUntilItIsLeft) {
    UI::KeySeekerUI& seeker = Play({10});
    Search();
    ASSERT_GT(Alpha(seeker), 0);
    // Sets the shared flag directly, so no zone has to be placed in the level. It is cleared again
    // below.
    stage::KeySeekerHideZone::SetNowTriggeredEnter(true);
    Frames(1);
    EXPECT_EQ(Alpha(seeker), 0);
    stage::KeySeekerHideZone::SetNowTriggeredEnter(false);
    // A single frame is enough to bring the mark back, without waiting for a search.
    Frames(1);
    EXPECT_NEAR(Alpha(seeker), 0.5f, 1e-4f);
}

struct Turn {
    const char* name;
    Vector3 offset;
};
void PrintTo(const Turn& t, std::ostream* os) { *os << t.name; }

class KeySeekerTurns : public KeySeekerTest, public ::testing::WithParamInterface<Turn> {};

// The direction is taken from her, not from the middle of the screen. {7, 7} has a squared length
// of 98 and gives (0.71, 0.71); {-8, -9} has 145 and gives (-0.66, -0.75). Both stay under 200, so
// the mark is shown.
TEST_P(KeySeekerTurns, ItsUpSidePointsFromHerTowardTheKey) {
    const Vector3 offset = GetParam().offset;
    UI::KeySeekerUI& seeker = Play({10});
    Place(KeyAt(0), offset);
    Search();
    ASSERT_GT(Alpha(seeker), 0);
    const engine::ui::UiRect& mark = Mark(seeker);
    const Vector3 way = offset * (1.0f / std::sqrt(offset.SqrLength()));
    const Vector3 up = mark.GetTransform().Up();
    EXPECT_NEAR(up.x, way.x, 1e-4f);
    EXPECT_NEAR(up.y, way.y, 1e-4f);

    // Images are drawn upright; the pointer goes round to that side of the mark.
    const auto* pointer = mark.Object().GetTransform().Children().back()->Object().Find<engine::ui::UiRect>();
    // The pointer is taken to be the last child of the mark, so the order of the children matters
    // here.
    ASSERT_NE(pointer, nullptr);
    // The difference of the two centres is in pixels, so it is brought to length 1 before it is
    // compared with the world direction.
    const Vector2 from = pointer->ScreenArea().Center() - mark.ScreenArea().Center();
    const float length = std::sqrt(from.x * from.x + from.y * from.y);
    EXPECT_NEAR(from.x / length, way.x, 1e-3f);
    EXPECT_NEAR(from.y / length, way.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ways, KeySeekerTurns,
                         ::testing::Values(Turn{"right", {10, 0, 0}}, Turn{"left", {-10, 0, 0}},
                                           Turn{"up and right", {7, 7, 0}}, Turn{"down and left", {-8, -9, 0}}),
                         testsupport::PrintedName{});

TEST_F(KeySeekerTest, TheMarkFollowsTheKeyOnScreenInsideTheEdges) {
    UI::KeySeekerUI& seeker = Play({10});
    ClearZoneKey& key = KeyAt(0);
    const engine::ui::UiRect& mark = Mark(seeker);
    constexpr float kGap = UI::KeySeekerUI::kEdgeGap;

    // Off the right side of an upright phone: the mark, wider than 5 % of it, stays whole.
    Search();
    EXPECT_NEAR(mark.ScreenArea().Max().x, kPhone.x - kGap, 0.5f);
    EXPECT_NEAR(mark.ScreenArea().Center().y, Projected(key).y, 0.5f) << "not pulled in where it need not be";
    Place(key, {-10, 0, 0});
    Search();
    // The left side mirrors the right: the mark's outer edge, not its centre, keeps the gap.
    EXPECT_NEAR(mark.ScreenArea().min.x, kGap, 0.5f);

    // A taller screen: off the bottom, 8 % of the height in.
    const Vector2 tall{720, 2560};
    engine::ui::Screen::SetSize(tall);
    // 16 + 182.25 is 198.25, just under 200. The key is as far down as it can be with the mark
    // still faintly shown.
    Place(key, {4, -13.5f, 0});
    Frames(2);
    // A new screen shape changes the view, so the camera has to settle again before anything is
    // projected.
    CameraSystem::CameraSet::Instance()->SettleAtRest();
    Search();
    ASSERT_FALSE(key.NowVisible());
    ASSERT_GT(Alpha(seeker), 0);
    EXPECT_LT(Projected(key).y, 0);
    // 8 % of 2560 is 204.8 pixels, measured to the mark's centre, while the side gap below is
    // measured to its edge. Both limits hold at once.
    EXPECT_NEAR(mark.ScreenArea().Center().y, 0.08f * tall.y, 0.5f);
    EXPECT_NEAR(mark.ScreenArea().Max().x, tall.x - kGap, 0.5f);

    // The key moves on screen every frame; the mark follows it between searches too.
    Place(key, {4, -9, 0});
    Frames(1);
    EXPECT_NEAR(mark.ScreenArea().Center().y, Projected(key).y, 0.5f);
}

TEST_F(KeySeekerTest, OnATouchScreenTheMarkStaysAboveTheControls) {
    // The controls scene and the touch device must both be set up before Play, which loads the
    // level they appear in.
    content::RegisterMobileInputUIScene();
    engine::TouchDevice::SetPresent(true);
    UI::KeySeekerUI& seeker = Play({10});
    ClearZoneKey& key = KeyAt(0);
    Place(key, {8, -10, 0});
    Search();
    ASSERT_GT(Alpha(seeker), 0);
    const MobileInputUI* controls = MobileInputUI::Instance();
    ASSERT_NE(controls, nullptr);
    const float controlsTop = controls->jumpButton->Object().Find<engine::ui::UiRect>()->ScreenArea().Max().y;
    // Without this the key's own height could satisfy the check below, and the controls' limit
    // would go untested.
    ASSERT_LT(Projected(key).y, controlsTop) << "the key is lower than the controls reach";
    EXPECT_NEAR(Mark(seeker).ScreenArea().min.y, controlsTop + UI::KeySeekerUI::kEdgeGap, 0.5f);

    engine::TouchDevice::SetPresent(false);
    // The lower limit is worked out again every frame: with the controls gone it falls back to 8 %
    // of 1600, or 128 pixels.
    Frames(1);
    EXPECT_NEAR(Mark(seeker).ScreenArea().Center().y, 0.08f * kPhone.y, 0.5f) << "without them, 8 % in from the bottom";
}

}  // namespace
