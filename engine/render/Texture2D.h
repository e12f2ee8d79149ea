// A picture the GPU samples: its size is known at once, its GL texture is made when first drawn.
//
// Ownership: the texture cache (or whoever created it) retains a texture; sprites and frames
// retain the texture they show. The texture owns its pixels until they are uploaded, then its GL
// texture, deleted with it.
//
//   Texture2D* texture = TextureCache::getInstance().addImage("gui/sprites/sky.png");
//   Size pixels = texture->getContentSize();   // from the PNG header; no GL needed
//
// Pixels are kept premultiplied (see the blend convention in engine/core/Renderer.h), in the
// format TexturePixels chose: RGB565 for opaque files, A8 for glyph pages, ETC1 where the GL
// takes it and the file has ETC1 pictures beside it, else RGBA8888. An ETC1 texture of a picture
// with alpha has a second GL texture, its alpha plane, which the renderer binds to unit 1
// (kAlphaUnit) for programs that sample "u_alphaTexture" (its green: an exact plane is
// uploaded as luminance); its colours are straight.
#pragma once

#include <cstdint>  // Required for: uint8_t
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/TexturePixels.h"

namespace engine {

class Texture2D : public Ref {
public:
    Texture2D() = default;
    static Texture2D* create(const Image& image);

    // A texture of a file whose pixels are decoded when first drawn; false when the header
    // cannot be read.
    bool initWithFile(const std::string& absolutePath);
    // A texture of decoded pixels (premultiplied here if they are not), kept RGBA8888.
    bool initWithImage(const Image& image);
    // A texture of pixels already in their GPU format (taken, not copied).
    bool initWithPixels(TexturePixels&& pixels);
    // An empty texture of the given size, for render targets.
    bool initEmpty(int width, int height, PixelFormat format);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    PixelFormat getPixelFormat() const { return format_; }
    const std::string& getPath() const { return path_; }

    // Replaces the pixels, in the texture's format (premultiplied, rows top down), at a size
    // that may change; uploaded at the next draw. Used by glyph pages that grow while labels
    // are built. Ignored when the byte count does not match the size.
    void updatePixels(int width, int height, const std::vector<uint8_t>& pixels);
    // Bytes the texture's pixels take on the GPU (ETC1: its blocks and its alpha plane's, exact
    // or ETC1).
    size_t getGpuBytes() const {
        return TexturePixels::bytesFor(format_, width_, height_) +
               (alphaPlane_ ? TexturePixels::alphaBytes(alphaExact_, width_, height_) : 0);
    }
    // The sum of getGpuBytes of every texture the GPU holds now (uploaded, not yet deleted).
    static size_t getTotalGpuBytes() { return totalGpuBytes_; }
    // True for an ETC1 texture with an alpha plane (known once its file is decoded).
    bool hasAlphaPlane() const { return alphaPlane_; }
    // Whether the pixels still wait for their upload (done by bind, or by upload on arrival).
    bool isUploadPending() const { return needsUpload_ && !failed_; }

    // --- renderer side (GL context current) ---
    // The GL name, creating or refreshing the GL texture first; 0 when that fails.
    unsigned bind() const;
    // The GL name of the alpha plane (bind() first); 0 when there is none.
    unsigned getAlphaName() const { return alphaName_; }
    static constexpr int kAlphaUnit = 1;
    // Linear filtering by default; nearest keeps pixel art crisp.
    void setNearestFilter(bool nearest) { nearest_ = nearest; }

protected:
    ~Texture2D() override;

private:
    // Freeing this many pixel bytes or more returns the freed memory to the system.
    static constexpr size_t kTrimAfterBytes = 1024 * 1024;

    bool upload() const;
    // Keeps getTotalGpuBytes in step once the GPU holds `bytes` for this texture.
    void countGpuBytes(size_t bytes) const;
    // A fully transparent one-texel texture in place of pixels that cannot be decoded.
    bool uploadTransparent() const;

    std::string path_;
    int width_ = 0;
    int height_ = 0;
    mutable PixelFormat format_ = PixelFormat::RGBA8888;  // known once a file is decoded
    bool nearest_ = false;
    mutable std::vector<uint8_t> pending_;       // pixels waiting for upload
    mutable std::vector<uint8_t> pendingAlpha_;  // ETC1 alpha plane waiting for upload
    mutable bool alphaPlane_ = false;
    mutable bool alphaExact_ = false;  // the alpha plane is one exact byte a pixel, not ETC1
    mutable unsigned alphaName_ = 0;
    mutable size_t countedBytes_ = 0;  // this texture's part of totalGpuBytes_
    static size_t totalGpuBytes_;
    mutable bool needsUpload_ = true;
    mutable bool decodeFromFile_ = false;
    mutable bool failed_ = false;
    mutable unsigned name_ = 0;
};

}  // namespace engine
