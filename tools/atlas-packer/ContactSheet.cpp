/*
 * Shrinks pictures by averaging blocks of source pixels and lays them out on an opaque grid.
 * contactSheet works out the sheet size from the picture count, paints it all in the gap colour,
 * then takes the pictures in order, reduces each one through shrinkToFit and blends it over its
 * cell's checkerboard. A picture that comes back empty still gets its checkerboard, so a cell's
 * position always tells the index of its picture.
 */
#include "tools/atlas-packer/ContactSheet.h"

#include <algorithm>  // Required for: std::max, std::min

namespace atlas {

Image shrinkToFit(const Image& picture, int size) {
    if (picture.empty() || size <= 0) {
        return {};
    }
    // The tighter side decides, and 1.0 caps the scale: a 320 × 80 picture with size 160 gets
    // min(1, 0.5, 2) = 0.5 and becomes 160 × 40.
    const double scale = std::min(1.0, std::min(static_cast<double>(size) / picture.width(),
                                                static_cast<double>(size) / picture.height()));
    // Truncation could bring a thin side to 0 and make the result empty: 1000 × 2 with size 100
    // has a height of 0.2, which is raised to 1.
    const int w = std::max(1, static_cast<int>(picture.width() * scale));
    const int h = std::max(1, static_cast<int>(picture.height() * scale));
    Image result(w, h);
    for (int y = 0; y < h; ++y) {
        // Source rows y0 up to but not including y1 feed output row y. The ranges meet end to end,
        // so no row is lost or counted twice: 5 rows into 2 give 0–1 and 2–4.
        const int y0 = y * picture.height() / h,
                  y1 = std::max(y0 + 1, (y + 1) * picture.height() / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * picture.width() / w,
                      x1 = std::max(x0 + 1, (x + 1) * picture.width() / w);
            long r = 0, g = 0, b = 0, a = 0, count = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const Pixel& p = picture.at(sx, sy);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                    ++count;
                }
            }
            Pixel& out = result.at(x, y);
            // With no alpha in the block the pixel keeps its transparent black default, which also
            // avoids dividing by zero. Colour is divided by the alpha sum but alpha by the pixel
            // count: one opaque red and one clear pixel give full red with alpha 127.
            if (a > 0) {
                out = Pixel{static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a),
                            static_cast<uint8_t>(b / a), static_cast<uint8_t>(a / count)};
            }
        }
    }
    return result;
}

Image contactSheet(const std::vector<Image>& pictures, int cell, int columns) {
    const int gap = 4;
    columns = std::max(1, columns);
    const int count = static_cast<int>(pictures.size());
    // Rounds up, so 25 pictures in 12 columns take (25 + 11) / 12 = 3 rows. An empty list still
    // gives one row.
    const int rows = std::max(1, (count + columns - 1) / columns);
    Image sheet(columns * (cell + gap) + gap, rows * (cell + gap) + gap);
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            sheet.at(x, y) = Pixel{40, 40, 40, 255};
        }
    }
    for (int i = 0; i < count; ++i) {
        const int left = gap + (i % columns) * (cell + gap);
        const int top = gap + (i / columns) * (cell + gap);
        const Image small = shrinkToFit(pictures[static_cast<size_t>(i)], cell);
        const int ox = left + (cell - small.width()) / 2, oy = top + (cell - small.height()) / 2;
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                // A light checkerboard behind every cell shows what is transparent.
                const bool dark = ((x / 10) + (y / 10)) % 2 == 0;
                const uint8_t base = dark ? 150 : 190;
                Pixel out{base, base, base, 255};
                // Position inside the shrunk picture, which is centred in the cell; it is negative
                // or too large in the margin, where the bare checkerboard stays.
                const int sx = x + left - ox, sy = y + top - oy;
                if (sx >= 0 && sy >= 0 && sx < small.width() && sy < small.height()) {
                    const Pixel& p = small.at(sx, sy);
                    // Straight-alpha blend onto an opaque base: 200 with alpha 128 over 150 gives
                    // (25600 + 19050) / 255 = 175.
                    auto mix = [&](uint8_t over) {
                        return static_cast<uint8_t>((over * p.a + base * (255 - p.a)) / 255);
                    };
                    out = Pixel{mix(p.r), mix(p.g), mix(p.b), 255};
                }
                sheet.at(left + x, top + y) = out;
            }
        }
    }
    return sheet;
}

}  // namespace atlas
