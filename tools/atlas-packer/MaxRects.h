// Places rectangles in a fixed-size bin without overlap: the "maximal rectangles" method with the
// best-short-side-fit rule, turning a rectangle by 90° when that fits better.
//
// Ownership: value type; holds only the free space of its bin.
//
//   atlas::MaxRects bin(1024, 1024);
//   std::optional<atlas::Placement> spot = bin.insert(200, 80);   // empty when it does not fit
//   if (spot && spot->rotated) { /* occupies 80 × 200 at (spot->x, spot->y) */ }
//
// The result depends only on the order and sizes of the inserts, so packing is reproducible.
#pragma once

#include <optional>  // Required for: std::optional
#include <vector>    // Required for: std::vector

#include "tools/atlas-packer/Edges.h"

namespace atlas {

struct Placement {
    int x = 0, y = 0;
    bool rotated = false;  // the rectangle occupies h × w
};

class MaxRects {
public:
    MaxRects(int width, int height);

    // Finds room for a w × h rectangle (or h × w when `allowRotation`), marks it used and returns
    // where it went; returns nothing and changes nothing when it does not fit.
    std::optional<Placement> insert(int w, int h, bool allowRotation = true);

private:
    void splitFreeRects(const Rect& used);
    void pruneContained();

    int width_, height_;
    std::vector<Rect> free_;
};

}  // namespace atlas
