// The extras sample scene drawn offscreen: the paged view clips to itself, particles draw.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/extras/PageView.h"
#include "engine/samples/ExtrasSampleScene.h"
#include "tests/render/GLTestContext.h"

namespace {

using engine::Color4B;

// Each test starts from a freshly created scene, resting on page 1 of its paged view. A test
// changes the scene, steps it through render, then compares sampled screen points with the known
// colours below.
class ExtrasSampleScreenshot : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        scene = engine::ExtrasSampleScene::create();
        app.director().runWithScene(scene);
        // Without this the scheduled turn could change the page while frames are stepped, and the
        // colour checks would depend on timing.
        scene->unschedule("turnPage");
        pages = static_cast<engine::PageView*>(scene->getChildByName("pages"));
        ASSERT_NE(pages, nullptr);
        // The middle page has a neighbour on both sides, 0 and 2, so clipping can be checked left
        // and right.
        pages->setCurrentPageIndex(1);
    }

    // Frames add up within a test: render(5) and then render(20) reads the scene after 25.
    engine::Image render(int frames) {
        app.step(frames);
        return renderer->readScreen();
    }

    // Pixels of the upper half that are not the background colour.
    int particlePixels(const engine::Image& screen) const {
        int count = 0;
        // Both loops take every second pixel, so the count is of samples: 170 rows by 540 columns,
        // 91800 at most.
        for (int y = 1560; y < 1900; y += 2) {
            for (int x = 0; x < 1080; x += 2) {
                Color4B p = at(screen, x, y);
                if (!test::near(p, background, 6)) {
                    ++count;
                }
            }
        }
        return count;
    }

    engine::Scene* scene = nullptr;
    engine::PageView* pages = nullptr;
    const Color4B background{51, 43, 62, 255};
    // Indexed by page number.
    const Color4B pageColours[3] = {{172, 227, 241, 255}, {247, 241, 212, 255}, {179, 58, 28, 255}};
};

TEST_F(ExtrasSampleScreenshot, PagedViewShowsItsCurrentPageAndNothingBesideIt) {
    engine::Image screen = render(2);
    EXPECT_TRUE(test::near(at(screen, 540, 1300), pageColours[1]));
    // The neighbours sit just left and right of the view (it spans x 90..990): clipped away.
    for (float y : {1100.0f, 1300.0f, 1500.0f}) {
        for (float x : {20.0f, 60.0f, 1020.0f, 1060.0f}) {
            Color4B p = at(screen, x, y);
            EXPECT_FALSE(test::near(p, pageColours[0], 10)) << x << "," << y;
            EXPECT_FALSE(test::near(p, pageColours[2], 10)) << x << "," << y;
        }
    }
}

TEST_F(ExtrasSampleScreenshot, ScrollingToAPageBringsItsColourIntoView) {
    pages->scrollToPage(2);
    // The scroll needs frames to play out, so the index and colour are checked only after 90.
    engine::Image screen = render(90);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_TRUE(test::near(at(screen, 540, 1300), pageColours[2]));
}

TEST_F(ExtrasSampleScreenshot, ParticlesDrawAndStopDrawingWhenRemoved) {
    int withParticles = particlePixels(render(120));
    EXPECT_GT(withParticles, 50);
    // Both emitters must go, as a single leftover particle sample would break the zero below.
    scene->removeChildByName("rain");
    scene->removeChildByName("snow");
    EXPECT_EQ(particlePixels(render(1)), 0);
}

TEST_F(ExtrasSampleScreenshot, SkeletonDrawsAndItsTalkAnimationMoves) {
    ASSERT_NE(scene->getChildByName("skeleton"), nullptr) << "the built tree has gui/anims/lothia";
    // Falling particles would otherwise count as drawn or changed pixels.
    scene->removeChildByName("rain");
    scene->removeChildByName("snow");
    // The fixed scan order makes index i the same screen point in both lists, 200 rows by 234
    // columns.
    auto figurePixels = [this](const engine::Image& screen) {
        std::vector<Color4B> pixels;
        for (int y = 0; y < 600; y += 3) {
            for (int x = 0; x < 700; x += 3) {
                pixels.push_back(at(screen, x, y));
            }
        }
        return pixels;
    };
    std::vector<Color4B> first = figurePixels(render(5));
    int drawn = 0;
    for (Color4B p : first) {
        drawn += test::near(p, background, 6) ? 0 : 1;
    }
    EXPECT_GT(drawn, 1000);
    std::vector<Color4B> later = figurePixels(render(20));
    int changed = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        changed += test::near(first[i], later[i], 6) ? 0 : 1;
    }
    EXPECT_GT(changed, 20);
}

}  // namespace
