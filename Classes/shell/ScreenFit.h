// How a picture drawn for one screen shape fills a screen of another: the landscapes, maps and
// endings are drawn for a 1080-wide phone, and a taller phone or a 4:3 tablet must still be
// covered edge to edge, never left with a bare band or a bare side.
//
//   const float s = ScreenFit::cover(picture->getContentSize(), visible);
//   picture->setScale(s);      // then anchor it where the scene wants the cut to fall
#pragma once

#include "engine/core/Geometry.h"

namespace Veyrun {

class ScreenFit {
public:
    // The smallest uniform scale at which `picture` covers `screen` whole: one axis fits exactly,
    // the other runs over and is cut. 1 when either size is empty.
    static float cover(engine::Size picture, engine::Size screen);
    // The largest uniform scale at which `picture` fits inside `area` whole. 1 when either size
    // is empty.
    static float contain(engine::Size picture, engine::Size area);
};

}  // namespace Veyrun
