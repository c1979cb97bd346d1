/*
 * Checks pooled particle effects and the sound a particle makes when it lands. Two tests place
 * effects through VfxCaller objects and look at the active copies in the caller's pool: which copy
 * was taken, where it was put, how large it is and whether it goes idle again. The third builds
 * its own emitter above a floor and counts the sounds played by the SFXPlayer it is linked to.
 */
#include <gtest/gtest.h>

#include <vector>

#include "particles/VfxCaller.h"
#include "sound/SFXPlayer.h"
#include "content/templates/EffectTemplates.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Engine.h"

namespace {

class Effects : public ::testing::Test {
protected:
    void SetUp() override { content::RegisterEffectTemplates(); }
    void TearDown() override { engine::Engine::Reset(); }

    // The object stays inactive until template, scope and count are set, so that the caller starts
    // with them. The template comes from the prototype of a registered effect, so the registration
    // in SetUp has to come first.
    InGame::VfxCaller& Caller(const char* effect, bool global) {
        auto& o = engine::SceneObject::Create("caller");
        o.Deactivate();
        auto& caller = o.Attach<InGame::VfxCaller>();
        caller.vfxTemplate = engine::Ref<InGame::ParticleVfx>(engine::Assets::Prototype(effect)->Find<InGame::ParticleVfx>());
        caller.isGlobal = global;
        caller.num = 2;
        o.Activate();
        return caller;
    }

    static std::vector<InGame::ParticleVfx*> Awake(const InGame::VfxCaller& caller) {
        std::vector<InGame::ParticleVfx*> awake;
        // An entry of the list can be an empty reference, so it is tested before its object is
        // asked.
        for (const auto& copy : caller.Pool()->PooledObjectList()) {
            if (copy && copy->Object().IsActive()) awake.push_back(copy.Get());
        }
        return awake;
    }
};

TEST_F(Effects, GlobalCallersShareCopiesAndEachCallTakesAnIdleOne) {
    auto& a = Caller("Jump Dust", true);
    auto& b = Caller("Jump Dust", true);
    auto& here = engine::SceneObject::Create("here").GetTransform();
    here.SetPosition({3, 4, 0});
    // The turn of 45 degrees is there to be ignored: were it taken over, the copy placed by Call
    // would not be at identity below.
    here.SetRotation(engine::Quaternion::Euler(0, 0, 45));
    a.Call(here);
    b.CallWithPositionAndRotation({7, 0, 0}, engine::Quaternion::Euler(0, 0, 90));
    const auto awake = Awake(a);
    ASSERT_EQ(awake.size(), 2u) << "b took a different copy of the shared set";
    EXPECT_EQ(awake[0]->GetTransform().Position(), (engine::Vector3{3, 4, 0}));
    EXPECT_EQ(awake[0]->GetTransform().Rotation(), engine::Quaternion::Identity()) << "Call ignores rotation";
    EXPECT_LT(engine::Quaternion::Angle(awake[1]->GetTransform().Rotation(), engine::Quaternion::Euler(0, 0, 90)), 0.01f);
    engine::Engine::RunFrames(60);
    EXPECT_TRUE(Awake(a).empty()) << "finished effects went back to sleep";
    // Two callers with a num of 2 each give the shared set 2 + 2 = 4 copies, and after 60 frames,
    // one second, all of them are idle.
    EXPECT_EQ(a.Pool()->IdleCount(), 4u);
}

TEST_F(Effects, RandomSizeStaysInItsRange) {
    auto& caller = Caller("Water Splash", false);
    // No frame runs between the calls, so copies from earlier calls can still be active; each is
    // held against its own limits.
    for (int i = 0; i < 20; ++i) {
        caller.CallWithPositionAndRotation({}, {});
        for (auto* vfx : Awake(caller)) {
            const float s = vfx->GetTransform().LocalScale().x;
            EXPECT_GE(s, vfx->minSize);
            EXPECT_LE(s, vfx->maxSize);
        }
    }
}

TEST_F(Effects, EachParticleHitPlaysTheCollisionSoundAtItsPoint) {
    auto& floor = engine::SceneObject::Create("floor");
    floor.GetTransform().SetPosition({0, -1, 0});
    // A box of height 1 centred at -1 has its top at -0.5, the height the sound object must end up
    // at.
    floor.Attach<engine::BoxCollider>().SetSize({20, 1, 1});
    engine::Engine::RunFrame(0.02);

    auto& soundObject = engine::SceneObject::Create("hit sound");
    soundObject.Attach<engine::SoundSource>();
    auto& sfx = soundObject.Attach<SFXPlayer>();
    sfx.AddToBundle("hit", engine::AudioClip::FromSamples("hit", std::vector<float>(480, 0.0f), 1, 48000));

    auto& o = engine::SceneObject::Create("drops");
    o.Deactivate();
    auto& system = o.Attach<engine::ParticleSystem>();
    system.shape.type = engine::EmitterShape::Point;
    system.main.speed = 0;
    system.main.gravityModifier = 2;
    system.main.lifetime = 2;
    system.emission.rateOverTime = 0;
    // With no rate over time, this burst at time 0 is the only source of particles. Its three
    // drops end at their first hit, hence three plays.
    system.emission.bursts = {{0, 3, 1, 0}};
    system.collision.enabled = system.collision.reportCollisions = true;
    system.collision.lifetimeLoss = 1;  // drops end where they land
    auto& vfx = o.Attach<InGame::ParticleVfx>();
    vfx.useSoundOnCollision = true;
    vfx.sfx = engine::Ref<SFXPlayer>(sfx);
    o.Activate();
    // 40 frames are two thirds of a second, well within the lifetime of 2, so the drops end by
    // landing and not by age.
    engine::Engine::RunFrames(40);
    EXPECT_EQ(sfx.PlayCount(), 3);
    EXPECT_NEAR(soundObject.GetTransform().Position().y, -0.5f, 0.05f) << "moved to the hit point";
}

}  // namespace
