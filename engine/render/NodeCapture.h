// Pictures of nodes: a node drawn alone into an image, and an image made into a texture.
// Ownership: the results belong to the caller (an Image value; an autoreleased texture).
//
//   Image picture = captureNode(blurredLandscape);       // as it shows on screen, scale 1
//   Texture2D* frozen = Texture2D::create(picture);      // shown by the next scene
//
// Capturing needs the director's renderer (a GL context); headless it gives an empty image.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

class Node;

// Draws `node` and its subtree (nothing else) into an image of what it covers on screen: its
// content rectangle placed, scaled and rotated by the node and its ancestors, cut to the visible
// screen, `scale` pixels per design unit. So a layer grown four times (the blur layer) gives the
// whole screen it covers, and a node's place on screen does not move it in the picture. Rows
// top down, premultiplied alpha, transparent where nothing was drawn. Empty when the node shows
// nothing on screen (logged) or there is no renderer.
Image captureNode(Node* node, float scale = 1.0f);

// The screen rectangle (design units) captureNode(node) pictures; empty size when none.
Rect captureRect(const Node* node);

}  // namespace engine
