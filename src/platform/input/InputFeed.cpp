/*
 * Tracks connected devices and the current value of each of their controls, and turns backend
 * reports into control changes for the action maps. Connecting takes effect at once, while values,
 * pointer moves and disconnects are checked, queued and applied in order by DispatchQueued in the
 * input phase. Handlers run inside that dispatch and may connect devices or send reports, so
 * device pointers are looked up afresh after them.
 */
#include "platform/input/InputFeed.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/input/ActionMap.h"
#include "platform/runtime/Engine.h"

namespace engine {
namespace {

struct Device {
    int id;
    DeviceKind kind;
    std::string name;
    std::vector<float> values;  // by control index
};

struct Report {
    // The kind decides which fields count: control and value for Value, control and position for
    // Pointer, the device alone for Disconnect.
    enum class Kind { Value, Pointer, Disconnect } kind;
    int device;
    ControlRef control;
    float value;
    Vector2 position;
};

struct Devices {
    std::vector<Device> connected;
    std::vector<Report> queued;
    std::vector<Report> dispatching;  // swapped with the queue so handlers may report more
    int lastId = 0;
};

Devices& State() {
    static Devices devices = [] {
        Devices d;
        d.queued.reserve(64);
        d.dispatching.reserve(64);
        return d;
    }();
    return devices;
}

const bool kHooked = [] {
    Engine::AddSystem(FramePhase::Input, [] { InputFeed::DispatchQueued(); });
    return ResetRegistry::Register("Input devices", [] {
        // lastId is kept so that ids stay unique across resets. The dispatching list is kept too,
        // since a reset may come from a handler while it is being walked; its remaining reports
        // then find no device and are skipped.
        auto& s = State();
        s.connected.clear();
        s.queued.clear();
    });
}();

Device* FindDevice(int id) {
    for (Device& d : State().connected) {
        if (d.id == id) return &d;
    }
    return nullptr;
}

std::optional<ControlRef> Lookup(int device, std::string_view control, bool position) {
    const Device* d = FindDevice(device);
    if (!d) {
        Log::Warning("Input: no connected device " + std::to_string(device) + "; report dropped");
        return std::nullopt;
    }
    const auto ref = FindControl(d->kind, control);
    // Pointer positions and valued controls are not interchangeable: pressing the mouse's
    // "position" or moving a pointer on "leftButton" is dropped here.
    if (!ref || InfoOf(*ref).isPosition != position) {
        Log::Warning("Input: " + std::string(DeviceKindName(d->kind)) + " has no " +
                     (position ? "pointer " : "") + "control \"" + std::string(control) + "\"; report dropped");
        return std::nullopt;
    }
    return ref;
}

void Queue(int device, std::string_view control, float value) {
    if (auto ref = Lookup(device, control, false)) {
        // The name is resolved now but the value is stored only at dispatch, so IsHeld does not
        // change until then.
        State().queued.push_back({Report::Kind::Value, device, *ref, std::clamp(value, 0.0f, 1.0f), {}});
    }
}

void ApplyValue(Device& d, ControlRef control, float value) {
    float& stored = d.values[control.index];
    const bool wasHeld = stored >= InputFeed::kHeldFrom;
    // Stored before routing, so a handler that asks IsHeld sees the new state. Going from 0.3 to
    // 0.7 gives wasHeld false and held true; going on to 0.9 gives true for both.
    stored = value;
    // Must stay the last use of d: a handler that connects a device may reallocate the list it
    // lives in.
    detail::RouteToEnabledMaps({d.id, control, wasHeld, value >= InputFeed::kHeldFrom, {}});
}

void ApplyDisconnect(int id) {
    Device* d = FindDevice(id);
    if (!d) return;
    for (std::size_t i = 0; i < d->values.size(); ++i) {
        // Sends a value of 0 for each held control, so actions hear a release while the device is
        // still listed.
        if (d->values[i] >= InputFeed::kHeldFrom) ApplyValue(*d, {d->kind, static_cast<std::uint16_t>(i)}, 0);
        d = FindDevice(id);  // handlers may have changed the device list
        if (!d) return;
    }
    Log::Info("Input: " + std::string(DeviceKindName(d->kind)) + " " + std::to_string(id) + " \"" + d->name +
              "\" disconnected");
    std::erase_if(State().connected, [id](const Device& x) { return x.id == id; });
}

}  // namespace

int InputFeed::Connect(DeviceKind kind, std::string name) {
    auto& s = State();
    const int id = ++s.lastId;
    Log::Info("Input: " + std::string(DeviceKindName(kind)) + " " + std::to_string(id) + " \"" + name + "\" connected");
    s.connected.push_back({id, kind, std::move(name), std::vector<float>(ControlsOf(kind).size(), 0.0f)});
    return id;
}

void InputFeed::Disconnect(int device) {
    if (!FindDevice(device)) {
        Log::Warning("Input: no connected device " + std::to_string(device) + " to disconnect");
        return;
    }
    // Queued behind the reports already made, so those are applied first; until the dispatch the
    // device still counts as connected.
    State().queued.push_back({Report::Kind::Disconnect, device, {}, 0, {}});
}

bool InputFeed::IsConnected(int device) { return FindDevice(device) != nullptr; }

void InputFeed::Press(int device, std::string_view control) { Queue(device, control, 1); }
void InputFeed::Release(int device, std::string_view control) { Queue(device, control, 0); }
void InputFeed::SetValue(int device, std::string_view control, float value) { Queue(device, control, value); }

void InputFeed::MovePointer(int device, std::string_view control, Vector2 position) {
    if (auto ref = Lookup(device, control, true)) {
        State().queued.push_back({Report::Kind::Pointer, device, *ref, 0, position});
    }
}

bool InputFeed::IsHeld(int device, std::string_view control) {
    const Device* d = FindDevice(device);
    const auto ref = d ? FindControl(d->kind, control) : std::nullopt;
    // A ref exists only when d does, so the access is guarded. A pointer position stores no value
    // and is never held.
    return ref && d->values[ref->index] >= kHeldFrom;
}

void InputFeed::DispatchQueued() {
    auto& s = State();
    // The queue takes over the emptied list with its capacity. Reports made by handlers land there
    // and wait for the next dispatch, so a handler that always reports again cannot keep this loop
    // going.
    s.dispatching.swap(s.queued);
    for (const Report& r : s.dispatching) {
        if (r.kind == Report::Kind::Disconnect) {
            ApplyDisconnect(r.device);
            continue;
        }
        Device* d = FindDevice(r.device);
        if (!d) continue;  // gone since the report
        if (r.kind == Report::Kind::Value) {
            ApplyValue(*d, r.control, r.value);
        } else {
            // A move counts as neither held before nor now, so a waiting capture lets it through.
            detail::RouteToEnabledMaps({d->id, r.control, false, false, r.position});
        }
    }
    s.dispatching.clear();
}

}  // namespace engine
