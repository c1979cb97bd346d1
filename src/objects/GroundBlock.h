#pragma once

#include "pool/ReusableObject.h"
#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

// A block of ground. Its lit upper edge shows only where the block's top is open: a block that
// lies under more of the same ground (boolOption) is drawn in its body colour throughout, so
// thick ground made of several blocks reads as one mass.
class GroundBlock : public ReusableObject {
public:
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Color litTop = engine::Color::White();

    void SetOptionValue(const stage::OptionValue& optionValue) override;
    [[nodiscard]] stage::OptionValue GetOptionValue() const override;

private:
    bool _covered = false;
};
