#include "platform/input/InputPlayback.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/input/ActionBindings.h"
#include "platform/input/InputFeed.h"
#include "platform/runtime/Engine.h"

namespace engine {
namespace {

// The key the player has bound to the action now, so a script acts as its presses would.
std::optional<std::string_view> KeyFor(std::string_view action) {
    const auto bindable = ActionBindings::Named(action == "cancel" ? "back" : action);
    if (!bindable) return InputScript::KeyOf(action);
    if (const auto key = ActionBindings::Current().FirstKey(*bindable)) return InfoOf(*key).name;
    return std::nullopt;
}

}  // namespace

InputPlayback::InputPlayback(const InputScript& script) : script_(script) {
    device_ = InputFeed::Connect(DeviceKind::Keyboard, "Input playback");
    system_ = Engine::AddSystem(FramePhase::Input, [this] { OnInputPhase(); });
}

void InputPlayback::Prepare() {
    prepared_ = true;
    std::vector<std::string> unbound;
    for (const ScriptedPress& press : script_.Presses()) {
        const auto key = KeyFor(press.action);
        if (!key) {
            if (std::find(unbound.begin(), unbound.end(), press.action) == unbound.end()) {
                unbound.push_back(press.action);
                Log::Warning("Input playback: no key is bound to " + press.action + "; its presses are left out");
            }
            continue;
        }
        events_.push_back({press.from, true, *key});
        events_.push_back({press.to + 1, false, *key});
    }
    // Releases before presses on a shared frame, so back-to-back presses are two presses.
    std::stable_sort(events_.begin(), events_.end(), [](const KeyEvent& a, const KeyEvent& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.down && b.down);
    });
    // Only the first press of overlapping holds and the last release reach the keyboard.
    std::vector<std::pair<std::string_view, int>> held;
    std::erase_if(events_, [&held](const KeyEvent& e) {
        auto it = std::find_if(held.begin(), held.end(), [&e](const auto& h) { return h.first == e.key; });
        if (it == held.end()) it = held.insert(held.end(), {e.key, 0});
        it->second += e.down ? 1 : -1;
        return e.down ? it->second != 1 : it->second != 0;
    });
}

InputPlayback::~InputPlayback() {
    Engine::RemoveSystem(system_);
    InputFeed::Disconnect(device_);
}

void InputPlayback::OnInputPhase() {
    if (!prepared_) Prepare();
    const long long frame = Time::FrameCount();
    bool any = false;
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const KeyEvent& e = events_[next_];
        if (e.down) {
            InputFeed::Press(device_, e.key);
        } else {
            InputFeed::Release(device_, e.key);
        }
        any = true;
    }
    // This frame, not the next: the feed's own pass may already have run.
    if (any) InputFeed::DispatchQueued();
}

}  // namespace engine
