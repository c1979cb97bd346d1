/*
 * Tests two zones a level can place: one pauses the game while it spins the view, the other shifts
 * the camera rig by an offset. Each test spawns zones from the registered templates, drives them
 * by direct calls, and reads the outcome from the rig, the pause state, the post-processing
 * controller or the zone itself. The spin and its flash run on real time, so the tests step frames
 * against the real clock, as the game clock stands still meanwhile. Effect settings and pause
 * state are global and must be back to normal before the next case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CameraRigFixture.h"
#include "camera/CameraConfusionZone.h"
#include "camera/CameraOffsetZone.h"
#include "content/Content.h"
#include "core/GameManager.h"
#include "effects/PostProcessingController.h"
#include "platform/assets/Assets.h"
#include "platform/render/EffectSettings.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"

using CameraSystem::CameraConfusionZone;
using CameraSystem::CameraOffsetZone;
using engine::Engine;
using engine::Time;
using engine::Vector3;

namespace {

// The rig of a level with the zones' templates and the scene's screen effects.
class CameraZoneTest : public testsupport::CameraRigFixture {
protected:
    // The templates must be registered before a test can spawn a zone by address. The volume gets
    // its profile before the controller is attached to the same object, so both are in place from
    // the controller's start.
    void SetUp() override {
        CameraRigFixture::SetUp();
        content::RegisterContent();
        auto& post = engine::SceneObject::Create("Post Processing");
        post.Attach<engine::PostProcessVolume>().profile = engine::PostProfile::WithEveryEffect();
        effects = &post.Attach<PostProcessingController>();
    }
    // The settings outlive the scene, and the roll test ends with reduced motion on. Without this
    // reset, later tests would get the slower spin of 4 seconds and their timings would no longer
    // fit.
    void TearDown() override {
        engine::EffectSettings::Change({});
        CameraRigFixture::TearDown();
    }

    template <typename Zone>
    Zone& Spawn(const char* address) {
        engine::SceneObject* object = engine::Assets::Spawn(address);
        EXPECT_NE(object, nullptr) << address;
        return *object->Find<Zone>();
    }

    // Euler angles may come back as 359.99 or -180 where 0 or 180 is meant, so compare the result
    // through Apart and not directly.
    static float Roll(const engine::Transform& t) { return t.Rotation().EulerAngles().z; }
    // The smallest turn between two angles in degrees.
    static float Apart(float a, float b) {
        // The remainder drops whole turns, and the line below takes the shorter way round: 359.5
        // against 0 gives 359.5, then 0.5, while -180 against 180 gives 360, then 0.
        const float d = std::fmod(std::fabs(a - b), 360.0f);
        return std::min(d, 360 - d);
    }
    // Runs whole frames until the real clock is within half a frame of the target. The half frame
    // keeps a rounding error in the summed frame times from adding one frame too many. Game time
    // would not do here, since it stops during a pause and the loop would never end.
    static void RunSeconds(double seconds) {
        const double until = Time::RealNow() + seconds;
        while (Time::RealNow() + Time::kFrameSeconds / 2 < until) Engine::RunFrame();
    }

    PostProcessingController* effects = nullptr;
};

// The game holds still while the main camera spins; then play resumes with the follow camera
// (and so the view) rolled by the angle asked for. A restart spins back upright when rolled.
TEST_F(CameraZoneTest, ARollFreezesTheGameSpinsAndLeavesTheViewRolledUntilARestart) {
    // The cases share one scene, so each has to end upright, unpaused and with its flash faded
    // before the next begins.
    const struct {
        const char* name;
        float angle;
        bool reduceMotion;
        bool rolled;
    } cases[] = {
        {"upside down", 180, false, true},
        {"a quarter turn", 90, false, true},
        {"0 still spins, and leaves nothing to undo", 0, false, false},
        {"reduced motion: the same roll, twice as slow", 180, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::EffectSettings settings;
        settings.reduceMotion = c.reduceMotion;
        engine::EffectSettings::Change(settings);
        auto& zone = Spawn<CameraConfusionZone>("Camera Confusion Zone");
        const float spin = c.reduceMotion ? 4.0f : 2.0f;
        EXPECT_FLOAT_EQ(CameraConfusionZone::SpinSeconds(), spin);
        // Taken before the roll, so the exact comparison below would show even one frame of game
        // time slipping through.
        const double gameTime = Time::Now();
        zone.RotateCamera(c.angle);
        // The flag is up as soon as a roll starts, not when the spin ends, and a roll by 0 leaves
        // it down.
        EXPECT_EQ(zone.IsUsed(), c.rolled);
        EXPECT_TRUE(GameManager::NowPaused());
        // Halfway is where the 0 case can be told from doing nothing: its view must be turned here
        // although it ends where it began.
        RunSeconds(spin / 2);
        EXPECT_TRUE(GameManager::NowPaused()) << "halfway through the spin";
        EXPECT_GT(Apart(Roll(*rig->MainCamTransform()), 0), 1) << "the main camera turns";
        EXPECT_GT(effects->PostExposure(), 0) << "the flash rises";
        EXPECT_EQ(Time::Now(), gameTime) << "no game time passes during the spin";
        // Goes just past the end, 1 + 1.05 = 2.05 seconds for a spin of 2, which makes up for
        // RunSeconds stopping up to half a frame early. The flash has barely begun to fade by
        // then, hence the 80 percent bound.
        RunSeconds(spin / 2 + 0.05);
        EXPECT_FALSE(GameManager::NowPaused());
        EXPECT_GT(effects->PostExposure(), 0.8f * CameraConfusionZone::kFlashExposure) << "the flash peaks as the spin ends";
        // Gives the main camera a few running frames to take over the follow camera's roll.
        RunSeconds(0.1);
        EXPECT_LT(Apart(Roll(*rig->vCamTransform()), c.angle), 0.01f);
        EXPECT_LT(Apart(Roll(*rig->MainCamTransform()), c.angle), 0.01f) << "the main camera follows the roll";

        zone.Restart();
        EXPECT_EQ(GameManager::NowPaused(), c.rolled) << "a restart spins only a rolled view";
        RunSeconds(spin + 0.2);
        EXPECT_FALSE(zone.IsUsed());
        EXPECT_FALSE(GameManager::NowPaused());
        // Both branches come to 0, since the one case that is not rolled has the angle 0.
        EXPECT_LT(Apart(Roll(*rig->MainCamTransform()), c.rolled ? 0 : c.angle), 0.01f);
        zone.Object().Destroy();
        // Exposure left over from this case would satisfy the next one's check that its own flash
        // rises.
        RunSeconds(spin);  // the flash's second leg
    }
}

// The game moves again when the spin is over, also when the camera it spun went with the level.
TEST_F(CameraZoneTest, ThePauseIsWithdrawnEvenIfTheCameraGoesMidSpin) {
    // The zone itself stays alive; only the camera it turns is destroyed, 1 second into a spin of
    // 2. The check at 2.1 seconds therefore falls just after the planned end.
    auto& zone = Spawn<CameraConfusionZone>("Camera Confusion Zone");
    zone.RotateCamera(180);
    RunSeconds(1);
    ASSERT_TRUE(GameManager::NowPaused());
    mainCam->Object().Destroy();
    RunSeconds(1.1);
    EXPECT_FALSE(GameManager::NowPaused());
    // Pauses are counted as requests, so the count must return to 0 and not merely read as
    // unpaused.
    EXPECT_EQ(GameManager::PauseRequests(), 0);
}

// Applying sets the rig's offset once; a second zone replaces it; a restart takes it off once
// for each zone that had applied it.
TEST_F(CameraZoneTest, AnOffsetZoneShiftsTheCameraOnceUntilARestart) {
    auto& first = Spawn<CameraOffsetZone>("Camera Offset Zone");
    auto& second = Spawn<CameraOffsetZone>("Camera Offset Zone");
    first.offset = {0, 4, 0};
    second.offset = {-3, 1, 0};
    // The rows build on one another, so their order matters. The second zone's offset replaces the
    // first's and is not added to it, which would give {-3, 5, 0}. The first zone's restart then
    // clears the offset although the second's is in force, and the second's restart leaves it at
    // zero instead of subtracting to {3, -1, 0}.
    const struct {
        const char* step;
        CameraOffsetZone* zone;
        bool restart;
        Vector3 offset;
    } steps[] = {
        {"first on", &first, false, {0, 4, 0}},
        {"first again: ignored", &first, false, {0, 4, 0}},
        {"second replaces it", &second, false, {-3, 1, 0}},
        {"first once more: still applied, ignored", &first, false, {-3, 1, 0}},
        {"first's restart takes the offset off", &first, true, {0, 0, 0}},
        {"second's too", &second, true, {0, 0, 0}},
        {"after the restart the first applies again", &first, false, {0, 4, 0}},
        {"and its restart removes it", &first, true, {0, 0, 0}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.restart) {
            s.zone->Restart();
            EXPECT_FALSE(s.zone->IsUsed());
        } else {
            s.zone->ApplyOffset();
            EXPECT_TRUE(s.zone->IsUsed());
        }
        EXPECT_EQ(rig->LocalOffset(), s.offset);
    }
    first.Restart();
    EXPECT_EQ(rig->LocalOffset(), Vector3{}) << "an idle zone's restart changes nothing";
}

// A zone packs its settings into the general fields of an option value, so the meaning of a field
// depends on the zone type. Angles may be written outside one turn, but read back from 0 up to,
// not including, 360.
TEST_F(CameraZoneTest, ZoneOptionsReadBackAsWrittenWithAnglesFrom0To360) {
    stage::OptionValue written;
    written.intOption = -90;          // gate 2's angle
    written.floatOption1 = 2.5f;      // offset x
    written.floatOption2 = -4;        // offset y
    written.vectorOption1 = {-1, 10, 3};  // offset z, gate 1 x, y
    written.vectorOption2 = {22, 3, 450};  // gate 2 x, y, gate 1's angle
    written.boolOption = true;
    auto& offsetZone = Spawn<CameraOffsetZone>("Camera Offset Zone");
    offsetZone.SetOptionValue(written);
    stage::OptionValue expected = written;
    // -90 + 360 = 270, and 450 - 360 = 90 for the other gate. The float angle is compared with a
    // tolerance because it passes through a rotation on the way.
    expected.intOption = 270;
    expected.vectorOption2.z = 90;
    const stage::OptionValue read = offsetZone.GetOptionValue();
    EXPECT_EQ(read.intOption, expected.intOption);
    EXPECT_FLOAT_EQ(read.floatOption1, expected.floatOption1);
    EXPECT_FLOAT_EQ(read.floatOption2, expected.floatOption2);
    EXPECT_EQ(read.vectorOption1, expected.vectorOption1);
    EXPECT_FLOAT_EQ(read.vectorOption2.x, expected.vectorOption2.x);
    EXPECT_FLOAT_EQ(read.vectorOption2.y, expected.vectorOption2.y);
    EXPECT_NEAR(read.vectorOption2.z, expected.vectorOption2.z, 1e-3f);
    EXPECT_TRUE(read.boolOption);
    // The offset is gathered from three separate fields: x and y from the two floats, z from the x
    // of the first vector.
    EXPECT_EQ(offsetZone.offset, (Vector3{2.5f, -4, -1}));
    offsetZone.SetOptionValue(offsetZone.GetOptionValue());
    EXPECT_EQ(offsetZone.GetOptionValue().intOption, 270) << "an angle read back is read back the same";
    // Whole angles come back whole, though the rotation reads many a hair below (9 as 8.999999).
    const struct {
        // Covers both ends of the range: 359 stays, 360 wraps to 0, -1 becomes 359 and -356
        // becomes 4.
        int written, read;
    } angles[] = {{1, 1}, {2, 2}, {9, 9}, {13, 13}, {90, 90}, {180, 180}, {359, 359}, {360, 0}, {-1, 359}, {-356, 4}};
    for (const auto& a : angles) {
        SCOPED_TRACE(a.written);
        stage::OptionValue turned = written;
        turned.intOption = a.written;
        turned.vectorOption2.z = static_cast<float>(a.written);
        offsetZone.SetOptionValue(turned);
        const stage::OptionValue back = offsetZone.GetOptionValue();
        EXPECT_EQ(back.intOption, a.read);
        // The cast cuts off the fraction, so an angle read back as 8.999999 would give 8 and fail.
        // A rounded comparison would hide that.
        EXPECT_EQ(static_cast<int>(back.vectorOption2.z), a.read);
    }

    stage::OptionValue gates;
    gates.intOption = 7;
    gates.floatOption1 = 1;
    gates.vectorOption1 = {5, 1.5f, 0};
    gates.vectorOption2 = {17, 1.5f, 0};
    gates.boolOption = true;
    auto& confusion = Spawn<CameraConfusionZone>("Camera Confusion Zone");
    confusion.SetOptionValue(gates);
    // Holds defaults apart from the two gate positions, so the angle 7, the float 1 and the flag
    // written above must all have been dropped.
    stage::OptionValue only;
    only.vectorOption1 = gates.vectorOption1;
    only.vectorOption2 = gates.vectorOption2;
    EXPECT_EQ(confusion.GetOptionValue(), only) << "only the gates' positions are kept";
}

}  // namespace
