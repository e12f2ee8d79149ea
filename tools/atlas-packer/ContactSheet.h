// A review sheet: every picture shrunk into a cell of a grid over a checkerboard, so that
// transparency, trimming and rotation mistakes show at a glance.
//
// Ownership: returns a new picture; keeps nothing.
//
//   std::vector<atlas::Image> pictures = {...};
//   atlas::Image sheet = atlas::contactSheet(pictures, 160, 12);   // 160 px cells, 12 columns
#pragma once

#include <vector>  // Required for: std::vector

#include "tools/atlas-packer/Image.h"

namespace atlas {

// The picture shrunk (never enlarged) to fit in a size × size box, keeping its proportions; the
// colours are averaged weighted by alpha so that transparent pixels add no colour.
Image shrinkToFit(const Image& picture, int size);

// Cells of `cell` pixels with a 4 px gap, `columns` per row, in the order given; an opaque result.
Image contactSheet(const std::vector<Image>& pictures, int cell, int columns);

}  // namespace atlas
