/*
 * Gathers the triangles that nodes draw into batches, so that runs of like draws share one GL
 * call. Between beginFrame() and endFrame(), drawTriangles() moves vertices to clip space, skips
 * what lies out of view and appends the rest to shared vertex and index lists, which issue()
 * uploads and draws batch by batch. Projection and clips belong to the current target;
 * pushTarget() and popTarget() flush before they swap it, so queued triangles land in the
 * framebuffer they were meant for. init() must have succeeded with a GL context current, or the
 * drawing calls do nothing.
 */
#include "engine/render/GLRenderer.h"

#include <algorithm>  // Required for: std::min, std::max
#include <cstdlib>    // Required for: std::getenv
#include <string>     // Required for: std::string

#include "engine/core/Assert.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/PictureOpacity.h"
#include "engine/render/PixelCoverage.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// 16-bit indices address at most this many vertices in one draw call.
constexpr size_t kMaxBatchVertices = 65535;
// The corners of the quads nodes submit, in drawQuad's order.
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// True when the indices are exactly quads of four vertices in the order of kQuadIndices. The
// second quad must read 4, 5, 6, 6, 5, 7: at i = 7 the expected value is kQuadIndices[1] + 1 * 4 =
// 5. inspect() relies on this to take vertices four at a time as the corners of one quad.
bool isQuadList(const uint16_t* indices, size_t vertexCount, size_t indexCount) {
    if (vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) {
        return false;
    }
    for (size_t i = 0; i < indexCount; ++i) {
        if (indices[i] != kQuadIndices[i % 6] + i / 6 * 4) {
            return false;
        }
    }
    return true;
}
}  // namespace

// The buffers exist only once init() has got through, which ready_ records. The GL context must
// still be current here.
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
    // Used where a draw has no texture: white times the vertex colour is the vertex colour, so
    // plain shapes can go through the same programs as pictures.
    white_ = Texture2D::create(Image(1, 1, {255, 255, 255, 255}, true));
    // One texel: every filter samples the same colour, nearest the fastest.
    white_->setNearestFilter(true);
    // For batches whose vertices are all opaque white: multiplying the texel by one changes
    // nothing, so this program leaves the vertex colour out.
    const char* samplingOnly = R"(precision mediump float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";
    GLProgram* program =
        GLProgram::createWithSources(ProgramCache::defaultVertexSource(), samplingOnly);
    program->link();
    samplingOnly_ = ProgramState::create(program);
    // Room for 1024 quads, at four vertices and six indices each, before the lists have to grow.
    vertices_.reserve(4096);
    indices_.reserve(6144);
    // ETC1 where the GL takes it (GL ES 2 phones, WebGL on Android); VEYRUN_TEXTURES=png keeps
    // the PNG path, to compare the two on one machine.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::string available = extensions ? extensions : "";
    const char* forced = std::getenv("VEYRUN_TEXTURES");
    const bool etc1 = available.find("GL_OES_compressed_ETC1_RGB8_texture") != std::string::npos ||
                      available.find("WEBGL_compressed_texture_etc1") != std::string::npos;
    TexturePixels::setCompressedAvailable(etc1 && !(forced && std::string(forced) == "png"));
    TextureCache::getInstance().setUploadOnArrival(true);
    ready_ = true;
    return true;
}

// Makes GL match current_. Call it after each change of target, as the viewport and the scissor
// are both in the pixels of the bound framebuffer.
void GLRenderer::bindTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, current_.framebuffer);
    glViewport(0, 0, current_.width, current_.height);
    // Targets may be drawn before the first frame: the blend state is set with every target.
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    applyScissor();
}

// Only the innermost clip is needed, since pushClip() has already cut it to the ones around it.
void GLRenderer::applyScissor() {
    if (current_.clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& r = current_.clips.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.w, r.h);
}

// Starts the screen's target state afresh and empties the queue. Draws still queued at this point
// are discarded, not drawn, and targets or clips left pushed by the last frame are forgotten.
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
    // Maps design units to clip space: with a visible width of 960, x = 480 becomes 480 * 2 / 960
    // - 1 = 0, the middle. The viewport then stretches this over the frame's pixels, whatever
    // their number.
    current_.projection = {2.0f / visible.width, 2.0f / visible.height, -1, -1};
    // Must come before the clear: glClear obeys the scissor, and binding the fresh state, which
    // has no clips, turns it off so that the whole frame is cleared.
    bindTarget();
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    // Colour only: nothing draws with depth or stencil, so their contents never matter.
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    drawCalls_ = 0;
    culled_ = 0;
    covered_ = 0;
    opacityOf_ = nullptr;
    fillPixels_ = 0;
    pendingFill_ = 0;
}

// Draws what is left before the counters are copied, or the last batches would be missing from
// them. The fill is kept in screens: 1036800 pixels drawn on a 540 x 960 frame count as 2. Pixels
// drawn into render targets during the frame are included.
void GLRenderer::endFrame() {
    flush();
    const Size frame = Director::getInstance().getFrameSize();
    const double screen = static_cast<double>(frame.width) * frame.height;
    lastFill_ = screen > 0 ? fillPixels_ / screen : 0;
    lastCovered_ = covered_;
    // Hand the frame to the driver now: an offscreen surface is never swapped, and without this
    // a software driver keeps every frame's commands queued and grows by the frame.
    glFlush();
    lastDrawCalls_ = drawCalls_;
    lastCulled_ = culled_;
}

// Covers the visible area, so it fills the screen only under the screen's own projection and not
// while a render target is pushed. The corners run bottom left, bottom right, top left, top right,
// the order the two triangles of a quad expect.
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

// Queues one draw; GL sees it when issue() runs. A null texture becomes the white texel and a null
// state the default program, both before the batch comparison, so plain shapes can batch with each
// other. Vertices are copied, so the caller may reuse its arrays at once.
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
    // These start outside the -1 to 1 range of clip space, on the wrong sides, so that the first
    // vertex on the target sets them.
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
        // The clip turned from pixels back to clip space: on a target 1000 pixels wide, a left
        // edge at 250 gives 2 * 250 / 1000 - 1 = -0.5.
        clipMinX = 2.0f * r.x / current_.width - 1;
        clipMaxX = 2.0f * (r.x + r.w) / current_.width - 1;
        clipMinY = 2.0f * r.y / current_.height - 1;
        clipMaxY = 2.0f * (r.y + r.h) / current_.height - 1;
    }
    // Compares bounding boxes only, so a turned shape whose box touches the view is kept even if
    // none of its pixels show.
    if (maxX < clipMinX || minX > clipMaxX || maxY < clipMinY || minY > clipMaxY) {
        ++culled_;
        return;
    }
    const Submission what =
        inspect(texture, state, blend, vertices, vertexCount, indices, indexCount);
    // An opaque quad over the whole target hides all that is still queued for it, so the queue is
    // emptied before this draw joins it. Draws already issued are past recall.
    if (what.coversTarget && shortcuts_) {
        dropCovered();
    }
    // Indices count from the start of the shared vertex list and must fit 16 bits: with 65532
    // vertices queued, a quad would make 65536, so the queue is issued first and the quad starts
    // at 0. This has to precede the look at the last batch, because issue() clears the batches.
    if (vertices_.size() + vertexCount > kMaxBatchVertices) {
        issue();
    }
    const bool clipped = !current_.clips.empty();
    const PixelRect clip = clipped ? current_.clips.back() : PixelRect();
    // Only the last batch can take the draw. Joining an earlier one with the same settings would
    // paint it beneath the draws between them.
    Batch* batch = batches_.empty() ? nullptr : &batches_.back();
    if (!batch || texture != batch->texture || state != batch->state ||
        state->getVersion() != batch->stateVersion || blend != batch->blend ||
        clipped != batch->clipped ||
        (clipped && (clip.x != batch->clip.x || clip.y != batch->clip.y ||
                     clip.w != batch->clip.w || clip.h != batch->clip.h))) {
        batches_.emplace_back();
        batch = &batches_.back();
        batch->texture = texture;
        batch->state = state;
        batch->stateVersion = state->getVersion();
        batch->blend = blend;
        batch->clipped = clipped;
        batch->clip = clip;
        batch->firstIndex = indices_.size();
    }
    // A batch keeps a shortcut only while each of its draws allows it; one see-through sprite
    // makes the whole batch blend.
    batch->opaque = batch->opaque && what.opaque;
    batch->oneToOne = batch->oneToOne && what.oneToOne;
    batch->white = batch->white && what.white;
    ++batch->draws;
    pendingFill_ += what.pixels;

    // Positions are stored in clip space already, so draws from nodes with different transforms
    // share one batch with no uniform to change between them.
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
            // Moves the caller's index to the shared list: with 8 vertices queued before, its
            // index 2 becomes 10.
            indexOut[kept++] = static_cast<uint16_t>(base + indices[i]);
        }
    }
    // Cuts off the room left by dropped indices, so that the next batch's firstIndex follows
    // directly on this one's last index.
    indices_.resize(firstIndex + kept);
    batch->indexCount += kept;
}

// Judges one draw in the pixels of the current target: its fill, and which shortcuts it allows.
// The shortcuts change how a batch is drawn but must not change the picture, so each of them is
// refused for any program but the default one, whose output is known.
GLRenderer::Submission GLRenderer::inspect(const Texture2D* texture, ProgramState* state,
                                           BlendFunc blend, const Vertex* vertices,
                                           size_t vertexCount, const uint16_t* indices,
                                           size_t indexCount) const {
    Submission what;
    const Projection& p = current_.projection;
    const float halfWidth = 0.5f * current_.width, halfHeight = 0.5f * current_.height;
    auto toPixels = [&](Vec2 world) {
        return Vec2((world.x * p.sx + p.tx + 1) * halfWidth,
                    (world.y * p.sy + p.ty + 1) * halfHeight);
    };
    // The area that can receive pixels: the innermost clip, or the whole target without one. Fill
    // outside it is not counted.
    PixelCoverage::Box box{0, 0, static_cast<float>(current_.width),
                           static_cast<float>(current_.height)};
    if (!current_.clips.empty()) {
        const PixelRect& r = current_.clips.back();
        box = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
               static_cast<float>(r.y + r.h)};
    }
    const bool quads = isQuadList(indices, vertexCount, indexCount);
    // Opaque: what the program writes is the texel times the vertex colour, and both are opaque.
    bool opaque = quads && state == ProgramCache::getInstance().getDefaultState() &&
                  (blend == BlendFunc::premultiplied() || blend == BlendFunc{1u, 0u}) &&
                  isOpaque(texture);
    for (size_t i = 0; opaque && i < vertexCount; ++i) {
        opaque = vertices[i].color.a == 255;
    }
    what.opaque = opaque;
    what.white = state == ProgramCache::getInstance().getDefaultState();
    for (size_t i = 0; what.white && i < vertexCount; ++i) {
        const Color4B& c = vertices[i].color;
        what.white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    }
    // Other programs may sample beside the texel the quad maps (a blur does): linear only.
    what.oneToOne = quads && state == ProgramCache::getInstance().getDefaultState();
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    const PixelCoverage::Box target{0, 0, static_cast<float>(current_.width),
                                    static_cast<float>(current_.height)};
    for (size_t q = 0; quads && q < vertexCount; q += 4) {
        Vec2 pixels[4], texels[4];
        for (size_t i = 0; i < 4; ++i) {
            pixels[i] = toPixels(vertices[q + i].position);
            // Texture coordinates become texels, to be compared with pixels: 0.5 on a texture 256
            // wide is texel 128.
            texels[i] = {vertices[q + i].texCoord.x * tw, vertices[q + i].texCoord.y * th};
        }
        // Every quad must map one to one, but a single opaque quad over the target is enough to
        // cover it. Under a clip nothing counts as covering, since what lies outside the clip
        // would still show.
        what.oneToOne = what.oneToOne && PixelCoverage::mapsTexelsOneToOne(pixels, texels);
        what.coversTarget = what.coversTarget || (opaque && current_.clips.empty() &&
                                                  PixelCoverage::covers(pixels, target));
    }
    // Takes whole triangles only, and skips those with an index out of range, which would read
    // past the vertices.
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        if (indices[i] < vertexCount && indices[i + 1] < vertexCount &&
            indices[i + 2] < vertexCount) {
            what.pixels += PixelCoverage::clippedTriangleArea(
                toPixels(vertices[indices[i]].position),
                toPixels(vertices[indices[i + 1]].position),
                toPixels(vertices[indices[i + 2]].position), box);
        }
    }
    return what;
}

bool GLRenderer::isOpaque(const Texture2D* texture) const {
    // Answered without touching the remembered texture, so a plain shape amid a run of sprites
    // costs no new look-up.
    if (texture == white_.get()) {
        return true;
    }
    // Sprites of one page come in runs: one look-up a run. Textures live until their frame or
    // target ends (where the calls are issued), so the pointer stays that texture until then.
    if (texture != opacityOf_) {
        opacityOf_ = texture;
        opaque_ = PictureOpacity::isOpaque(*texture);
    }
    return opaque_;
}

// Forgets the queue and counts its draws as covered. Their pending fill goes too, so only pixels
// that are really sent to GL are reported.
void GLRenderer::dropCovered() {
    for (const Batch& batch : batches_) {
        covered_ += batch.draws;
    }
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    pendingFill_ = 0;
}

void GLRenderer::flush() {
    issue();
}

// Uploads the queue, draws its batches in order and leaves it empty. GL must still have the
// framebuffer bound that the queue was made for, so this runs before a target changes.
void GLRenderer::issue() {
    // Past a target's end a texture may go, and another take its address.
    opacityOf_ = nullptr;
    if (!ready_ || batches_.empty() || indices_.empty()) {
        vertices_.clear();
        indices_.clear();
        batches_.clear();
        return;
    }
    fillPixels_ += pendingFill_;
    pendingFill_ = 0;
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
    // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(GLProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GLVertex, color)));

    // These two follow what GL is set to, so that a program or the blend switch is changed only
    // when the next batch differs. Both start afresh with each call, as other code may have
    // changed GL since.
    ProgramState* applied = nullptr;
    bool blending = true;
    glEnable(GL_BLEND);
    for (const Batch& batch : batches_) {
        if (batch.indexCount == 0) {
            continue;
        }
        // Bound first: a texture read from its file learns at its upload whether it has an
        // alpha plane.
        glActiveTexture(GL_TEXTURE0);
        const unsigned name = batch.texture->bind();
        const bool alphaPlane = batch.texture->hasAlphaPlane();
        ProgramState* state = batch.white && shortcuts_ ? samplingOnly_.get() : batch.state;
        // An ETC1 picture keeps its alpha in a second texture, which the two plain programs do not
        // read; they give way to one that does. Any other program stays, and is handed the alpha
        // below if it samples one.
        if (alphaPlane && (state == samplingOnly_.get() ||
                           state == ProgramCache::getInstance().getDefaultState())) {
            state = ProgramCache::getInstance().getAlphaPlaneState();
        }
        if (state != applied) {
            // A program that cannot be applied loses its batch, and the ones after it still draw.
            if (!state->apply()) {
                continue;
            }
            applied = state;
        }
        if (state->samplesAlphaPlane()) {
            glActiveTexture(GL_TEXTURE0 + Texture2D::kAlphaUnit);
            glBindTexture(GL_TEXTURE_2D,
                          alphaPlane ? batch.texture->getAlphaName() : white_->bind());
            glActiveTexture(GL_TEXTURE0);
        }
        glBindTexture(GL_TEXTURE_2D, name);
        const bool opaque = batch.opaque && shortcuts_;
        // Equal values mean GL is set the wrong way round: an opaque batch while blending is on,
        // or a blended one while it is off.
        if (opaque == blending) {
            blending = !opaque;
            if (blending) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
        }
        if (blending) {
            glBlendFunc(batch.blend.src, batch.blend.dst);
        }
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // The clip saved at submission, which may since have been popped from the target's
            // list.
            glScissor(batch.clip.x, batch.clip.y, batch.clip.w, batch.clip.h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Sampled texel for texel, nearest gives linear's pixels: use it for the call only.
        GLint filter = GL_NEAREST;
        // Without this shortcut filter stays GL_NEAREST, which also tells the code after the draw
        // that there is nothing to put back.
        if (batch.oneToOne && shortcuts_ && name != 0) {
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
            if (filter != GL_NEAREST) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            }
        }
        // With an element buffer bound the last argument is an offset in bytes: a firstIndex of 12
        // starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint16_t)));
        if (filter != GL_NEAREST) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
        ++drawCalls_;
    }
    // Batches may have left blending off and their own scissor set; this returns GL to what the
    // current target expects.
    glEnable(GL_BLEND);
    applyScissor();
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

// Cuts the rectangle to the clip around it and makes it the innermost one; each push needs its
// popClip(). With an outer clip from x = 100 to 300 and a new one from 250 to 400, the result runs
// from 250 to 300.
void GLRenderer::pushClip(const Rect& worldRect) {
    if (!ready_) {
        return;
    }
    // Held-back draws keep the clip they were submitted under.
    const Projection& p = current_.projection;
    // World to pixels of the bound target.
    float x0 = (worldRect.getMinX() * p.sx + p.tx + 1) * 0.5f * current_.width;
    float x1 = (worldRect.getMaxX() * p.sx + p.tx + 1) * 0.5f * current_.width;
    float y0 = (worldRect.getMinY() * p.sy + p.ty + 1) * 0.5f * current_.height;
    float y1 = (worldRect.getMaxY() * p.sy + p.ty + 1) * 0.5f * current_.height;
    PixelRect r;
    r.x = static_cast<int>(std::lround(std::min(x0, x1)));
    r.y = static_cast<int>(std::lround(std::min(y0, y1)));
    // The far edge is rounded and the near one taken away, rather than rounding the width, so that
    // neighbouring clips meet without a gap or an overlap.
    r.w = static_cast<int>(std::lround(std::max(x0, x1))) - r.x;
    r.h = static_cast<int>(std::lround(std::max(y0, y1))) - r.y;
    if (!current_.clips.empty()) {
        const PixelRect& outer = current_.clips.back();
        int left = std::max(r.x, outer.x);
        int bottom = std::max(r.y, outer.y);
        int right = std::min(r.x + r.w, outer.x + outer.w);
        int top = std::min(r.y + r.h, outer.y + outer.h);
        // Clips that do not meet give a negative size, held at 0: an empty clip is still pushed,
        // so nothing shows and popClip() stays in step. glScissor rejects negative sizes.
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
    current_.clips.pop_back();
    applyScissor();
}

// Sends the draws that follow into the texture, one unit to a pixel and with no clips of its own.
// On false nothing was pushed, so the caller must not call popTarget(), which would end an outer
// target instead.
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
    // Draws what was queued for this target while it is still bound; the outer target then returns
    // with its size, projection and clips.
    flush();
    current_ = saved_.back();
    saved_.pop_back();
    bindTarget();
}

// Reads whichever framebuffer is bound, so the result is the screen only while no target is
// pushed.
Image GLRenderer::readScreen() {
    Size frame = Director::getInstance().getFrameSize();
    return readPixels(static_cast<int>(frame.width), static_cast<int>(frame.height));
}

Image GLRenderer::readPixels(int width, int height) {
    // Queued draws must reach GL first, or they would be missing from the picture.
    flush();
    if (!ready_ || width <= 0 || height <= 0) {
        return Image();
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Image image(width, height, std::move(pixels), true);
    // GL gives the bottom row first; flipping puts the top row first.
    image.flipVertically();
    return image;
}

}  // namespace engine
