/*
 * Builds the reverb zone and the music zone, and supplies the table of interface sounds. Both
 * zones rest on gates made of two touching trigger volumes, with a GateEntryEvent that reports
 * crossings inwards and outwards. The reverb zone answers both directions, the music zone only the
 * inward one. The music zone's track and fade come from level options through MusicZoneOptions.
 */
#include "content/templates/SoundTemplates.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "content/templates/TemplateParts.h"
#include "gates/GateEntryEvent.h"
#include "platform/assets/Assets.h"
#include "platform/audio/ReverbZone.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/core/Log.h"
#include "pool/ReusableObject.h"
#include "sound/BGMChanger.h"
#include "sound/LocalReverbZone.h"
#include "sound/UICachedData.h"

namespace content {
namespace {

using KivUtility::GateEntry::GateCheckTrigger;
using KivUtility::GateEntry::GateEntryEvent;

constexpr float kVolumeWidth = 0.5f;
constexpr float kVolumeHeight = 12;

// Makes one half of a gate, its centre shifted by x. With a height of 12 it reaches 6 above and 6
// below the gate's position.
GateCheckTrigger& Volume(engine::SceneObject& gate, const char* name, float x) {
    auto& object = parts::Child(gate, name, {x, 0, 0});
    object.SetLayer(engine::Layers::IndexOf("Trigger"));
    auto& box = object.Attach<engine::BoxCollider>();
    box.SetSize({kVolumeWidth, kVolumeHeight, 1});
    box.SetTrigger(true);
    auto& volume = object.Attach<GateCheckTrigger>();
    volume.boxCollider = engine::Ref<engine::BoxCollider>(box);
    // The heroine vanishes inside on a restart; the restart already returns the zone to idle.
    volume.useExitOnDisableOnStay = true;
    return volume;
}

// Joins two volumes side by side: the outer spans x -0.5 to 0, the inner 0 to 0.5, meeting at the
// gate's centre. Coming in runs the zone and going out restarts it.
GateEntryEvent& Gate(engine::SceneObject& root, const char* name, LocalReverbZone& zone) {
    auto& object = parts::Child(root, name, {});
    GateCheckTrigger& outer = Volume(object, "Outer", -kVolumeWidth / 2);
    GateCheckTrigger& inner = Volume(object, "Inner", kVolumeWidth / 2);
    auto& gate = object.Attach<GateEntryEvent>();
    gate.outer = engine::Ref<GateCheckTrigger>(outer);
    gate.inner = engine::Ref<GateCheckTrigger>(inner);
    engine::Ref<LocalReverbZone> ref(zone);
    gate.OnComeIn.Add([ref] { if (auto* z = ref.Get()) z->Run(); });
    gate.OnGoOut.Add([ref] { if (auto* z = ref.Get()) z->Restart(); });
    return gate;
}

engine::SceneObject& BuildLocalReverbZone(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Local Reverb Zone", parent);
    auto& reverb = root.Attach<engine::ReverbZone>();
    reverb.SetPreset(engine::ReverbPreset::StoneRoom);
    reverb.SetMinDistance(20);
    reverb.SetMaxDistance(40);
    reverb.SetEnabled(false);  // on while the heroine is inside
    auto& zone = root.Attach<LocalReverbZone>();
    // The zone must exist before its gates, whose handlers refer to it. Both gates are made at the
    // root's origin, so they overlap until they are moved apart.
    zone.gate1 = engine::Ref<GateEntryEvent>(Gate(root, "Gate 1", zone));
    zone.gate2 = engine::Ref<GateEntryEvent>(Gate(root, "Gate 2", zone));
    return root;
}

// The tracks a music zone can start, by its intOption.
constexpr const char* kZoneTracks[] = {"music_title_loop",    "music_chapter1_loop", "music_chapter2_loop",
                                       "music_chapter3_loop", "music_chapter4_loop", "music_inverted_loop",
                                       "music_cutscene_loop", "music_ending_loop"};

// Picks the zone's track from the level's options.
class MusicZoneOptions : public ReusableObject {
public:
    // Applies track and fade together or not at all: a number outside 0 to 7 is logged, and the
    // early return leaves both the earlier track and the earlier fade in place.
    void SetOptionValue(const stage::OptionValue& optionValue) override {
        ReusableObject::SetOptionValue(optionValue);
        auto* changer = Object().Find<BGMChanger>();
        const int track = optionValue.intOption;
        if (!changer) return;
        if (track < 0 || track >= static_cast<int>(std::size(kZoneTracks))) {
            engine::Log::Error("Music Zone: no track " + std::to_string(track) + "; the zone plays " + changer->bgm.id);
            return;
        }
        // Replaced only when the track differs, so applying the same options again keeps the
        // existing reference.
        if (changer->bgm.id != kZoneTracks[track]) changer->bgm = sound::AudioReference(kZoneTracks[track]);
        // Zero and negative fades both become 2 seconds; 0.5 stays 0.5.
        changer->fadeDuration = optionValue.floatOption1 > 0 ? optionValue.floatOption1 : 2;
    }
    // Works backwards from the changer's state, finding the track number by its id. The fade is
    // the one in effect, so options of track 3 and fade 0 read back as 3 and 2. An id outside the
    // table leaves the number at its default.
    [[nodiscard]] stage::OptionValue GetOptionValue() const override {
        stage::OptionValue value;
        if (const auto* changer = Object().Find<BGMChanger>()) {
            for (int i = 0; i < static_cast<int>(std::size(kZoneTracks)); ++i) {
                if (changer->bgm.id == kZoneTracks[i]) value.intOption = i;
            }
            value.floatOption1 = changer->fadeDuration;
        }
        return value;
    }
};

engine::SceneObject& BuildMusicZone(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Music Zone", parent);
    auto& changer = root.Attach<BGMChanger>();
    // Starts on a valid track, so a zone whose option is rejected still has music to play.
    changer.bgm = sound::AudioReference(kZoneTracks[1]);
    root.Attach<MusicZoneOptions>();
    // Wired by hand because Gate() ties its events to a reverb zone.
    auto& gate = parts::Child(root, "Gate", {});
    GateCheckTrigger& outer = Volume(gate, "Outer", -kVolumeWidth / 2);
    GateCheckTrigger& inner = Volume(gate, "Inner", kVolumeWidth / 2);
    auto& entry = gate.Attach<GateEntryEvent>();
    entry.outer = engine::Ref<GateCheckTrigger>(outer);
    entry.inner = engine::Ref<GateCheckTrigger>(inner);
    // Only coming in has a handler, so leaving the zone doesn't bring the earlier music back.
    entry.OnComeIn.Add([ref = engine::Ref<BGMChanger>(changer)] { if (auto* c = ref.Get()) c->Change(); });
    return root;
}

nlohmann::json InterfaceSounds() {
    nlohmann::json pairs = nlohmann::json::array();
    const std::pair<UISoundType, const char*> kSounds[] = {
        {UISoundType::highlight, "highlight"}, {UISoundType::click, "click"},       {UISoundType::click1, "click1"},
        {UISoundType::click2, "click2"},       {UISoundType::melodyUp, "melodyUp"}, {UISoundType::fade_whoosh_delay, "fade_whoosh_delay"}};
    // The JSON library reads a list of name and value pairs as an object, so each row becomes one
    // with the enum's number under "type" and the clip's name under "clip".
    for (const auto& [type, clip] : kSounds) pairs.push_back({{"type", static_cast<int>(type)}, {"clip", clip}});
    return {{"pairs", pairs}};
}

}  // namespace

void RegisterSoundTemplates() {
    engine::Assets::RegisterTemplate("Local Reverb Zone", "Local Reverb Zone", BuildLocalReverbZone);
    engine::Assets::RegisterTemplate("Music Zone", "Music Zone", BuildMusicZone);
    // Unlike the two builders above, which are passed on as functions, this table is built at once
    // and handed over as data.
    engine::Assets::RegisterBuiltin(UICachedData::kResourceName, InterfaceSounds());
}

}  // namespace content
