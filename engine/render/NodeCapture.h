// Pictures of nodes: a node drawn alone into an image, and an image made into a texture.
// Ownership: the results belong to the caller (an Image value; an autoreleased texture).
//
//   Image picture = captureNode(landscape);              // the node's content, scale 1
//   Texture2D* frozen = Texture2D::create(picture);      // shown by the next scene
//
// Capturing needs the director's renderer (a GL context); headless it gives an empty image.
#pragma once

#include "engine/render/Image.h"

namespace engine {

class Node;

// Draws `node` and its subtree into an image the size of its content (times `scale`), in the
// node's own space: its position, rotation and scale in the parent do not move the picture.
// Rows top down, premultiplied alpha, transparent where nothing was drawn.
Image captureNode(Node* node, float scale = 1.0f);

}  // namespace engine
