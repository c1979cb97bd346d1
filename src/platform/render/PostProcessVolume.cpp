#include "platform/render/PostProcessVolume.h"

#include <algorithm>

#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {
std::vector<PostProcessVolume*>& Registry() {
    static std::vector<PostProcessVolume*> running;
    return running;
}
const bool kRegistered = ResetRegistry::Register("PostProcessVolume", [] { Registry().clear(); });
}  // namespace

PostSettings PostProcessVolume::Current() {
    const PostProcessVolume* best = nullptr;
    for (const PostProcessVolume* v : Registry()) {
        if (!best || v->priority_ > best->priority_) best = v;
    }
    return best ? best->settings : PostSettings{};
}

void PostProcessVolume::OnEnable() { Registry().push_back(this); }

void PostProcessVolume::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace engine
