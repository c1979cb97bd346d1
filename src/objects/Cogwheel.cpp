/*
 * Switches a wheel between turning, when its colliders are triggers, and standing, when they are
 * solid. Placement options, reuse, restart and switch broadcasts all go through SetEnableRotate,
 * which sets the sound, the spin tween, the layer and the colliders together. The frame update
 * then adds the steady turning, while the tween adds the spin-up or the coast.
 */
#include "objects/Cogwheel.h"

#include <cmath>

#include "objects/IceSwitch.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "sound/LoopSFXPlayer.h"
#include "stage/StageManager.h"

namespace {

// The share of a second's turn the spin-up and the coast add to the steady turning.
constexpr float kSpinShare = 0.66f;

}  // namespace

void Cogwheel::OnCreate() {
    DeadZone::OnCreate();
    _colliders = Object().FindAll<engine::Collider>();
    // Must be read before the first SetEnableRotate, which overwrites the object's layer.
    standingLayer_ = Object().Layer();
    turningLayer_ = engine::Layers::IndexOf("Trigger");
    loopSfxPlayer_ = engine::Ref<LoopSFXPlayer>(Object().Find<LoopSFXPlayer>());
}

void Cogwheel::OnEnable() {
    DeadZone::OnEnable();
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->AddRestartableObject(*this);
    IceSwitch::OnTriggered().Add(this, &Cogwheel::ChangeActivation);
}

void Cogwheel::OnDisable() {
    DeadZone::OnDisable();
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
    IceSwitch::OnTriggered().Remove(this, &Cogwheel::ChangeActivation);
}

void Cogwheel::SetEnableRotate(bool value) {
    if (LoopSFXPlayer* loop = loopSfxPlayer_.Get()) {
        if (value) {
            loop->Play();
        } else if (loop->NowPlaying()) {  // a loop that is not playing has no outro to play
            loop->Stop(true);
        }
    }
    // Only a real change spins the wheel up or down; a restart of a wheel that already turns still
    // rewrites the sound, layer and colliders.
    if (value != _enableRotate) {
        if (engine::SceneObject* wheel = mesh.Get()) {
            // At a speed of 100 this is 66 degrees over the second; a negative speed turns the
            // other way.
            const float turn = startSpeed * kSpinShare;
            const engine::Vector3 degrees = useYAxis ? engine::Vector3{0, turn, 0} : engine::Vector3{0, 0, turn};
            spinTween_.Discard();  // a quick toggle starts afresh rather than fighting the last one
            spinTween_ = engine::Tweens::RotateBy(wheel->GetTransform(), degrees, 1, engine::TransformSpace::Local)
                             .UsingClock(engine::TweenClock::RealFrame)
                             .WithEase(value ? engine::Ease::QuadraticIn : engine::Ease::BackOut);
        }
    }
    _enableRotate = value;
    Object().SetLayer(value ? turningLayer_ : standingLayer_);
    for (engine::Collider* collider : _colliders) collider->SetTrigger(value);
}

void Cogwheel::ChangeActivation(int channel) {
    // Every enabled wheel hears each broadcast, so the channel picks out the ones meant.
    if (channel == eventChannel) SetEnableRotate(!_enableRotate);
}

void Cogwheel::OnFrame() {
    DeadZone::OnFrame();
    // A stopped wheel gets no steady turning, which leaves the coast to the tween alone.
    if (!_enableRotate) return;
    engine::SceneObject* wheel = mesh.Get();
    if (!wheel) return;
    const float a = startSpeed * engine::Time::FrameSeconds();
    // Holds this frame's step, not a running total. Dropping a full circle does not change the
    // rotation: 400 degrees becomes 40.
    _currentAngle = a > 360 ? a - 360 : a;
    engine::Transform& t = wheel->GetTransform();
    const engine::Vector3 axis = useYAxis ? engine::Vector3::Up() : engine::Vector3::Forward();
    // Multiplying on the right turns the wheel about its own axis, even when it is tilted.
    t.SetRotation(t.Rotation() * engine::Quaternion::AngleAxis(_currentAngle, axis));
}

void Cogwheel::SetOptionValue(const stage::OptionValue& optionValue) {
    eventChannel = optionValue.intOption;
    startSpeed = optionValue.floatOption1;
    startWithStop = optionValue.boolOption;
    if (LoopSFXPlayer* loop = loopSfxPlayer_.Get()) {
        using engine::math::Clamp01;
        using engine::math::Lerp;
        // Scale 1 gives size 0.5, hence volume 0.6 and distance 65; from scale 2 upward the size
        // stays at 1.
        const float size = Clamp01(GetTransform().LocalScale().x * 0.5f);
        loop->volumeOverride = Lerp(0.5f, 0.7f, size);
        if (engine::SoundSource* source = loop->AudioSource()) {
            source->SetMaxDistance(Lerp(50, 80, size));
            // The speed's sign is dropped, so both directions sound alike: 150 gives pitch 0.9,
            // and 300 or more gives 1.1.
            source->SetPitch(Lerp(0.7f, 1.1f, Clamp01(std::fabs(startSpeed) / 300)));
        }
    }
    // Comes last because the spin-up reads the new startSpeed.
    SetEnableRotate(!startWithStop);
}

stage::OptionValue Cogwheel::GetOptionValue() const {
    stage::OptionValue options;
    options.intOption = eventChannel;
    options.floatOption1 = startSpeed;
    options.boolOption = startWithStop;
    return options;
}

void Cogwheel::Restart() { SetEnableRotate(!startWithStop); }

void Cogwheel::Reuse(const stage::TransformData& tData) {
    DeadZone::Reuse(tData);
    SetEnableRotate(!startWithStop);
}
