/*
 * Holds a picture on the CPU side until it is first drawn, then moves it to GL. The init methods
 * and updatePixels only record a size and where the pixels come from (bytes in pending_, a file to
 * decode, or nothing yet) and mark an upload as due. bind carries that out through upload, which
 * decodes if needed, makes or refills the GL texture and frees the CPU copy. Since bind is const,
 * the state it changes is mutable. The calls that reach GL, the destructor's included, need the GL
 * context current.
 */
#include "engine/render/Texture2D.h"

#if defined(__GLIBC__)
#include <malloc.h>  // Required for: malloc_trim
#endif

#include "engine/core/Log.h"
#include "engine/render/GL.h"

#ifndef GL_ETC1_RGB8_OES
#define GL_ETC1_RGB8_OES 0x8D64
#endif

namespace engine {

size_t Texture2D::totalGpuBytes_ = 0;

// A new object starts with one reference: failure gives it up here, success leaves it to
// autorelease, so a caller must retain a texture it wants to keep.
Texture2D* Texture2D::create(const Image& image) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (name_ != 0) {
        glDeleteTextures(1, &name_);
    }
    if (alphaName_ != 0) {
        glDeleteTextures(1, &alphaName_);
    }
    totalGpuBytes_ -= countedBytes_;
}

void Texture2D::countGpuBytes(size_t bytes) const {
    // Takes out this texture's old share before adding the new one, so a repeated upload is not
    // counted twice: with a total of 1000 and a share of 400, a new size of 100 leaves 700.
    totalGpuBytes_ = totalGpuBytes_ - countedBytes_ + bytes;
    countedBytes_ = bytes;
}

bool Texture2D::initWithFile(const std::string& absolutePath) {
    // Reads only the size; upload later turns down pixels that do not match it.
    if (!Image::readSize(absolutePath, width_, height_) || width_ <= 0 || height_ <= 0) {
        log("Texture2D::initWithFile - error, cannot read %s", absolutePath.c_str());
        return false;
    }
    path_ = absolutePath;
    decodeFromFile_ = true;
    needsUpload_ = true;
    return true;
}

bool Texture2D::initWithImage(const Image& image) {
    if (image.isEmpty()) {
        return false;
    }
    Image copy = image;
    copy.premultiplyAlpha();
    width_ = copy.getWidth();
    height_ = copy.getHeight();
    format_ = PixelFormat::RGBA8888;
    pending_ = std::move(copy.getData());
    needsUpload_ = true;
    return true;
}

bool Texture2D::initWithPixels(TexturePixels&& pixels) {
    if (!pixels.isValid()) {
        return false;
    }
    width_ = pixels.width;
    height_ = pixels.height;
    format_ = pixels.format;
    pending_ = std::move(pixels.bytes);
    pendingAlpha_ = std::move(pixels.alpha);
    alphaPlane_ = !pendingAlpha_.empty();
    alphaExact_ = pixels.alphaExact;
    pixels = TexturePixels();
    decodeFromFile_ = false;
    needsUpload_ = true;
    return true;
}

bool Texture2D::initEmpty(int width, int height, PixelFormat format) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    width_ = width;
    height_ = height;
    format_ = format;
    needsUpload_ = true;
    return true;
}

void Texture2D::updatePixels(int width, int height, const std::vector<uint8_t>& pixels) {
    // The width is widened first so that the product is computed in size_t. A 64x32 page of one
    // byte a pixel must bring exactly 2048 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() !=
            static_cast<size_t>(width) * height * TexturePixels::bytesPerPixel(format_)) {
        return;
    }
    width_ = width;
    height_ = height;
    pending_ = pixels;
    // Otherwise upload would decode the file and overwrite these pixels.
    decodeFromFile_ = false;
    needsUpload_ = true;
}

unsigned Texture2D::bind() const {
    // The GL binding changes only when an upload is due; otherwise this just returns the name. A
    // failure is remembered, so the same picture is not tried again at every draw.
    if (needsUpload_ && !failed_) {
        failed_ = !upload();
        needsUpload_ = false;
    }
    return name_;
}

bool Texture2D::upload() const {
    if (decodeFromFile_) {
        TexturePixels pixels;
        // Sprites and frames may already be laid out by the header's size, so pixels of another
        // size are refused too.
        if (!TexturePixels::decode(path_, pixels) || pixels.width != width_ ||
            pixels.height != height_) {
            // A page whose header read but whose pixels do not (a truncated file): its sprites
            // show nothing rather than black boxes.
            log("Texture2D::upload - error, %s cannot be decoded, drawn transparent",
                path_.c_str());
            decodeFromFile_ = false;
            return uploadTransparent();
        }
        format_ = pixels.format;
        pending_ = std::move(pixels.bytes);
        pendingAlpha_ = std::move(pixels.alpha);
        alphaPlane_ = !pendingAlpha_.empty();
        alphaExact_ = pixels.alphaExact;
        decodeFromFile_ = false;
    }
    if (name_ == 0) {
        glGenTextures(1, &name_);
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    GLint filter = nearest_ ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are packed without padding. With GL's default alignment of 4, a row of an A8 page 5
    // pixels wide would be read as 8 bytes and the picture would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // After initEmpty there are no bytes: a null pointer makes glTexImage2D reserve storage with
    // undefined contents.
    const void* data = pending_.empty() ? nullptr : pending_.data();
    switch (format_) {
        case PixelFormat::RGB565:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width_, height_, 0, GL_RGB,
                         GL_UNSIGNED_SHORT_5_6_5, data);
            break;
        case PixelFormat::A8:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width_, height_, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                         data);
            break;
        case PixelFormat::RGBA8888:
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         data);
            break;
        case PixelFormat::ETC1:
            glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, width_, height_, 0,
                                   static_cast<GLsizei>(pending_.size()), data);
            if (alphaPlane_) {
                if (alphaName_ == 0) {
                    glGenTextures(1, &alphaName_);
                }
                glBindTexture(GL_TEXTURE_2D, alphaName_);
                // The same filter and wrap as the colours, so both planes are sampled alike at one
                // coordinate.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                if (alphaExact_) {
                    // Luminance, so the programs read it from green as they read ETC1 grey.
                    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, width_, height_, 0, GL_LUMINANCE,
                                 GL_UNSIGNED_BYTE, pendingAlpha_.data());
                } else {
                    glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, width_, height_, 0,
                                           static_cast<GLsizei>(pendingAlpha_.size()),
                                           pendingAlpha_.data());
                }
                glBindTexture(GL_TEXTURE_2D, name_);
            }
            break;
    }
    // The GPU has the pixels now; keep no second copy.
    const size_t freed = pending_.capacity() + pendingAlpha_.capacity();
    // Swapping with an empty vector gives up the capacity, which clear() would keep.
    std::vector<uint8_t>().swap(pending_);
    std::vector<uint8_t>().swap(pendingAlpha_);
#if defined(__GLIBC__)
    // Pixels decoded on the loader thread live in its malloc arena, which keeps their pages
    // after free: a loading screen's worth stayed resident beside the GPU's copies. Give the
    // pages of a large picture back at once.
    if (freed >= kTrimAfterBytes) {
        malloc_trim(0);
    }
#else
    (void)freed;
#endif
    if (glGetError() != GL_NO_ERROR) {
        log("Texture2D::upload - error, GL refused a %dx%d texture", width_, height_);
        return false;
    }
    // Counted only after success, once decoding has settled format_ and the alpha plane, on which
    // getGpuBytes depends.
    countGpuBytes(getGpuBytes());
    return true;
}

// Leaves width_ and height_ as the header gave them, so layout stays the same while a single clear
// texel is drawn. Returning true keeps bind from marking the texture as failed.
bool Texture2D::uploadTransparent() const {
    if (name_ == 0) {
        glGenTextures(1, &name_);
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // One texel: every texture coordinate of the page samples it.
    const uint8_t clear[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    std::vector<uint8_t>().swap(pending_);
    std::vector<uint8_t>().swap(pendingAlpha_);
    alphaPlane_ = false;
    countGpuBytes(sizeof clear);  // the one texel, whatever size the header promised
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
