/*
 * Groups clips under string keys and plays a key's clips in turn, one per call, in the order they
 * were added.
 */
#include "KivAudio/SFXPlayer.h"

#include "platform/audio/SoundSource.h"
#include "platform/scene/SceneObject.h"

void SFXPlayer::AddToBundle(std::string key, std::shared_ptr<engine::AudioClip> clip) {
    // Refusing null here means a bundle starts with a real clip, so PlayByKey never takes a
    // remainder by zero for it.
    if (!clip) return;
    for (Bundle& b : bundles_) {
        if (b.key == key) {
            b.clips.push_back(std::move(clip));
            return;
        }
    }
    bundles_.push_back({std::move(key), {std::move(clip)}, 0});
}

void SFXPlayer::PlayByKey(std::string_view key) {
    for (Bundle& b : bundles_) {
        if (b.key != key) continue;
        const auto& clip = b.clips[b.next];
        // With three clips the index runs 0, 1, 2, 0.
        b.next = (b.next + 1) % b.clips.size();
        if (auto* source = Object().Find<engine::SoundSource>()) source->PlayOnce(clip);
        lastPlayed_.assign(key);
        ++plays_;
        return;
    }
}
