/*
 * Packs rectangles into a bin by keeping a list of free rectangles that may overlap one another.
 * insert tries the request in each of them, takes the tightest fit, then has splitFreeRects cut
 * the used area out of the list and pruneContained drop the leftovers that add nothing. Between
 * calls no free rectangle overlaps a placed one, which is what keeps placements apart.
 */
#include "tools/atlas-packer/MaxRects.h"

#include <algorithm>  // Required for: std::min, std::max
#include <climits>    // Required for: INT_MAX

namespace atlas {

namespace {

// Strict comparisons: rectangles that only share an edge do not intersect, so neighbours can be
// packed without a gap.
bool intersects(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

MaxRects::MaxRects(int width, int height) : width_(width), height_(height) {
    // A bin without area gets no free rectangle, so every insert returns nothing.
    if (width_ > 0 && height_ > 0) {
        free_.push_back({0, 0, width_, height_});
    }
}

std::optional<Placement> MaxRects::insert(int w, int h, bool allowRotation) {
    if (w <= 0 || h <= 0) {
        return std::nullopt;
    }
    int bestShort = INT_MAX, bestLong = INT_MAX;
    std::optional<Placement> best;
    auto consider = [&](const Rect& space, int rw, int rh, bool rotated) {
        if (rw > space.w || rh > space.h) {
            return;
        }
        const int leftW = space.w - rw, leftH = space.h - rh;
        const int shortSide = std::min(leftW, leftH), longSide = std::max(leftW, leftH);
        // The smaller leftover side decides and the larger breaks ties. 200 × 80 in an empty 1024
        // × 1024 bin leaves 824 and 944 either way round; a full tie keeps the earlier candidate,
        // here the unrotated one.
        if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
            bestShort = shortSide;
            bestLong = longSide;
            best = Placement{space.x, space.y, rotated};
        }
    };
    for (const Rect& space : free_) {
        consider(space, w, h, false);
        if (allowRotation && w != h) {
            consider(space, h, w, true);
        }
    }
    if (best) {
        // The area really taken: a rotated placement swaps the sides.
        const Rect used{best->x, best->y, best->rotated ? h : w, best->rotated ? w : h};
        splitFreeRects(used);
        pruneContained();
    }
    return best;
}

void MaxRects::splitFreeRects(const Rect& used) {
    std::vector<Rect> result;
    result.reserve(free_.size() + 4);
    for (const Rect& space : free_) {
        if (!intersects(space, used)) {
            result.push_back(space);
            continue;
        }
        // Up to four maximal pieces of the free rectangle survive around the used one.
        if (used.x > space.x) {
            // Side pieces keep the full height and the pieces above and below the full width, so
            // they overlap at the corners. 200 × 80 placed at (0, 0) in a 1024 × 1024 bin leaves
            // {200, 0, 824, 1024} and {0, 80, 1024, 944}.
            result.push_back({space.x, space.y, used.x - space.x, space.h});
        }
        if (used.x + used.w < space.x + space.w) {
            result.push_back(
                {used.x + used.w, space.y, space.x + space.w - used.x - used.w, space.h});
        }
        if (used.y > space.y) {
            result.push_back({space.x, space.y, space.w, used.y - space.y});
        }
        if (used.y + used.h < space.y + space.h) {
            result.push_back(
                {space.x, used.y + used.h, space.w, space.y + space.h - used.y - used.h});
        }
    }
    free_.swap(result);
}

// Anything that fits a contained rectangle also fits the one around it, so dropping it loses no
// room. Every pair is compared, and without this step the list would grow with needless pieces at
// each insert.
void MaxRects::pruneContained() {
    std::vector<Rect> kept;
    kept.reserve(free_.size());
    for (size_t i = 0; i < free_.size(); ++i) {
        bool redundant = false;
        for (size_t j = 0; j < free_.size() && !redundant; ++j) {
            if (i == j || !contains(free_[j], free_[i])) {
                continue;
            }
            // Of two equal rectangles keep the first one.
            redundant = !(free_[j] == free_[i]) || j < i;
        }
        if (!redundant) {
            kept.push_back(free_[i]);
        }
    }
    free_.swap(kept);
}

}  // namespace atlas
