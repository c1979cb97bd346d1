#pragma once

#include "stage/ClearZoneKey.h"

// A key of the level that lies in the inverted world, counted with the level's other keys. It
// shows only while the inverted world is open and has not been taken; a restart hides it, since
// the restart closes the world.
class NegativeMapKey : public stage::ClearZoneKey {
public:
    static constexpr int kHideFrames = 5;

    [[nodiscard]] bool IsReady() const { return isReady_; }
    void SetActive(bool isActive);

    void Reuse(const stage::TransformData& tData) override;
    void Sleep() override;
    void Restart() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool isReady_ = false;
};
