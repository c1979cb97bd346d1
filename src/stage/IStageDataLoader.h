#pragma once

#include <functional>

#include "stage/StageDataCopy.h"

namespace stage {

// One part of turning a level record into a running level. The stage manager resets each
// loader just before its load, so a later loader still reports the previous level's
// completion while an earlier one works.
class IStageDataLoader {
public:
    using Complete = std::function<void()>;

    virtual ~IStageDataLoader() = default;
    [[nodiscard]] virtual bool IsComplete() const = 0;
    virtual void Load(const StageDataCopy& dataCopy, Complete complete) = 0;
    virtual void Reset() = 0;
};

// Keeps the completion flag every loader has.
class StageDataLoaderBase : public IStageDataLoader {
public:
    [[nodiscard]] bool IsComplete() const override { return _isComplete; }
    void SetIsComplete(bool value) { _isComplete = value; }
    void Reset() override { _isComplete = false; }

private:
    bool _isComplete = false;
};

}  // namespace stage
