/*
 * Works on the border between visible and transparent pixels, where visible means alpha above 0.
 * opaqueBounds scans for the box around the visible pixels, bleedTransparent spreads their colour
 * outward ring by ring, and extrude repeats the edge of an area already placed on a page. The last
 * two change the picture in place and never resize it.
 */
#include "tools/atlas-packer/Edges.h"

#include <vector>  // Required for: std::vector

namespace atlas {

Rect opaqueBounds(const Image& image) {
    // The bounds start inside out, so the first visible pixel sets all four. If right is still -1
    // after the scan, no pixel was visible.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.at(x, y).a > 0) {
                left = x < left ? x : left;
                right = x > right ? x : right;
                top = y < top ? y : top;
                bottom = y > bottom ? y : bottom;
            }
        }
    }
    if (right < 0) {
        // A clear 6 × 4 picture gives {3, 2, 1, 1}; a picture without pixels gives a rectangle of
        // size 0.
        return {image.width() / 2, image.height() / 2, image.empty() ? 0 : 1,
                image.empty() ? 0 : 1};
    }
    // right and bottom are the last visible column and row, hence the + 1: columns 3 to 7 are 5
    // wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

void bleedTransparent(Image& image) {
    // Breadth-first from every visible pixel at once: each transparent pixel is reached first from
    // its nearest visible one and takes its colour.
    const int w = image.width(), h = image.height();
    // Marks pixels whose colour is final. They are marked as they are queued, so none enters a
    // ring twice or has its colour replaced by a later neighbour.
    std::vector<char> done(static_cast<size_t>(w) * h, 0);
    std::vector<int> frontier;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (image.at(x, y).a > 0) {
                done[static_cast<size_t>(y) * w + x] = 1;
                frontier.push_back(y * w + x);
            }
        }
    }
    std::vector<int> next;
    while (!frontier.empty()) {
        next.clear();
        for (int index : frontier) {
            const int x = index % w, y = index / w;
            const Pixel& from = image.at(x, y);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h ||
                        done[static_cast<size_t>(ny) * w + nx]) {
                        continue;
                    }
                    done[static_cast<size_t>(ny) * w + nx] = 1;
                    Pixel& to = image.at(nx, ny);
                    to = Pixel{from.r, from.g, from.b, 0};
                    next.push_back(ny * w + nx);
                }
            }
        }
        // The pixels just coloured become the next ring, one step further out. The loop ends once
        // a ring adds nothing; a fully transparent picture has no first ring and is never touched.
        frontier.swap(next);
    }
}

void extrude(Image& page, const Rect& area, int pixels) {
    // An empty area has no edge pixel to copy, and the clamp below would get a high limit under
    // its low one.
    if (area.w <= 0 || area.h <= 0) {
        return;
    }
    auto clampInside = [](int v, int low, int high) {
        return v < low ? low : (v > high ? high : v);
    };
    for (int y = area.y - pixels; y < area.y + area.h + pixels; ++y) {
        for (int x = area.x - pixels; x < area.x + area.w + pixels; ++x) {
            const bool inside =
                x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
            if (inside || x < 0 || y < 0 || x >= page.width() || y >= page.height()) {
                continue;
            }
            // The source is the nearest pixel of the area: with x = 10 and w = 80, column 9 reads
            // column 10 and column 90 reads column 89. Corners clamp both ways. Pixels inside the
            // area are never written here, so the loop order does not matter. The area itself must
            // lie on the page, since at() checks nothing.
            const int sx = clampInside(x, area.x, area.x + area.w - 1);
            const int sy = clampInside(y, area.y, area.y + area.h - 1);
            page.at(x, y) = page.at(sx, sy);
        }
    }
}

}  // namespace atlas
