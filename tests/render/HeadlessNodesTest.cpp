// What drawing nodes know with no GL at all: sizes from plists, PNG headers and FreeType, the
// atlas format, letters, and asynchronous texture loading.
#include <gtest/gtest.h>

#include "Classes/shell/UIBlurLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/Label.h"
#include "engine/render/Layer.h"
#include "engine/render/LayerColor.h"
#include "engine/render/NodeCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/samples/SampleScene.h"

namespace {

using engine::Rect;
using engine::SpriteFrameCache;
using engine::Vec2;

class HeadlessNodes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(engine::SampleScene::kAtlas));
    }
    engine::HeadlessApp app;
};

TEST(AtlasFormat, ParsesRectsAndPoints) {
    struct Case {
        const char* text;
        bool ok;
        Rect rect;
    } cases[] = {
        {"{{2,40},{32,16}}", true, {2, 40, 32, 16}},
        {"{{ 1.5 , 2 },{ 3 , 4 }}", true, {1.5f, 2, 3, 4}},
        {"{{2,40},{32}}", false, {}},
        {"{{2,40},{-1,5}}", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        Rect rect;
        EXPECT_EQ(SpriteFrameCache::parseRect(c.text, rect), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(rect, c.rect) << c.text;
        }
    }
    Vec2 point;
    EXPECT_TRUE(SpriteFrameCache::parseVec2("{24,-24}", point));
    EXPECT_EQ(point, Vec2(24, -24));
    EXPECT_FALSE(SpriteFrameCache::parseVec2("{24}", point));
}

TEST_F(HeadlessNodes, SpritesMeasureTheUntrimmedSourceFromThePlist) {
    struct Case {
        const char* name;
        float width, height;
        bool rotated;
    } cases[] = {{"square.png", 32, 32, false},
                 {"arrow.png", 40, 20, true},
                 {"trimmed.png", 64, 64, false},
                 {"bunny.png", 26, 37, false}};
    for (const Case& c : cases) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->getContentSize(), engine::Size(c.width, c.height)) << c.name;
        EXPECT_EQ(sprite->getSpriteFrame()->isRotated(), c.rotated) << c.name;
    }
    // The trimmed picture's quad sits in the top-right corner of its 64 x 64 source.
    engine::QuadVertices quad =
        engine::Sprite::createWithSpriteFrameName("trimmed.png")->computeQuad({255, 255, 255, 255});
    EXPECT_EQ(quad.bl.position, Vec2(48, 48));
    EXPECT_EQ(quad.tr.position, Vec2(64, 64));
}

TEST_F(HeadlessNodes, UnknownFramesAndFilesGiveNoSpriteAndOneLogLine) {
    engine::LogCapture capture;
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    EXPECT_TRUE(
        capture.contains("Sprite::createWithSpriteFrameName - error, no frame nothing.png"));
    EXPECT_EQ(engine::Sprite::create("gui/sprites/none.png"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sample/none.plist"));
}

TEST_F(HeadlessNodes, ImageSpritesKnowTheirSizeFromThePngHeader) {
    engine::Sprite* page = engine::Sprite::create("sample/sample.png");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getContentSize(), engine::Size(256, 256));
}

TEST_F(HeadlessNodes, LabelsMeasureWrapAndIndexLettersByByte) {
    const std::string font = engine::SampleScene::findFont();
    auto* one = engine::Label::createWithTTF("ñandú canción", font, 40);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getLineCount(), 1);
    EXPECT_GT(one->getContentSize().width, 100);
    EXPECT_GT(one->getContentSize().height, 30);

    auto* wrapped = engine::Label::createWithTTF("ñandú canción ñandú canción", font, 40);
    wrapped->setMaxLineWidth(one->getContentSize().width + 5);
    EXPECT_EQ(wrapped->getLineCount(), 2);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, one->getContentSize().width + 5);
    EXPECT_GT(wrapped->getContentSize().height, one->getContentSize().height * 1.8f);

    auto* broken = engine::Label::createWithTTF("a\nb\nc", font, 40);
    EXPECT_EQ(broken->getLineCount(), 3);

    // "ñ" takes bytes 0-1: a letter at 0, none at its second byte, none for the space (byte 6).
    EXPECT_NE(one->getLetter(0), nullptr);
    EXPECT_EQ(one->getLetter(1), nullptr);
    EXPECT_NE(one->getLetter(2), nullptr);
    EXPECT_EQ(one->getLetter(6), nullptr);
    EXPECT_EQ(one->getLetter(999), nullptr);

    // The outline adds its width on every side.
    auto* outlined = engine::Label::createWithTTF("ñandú canción", font, 40);
    outlined->enableOutline({0, 0, 0, 255}, 4);
    EXPECT_NEAR(outlined->getContentSize().width, one->getContentSize().width + 8, 0.01);

    // A fixed box keeps its size whatever the text.
    auto* boxed = engine::Label::createWithTTF(
        "x", font, 40, {300, 200}, engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM);
    EXPECT_EQ(boxed->getContentSize(), engine::Size(300, 200));
}

TEST_F(HeadlessNodes, MalformedUtf8StillLaysOut) {
    auto* label = engine::Label::createWithTTF(std::string("a\xC3") + "\xFF" + "b",
                                               engine::SampleScene::findFont(), 30);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLineCount(), 1);
    EXPECT_NE(label->getLetter(3), nullptr);  // "b" after two bad bytes
}

TEST_F(HeadlessNodes, AsyncLoadsCallBackOnTheMainThreadEvenForMissingFiles) {
    auto& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    engine::Texture2D* loaded = nullptr;
    int calls = 0;
    bool missingCalled = false;
    engine::Texture2D* missing = reinterpret_cast<engine::Texture2D*>(1);
    engine::LogCapture capture;
    cache.addImageAsync("sample/sample.png", [&](engine::Texture2D* t) {
        loaded = t;
        ++calls;
    });
    cache.addImageAsync("sample/absent.png", [&](engine::Texture2D* t) {
        missing = t;
        missingCalled = true;
    });
    for (int i = 0; i < 500 && (calls == 0 || !missingCalled); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        app.step(1);
    }
    ASSERT_EQ(calls, 1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getContentSize(), engine::Size(256, 256));
    EXPECT_EQ(cache.getTextureForKey("sample/sample.png"), loaded);
    EXPECT_TRUE(missingCalled);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(
        capture.contains("TextureCache::addImageAsync - error, cannot load sample/absent.png"));
    EXPECT_EQ(cache.getPendingAsyncCount(), 0u);
}

// The scripted player waits for the worker between frames: once it is no longer decoding, the
// very next frame calls every load back, whether a picture was found or not.
TEST_F(HeadlessNodes, WhenTheWorkerStopsDecodingTheNextFrameCallsEveryLoadBack) {
    auto& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    engine::LogCapture capture;
    int calls = 0;
    for (const char* path : {"sample/sample.png", "sample/absent.png", "sample/sample.png"}) {
        cache.addImageAsync(path, [&calls](engine::Texture2D*) { ++calls; });
    }
    EXPECT_TRUE(cache.isDecoding());
    for (int i = 0; i < 2500 && cache.isDecoding(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(cache.isDecoding());
    EXPECT_EQ(calls, 0) << "nothing is called back between frames";
    app.step(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(cache.getPendingAsyncCount(), 0u);
}

// A node that asks for a picture and keeps what it got, as a loading screen's slot does.
class Waiter : public engine::Node {
public:
    static Waiter* create() { return engine::createObject<Waiter>(); }
    void ask(const std::string& path) {
        engine::TextureCache::getInstance().addImageAsync(
            path, [this](engine::Texture2D* texture) { got = texture ? "texture" : "nothing"; },
            this);
    }
    ~Waiter() override {
        if (destroyed) {
            ++*destroyed;
        }
    }
    std::string got;
    int* destroyed = nullptr;
};

// Steps frames until the cache has no load pending (the worker decodes in its own time).
void stepUntilLoaded(engine::HeadlessApp& app) {
    for (int i = 0; i < 500 && engine::TextureCache::getInstance().getPendingAsyncCount() > 0;
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        app.step(1);
    }
    app.step(1);
}

TEST_F(HeadlessNodes, AsyncLoadsForgetOwnersThatWentBeforeThePictureCame) {
    auto& cache = engine::TextureCache::getInstance();
    for (bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "picture already cached" : "picture loaded from the file");
        if (!cached) {
            cache.removeAllTextures();
        }
        engine::Scene* scene = engine::Scene::create();
        app.director().replaceScene(scene);
        app.step(1);
        // Dies at the end of this frame: never added to the tree.
        Waiter* dying = Waiter::create();
        dying->ask("sample/sample.png");
        // Removed with cleanup but still held: cleaned up for good, so not called either.
        engine::RefPtr<Waiter> cleaned(Waiter::create());
        scene->addChild(cleaned.get());
        cleaned->ask("sample/sample.png");
        cleaned->removeFromParent(true);
        // Stays on the stage: called back.
        Waiter* staying = Waiter::create();
        scene->addChild(staying);
        staying->ask("sample/sample.png");
        int unowned = 0;
        cache.addImageAsync("sample/sample.png", [&](engine::Texture2D*) { ++unowned; });
        engine::AutoreleasePool::getInstance().drain();  // `dying` goes before any callback
        stepUntilLoaded(app);
        EXPECT_EQ(cleaned->got, "");
        EXPECT_EQ(staying->got, "texture");
        EXPECT_EQ(unowned, 1);
        EXPECT_EQ(cache.getPendingAsyncCount(), 0u);
    }
}

// A screen that keeps itself alive through its own callback, then is cleaned up: dropping the
// callback lets the screen go, and its destructor comes back to the cache.
TEST_F(HeadlessNodes, DroppingACallbackThatHoldsItsOwnerLetsTheOwnerGo) {
    auto& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "dropped by a reset" : "dropped by the owner's cleanup");
        int destroyed = 0;
        Waiter* screen = Waiter::create();
        screen->destroyed = &destroyed;
        engine::RefPtr<Waiter> self(screen);
        cache.addImageAsync(
            "sample/sample.png", [self](engine::Texture2D*) { self->got = "texture"; }, screen);
        cache.addImageAsync(
            "sample/absent.png", [self](engine::Texture2D*) { self->got = "nothing"; }, screen);
        self = nullptr;
        engine::AutoreleasePool::getInstance().drain();  // only the callbacks hold it now
        if (reset) {
            app.director().reset();
        } else {
            screen->cleanup();  // the last reference goes with the callbacks
        }
        EXPECT_EQ(destroyed, 1);
        stepUntilLoaded(app);
        EXPECT_EQ(cache.getPendingAsyncCount(), 0u);
    }
}

TEST_F(HeadlessNodes, ACallbackThatCleansUpAnotherRequesterSparesIt) {
    auto& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    engine::Scene* scene = engine::Scene::create();
    app.director().runWithScene(scene);
    Waiter* first = Waiter::create();
    Waiter* second = Waiter::create();
    scene->addChild(first);
    scene->addChild(second);
    bool firstCalled = false;
    cache.addImageAsync(
        "sample/sample.png",
        [&](engine::Texture2D*) {
            firstCalled = true;
            second->removeFromParent(true);  // second is destroyed here
        },
        first);
    second->ask("sample/sample.png");
    stepUntilLoaded(app);
    EXPECT_TRUE(firstCalled);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(HeadlessNodes, ResetDropsQueuedMainThreadWorkAndPendingLoads) {
    auto& cache = engine::TextureCache::getInstance();
    cache.removeAllTextures();
    bool queuedRan = false;
    int loaded = 0;
    app.director().getScheduler().performInMainThread([&] { queuedRan = true; });
    cache.addImageAsync("sample/sample.png", [&](engine::Texture2D*) { ++loaded; });
    app.director().reset();
    EXPECT_EQ(cache.getPendingAsyncCount(), 0u);
    for (int i = 0; i < 30; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        app.step(1);
    }
    EXPECT_FALSE(queuedRan);
    EXPECT_EQ(loaded, 0);

    // The same picture asked for again after the reset loads as usual.
    cache.addImageAsync("sample/sample.png", [&](engine::Texture2D* t) { loaded += t ? 1 : 100; });
    stepUntilLoaded(app);
    EXPECT_EQ(loaded, 1);
}

// With no GL (a headless tool, a scripted run without --offscreen) a camp still blurs and
// captures: nothing is drawn and the picture is empty, and nothing crashes.
TEST_F(HeadlessNodes, CaptureAndBlurGiveEmptyPicturesWithoutGL) {
    engine::Scene* scene = engine::Scene::create();
    app.director().runWithScene(scene);
    auto* landscape = engine::LayerColor::create({10, 200, 30, 255});
    scene->addChild(landscape);
    Veyrun::UIBlurLayer* blur = Veyrun::UIBlurLayer::create(landscape);
    ASSERT_NE(blur, nullptr);
    blur->setName("blurredLandscape");
    scene->addChild(blur, 1);
    blur->setBlurStrength(0.5f);
    blur->apply();
    EXPECT_FALSE(landscape->isVisible());  // the layer still stands in for its target
    app.step(2);
    engine::Image picture = engine::captureNode(blur);
    EXPECT_TRUE(picture.isEmpty());
    EXPECT_TRUE(engine::captureNode(scene).isEmpty());
    EXPECT_EQ(engine::Texture2D::create(picture), nullptr);
}

// Layers are placed by their bottom-left corner unless told to count their anchor, as the
// scenes' "game" and "hud" layers are.
TEST_F(HeadlessNodes, LayersCountTheirAnchorForPositionOnlyWhenAsked) {
    struct Case {
        const char* name;
        engine::Node* layer;
    };
    const Case cases[] = {{"Layer", engine::Layer::create()},
                          {"LayerColor", engine::LayerColor::create({1, 2, 3, 255}, 200, 100)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* layer = c.layer;
        layer->setContentSize({200, 100});
        layer->setAnchorPoint({0.5f, 1.0f});
        layer->setPosition(540, 960);
        EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());  // the engine's default
        EXPECT_EQ(layer->getBoundingBox(), Rect(540, 960, 200, 100));

        layer->setIgnoreAnchorPointForPosition(false);
        EXPECT_EQ(layer->getBoundingBox(), Rect(440, 860, 200, 100));
        EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(440, 860));
        EXPECT_EQ(layer->convertToNodeSpace({540, 960}), Vec2(100, 100));
        layer->setScale(2);  // and it scales about its anchor
        EXPECT_EQ(layer->getBoundingBox(), Rect(340, 760, 400, 200));
    }
}

}  // namespace
