#pragma once

#include "stage/TransformData.h"

// A level object that returns to its start state when the character is sent back to the
// restart point.
class IRestartable {
public:
    virtual ~IRestartable() = default;
    // Set when reaching a checkpoint fixed the object's state; such a kind leaves it on Restart.
    [[nodiscard]] virtual bool IsSaveTreeSaved() const = 0;
    virtual void SetIsSaveTreeSaved(bool saved) = 0;
    virtual void Restart() = 0;
    virtual void Reuse(const stage::TransformData& tData) = 0;
    virtual void Sleep() = 0;
};
