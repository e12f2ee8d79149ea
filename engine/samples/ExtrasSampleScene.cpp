/*
 * Builds a scene of particles, a paged view and a skeleton over a plain background. init adds each
 * group in turn, and from then on a one-second scheduled callback turns the pages. Particles and
 * skeleton are optional: when one cannot be created, the scene goes on without it.
 */
#include "engine/samples/ExtrasSampleScene.h"

#include "engine/core/FileUtils.h"
#include "engine/extras/PageView.h"
#include "engine/extras/ParticleSnow.h"
#include "engine/extras/ParticleSystem.h"
#include "engine/extras/SkeletonNode.h"
#include "engine/render/LayerColor.h"

namespace engine {

ExtrasSampleScene* ExtrasSampleScene::create() {
    return createObject<ExtrasSampleScene>();
}

bool ExtrasSampleScene::init() {
    Scene::init();
    setName("extras");
    addChild(LayerColor::create({51, 43, 62, 255}), -10, "background");
    addParticles();
    addPages();
    addSkeleton();
    return true;
}

void ExtrasSampleScene::addParticles() {
    Size size = getContentSize();
    if (auto* rain = ParticleSystem::createWithFile("particles/rain.plist")) {
        // Both emitters sit on the top edge, at a quarter and three quarters of the width.
        rain->setPosition({size.width * 0.25f, size.height});
        addChild(rain, 5, "rain");
    }
    if (auto* snow = ParticleSnow::create()) {
        snow->setTexture("gui/sprites/snow.png");
        snow->setPosition({size.width * 0.75f, size.height});
        addChild(snow, 5, "snow");
    }
}

void ExtrasSampleScene::addPages() {
    // pages_ is a plain pointer that turnPage uses later without a check, so it must be set before
    // the callback is scheduled and the view must stay a child of this scene.
    pages_ = PageView::create({900, 500});
    pages_->setAnchorPoint({0.5f, 0.5f});
    pages_->setPosition({getContentSize().width / 2, 1300});
    const Color4B colours[] = {{172, 227, 241, 255}, {247, 241, 212, 255}, {179, 58, 28, 255}};
    for (Color4B colour : colours) {
        // Each page has the same 900 x 500 size as the view, so one page fills it.
        pages_->addPage(LayerColor::create(colour, 900, 500));
    }
    addChild(pages_, 1, "pages");
    // Turns a page every second so a window shows the glide without a hand on it.
    schedule([this](float) { turnPage(); }, 1.0f, "turnPage");
}

void ExtrasSampleScene::turnPage() {
    // The 3 must match the number of colours in addPages: after index 2 comes 3 % 3 = 0, the first
    // page again.
    int next = (pages_->getCurrentPageIndex() + 1) % 3;
    pages_->scrollToPage(next);
}

void ExtrasSampleScene::addSkeleton() {
    const std::string base = kSkeleton;
    if (!FileUtils::getInstance().isFileExist(base + ".json")) {
        return;  // the art is not built into this asset tree
    }
    auto* skeleton = SkeletonNode::create(base + ".json", base + ".atlas");
    // Only the .json file was checked above, so a missing or unreadable atlas has to be caught
    // here, before a skin or animation is set.
    if (!skeleton || !skeleton->isLoaded()) {
        return;
    }
    skeleton->setSkin("default");
    skeleton->setAnimation(0, "talk", true);
    // The bust's origin is its bottom-left corner; at this scale it fits under the pages.
    skeleton->setScale(0.6f);
    skeleton->setPosition({180, 0});
    addChild(skeleton, 2, "skeleton");
}

}  // namespace engine
