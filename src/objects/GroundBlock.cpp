/*
 * Remembers whether the block is covered and colours its sprite to match; the flag is kept even
 * without a sprite.
 */
#include "objects/GroundBlock.h"

#include "platform/render/SpriteRenderer.h"

void GroundBlock::SetOptionValue(const stage::OptionValue& optionValue) {
    _covered = optionValue.boolOption;
    engine::SpriteRenderer* renderer = sprite.Get();
    if (!renderer) return;
    engine::ShapeStyle style = renderer->Style();
    // litTop is stored apart from the style, so an uncovered block can get its edge back.
    style.top = _covered ? style.bottom : litTop;
    renderer->SetStyle(style);
}

stage::OptionValue GroundBlock::GetOptionValue() const {
    stage::OptionValue options;
    options.boolOption = _covered;
    return options;
}
