/*
 * Sets up music, ambience and reverb for scenes. A single scene gets one music changer, while a
 * level gets one per chapter, all created up front, plus a reverb zone that covers everything.
 * When a stage finishes loading, a handler on the stage manager picks the preset and changer for
 * its chapter.
 */
#include "content/scenes/SceneMusic.h"

#include <array>

#include "platform/audio/ReverbZone.h"
#include "platform/scene/SceneObject.h"
#include "sound/GlobalReverbZone.h"
#include "stage/StageManager.h"

namespace content {
namespace {

constexpr int kChapters = 4;
// Stone ruins at dusk, a cave, a forest in the rain, a clock tower.
constexpr std::array<engine::ReverbPreset, kChapters> kChapterReverb{
    engine::ReverbPreset::Alley, engine::ReverbPreset::Cave, engine::ReverbPreset::Forest,
    engine::ReverbPreset::StoneRoom};
// Far enough to reach every sound of a level wherever the level lies.
constexpr float kEverywhere = 100000;

BGMChanger& Changer(engine::SceneObject& object, const std::string& music, const std::string& ambience,
                    ChangeTiming timing) {
    auto& changer = object.Attach<BGMChanger>();
    changer.changeTiming = timing;
    changer.bgm = sound::AudioReference(music);
    // With an empty ambience name, or a clip that fails to load, no source is created and the
    // changer's ambience reference stays as it was.
    if (!ambience.empty()) {
        if (auto clip = sound::AudioReference(ambience).Load()) {
            auto& source = engine::SceneObject::Create("Ambience", &object.GetTransform()).Attach<engine::SoundSource>();
            source.SetClip(std::move(clip));
            source.SetLoop(true);
            // Keeps the level-wide reverb zone from colouring the ambience loop.
            source.SetIgnoreReverbZones(true);
            changer.ambience = engine::Ref<engine::SoundSource>(source);
        }
    }
    return changer;
}

}  // namespace

BGMChanger& SceneMusic(const std::string& music, const std::string& ambience, ChangeTiming timing) {
    return Changer(engine::SceneObject::Create("Scene Music"), music, ambience, timing);
}

void LevelSound(stage::StageManager& manager) {
    auto& reverbObject = engine::SceneObject::Create("Level Reverb");
    auto& reverb = reverbObject.Attach<engine::ReverbZone>();
    reverb.SetMinDistance(kEverywhere);
    reverb.SetMaxDistance(kEverywhere * 2);
    reverbObject.Attach<GlobalReverbZone>();

    auto& music = engine::SceneObject::Create("Level Music");
    std::array<engine::Ref<BGMChanger>, kChapters> changers;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        const std::string n = std::to_string(chapter);
        auto& holder = engine::SceneObject::Create("Chapter " + n, &music.GetTransform());
        // Manual timing leaves the start to the handler below, which calls Change() on the one
        // changer that is needed. The clip names are built from the chapter number, such as
        // "music_chapter2_loop".
        changers[static_cast<std::size_t>(chapter - 1)] = engine::Ref<BGMChanger>(
            Changer(holder, "music_chapter" + n + "_loop", "ambience_chapter" + n + "_loop", ChangeTiming::Manual));
    }
    // A level of the same chapter keeps the music playing; only a new chapter changes it.
    manager.OnStageLoadComplete.Add([&manager, changers, reverbRef = engine::Ref<engine::ReverbZone>(reverb),
                                     playing = 0]() mutable {
        const int chapter = manager.Chapter();
        // An out-of-range chapter leaves the current sound and the remembered chapter alone, so
        // loading chapters 2, 9 and 2 in turn changes the music once.
        if (chapter < 1 || chapter > kChapters || chapter == playing) return;
        playing = chapter;
        const auto index = static_cast<std::size_t>(chapter - 1);
        if (engine::ReverbZone* zone = reverbRef.Get()) zone->SetPreset(kChapterReverb[index]);
        if (BGMChanger* changer = changers[index].Get()) changer->Change();
    });
}

}  // namespace content
