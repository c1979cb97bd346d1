/*
 * Fades by reading the whole colour, changing its alpha and setting the colour again.
 */
#include "effects/KivSpriteRenderer.h"

#include "platform/render/SpriteRenderer.h"

void KivSpriteRenderer::SetAlpha(float a) const {
    engine::SpriteRenderer* renderer = sprr.Get();
    if (!renderer) return;
    engine::Color color = renderer->GetColor();
    color.a = a;
    renderer->SetColor(color);
}
