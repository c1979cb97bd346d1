/*
 * Owns a framebuffer with a colour texture and an optional depth and stencil buffer. Resize makes
 * them, Bind directs drawing into them and ReadPixels copies the colour back to memory. The GL
 * context must be current for all of these and for the destructor.
 */
#include "platform/render/RenderTarget.h"

#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"

namespace engine {

RenderTarget::~RenderTarget() { Release(); }

// Zeroing the handles makes a repeated call harmless and marks the target as empty for Resize.
void RenderTarget::Release() {
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (color_) glDeleteTextures(1, &color_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = color_ = depthStencil_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::Resize(int width, int height, bool withStencil) {
    // Only the size is compared, so a target has to be given the same withStencil on every call.
    if (width == width_ && height == height_ && framebuffer_) return true;
    Release();
    // The old buffers are already gone here, so a zero or negative size leaves the target empty.
    if (width <= 0 || height <= 0) return false;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // The null pointer reserves storage without filling it; the contents are undefined until
    // something draws or clears.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete to sample.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (withStencil) {
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: an offscreen target of " + std::to_string(width) + "x" + std::to_string(height) +
                   " is not complete");
        Release();
        return false;
    }
    // The size is stored only after success, so a failed attempt is tried afresh by the next call.
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is not part of the framebuffer, so it has to be set with each bind.
    glViewport(0, 0, width_, height_);
}

void RenderTarget::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    rgba.resize(row * static_cast<std::size_t>(height_));
    // An empty target yields an empty vector, which callers can test for.
    if (rgba.empty()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL counts rows from the bottom.
    std::vector<std::uint8_t> swap(row);
    // Rows are swapped in pairs from the outside in: with 5 rows, 0 and 4, then 1 and 3, while row
    // 2 stays.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(top) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(bottom) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace engine
