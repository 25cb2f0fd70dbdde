/*
 * Pairs a colour texture with a framebuffer that draws into it and can read it back. The
 * constructor attaches the texture and records the device generation, which the destructor checks
 * before deleting the GL name.
 */
#include "platform/render/RenderTarget.h"

#include <epoxy/gl.h>

#include "platform/core/LogSink.h"
#include "platform/render/GraphicsDevice.h"

namespace Platform {

RenderTarget::RenderTarget(int aWidth, int aHeight) : _color(std::make_unique<RenderTexture>(aWidth, aHeight)) {
    // Without a valid texture the framebuffer stays 0, so IsValid reports false and the destructor
    // has nothing to delete.
    if (!_color->IsValid())
        return;
    _deviceGeneration = GraphicsDevice::Generation();
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color->GlName(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        LogSink::Write(LogSeverity::Warning, "[RenderTarget] A framebuffer of " + std::to_string(aWidth) + "x" + std::to_string(aHeight) +
                                                 " is incomplete; drawing into it shows nothing");
    }
}

RenderTarget::~RenderTarget() {
    // GL names mean something only to the device that made them; under a newer one this number
    // could belong to another framebuffer.
    if (_framebuffer != 0 && GraphicsDevice::Current() != nullptr && GraphicsDevice::Generation() == _deviceGeneration) {
        GraphicsDevice::Current()->ForgetFramebuffer(_framebuffer);
        glDeleteFramebuffers(1, &_framebuffer);
    }
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, Width(), Height());
}

Image RenderTarget::ReadPixels() const {
    Image image(Width(), Height());
    if (!IsValid())
        return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    // glReadPixels returns the bottom row first.
    image.FlipRows();
    return image;
}

} // namespace Platform
