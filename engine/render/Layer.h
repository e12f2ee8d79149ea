// A node the size of the visible screen, placed by its bottom-left corner: the base of panels
// and full-screen effects.
// Ownership: as any node (its parent retains it).
//
//   auto* layer = Layer::create();
//   scene->addChild(layer);
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getKind() const override { return "Layer"; }
};

}  // namespace engine
