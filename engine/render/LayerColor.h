// A layer filled with one colour (backgrounds, darkening, flashes). It draws with the white
// texel, so it shares a draw call with the sprites around it.
// Ownership: as any node.
//
//   auto* dark = LayerColor::create({40, 40, 40, 200});            // the whole visible screen
//   auto* panel = LayerColor::create({247, 241, 212, 255}, 900, 400);
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Layer.h"
#include "engine/render/ProgramStateHolder.h"

namespace engine {

class LayerColor : public Layer, public ProgramStateHolder {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    bool init(Color4B color, float width, float height);
    const char* getKind() const override { return "LayerColor"; }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
};

}  // namespace engine
