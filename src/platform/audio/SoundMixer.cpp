/*
 * Builds the tree of mix groups and holds the mixer in use. Groups point up to their parents and
 * the mixer lists them in the order they were added, so lookups scan that list and a gain is
 * worked out by walking upwards. SetVolume changes one node; its sub-groups follow the next time
 * EffectiveVolume is asked.
 */
#include "platform/audio/SoundMixer.h"

#include <algorithm>

#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {

std::shared_ptr<SoundMixer>& CurrentMixer() {
    static std::shared_ptr<SoundMixer> mixer;
    [[maybe_unused]] static const bool kReset = ResetRegistry::Register("SoundMixer", [] { mixer.reset(); });
    return mixer;
}

}  // namespace

const std::shared_ptr<SoundMixer>& SoundMixer::Current() { return CurrentMixer(); }
void SoundMixer::SetCurrent(std::shared_ptr<SoundMixer> mixer) { CurrentMixer() = std::move(mixer); }

// path_ needs name_ already set and parent not yet moved, which relies on the order the members
// are declared in.
MixGroup::MixGroup(std::string name, std::shared_ptr<MixGroup> parent)
    : name_(std::move(name)), path_(parent ? parent->Path() + "/" + name_ : name_), parent_(std::move(parent)) {}

void MixGroup::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

float MixGroup::EffectiveVolume() const {
    // With Master at 0.5 and Music at 0.4, Music gives 0.2.
    float gain = volume_;
    for (const MixGroup* g = parent_.get(); g; g = g->parent_.get()) gain *= g->volume_;
    return gain;
}

std::shared_ptr<SoundMixer> SoundMixer::CreateDefault() {
    auto mixer = std::make_shared<SoundMixer>();
    // Must be added first, as Master() returns the front group.
    auto master = mixer->AddGroup("Master", nullptr);
    mixer->AddGroup("Music", master);
    mixer->AddGroup("Effects", master);
    return mixer;
}

std::shared_ptr<MixGroup> SoundMixer::AddGroup(std::string name, const std::shared_ptr<MixGroup>& parent) {
    return groups_.emplace_back(std::make_shared<MixGroup>(std::move(name), parent));
}

std::vector<std::shared_ptr<MixGroup>> SoundMixer::GroupsMatching(std::string_view fragment) const {
    std::vector<std::shared_ptr<MixGroup>> found;
    for (const auto& g : groups_) {
        // The whole path is searched, so "Master" finds Music and Effects too.
        if (g->Path().find(fragment) != std::string::npos) found.push_back(g);
    }
    return found;
}

std::shared_ptr<MixGroup> SoundMixer::Find(std::string_view path) const {
    const auto it = std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g->Path() == path; });
    return it == groups_.end() ? nullptr : *it;
}

}  // namespace engine
