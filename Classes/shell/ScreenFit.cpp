/*
 * Compares the width ratio with the height ratio of two sizes: the larger one covers, the smaller
 * one contains.
 */
#include "Classes/shell/ScreenFit.h"

#include <algorithm>  // Required for: std::max, std::min

namespace Veyrun {

namespace {

// Callers test this first, because a zero picture side would be a divisor.
bool empty(engine::Size size) {
    return size.width <= 0 || size.height <= 0;
}

}  // namespace

float ScreenFit::cover(engine::Size picture, engine::Size screen) {
    if (empty(picture) || empty(screen)) {
        return 1.0f;
    }
    // A 1080 by 1920 picture on a 1536 by 2048 screen has ratios 1.42 and 1.07. Scaling by 1.42
    // makes it about 2731 high, and 683 are cut.
    return std::max(screen.width / picture.width, screen.height / picture.height);
}

float ScreenFit::contain(engine::Size picture, engine::Size area) {
    if (empty(picture) || empty(area)) {
        return 1.0f;
    }
    return std::min(area.width / picture.width, area.height / picture.height);
}

}  // namespace Veyrun
