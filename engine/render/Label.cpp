/*
 * Lays out UTF-8 text into positioned glyph rectangles and draws each as a quad from the font
 * atlas texture. Setters that change text, width, box, alignment or outline width store the value
 * and run layout(), which rebuilds letters_ and the content size; draw() then only reads letters_.
 * Letter sprites are made when getLetter() is first called and act as handles: draw() takes their
 * transform, opacity, colour and visibility, while the sprites draw nothing. A new layout removes
 * them, so a pointer from getLetter() must not be used after it.
 */
#include "engine/render/Label.h"

#include <algorithm>  // Required for: std::max
#include <cmath>      // Required for: std::lround

#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// A letter's handle: the label draws it, so the sprite itself draws nothing.
class LabelLetter : public Sprite {
public:
    const char* getKind() const override { return "LabelLetter"; }
    void draw(Renderer&, const AffineTransform&) override {}
};

// Decodes one UTF-8 sequence at `i`; malformed bytes give U+FFFD and a length of 1.
char32_t decodeUtf8(const std::string& s, size_t i, size_t& length) {
    const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    length = 1;
    if (c < 0x80) {
        return c;
    }
    // The lead byte's high bits give the number of continuation bytes; -1 marks a stray
    // continuation byte or an invalid lead.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        return U'\uFFFD';
    }
    // Shifting the mask by `extra` leaves just the payload bits of the lead byte. For C3 A9, C3 &
    // 1F is 3, and (3 << 6) | 29 gives U+00E9.
    char32_t code = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            return U'\uFFFD';
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Set only once every continuation byte has passed: on a malformed sequence the caller moves
    // one byte and tries again from there.
    length = static_cast<size_t>(extra) + 1;
    return code;
}

// The bearing's y is the picture's top above the baseline, so the height is subtracted to get the
// bottom edge. With baseline 20, bearing 15 and height 18 the rectangle starts at y 17, leaving 3
// units below the baseline.
Rect bitmapRect(const FontAtlas::Bitmap& bitmap, float penX, float baseline) {
    return {penX + bitmap.bearing.x, baseline + bitmap.bearing.y - bitmap.rect.size.height,
            bitmap.rect.size.width, bitmap.rect.size.height};
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontPath, float fontSize,
                            Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createObject<Label>(text, fontPath, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init(const std::string& text, const std::string& fontPath, float fontSize,
                 Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    setAnchorPoint({0.5f, 0.5f});
    fontPath_ = fontPath;
    fontSize_ = fontSize;
    // The atlas is asked for at a whole size (23.6 becomes 24) while fontSize_ keeps the exact
    // value. It must be set before layout(), which reads glyphs and metrics from it.
    atlas_ = FontAtlas::get(fontPath_, static_cast<int>(std::lround(fontSize_)), 0);
    if (!atlas_) {
        log("Label::createWithTTF - error, no font %s", fontPath.c_str());
        return false;
    }
    text_ = text;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text again keeps the current letter sprites and whatever effects were
    // applied to them.
    if (text == text_) {
        return;
    }
    text_ = text;
    layout();
}

// Needs no layout, as positions do not depend on colour. Existing letter sprites take the new
// colour, losing any single-letter colour, but keep their opacity; the text colour's alpha is
// applied separately in draw().
void Label::setTextColor(Color4B color) {
    textColor_ = color;
    for (Letter& letter : letters_) {
        if (letter.sprite) {
            letter.sprite->setColor(color.rgb());
        }
    }
}

void Label::enableOutline(Color4B color, int width) {
    // Stored before the width check, so a call with the same width still recolours the outline,
    // without a new layout.
    outlineColor_ = color;
    width = std::max(0, width);
    if (width == outlineWidth_) {
        return;
    }
    FontAtlas* atlas = FontAtlas::get(fontPath_, static_cast<int>(std::lround(fontSize_)), width);
    if (!atlas) {
        return;
    }
    // Width and atlas change together, and only after the new atlas was obtained; otherwise the
    // label goes on with its old pair. The glyph pointers in letters_ belong to the previous
    // atlas, so layout() has to follow at once.
    outlineWidth_ = width;
    atlas_ = atlas;
    layout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(0.0f, width);
    layout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {std::max(0.0f, width), std::max(0.0f, height)};
    layout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlignment_ = h;
    vAlignment_ = v;
    layout();
}

void Label::layout() {
    // Must come before letters_ is cleared, because the sprites to remove are found through it.
    removeLetterSprites();
    letters_.clear();
    const float pad = static_cast<float>(outlineWidth_);
    // A box includes the outline, a maximum line width does not: with a 4 pixel outline, a box of
    // 300 wraps at 292, while a maximum of 300 wraps at 300 and gives a content width of 308.
    const float wrap = dimensions_.width > 0 ? dimensions_.width - 2 * pad : maxLineWidth_;

    // Break into lines: each letter gets a line and a pen position.
    struct Placed {
        int byteIndex;
        char32_t code;
        int line;
        float penX;
        const FontAtlas::Glyph* glyph;
    };
    std::vector<Placed> placed;
    std::vector<float> lineWidths(1, 0.0f);
    float penX = 0;
    int line = 0;
    size_t lineStart = 0;  // index in `placed` of the line's first letter
    char32_t previous = 0;
    for (size_t i = 0; i < text_.size();) {
        size_t length = 1;
        char32_t code = decodeUtf8(text_, i, length);
        const int byteIndex = static_cast<int>(i);
        i += length;
        if (code == U'\n') {
            ++line;
            lineWidths.push_back(0);
            penX = 0;
            lineStart = placed.size();
            previous = 0;
            continue;
        }
        const FontAtlas::Glyph& glyph = atlas_->getGlyph(code);
        float kerning = previous ? atlas_->getKerning(previous, code) : 0;
        // A space never starts a new line; it may hang past the limit. Requiring a letter already
        // on the line lets a glyph wider than the limit be placed instead of producing empty
        // lines.
        if (wrap > 0 && code != U' ' && penX + kerning + glyph.advance > wrap &&
            placed.size() > lineStart) {
            // Break after the last space of the line, else before this letter.
            size_t breakAt = placed.size();
            for (size_t k = placed.size(); k > lineStart; --k) {
                if (placed[k - 1].code == U' ') {
                    breakAt = k;
                    break;
                }
            }
            ++line;
            lineWidths.push_back(0);
            // Letters after the break move to the new line with their pens shifted to start at 0.
            // With a limit of 100 and advances of 20, "ab cde" overflows at e (pen 100): c and d
            // go from 60 and 80 to 0 and 20, and e lands at 40. Without a space nothing moves and
            // the current letter starts the line.
            float shift = breakAt < placed.size() ? placed[breakAt].penX : penX;
            for (size_t k = breakAt; k < placed.size(); ++k) {
                placed[k].line = line;
                placed[k].penX -= shift;
            }
            penX -= shift;
            lineStart = breakAt;
            kerning = 0;
        }
        penX += kerning;
        // The glyph's address is kept here and then in letters_, so it has to stay valid while
        // later glyphs are fetched and until the next layout.
        placed.push_back({byteIndex, code, line, penX, &glyph});
        penX += glyph.advance;
    }
    // Empty text still counts as one line, so the label keeps a line's height; a trailing line
    // break adds an empty line.
    lineCount_ = line + 1;
    // Line widths without trailing spaces.
    for (const Placed& p : placed) {
        // Spaces inside a line still count, since the next letter's right edge lies beyond them.
        if (p.code != U' ') {
            float right = p.penX + p.glyph->advance;
            lineWidths[static_cast<size_t>(p.line)] =
                std::max(lineWidths[static_cast<size_t>(p.line)], right);
        }
    }
    float widest = 0;
    for (float w : lineWidths) {
        widest = std::max(widest, w);
    }
    const float lineHeight = atlas_->getLineHeight();
    const float textHeight = lineHeight * static_cast<float>(lineCount_);
    const float width = dimensions_.width > 0
                            ? dimensions_.width
                            : (maxLineWidth_ > 0 ? maxLineWidth_ : widest) + 2 * pad;
    const float height = dimensions_.height > 0 ? dimensions_.height : textHeight + 2 * pad;
    setContentSize({width, height});

    // y grows upwards. For a height of 100 and text of 40, centring puts the top at 70 and the
    // text spans 30 to 70; text taller than the box sticks out equally at both ends.
    float top = height - pad;  // where the first line's top sits
    if (vAlignment_ == TextVAlignment::CENTER) {
        top = (height + textHeight) / 2;
    } else if (vAlignment_ == TextVAlignment::BOTTOM) {
        top = pad + textHeight;
    }
    for (const Placed& p : placed) {
        const float lineWidth = lineWidths[static_cast<size_t>(p.line)];
        float x = pad;
        if (hAlignment_ == TextHAlignment::CENTER) {
            x = (width - lineWidth) / 2;
        } else if (hAlignment_ == TextHAlignment::RIGHT) {
            x = width - pad - lineWidth;
        }
        // With top 70, ascender 16 and line height 20, the first baseline is at 54 and the second
        // at 34.
        const float baseline =
            top - atlas_->getAscender() - lineHeight * static_cast<float>(p.line);
        Letter letter;
        letter.byteIndex = p.byteIndex;
        letter.codePoint = p.code;
        letter.glyph = p.glyph;
        letter.fillRect = bitmapRect(p.glyph->fill, x + p.penX, baseline);
        letter.outlineRect = bitmapRect(p.glyph->outline, x + p.penX, baseline);
        letters_.push_back(letter);
    }
}

// Makes sprites for the whole text at once, not just the letter asked for; the flag makes repeated
// calls cheap until the next layout. Each sprite is centred on its fill rectangle, so scaling or
// rotating it turns the letter about its own middle.
void Label::makeLetterSprites() {
    if (hasLetterSprites_) {
        return;
    }
    hasLetterSprites_ = true;
    for (Letter& letter : letters_) {
        if (!letter.glyph->hasPicture) {
            continue;
        }
        auto* sprite = createObject<LabelLetter>();
        sprite->setContentSize(letter.fillRect.size);
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(letter.fillRect.getMidX(), letter.fillRect.getMidY());
        sprite->setColor(textColor_.rgb());
        addChild(sprite);
        letter.sprite = sprite;
    }
}

// The rectangles come from the layout alone: moving, scaling or hiding a letter's sprite does not
// change them.
std::vector<Rect> Label::getLetterRects() const {
    std::vector<Rect> rects;
    for (const Letter& letter : letters_) {
        if (!letter.glyph || !letter.glyph->hasPicture) {
            continue;
        }
        // An outline's picture is the larger; a label without one has an empty outline rectangle.
        const bool outlined = outlineWidth_ > 0 && letter.outlineRect.size.width > 0;
        rects.push_back(outlined ? letter.outlineRect : letter.fillRect);
    }
    return rects;
}

void Label::removeLetterSprites() {
    if (!hasLetterSprites_) {
        return;
    }
    for (Letter& letter : letters_) {
        if (letter.sprite) {
            removeChild(letter.sprite);
            // The list holds a plain pointer, which must not outlive the child's removal.
            letter.sprite = nullptr;
        }
    }
    hasLetterSprites_ = false;
}

Sprite* Label::getLetter(int byteIndex) {
    makeLetterSprites();
    for (Letter& letter : letters_) {
        if (letter.byteIndex == byteIndex) {
            return letter.sprite;
        }
    }
    return nullptr;
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (letters_.empty() || getDisplayedOpacity() == 0) {
        return;
    }
    Texture2D* texture = atlas_->getTexture();
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    const Color3B tint = getDisplayedColor();
    const unsigned labelAlpha = getDisplayedOpacity();
    // Glyph pages are coverage only: without an effect of its own a label reads their alpha.
    ProgramState* state = ownProgramState();
    if (!state) {
        state = ProgramCache::getInstance().getTextState();
    }

    // Draws one picture of a letter, fill or outline, combining the label's state with that of the
    // letter's sprite if it has one.
    auto emit = [&](const Letter& letter, const Rect& local, const FontAtlas::Bitmap& bitmap,
                    Color4B straight) {
        if (bitmap.rect.size.width <= 0) {
            return;
        }
        AffineTransform transform = toWorld;
        Rect rect = local;
        // Opacities multiply in integer steps: colour alpha 200 with label opacity 128 gives 100,
        // and a letter opacity of 127 then gives 49.
        unsigned alpha = straight.a * labelAlpha / 255;
        Color3B rgb = straight.rgb();
        if (letter.sprite) {
            const Sprite& s = *letter.sprite;
            if (!s.isVisible()) {
                return;
            }
            transform = s.getNodeToParentTransform().concat(toWorld);
            // In the letter's own space its fill rectangle starts at (0, 0).
            rect.origin = local.origin - letter.fillRect.origin;
            // The sprite's own opacity is used because the label's is already in `alpha`; a
            // displayed value would count it twice.
            alpha = alpha * s.getOpacity() / 255;
            // The address tells the fill from the outline, so `bitmap` must refer to the glyph's
            // own member, not a copy. An outline keeps its colour whatever the sprite's colour is.
            if (&bitmap == &letter.glyph->fill) {
                rgb = s.getColor();
            }
        }
        rgb = {static_cast<uint8_t>(rgb.r * tint.r / 255),
               static_cast<uint8_t>(rgb.g * tint.g / 255),
               static_cast<uint8_t>(rgb.b * tint.b / 255)};
        if (alpha == 0) {
            return;
        }
        // The colour is premultiplied to match the blend function passed to drawQuad.
        Color4B c = premultipliedColor(rgb, static_cast<uint8_t>(alpha));
        const Rect& t = bitmap.rect;
        float u0 = t.getMinX() / tw, u1 = t.getMaxX() / tw;
        float v0 = t.getMinY() / th, v1 = t.getMaxY() / th;
        // The vertices run bottom left, bottom right, top left, top right. The bottom ones take v1
        // because the glyph's rows go down the page while y goes up.
        QuadVertices quad{{transform.apply({rect.getMinX(), rect.getMinY()}), {u0, v1}, c},
                          {transform.apply({rect.getMaxX(), rect.getMinY()}), {u1, v1}, c},
                          {transform.apply({rect.getMinX(), rect.getMaxY()}), {u0, v0}, c},
                          {transform.apply({rect.getMaxX(), rect.getMaxY()}), {u1, v0}, c}};
        renderer.drawQuad(texture, state, BlendFunc::premultiplied(), quad);
    };
    // Every outline first, so no letter's outline covers its neighbour's fill.
    if (outlineWidth_ > 0) {
        for (const Letter& letter : letters_) {
            emit(letter, letter.outlineRect, letter.glyph->outline, outlineColor_);
        }
    }
    for (const Letter& letter : letters_) {
        emit(letter, letter.fillRect, letter.glyph->fill, textColor_);
    }
}

}  // namespace engine
