#pragma once

namespace engine {
class Transform;
}

// A level object driven by a switch channel.
class ISwitchable {
public:
    virtual ~ISwitchable() = default;
    [[nodiscard]] virtual int EventChannel() const = 0;
    [[nodiscard]] virtual engine::Transform& SwitchTransform() const = 0;
};
