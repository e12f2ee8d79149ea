// The root of a node tree that the director shows. A scene covers the visible design area.
// Ownership: the director's scene stack retains the scenes on it.
//
//   auto* scene = Scene::create();
//   scene->addChild(layer);
//   Director::getInstance().runWithScene(scene);
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getKind() const override { return "Scene"; }
};

}  // namespace engine
