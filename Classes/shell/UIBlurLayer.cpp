/*
 * Blurs in two passes through two small surfaces, with one program state per direction. init
 * builds the programs, surfaces and sprites once; apply then redraws on demand. The target goes
 * into the first surface, the horizontal sprite carries that picture into the second, and the
 * vertical sprite shows the second on screen, adding the other direction as it is drawn. Sprite
 * visibility is switched between the passes, so their order matters.
 */
#include "Classes/shell/UIBlurLayer.h"

#include "engine/core/Log.h"

namespace Veyrun {

UIBlurLayer* UIBlurLayer::create(engine::Node* target) {
    return engine::createObject<UIBlurLayer>(target);
}

bool UIBlurLayer::init(engine::Node* target) {
    engine::Layer::init();
    // A side below 4 would truncate to a surface of 0 pixels further down: 3 / 4 gives 0.
    if (!target || target->getContentSize().width < _scale ||
        target->getContentSize().height < _scale) {
        engine::log("UIBlurLayer::init - error, target without size");
        return false;
    }
    target_ = target;
    const engine::Size size = target->getContentSize();

    // 1. Two programs from the same sources, one state each.
    horizontalProgram_ = engine::GLProgram::createWithFiles("shader/blur.vert", "shader/blur.frag");
    verticalProgram_ = engine::GLProgram::createWithFiles("shader/blur.vert", "shader/blur.frag");
    if (!horizontalProgram_ || !verticalProgram_) {
        engine::log("UIBlurLayer::init - error, no blur program");
        return false;
    }
    horizontalProgram_->link();
    horizontalProgram_->updateUniforms();
    verticalProgram_->link();
    verticalProgram_->updateUniforms();
    horizontalState_ = engine::ProgramState::create(horizontalProgram_.get());
    verticalState_ = engine::ProgramState::create(verticalProgram_.get());

    // 2. One texel of the small surface in each direction.
    horizontalState_->setUniformVec2("u_blurOffset", {1.0f / (size.width / _scale), 0});
    // A target 1024 wide and 768 high has a surface of 256 by 192, so the steps are 1/256 across
    // and 1/192 down.
    verticalState_->setUniformVec2("u_blurOffset", {0, 1.0f / (size.height / _scale)});
    horizontalState_->setUniformFloat("u_blurStrength", blurStrength_);
    verticalState_->setUniformFloat("u_blurStrength", blurStrength_);

    // 3. The surfaces, a quarter of the target each way, 16-bit RGB.
    const int width = static_cast<int>(size.width / _scale);
    // The cast drops the fraction: a height of 770 gives 192, not 192.5.
    const int height = static_cast<int>(size.height / _scale);
    firstTarget_ = engine::RenderTexture::create(width, height, engine::PixelFormat::RGB565);
    secondTarget_ = engine::RenderTexture::create(width, height, engine::PixelFormat::RGB565);
    if (!firstTarget_ || !secondTarget_) {
        return false;
    }

    // 4. The sprites that show them, upright (GL stores the pictures bottom row first).
    auto makeSprite = [](engine::RenderTexture* surface, engine::ProgramState* state) {
        engine::Texture2D* texture = surface->getTexture();
        engine::Sprite* sprite = engine::Sprite::createWithTexture(
            texture, {0, 0, texture->getContentSize().width, texture->getContentSize().height});
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(0, 0);
        sprite->setFlippedY(true);
        sprite->setProgramState(state);
        return sprite;
    };
    horizontalSprite_ = makeSprite(firstTarget_.get(), horizontalState_.get());
    verticalSprite_ = makeSprite(secondTarget_.get(), verticalState_.get());
    addChild(horizontalSprite_);
    addChild(verticalSprite_);

    // 5. Back to the target's size; grown from the bottom-left corner.
    setAnchorPoint({0, 0});
    setScale(_scale);
    return true;
}

void UIBlurLayer::apply() {
    if (!target_) {
        return;
    }
    // 1.
    setVisible(true);
    horizontalSprite_->setVisible(false);
    verticalSprite_->setVisible(false);
    // 2.
    target_->setScale(1.0f / _scale);
    target_->setVisible(true);
    // The position is kept because the target is moved to the origin, where its quarter-size
    // picture fills the surface from the corner; it is put back after the drawing.
    const engine::Vec2 position = target_->getPosition();
    target_->setPosition(0, 0);
    // 3.
    horizontalState_->setUniformFloat("u_blurStrength", blurStrength_);
    // setBlurStrength only stores the number, so both states must be given it before the first
    // pass.
    verticalState_->setUniformFloat("u_blurStrength", blurStrength_);
    // 4.
    if (firstTarget_->beginWithClear({0, 0, 0, 0})) {
        firstTarget_->visit(target_);
        firstTarget_->end();
    }
    // 5. The scale stays a quarter; the caller restores it when it removes the blur.
    target_->setVisible(false);
    target_->setPosition(position);
    // 6.
    horizontalSprite_->setVisible(true);
    if (secondTarget_->beginWithClear({0, 0, 0, 0})) {
        secondTarget_->visit(horizontalSprite_);
        secondTarget_->end();
    }
    // 7.
    horizontalSprite_->setVisible(false);
    verticalSprite_->setVisible(true);
}

}  // namespace Veyrun
