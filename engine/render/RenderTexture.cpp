/*
 * Lets nodes be drawn into a texture and the result be read back. beginWithClear() makes this
 * object the renderer's target, visit() draws into it and end() restores the target before it;
 * renderer_ is non-null just between begin and end, and the other methods use it to tell the two
 * states apart. newImage() needs a finished drawing, so it comes after end(). The framebuffer is
 * made when getFramebuffer() is first called, so creating the object needs no GL.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/GL.h"
#include "engine/render/GLRenderer.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    return createObject<RenderTexture>(width, height, format);
}

bool RenderTexture::init(int width, int height, PixelFormat format) {
    RefPtr<Texture2D> texture(new Texture2D());
    // The new object starts with one reference and RefPtr adds its own; dropping the first leaves
    // the pointer as sole owner.
    texture->release();
    if (!texture->initEmpty(width, height, format)) {
        log("RenderTexture::init - error, bad size %dx%d", width, height);
        return false;
    }
    texture_ = texture;
    return true;
}

RenderTexture::~RenderTexture() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
    }
}

unsigned RenderTexture::getFramebuffer() {
    if (framebuffer_ != 0 || failed_) {
        return framebuffer_;
    }
    // The texture must have its storage first: an attachment without a size leaves the framebuffer
    // incomplete.
    unsigned name = texture_->bind();
    if (name == 0) {
        failed_ = true;
        return 0;
    }
    // The current binding is put back below, so making the framebuffer does not redirect drawing
    // in progress.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture::getFramebuffer - error, incomplete framebuffer 0x%x", status);
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
        // Failure is remembered: later calls return 0 without trying again.
        failed_ = true;
    }
    return framebuffer_;
}

bool RenderTexture::beginWithClear(const Color4F& clear) {
    if (renderer_) {
        return false;  // already drawing: nested begin of the same target
    }
    Renderer* renderer = Director::getInstance().getRenderer();
    if (!renderer || !renderer->pushTarget(*this)) {
        return false;
    }
    renderer_ = renderer;
    // Clearing follows pushTarget, as glClear acts on whatever framebuffer is bound.
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    drawn_ = true;
    return true;
}

void RenderTexture::visit(Node* node) {
    if (!renderer_ || !node) {
        return;
    }
    node->visit(*renderer_, AffineTransform::identity());
}

void RenderTexture::end() {
    if (!renderer_) {
        return;
    }
    renderer_->popTarget();
    renderer_ = nullptr;
}

Image RenderTexture::newImage() {
    if (!drawn_ || renderer_) {
        return Image();
    }
    // Reading pixels is an operation of GLRenderer; with another renderer, or none, the image is
    // empty.
    auto* gl = dynamic_cast<GLRenderer*>(Director::getInstance().getRenderer());
    if (!gl || !gl->pushTarget(*this)) {
        return Image();
    }
    Image image = gl->readPixels(getPixelsWide(), getPixelsHigh());
    gl->popTarget();
    return image;
}

}  // namespace engine
