#include "sound/SFXPlayer.h"

#include "platform/audio/SoundSource.h"
#include "platform/scene/SceneObject.h"

void SFXPlayer::AddToBundle(std::string key, std::shared_ptr<engine::AudioClip> clip) {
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
        if (b.key == key) {
            Play(b);
            return;
        }
    }
}

void SFXPlayer::PlayByIndex(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < bundles_.size()) Play(bundles_[static_cast<std::size_t>(index)]);
}

void SFXPlayer::Play(Bundle& b) {
    const auto& clip = b.clips[b.next];
    b.next = (b.next + 1) % b.clips.size();
    if (auto* source = Object().Find<engine::SoundSource>()) source->PlayOnce(clip);
    lastPlayed_ = b.key;
    ++plays_;
}
