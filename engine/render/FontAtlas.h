// Glyphs of one TrueType face at one pixel size (and outline width), rasterised with FreeType
// into one texture page as they are first needed.
//
// Ownership: the font atlas cache retains every atlas until removeSharedAtlases() (the shell's
// purge of the render caches before its GL context goes); labels retain the atlas they draw
// from. An atlas owns its FreeType face, its pixels and its texture.
//
//   FontAtlas* atlas = FontAtlas::get("fonts/antecessor.ttf", 48, 3);
//   const FontAtlas::Glyph* a = atlas->getGlyph(U'á');   // measured without GL
//
// The font path is an asset path (through FileUtils) or an absolute path to a system font.
// A page holds coverage only, one byte a pixel (an A8 texture; drawn with the text program,
// ProgramCache::getTextState, which tints it with the vertex colour). It starts a few rows
// high and doubles its height as glyphs fill it, up to kMaxPageHeight.
#pragma once

#include <cstdint>        // Required for: uint8_t
#include <map>            // Required for: glyphs by code point
#include <string>         // Required for: std::string
#include <unordered_map>  // Required for: glyphs by code point
#include <vector>         // Required for: std::vector

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture2D;

class FontAtlas : public Ref {
public:
    // A picture of a glyph: its rectangle in the page (pixels, origin top-left) and where its
    // top-left corner sits from the pen on the baseline (x right, y up).
    struct Bitmap {
        Rect rect;
        Vec2 bearing;
    };
    struct Glyph {
        float advance = 0;
        bool hasPicture = false;
        Bitmap fill;
        Bitmap outline;  // only when the atlas has an outline width
    };

    // The shared atlas of a face, size and outline; nullptr (logged once) when the font cannot
    // be opened.
    static FontAtlas* get(const std::string& fontPath, int pixelSize, int outlineWidth);
    // Drops the cache's atlases (those labels still hold live on); get() makes them anew.
    static void removeSharedAtlases();
    static size_t getSharedAtlasCount();

    FontAtlas();
    bool init(const std::string& fullPath, int pixelSize, int outlineWidth);

    // The glyph of a code point (rasterised on first request); the replacement glyph, or a
    // blank one, when the face lacks it.
    const Glyph& getGlyph(char32_t codePoint);
    float getLineHeight() const { return lineHeight_; }
    float getAscender() const { return ascender_; }
    int getOutlineWidth() const { return outlineWidth_; }
    // Kerning between two code points, pixels.
    float getKerning(char32_t left, char32_t right) const;

    // The page texture, refreshed with glyphs added since the last call.
    Texture2D* getTexture();
    int getPageWidth() const { return kPageWidth; }
    int getPageHeight() const { return pageHeight_; }

    static constexpr int kPageWidth = 1024;
    static constexpr int kMaxPageHeight = 1024;

protected:
    ~FontAtlas() override;

private:
    bool place(int width, int height, int& x, int& y);
    Bitmap store(const void* bitmap, int left, int top);

    void* face_ = nullptr;     // FT_Face
    void* stroker_ = nullptr;  // FT_Stroker
    int outlineWidth_ = 0;
    float lineHeight_ = 0;
    float ascender_ = 0;
    bool hasKerning_ = false;
    std::unordered_map<char32_t, Glyph> glyphs_;

    // Enough for a short title; most labels' fonts never grow past a few hundred rows.
    static constexpr int kFirstPageHeight = 64;
    int pageHeight_ = kFirstPageHeight;
    std::vector<uint8_t> pixels_;  // coverage, kPageWidth x pageHeight_
    int shelfX_ = 1;
    int shelfY_ = 1;
    int shelfHeight_ = 0;
    bool full_ = false;
    bool dirty_ = true;
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
