#pragma once

#include "platform/scene/Component.h"

// A reverb zone switched on and off by game events: Run switches on the reverb zone of its
// object, Restart switches it off again.
class LocalReverbZone : public engine::Component {
public:
    void Run();
    void Restart();
    [[nodiscard]] bool NowRunning() const { return running_; }

protected:
    void OnCreate() override;

private:
    void Apply();
    bool running_ = false;
};
