/*
 * Renders glyphs with FreeType into one coverage page and hands that page out as a texture. get()
 * finds or makes the atlas for a font, size and outline; getGlyph() renders a code point once and
 * gives each bitmap to store(), which asks place() for room and copies the bytes in. That marks
 * the page dirty, and the next getTexture() uploads it, so ask for all the glyphs of a text before
 * taking the texture.
 */
#include "engine/render/FontAtlas.h"

#include <ft2build.h>  // Required for: the FreeType headers
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>  // Required for: std::min, std::max
#include <cstring>    // Required for: std::memcpy
#include <map>        // Required for: the shared atlases

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Started once, on first use. A failed start is remembered as null, and init() then refuses every
// font.
FT_Library library() {
    static FT_Library instance = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            log("FontAtlas::library - error, FreeType does not start");
            return static_cast<FT_Library>(nullptr);
        }
        return made;
    }();
    return instance;
}

// The shared atlases by face, size and outline. Never destroyed, like the singletons (see
// Director.h): their page textures would otherwise delete GL names after the context is gone.
std::map<std::string, RefPtr<FontAtlas>>& sharedAtlases() {
    static auto* atlases = new std::map<std::string, RefPtr<FontAtlas>>();
    return *atlases;
}

}  // namespace

// The list of fonts that failed to open lives inside get() and is not emptied here, so those keep
// returning nullptr.
void FontAtlas::removeSharedAtlases() {
    sharedAtlases().clear();
}

size_t FontAtlas::getSharedAtlasCount() {
    return sharedAtlases().size();
}

// The cache holds the reference, so a caller that keeps the atlas beyond removeSharedAtlases()
// must retain it.
FontAtlas* FontAtlas::get(const std::string& fontPath, int pixelSize, int outlineWidth) {
    auto& atlases = sharedAtlases();
    static std::map<std::string, bool> failed;
    const std::string key =
        fontPath + "|" + std::to_string(pixelSize) + "|" + std::to_string(outlineWidth);
    auto found = atlases.find(key);
    if (found != atlases.end()) {
        return found->second.get();
    }
    if (failed.count(key)) {
        return nullptr;
    }
    std::string full = !fontPath.empty() && fontPath[0] == '/'
                           ? fontPath
                           : FileUtils::getInstance().fullPathForFilename(fontPath);
    RefPtr<FontAtlas> atlas(new FontAtlas());
    // Gives up the reference from new, leaving the RefPtr's own; a failed init() below then
    // destroys the atlas on return.
    atlas->release();
    if (full.empty() || !atlas->init(full, pixelSize, outlineWidth)) {
        log("FontAtlas::get - error, cannot open font %s", fontPath.c_str());
        failed[key] = true;
        return nullptr;
    }
    atlases[key] = atlas;
    return atlas.get();
}

bool FontAtlas::init(const std::string& fullPath, int pixelSize, int outlineWidth) {
    if (!library() || pixelSize <= 0) {
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library(), fullPath.c_str(), 0, &face) != 0) {
        return false;
    }
    // Stored at once, so the destructor frees the face if a later step fails.
    face_ = face;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        return false;
    }
    outlineWidth_ = outlineWidth > 0 ? outlineWidth : 0;
    if (outlineWidth_ > 0) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library(), &stroker) == 0) {
            // FreeType measures in 64ths of a pixel: an outline of 3 pixels is a radius of 192. If
            // no stroker can be made, the atlas still works but its glyphs get no outline picture.
            FT_Stroker_Set(stroker, outlineWidth_ * 64, FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            stroker_ = stroker;
        }
    }
    // Also in 64ths of a pixel: a height of 3584 is 56 pixels.
    lineHeight_ = static_cast<float>(face->size->metrics.height) / 64.0f;
    ascender_ = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    hasKerning_ = FT_HAS_KERNING(face);
    pixels_.assign(static_cast<size_t>(kPageWidth) * pageHeight_, 0);
    return true;
}

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() {
    if (stroker_) {
        FT_Stroker_Done(static_cast<FT_Stroker>(stroker_));
    }
    if (face_) {
        FT_Done_Face(static_cast<FT_Face>(face_));
    }
}

// Glyphs fill a shelf from left to right, and the next shelf starts below the tallest of them. On
// a fresh page a 20 x 30 glyph goes to (1, 1), the next one to x = 22, and a following shelf
// starts at y = 1 + 30 + 1 = 32. False when the glyph is wider than 1022 pixels or would pass the
// greatest page height.
bool FontAtlas::place(int width, int height, int& x, int& y) {
    // Shelf packing with one pixel of air so that filtering never bleeds between glyphs.
    if (shelfX_ + width + 1 > kPageWidth) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (width + 2 > kPageWidth || shelfY_ + height + 1 > kMaxPageHeight) {
        return false;
    }
    // Rows are added at the bottom: glyphs already placed keep their pixels and rectangles.
    int grown = pageHeight_;
    while (shelfY_ + height + 1 > grown) {
        grown *= 2;
    }
    if (grown != pageHeight_) {
        // Growing changes what a row is worth as a texture coordinate: row 32 is 0.5 of a 64-row
        // page but 0.25 of a 128-row one. Coordinates worked out from the old height must be made
        // again.
        pageHeight_ = std::min(grown, kMaxPageHeight);
        pixels_.resize(static_cast<size_t>(kPageWidth) * pageHeight_, 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

FontAtlas::Bitmap FontAtlas::store(const void* source, int left, int top) {
    const FT_Bitmap& bitmap = *static_cast<const FT_Bitmap*>(source);
    Bitmap out;
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    int x = 0, y = 0;
    // A space has no pixels: it takes no room on the page and keeps an empty rectangle.
    if (w == 0 || h == 0) {
        return out;
    }
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        // Normal rendering gives 8-bit coverage; anything else has no place in an A8 page.
        log("FontAtlas::store - error, glyph bitmap of mode %d skipped", bitmap.pixel_mode);
        return out;
    }
    if (!place(w, h, x, y)) {
        // Logged once, but later glyphs still try, as a smaller one may fit.
        if (!full_) {
            log("FontAtlas::store - error, glyph page full");
            full_ = true;
        }
        return out;
    }
    for (int row = 0; row < h; ++row) {
        // The pitch is the distance between rows in FreeType's buffer and may exceed the width, so
        // rows are copied one at a time.
        const uint8_t* in = bitmap.buffer + row * bitmap.pitch;
        uint8_t* dst = pixels_.data() + static_cast<size_t>(y + row) * kPageWidth + x;
        std::memcpy(dst, in, static_cast<size_t>(w));
    }
    dirty_ = true;
    out.rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                static_cast<float>(h)};
    out.bearing = {static_cast<float>(left), static_cast<float>(top)};
    return out;
}

const FontAtlas::Glyph& FontAtlas::getGlyph(char32_t codePoint) {
    auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) {
        return found->second;
    }
    // Entered before rendering, so a glyph that fails to load stays cached as a blank and is not
    // tried again. References into an unordered_map survive later insertions, so the returned
    // glyph stays valid while the atlas lives.
    Glyph& glyph = glyphs_[codePoint];
    FT_Face face = static_cast<FT_Face>(face_);
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Index 0 is FreeType's answer for a character the face lacks. If U+FFFD is lacking too, index
    // 0 stays and the face's own missing-glyph shape is loaded.
    if (index == 0 && codePoint != U'\uFFFD') {
        index = FT_Get_Char_Index(face, U'\uFFFD');
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
        return glyph;
    }
    glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    FT_Glyph shape = nullptr;
    if (FT_Get_Glyph(face->glyph, &shape) != 0) {
        return glyph;
    }
    FT_Glyph fill = shape;
    // The last argument, 0, keeps the source glyph alive, as the outline below is made from it.
    if (FT_Glyph_To_Bitmap(&fill, FT_RENDER_MODE_NORMAL, nullptr, 0) == 0) {
        auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(fill);
        glyph.fill = store(&bitmap->bitmap, bitmap->left, bitmap->top);
        glyph.hasPicture = glyph.fill.rect.size.width > 0;
        // A glyph that was a bitmap already comes back unchanged; freeing it here as well as at
        // the end would free it twice.
        if (fill != shape) {
            FT_Done_Glyph(fill);
        }
    }
    if (stroker_ && shape->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Glyph border = shape;
        if (FT_Glyph_Copy(shape, &border) == 0) {
            // The 0 picks the outer border, and each 1 frees the glyph being replaced, so a single
            // release of border is enough whichever step fails.
            if (FT_Glyph_StrokeBorder(&border, static_cast<FT_Stroker>(stroker_), 0, 1) == 0 &&
                FT_Glyph_To_Bitmap(&border, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
                auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(border);
                glyph.outline = store(&bitmap->bitmap, bitmap->left, bitmap->top);
            }
            FT_Done_Glyph(border);
        }
    }
    FT_Done_Glyph(shape);
    return glyph;
}

// Usually negative for pairs that sit closer: a delta of -128 is -2 pixels. If FreeType reports an
// error, delta keeps its zero.
float FontAtlas::getKerning(char32_t left, char32_t right) const {
    if (!hasKerning_) {
        return 0;
    }
    FT_Face face = static_cast<FT_Face>(face_);
    FT_Vector delta{0, 0};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                   FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

Texture2D* FontAtlas::getTexture() {
    if (!texture_) {
        TexturePixels page;
        page.width = kPageWidth;
        page.height = pageHeight_;
        page.format = PixelFormat::A8;
        // A copy: the atlas keeps its own pixels, since later glyphs are added to them and the
        // whole page is sent again.
        page.bytes = pixels_;
        texture_ = new Texture2D();
        texture_->release();  // the RefPtr holds the only reference
        texture_->initWithPixels(std::move(page));
        dirty_ = false;
    } else if (dirty_) {
        texture_->updatePixels(kPageWidth, pageHeight_, pixels_);
        dirty_ = false;
    }
    return texture_.get();
}

}  // namespace engine
