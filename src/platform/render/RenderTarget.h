#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// An offscreen picture: RGBA8 colour that later passes sample, with an optional depth 24 /
// stencil 8 buffer for the masks.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size changed; false when GL refuses the combination.
    bool Resize(int width, int height, bool withStencil);
    void Bind() const;
    [[nodiscard]] unsigned ColorTexture() const { return color_; }
    [[nodiscard]] unsigned Framebuffer() const { return framebuffer_; }
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }

    // RGBA rows from the top row down, as image files store them.
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;

private:
    void Release();

    unsigned framebuffer_ = 0, color_ = 0, depthStencil_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
