#include "engine/render/GLRenderer.h"

#include <algorithm>  // Required for: std::min, std::max

#include "engine/core/Assert.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
// 16-bit indices address at most this many vertices in one draw call.
constexpr size_t kMaxBatchVertices = 65535;
}  // namespace

GLRenderer::~GLRenderer() {
    if (ready_) {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
}

bool GLRenderer::init() {
    if (ready_) {
        return true;
    }
    if (glGetString(GL_VERSION) == nullptr) {
        log("GLRenderer::init - error, no GL context is current");
        return false;
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    white_ = Texture2D::create(Image(1, 1, {255, 255, 255, 255}, true));
    vertices_.reserve(4096);
    indices_.reserve(6144);
    ready_ = true;
    return true;
}

void GLRenderer::bindTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, current_.framebuffer);
    glViewport(0, 0, current_.width, current_.height);
    // Targets may be drawn before the first frame: the blend state is set with every target.
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    applyScissor();
}

void GLRenderer::applyScissor() {
    if (current_.clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& r = current_.clips.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.w, r.h);
}

void GLRenderer::beginFrame() {
    if (!ready_) {
        return;
    }
    Director& director = Director::getInstance();
    Size frame = director.getFrameSize();
    Size visible = director.getVisibleSize();
    current_ = TargetState();
    saved_.clear();
    current_.width = static_cast<int>(frame.width);
    current_.height = static_cast<int>(frame.height);
    current_.projection = {2.0f / visible.width, 2.0f / visible.height, -1, -1};
    bindTarget();
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    drawCalls_ = 0;
    culled_ = 0;
}

void GLRenderer::endFrame() {
    flush();
    // Hand the frame to the driver now: an offscreen surface is never swapped, and without this
    // a software driver keeps every frame's commands queued and grows by the frame.
    glFlush();
    lastDrawCalls_ = drawCalls_;
    lastCulled_ = culled_;
}

void GLRenderer::drawScreenOverlay(Color3B color, uint8_t opacity) {
    if (opacity == 0) {
        return;
    }
    Size visible = Director::getInstance().getVisibleSize();
    Color4B c = premultipliedColor(color, opacity);
    QuadVertices quad{{{0, 0}, {0, 1}, c},
                      {{visible.width, 0}, {1, 1}, c},
                      {{0, visible.height}, {0, 0}, c},
                      {{visible.width, visible.height}, {1, 0}, c}};
    drawQuad(nullptr, nullptr, BlendFunc::premultiplied(), quad);
}

void GLRenderer::drawTriangles(const Texture2D* texture, ProgramState* state, BlendFunc blend,
                               const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                               size_t indexCount) {
    // Drawing nodes split their geometry into calls that fit a batch (16-bit indices).
    ENGINE_ASSERT(vertexCount <= kMaxBatchVertices,
                  "GLRenderer::drawTriangles - error, %zu vertices in one call, at most %zu",
                  vertexCount, kMaxBatchVertices);
    if (!ready_ || vertexCount == 0 || indexCount == 0 || vertexCount > kMaxBatchVertices) {
        return;
    }
    if (!texture) {
        texture = white_.get();
    }
    if (!state) {
        state = ProgramCache::getInstance().getDefaultState();
    }
    // Bounds in clip space, for culling against the target and the clip.
    const Projection& p = current_.projection;
    float minX = 2, minY = 2, maxX = -2, maxY = -2;
    for (size_t i = 0; i < vertexCount; ++i) {
        float x = vertices[i].position.x * p.sx + p.tx;
        float y = vertices[i].position.y * p.sy + p.ty;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    float clipMinX = -1, clipMinY = -1, clipMaxX = 1, clipMaxY = 1;
    if (!current_.clips.empty()) {
        const PixelRect& r = current_.clips.back();
        clipMinX = 2.0f * r.x / current_.width - 1;
        clipMaxX = 2.0f * (r.x + r.w) / current_.width - 1;
        clipMinY = 2.0f * r.y / current_.height - 1;
        clipMaxY = 2.0f * (r.y + r.h) / current_.height - 1;
    }
    if (maxX < clipMinX || minX > clipMaxX || maxY < clipMinY || minY > clipMaxY) {
        ++culled_;
        return;
    }
    if (texture != batchTexture_ || state != batchState_ ||
        state->getVersion() != batchStateVersion_ || blend != batchBlend_ ||
        vertices_.size() + vertexCount > kMaxBatchVertices) {
        flush();
        batchTexture_ = texture;
        batchState_ = state;
        batchStateVersion_ = state->getVersion();
        batchBlend_ = blend;
    }
    const size_t base = vertices_.size();
    vertices_.resize(base + vertexCount);
    GLVertex* out = vertices_.data() + base;
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        out[i] = {v.position.x * p.sx + p.tx,
                  v.position.y * p.sy + p.ty,
                  v.texCoord.x,
                  v.texCoord.y,
                  {v.color.r, v.color.g, v.color.b, v.color.a}};
    }
    const size_t firstIndex = indices_.size();
    indices_.resize(firstIndex + indexCount);
    uint16_t* indexOut = indices_.data() + firstIndex;
    size_t kept = 0;
    for (size_t i = 0; i < indexCount; ++i) {
        // A bad index would read another node's vertices: dropped.
        if (indices[i] < vertexCount) {
            indexOut[kept++] = static_cast<uint16_t>(base + indices[i]);
        }
    }
    indices_.resize(firstIndex + kept);
}

void GLRenderer::flush() {
    if (!ready_ || indices_.empty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    if (batchState_ && batchState_->apply()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batchTexture_ ? batchTexture_->bind() : 0);
        glBlendFunc(batchBlend_.src, batchBlend_.dst);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GLVertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices_.size() * sizeof(uint16_t)), indices_.data(),
                     GL_STREAM_DRAW);
        const GLsizei stride = sizeof(GLVertex);
        glEnableVertexAttribArray(GLProgram::kPosition);
        glVertexAttribPointer(GLProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(GLVertex, x)));
        glEnableVertexAttribArray(GLProgram::kTexCoord);
        glVertexAttribPointer(GLProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(GLVertex, u)));
        glEnableVertexAttribArray(GLProgram::kColor);
        glVertexAttribPointer(GLProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(GLVertex, color)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT,
                       nullptr);
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

void GLRenderer::pushClip(const Rect& worldRect) {
    if (!ready_) {
        return;
    }
    flush();
    const Projection& p = current_.projection;
    // World to pixels of the bound target.
    float x0 = (worldRect.getMinX() * p.sx + p.tx + 1) * 0.5f * current_.width;
    float x1 = (worldRect.getMaxX() * p.sx + p.tx + 1) * 0.5f * current_.width;
    float y0 = (worldRect.getMinY() * p.sy + p.ty + 1) * 0.5f * current_.height;
    float y1 = (worldRect.getMaxY() * p.sy + p.ty + 1) * 0.5f * current_.height;
    PixelRect r;
    r.x = static_cast<int>(std::lround(std::min(x0, x1)));
    r.y = static_cast<int>(std::lround(std::min(y0, y1)));
    r.w = static_cast<int>(std::lround(std::max(x0, x1))) - r.x;
    r.h = static_cast<int>(std::lround(std::max(y0, y1))) - r.y;
    if (!current_.clips.empty()) {
        const PixelRect& outer = current_.clips.back();
        int left = std::max(r.x, outer.x);
        int bottom = std::max(r.y, outer.y);
        int right = std::min(r.x + r.w, outer.x + outer.w);
        int top = std::min(r.y + r.h, outer.y + outer.h);
        r = {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
    }
    r.w = std::max(0, r.w);
    r.h = std::max(0, r.h);
    current_.clips.push_back(r);
    applyScissor();
}

void GLRenderer::popClip() {
    if (!ready_ || current_.clips.empty()) {
        return;
    }
    flush();
    current_.clips.pop_back();
    applyScissor();
}

bool GLRenderer::pushTarget(RenderTexture& target) {
    if (!ready_) {
        return false;
    }
    unsigned framebuffer = target.getFramebuffer();
    if (framebuffer == 0) {
        return false;
    }
    flush();
    saved_.push_back(current_);
    current_ = TargetState();
    current_.framebuffer = framebuffer;
    current_.width = target.getPixelsWide();
    current_.height = target.getPixelsHigh();
    current_.projection = {2.0f / current_.width, 2.0f / current_.height, -1, -1};
    bindTarget();
    return true;
}

void GLRenderer::popTarget() {
    if (!ready_ || saved_.empty()) {
        return;
    }
    flush();
    current_ = saved_.back();
    saved_.pop_back();
    bindTarget();
}

Image GLRenderer::readScreen() {
    Size frame = Director::getInstance().getFrameSize();
    return readPixels(static_cast<int>(frame.width), static_cast<int>(frame.height));
}

Image GLRenderer::readPixels(int width, int height) {
    flush();
    if (!ready_ || width <= 0 || height <= 0) {
        return Image();
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Image image(width, height, std::move(pixels), true);
    image.flipVertically();
    return image;
}

}  // namespace engine
