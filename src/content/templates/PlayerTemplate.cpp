/*
 * Assembles the player object in code: physics body, capsule and animator first, then child
 * objects for particles and sounds, then the character and its presentation. The children come
 * first because the character's fields are filled from them at the end, as references. Its events
 * for landing and restarting are also wired to sounds here. Registration only hands over the
 * builder, so effects and clips are looked up when a player is built.
 */
#include "content/templates/PlayerTemplate.h"

#include <string>

#include "particles/VfxCaller.h"
#include "sound/LocalReverbZone.h"
#include "sound/LoopSFXPlayer.h"
#include "sound/SFXPlayer.h"
#include "content/animators/PlayerAnimatorController.h"
#include "content/templates/HeroineFigure.h"
#include "content/templates/TemplateParts.h"
#include "core/CachePool.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ReverbZone.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerCharacter.h"
#include "player/PlayerPresentation.h"

namespace content {
namespace {

using parts::Child;

// Pairs the tag a sound is stored under with the ending of its clip's name, so the two may be
// spelt differently.
struct Surface {
    std::string_view tag;
    std::string_view file;  // the clip names' spelling of the tag
};
// Footsteps and jumps both walk this table, so a surface added here needs a "footstep_" clip and a
// "jump_" clip.
constexpr Surface kSurfaces[] = {{CachePool::tag_untagged, "untagged"}, {CachePool::tag_grass, "grass"},
                                 {CachePool::tag_water, "water"},       {CachePool::tag_snow, "snow"},
                                 {CachePool::tag_metal, "metal"},       {CachePool::tag_hardMetal, "hard_metal"},
                                 {CachePool::tag_ice, "ice"},           {CachePool::tag_brick, "brick"}};

// Null when the generated clip is absent (a build without sounds): that sound stays silent.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return parts::Clip(name, "the heroine's sound"); }

// Makes a child with its own source and one sound per row of kSurfaces, stored under the surface's
// tag. The clip name is the prefix plus the file spelling: "footstep_" and "hard_metal" give
// "footstep_hard_metal". An absent clip is still passed on, as null, under its tag.
SFXPlayer& SurfaceSounds(engine::SceneObject& root, std::string name, const std::string& prefix) {
    auto& object = Child(root, std::move(name), {});
    object.Attach<engine::SoundSource>();
    auto& player = object.Attach<SFXPlayer>();
    for (const Surface& s : kSurfaces) player.AddToBundle(std::string(s.tag), Clip(prefix + std::string(s.file)));
    return player;
}

// Copies of the effect are shared by every caller of it.
InGame::VfxCaller& EffectCaller(engine::SceneObject& root, const char* name, const char* effect) {
    auto& caller = Child(root, name, {}).Attach<InGame::VfxCaller>();
    // The effect may have no prototype. The template then stays unset, while the caller itself is
    // still made and returned, so the character's reference to it can be filled either way.
    if (engine::SceneObject* prototype = engine::Assets::Prototype(effect)) {
        caller.vfxTemplate = engine::Ref<InGame::ParticleVfx>(prototype->Find<InGame::ParticleVfx>());
    }
    caller.isGlobal = true;
    caller.num = 3;
    return caller;
}

// Builds the parts in dependency order and returns the root. Each child hangs from the root, so
// its offset is measured from her feet.
engine::SceneObject& BuildPlayer(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Player", parent);
    root.SetLayer(engine::Layers::IndexOf("Player"));
    // This yaw carries local +z onto world +x, so the front particle point at z 0.6 lies 0.6 to
    // her right in the world.
    root.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // facing right, as authored
    auto& body = root.Attach<engine::RigidBody>();
    // Without the lock, contacts could tip the capsule over; her turning is left to code.
    body.SetRotationLocked(true);
    auto& capsule = root.Attach<engine::CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2);
    // A height of 2 centred at y 1 spans y 0 to 2, which puts the origin at her feet. If the
    // height changes, the centre must stay at half of it.
    capsule.SetCentre({0, 1, 0});
    root.Attach<engine::Animator>().SetController(PlayerAnimatorController());

    auto& anchor = Child(root, "CameraAnchor", {0, 1, 0});
    // Local z is the facing side: the body turns about y to face along x.
    auto& front = Child(root, "FrontParticlePoint", {0, 0.3f, 0.6f});
    auto& jumpVfx = EffectCaller(root, "JumpVfxCaller", "Jump Dust");
    auto& waterVfx = EffectCaller(root, "WaterVfxCaller", "Water Splash");
    auto& flyObject = Child(root, "FlyVfx", {0, 1, 0});
    auto& flyVfx = flyObject.Attach<engine::ParticleSystem>();
    flyVfx.main.looping = true;
    flyVfx.main.speed = {0.5f};
    flyVfx.main.startSize = {0.3f};
    // Both colours are the same, so the start colour doesn't vary between particles.
    flyVfx.main.startColor = {engine::Color{1, 0.95f, 0.7f}, engine::Color{1, 0.95f, 0.7f}};
    flyVfx.emission.rateOverTime = {40};
    flyVfx.overLifetime.fadeColor = true;
    flyObject.Attach<engine::ParticleRenderer>().SetGlow(0.8f);  // the wisp glows
    // Off from the start, so nothing is emitted until the object is activated.
    flyObject.Deactivate();
    auto& movementObject = Child(root, "MovementParticle", {0, 0.1f, 0});
    auto& movement = movementObject.Attach<engine::ParticleSystem>();
    movementObject.Attach<engine::ParticleRenderer>().SetGlow(0.3f);
    movement.main.looping = true;
    movement.main.lifetime = {0.4f};
    movement.main.speed = {1};
    movement.main.startSize = {0.15f};
    movement.emission.rateOverTime = {0};
    // With no rate over time, particles come only from movement: 2 units travelled give about 6,
    // and standing still gives none.
    movement.emission.rateOverDistance = {3};
    movement.overLifetime.fadeColor = true;
    auto& featherEndObject = Child(root, "FeatherJumpVfx", {0, 1, 0});
    auto& featherEnd = featherEndObject.Attach<engine::ParticleSystem>();
    // The object starts switched off and goes off again once the system stops, so it has to be
    // activated each time the effect is wanted.
    featherEnd.main.stopAction = engine::ParticleStopAction::Deactivate;
    featherEnd.emission.rateOverTime = {0};
    featherEnd.emission.bursts.push_back({0, 20, 1, 0});
    featherEndObject.Attach<engine::ParticleRenderer>().SetGlow(0.5f);
    featherEndObject.Deactivate();
    SFXPlayer& footsteps = SurfaceSounds(root, "FootstepSound", "footstep_");
    SFXPlayer& jumps = SurfaceSounds(root, "JumpSound", "jump_");

    auto& featherObject = Child(root, "FeatherSound", {});
    featherObject.Attach<engine::SoundSource>();
    // Only the loop is set. Intro, outro and the separate loop source keep their defaults, unlike
    // in the slow-motion player below.
    auto& featherLoop = featherObject.Attach<LoopSFXPlayer>();
    featherLoop.loop = Clip("feather_loop");
    auto& slowObject = Child(root, "SlowMotionSound", {});
    slowObject.Attach<engine::SoundSource>();
    auto& slowLoop = slowObject.Attach<LoopSFXPlayer>();
    // The loop has a source of its own, so its fade-in and fade-out leave the intro alone.
    auto& slowLoopSource = Child(slowObject, "SlowMotionLoop", {}).Attach<engine::SoundSource>();
    slowLoop.audioSourceForLoop = engine::Ref<engine::SoundSource>(slowLoopSource);
    slowLoop.intro = Clip("slowmotion_intro");
    slowLoop.loop = Clip("slowmotion_loop");
    slowLoop.outro = Clip("slowmotion_outro");
    auto& landingObject = Child(root, "LandingSound", {});
    landingObject.Attach<engine::SoundSource>();
    auto& landing = landingObject.Attach<SFXPlayer>();
    // The landing handler plays this by position, not by key, so it must stay the first sound
    // added.
    landing.AddToBundle("landing", Clip("landing"));
    auto& flightObject = Child(root, "FlightSound", {});
    flightObject.Attach<engine::SoundSource>();
    auto& flight = flightObject.Attach<SFXPlayer>();
    flight.AddToBundle("flight", Clip("flight"));
    auto& reverbObject = Child(root, "SlowMotionReverb", {});
    auto& reverb = reverbObject.Attach<engine::ReverbZone>();
    reverb.SetPreset(engine::ReverbPreset::Psychotic);
    reverb.SetMinDistance(30);
    reverb.SetMaxDistance(60);
    reverb.SetEnabled(false);  // on while slow motion lasts
    auto& reverbZone = reverbObject.Attach<LocalReverbZone>();
    // No gates are assigned to this zone; the character is given a reference to it instead.
    reverbZone.usedAsNormalObject = true;

    auto& character = root.Attach<PlayerCharacter>();
    // After the character, whose events it hears.
    auto& presentation = root.Attach<PlayerPresentation>();
    // One mask serves the ground, footstep and head checks alike. Objects on other layers,
    // "Trigger" among them, are in none of the three.
    const engine::LayerMask ground = engine::Layers::MaskOf({"Default", "2F"});
    character.groundLayerMask = ground;
    character.footstepLayerMask = ground;
    character.headLayerMask = ground;
    // The figure needs the presentation, which in turn must follow the character, so this can't
    // move up among the other parts.
    character.renderers = BuildHeroineFigure(root, presentation);
    character.cameraAnchor = engine::Ref<engine::SceneObject>(anchor);
    character.frontParticlePoint = engine::Ref<engine::SceneObject>(front);
    character.jumpVfxCaller = engine::Ref<InGame::VfxCaller>(jumpVfx);
    character.waterVfxCaller = engine::Ref<InGame::VfxCaller>(waterVfx);
    character.flyVfx = engine::Ref<engine::ParticleSystem>(flyVfx);
    character.movementParticle = engine::Ref<engine::ParticleSystem>(movement);
    character.featherJumpVfx = engine::Ref<engine::ParticleSystem>(featherEnd);
    character.featherSfxPlayer = engine::Ref<LoopSFXPlayer>(featherLoop);
    character.footstepSoundPlayer = engine::Ref<SFXPlayer>(footsteps);
    character.jumpSoundPlayer = engine::Ref<SFXPlayer>(jumps);
    character.slowMotionSfxPlayer = engine::Ref<LoopSFXPlayer>(slowLoop);
    character.slowMotionReverbZone = engine::Ref<LocalReverbZone>(reverbZone);
    // The handler keeps a reference and asks it for the player at each event, so a player that is
    // gone means silence rather than a null dereference.
    character.OnGrounded.Add([ref = engine::Ref<SFXPlayer>(landing)] {
        if (SFXPlayer* player = ref.Get()) player->PlayByIndex(0);
    });
    // The "flight" sound belongs to a restart; nothing here ties it to the FlyVfx particles.
    character.OnRestart.Add([ref = engine::Ref<SFXPlayer>(flight)] {
        if (SFXPlayer* player = ref.Get()) player->PlayByIndex(0);
    });
    return root;
}

}  // namespace

// "Jump Dust" and "Water Splash" are looked up while a player is being built, so they must be
// available by then, not yet at this call.
void RegisterPlayerTemplate() { engine::Assets::RegisterTemplate("Player", "Player", BuildPlayer); }

}  // namespace content
