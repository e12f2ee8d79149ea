// A text node drawn from a TrueType font: UTF-8 text, size, wrapping width, box, alignment,
// colour, outline, and one sprite per letter for effects that fade or colour single letters.
//
// Ownership: a label retains its glyph atlases and its letter sprites (children); the atlas
// cache keeps the atlases for the process.
//
//   auto* title = Label::createWithTTF("Caza de bisontes", "fonts/antecessor.ttf", 64);
//   title->setTextColor({247, 241, 212, 255});
//   title->enableOutline({47, 25, 7, 255}, 4);
//   title->setMaxLineWidth(900);                  // wraps at spaces
//   Sprite* first = title->getLetter(0);          // by byte index; nullptr for blanks
//   first->setOpacity(0);
//
// Layout happens at once with FreeType, so the content size is right with no GL: the box when
// dimensions are set, else the widest line (or the maximum line width) by the lines' height.
//
//   +---------------------------+  content size; the outline adds its width on every side
//   | first line   (ascender)   |
//   | second line               |  lines are font line-heights apart, aligned in the box
//   +---------------------------+
//
// NOTE: glyph pages are A8 (coverage in alpha, nothing in colour): a label draws them with the
// text program; an effect's program given to a label must take its colour from the vertex
// colour and its coverage from the texel's alpha.
#pragma once

#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ProgramStateHolder.h"

namespace engine {

class Sprite;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node, public ProgramStateHolder {
public:
    // nullptr (logged) when the font cannot be opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontPath,
                                float fontSize, Size dimensions = {0, 0},
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    bool init(const std::string& text, const std::string& fontPath, float fontSize, Size dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);
    const char* getKind() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Bytes of the text (letters are indexed by byte).
    int getStringLength() const { return static_cast<int>(text_.size()); }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    // An outline `width` pixels wide; 0 or less turns it off.
    void enableOutline(Color4B color, int width);
    void disableOutline() { enableOutline(outlineColor_, 0); }
    Color4B getOutlineColor() const { return outlineColor_; }
    int getOutlineWidth() const { return outlineWidth_; }
    // Wraps lines longer than this at spaces (or inside a word that alone is longer); 0: never.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // A fixed box; a zero height follows the text. Wrapping width becomes the box width.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h) { setAlignment(h, vAlignment_); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    float getFontSize() const { return fontSize_; }
    int getLineCount() const { return lineCount_; }

    // The sprite of the letter starting at this byte; nullptr for spaces, line breaks,
    // continuation bytes and indexes out of range. Its colour starts as the text colour; it
    // is drawn by the label, in one batch with the others, with its own opacity and colour.
    Sprite* getLetter(int byteIndex);
    // Where each drawn letter's picture lies (its outline included), in the label's space; a
    // text longer than a fixed box reaches outside the content rectangle.
    std::vector<Rect> getLetterRects() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

private:
    struct Letter {
        int byteIndex = 0;
        char32_t codePoint = 0;
        Rect fillRect;     // in the label's space
        Rect outlineRect;  // in the label's space
        const FontAtlas::Glyph* glyph = nullptr;
        Sprite* sprite = nullptr;  // a child once letters were asked for
    };

    void layout();
    void makeLetterSprites();
    void removeLetterSprites();

    std::string text_;
    std::string fontPath_;
    float fontSize_ = 0;
    Size dimensions_;
    float maxLineWidth_ = 0;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    int lineCount_ = 0;

    RefPtr<FontAtlas> atlas_;  // fill and outline glyphs on one page: one draw call
    std::vector<Letter> letters_;
    bool hasLetterSprites_ = false;
};

}  // namespace engine
