/*
 * Turns a colour and a size into one untextured quad. Creation stores the colour split into rgb
 * and opacity, and draw reads both back as displayed values, then hands the renderer four corners
 * in world space.
 */
#include "engine/render/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color) {
    Size visible = Director::getInstance().getVisibleSize();
    return create(color, visible.width, visible.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return createObject<LayerColor>(color, width, height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    // Must run before setContentSize, because the base init sets the size to the whole visible
    // screen.
    Layer::init();
    setContentSize({width, height});
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (getDisplayedOpacity() == 0) {
        return;
    }
    Color4B c = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    Size s = getContentSize();
    // Corners go bottom-left, bottom-right, top-left, top-right; v is 1 at the bottom and 0 at the
    // top.
    QuadVertices quad{{toWorld.apply({0, 0}), {0, 1}, c},
                      {toWorld.apply({s.width, 0}), {1, 1}, c},
                      {toWorld.apply({0, s.height}), {0, 0}, c},
                      {toWorld.apply({s.width, s.height}), {1, 0}, c}};
    // Passes the layer's own state, which is null when none was set, rather than the shared
    // default.
    renderer.drawQuad(nullptr, ownProgramState(), BlendFunc::premultiplied(), quad);
}

}  // namespace engine
