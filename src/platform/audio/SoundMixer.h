#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A node of the mixer tree. Its gain applies to every source routed to it and to its
// sub-groups; the products are taken in our code, the device never sees groups.
class MixGroup {
public:
    MixGroup(std::string name, std::shared_ptr<MixGroup> parent);

    [[nodiscard]] const std::string& Name() const { return name_; }
    // Names from the root down, joined by '/': "Master/Music".
    [[nodiscard]] const std::string& Path() const { return path_; }
    [[nodiscard]] const std::shared_ptr<MixGroup>& Parent() const { return parent_; }

    // Linear gain, 0 silent to 1 unchanged.
    [[nodiscard]] float Volume() const { return volume_; }
    void SetVolume(float volume);
    // This group's volume times every ancestor's.
    [[nodiscard]] float EffectiveVolume() const;

private:
    std::string name_;
    std::string path_;
    std::shared_ptr<MixGroup> parent_;
    float volume_ = 1;
};

// The game's mixer: "Master" with "Music" and "Effects" under it.
class SoundMixer {
public:
    static std::shared_ptr<SoundMixer> CreateDefault();
    // The mixer the game plays through, set at start-up; null before (and in tests that set
    // none), when sources keep their own volume.
    [[nodiscard]] static const std::shared_ptr<SoundMixer>& Current();
    static void SetCurrent(std::shared_ptr<SoundMixer> mixer);

    [[nodiscard]] const std::shared_ptr<MixGroup>& Master() const { return groups_.front(); }
    [[nodiscard]] std::shared_ptr<MixGroup> Music() const { return Find("Master/Music"); }
    [[nodiscard]] std::shared_ptr<MixGroup> Effects() const { return Find("Master/Effects"); }
    // Every group whose path contains `fragment`, in creation order (parents first).
    [[nodiscard]] std::vector<std::shared_ptr<MixGroup>> GroupsMatching(std::string_view fragment) const;
    [[nodiscard]] std::shared_ptr<MixGroup> Find(std::string_view path) const;

    std::shared_ptr<MixGroup> AddGroup(std::string name, const std::shared_ptr<MixGroup>& parent);

private:
    std::vector<std::shared_ptr<MixGroup>> groups_;
};

}  // namespace engine
