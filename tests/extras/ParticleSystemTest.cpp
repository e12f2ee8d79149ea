/*
 * Checks particle emitters from their configuration to the draw calls they end in. The emitter
 * tests build a configuration in code or read one from a property list, step the headless app to
 * let particles be born, move and die, then look at the counts or at the quads the emitter
 * appends. A batch node gathers the quads of its emitters into one buffer, and the quad list cuts
 * a long buffer into several calls. Where draw calls matter, a counting renderer stands in for the
 * real one.
 */
#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/extras/ParticleBatchNode.h"
#include "engine/extras/ParticleSnow.h"
#include "engine/extras/ParticleSystem.h"
#include "engine/extras/QuadList.h"
#include "engine/headless/HeadlessApp.h"
#include "tests/extras/CountingRenderer.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Brings up a running scene to which each test adds its own emitters. The step in SetUp is over
// before any emitter exists, so it adds nothing to their age or emission.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        app.director().runWithScene(scene);
        app.step();
    }

    // A still emitter: no speed, no gravity, no variance, so counts are exact.
    static ParticleConfig steady(int total, float rate, float life) {
        ParticleConfig config;
        config.totalParticles = total;
        config.emissionRate = rate;
        config.life = life;
        config.startSize = 4;
        return config;
    }

    // The midpoint of two opposite corners is the centre of a rectangle at any rotation. `quad`
    // has to be below the size of `quads`; nothing checks it here.
    static Vec2 centreOfQuad(const std::vector<QuadVertices>& quads, size_t quad) {
        return (quads[quad].bl.position + quads[quad].tr.position) * 0.5f;
    }

    HeadlessApp app;
    Scene* scene = nullptr;
};

// One emitter setting, how long it runs, and the counts expected at the end: all particles ever
// emitted, and those still alive.
struct RateCase {
    int total;
    float rate;
    float life;
    float seconds;
    int expectedEmitted;
    int expectedLive;
};

// While the total is not reached, emitted is rate x seconds and living is rate x life: 50 x 2 =
// 100 and 50 x 0.5 = 25. In the third case 100 would be due after a second, but no particle dies
// before 2 s, so no place comes free and both counts stop at 20.
TEST_F(ParticleTest, EmissionRateAndLifeHoldOverTime) {
    const RateCase cases[] = {
        {100, 10, 1.0f, 3.0f, 30, 10},   // steady state: rate x life
        {100, 50, 0.5f, 2.0f, 100, 25},  // faster, shorter
        {20, 100, 2.0f, 1.0f, 20, 20},   // the total caps the living count
        {100, 0, 1.0f, 2.0f, 0, 0},      // no rate, nothing
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " life " << c.life);
        auto* system = ParticleSystem::create(steady(c.total, c.rate, c.life));
        scene->addChild(system);
        app.stepSeconds(c.seconds);
        // One particle of slack either way: emission follows whole frames.
        EXPECT_NEAR(static_cast<int>(system->getEmittedCount()), c.expectedEmitted, 1);
        EXPECT_NEAR(system->getParticleCount(), c.expectedLive, 1);
        // The cap gets no slack: 21 living of 20 would pass the check above, but not this one.
        EXPECT_LE(system->getParticleCount(), c.total);
        system->removeFromParent();
    }
}

// A negative rate asks for the derived one, 30 / 2 = 15. It is known right after creation, without
// a scene or a step.
TEST_F(ParticleTest, DefaultEmissionRateIsTotalOverLife) {
    ParticleConfig config = steady(30, -1, 2.0f);
    auto* system = ParticleSystem::create(config);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 15.0f);
}

TEST_F(ParticleTest, DurationEndsEmissionButNotTheLivingParticles) {
    ParticleConfig config = steady(100, 10, 5.0f);
    // Shorter than the life of 5 s, so nothing dies during the 2.5 s of this test and the living
    // count must equal the emitted count.
    config.duration = 1.0f;
    auto* system = ParticleSystem::create(config);
    scene->addChild(system);
    app.stepSeconds(1.5f);
    EXPECT_FALSE(system->isActive());
    int emitted = static_cast<int>(system->getEmittedCount());
    EXPECT_NEAR(emitted, 10, 1);
    app.stepSeconds(1.0f);
    // Compared exactly with the earlier count, not with 10: a single particle emitted after the
    // duration would show.
    EXPECT_EQ(static_cast<int>(system->getEmittedCount()), emitted);
    EXPECT_EQ(system->getParticleCount(), emitted);
}

TEST_F(ParticleTest, StopLetsParticlesFinishThenRemovesItself) {
    auto* system = ParticleSystem::create(steady(100, 20, 1.0f));
    scene->addChild(system, 100, "weather");
    app.stepSeconds(1.0f);
    ASSERT_GT(system->getParticleCount(), 10);

    // Set before the stop. Removal waits until the last particle has died, so the node outlives
    // stopSystem() by up to one particle life.
    system->setAutoRemoveOnFinish(true);
    system->stopSystem();
    app.stepSeconds(0.5f);
    // Still there, still showing the particles emitted before the stop.
    ASSERT_EQ(scene->getChildByName("weather"), system);
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_FALSE(system->isActive());

    // 0.5 + 0.6 = 1.1 s after the stop, longer than the life of 1 s, so even the last particle
    // emitted is gone. From here the node is looked up by name only, because its removal may have
    // freed it.
    app.stepSeconds(0.6f);
    EXPECT_EQ(scene->getChildByName("weather"), nullptr);
}

TEST_F(ParticleTest, StoppedWithoutAutoRemovalStaysEmpty) {
    auto* system = ParticleSystem::create(steady(100, 20, 0.5f));
    scene->addChild(system, 0, "weather");
    app.stepSeconds(0.5f);
    system->stopSystem();
    // Twice the particle life, so the emitter has long been empty; without automatic removal it
    // still stays in the scene.
    app.stepSeconds(1.0f);
    ASSERT_EQ(scene->getChildByName("weather"), system);
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticleTest, PausedEmissionsLetTheLivingDieAndResumeEmitsAgain) {
    auto* system = ParticleSystem::create(steady(100, 10, 1.0f));
    system->pauseEmissions();
    scene->addChild(system);
    app.stepSeconds(2.0f);
    EXPECT_EQ(system->getEmittedCount(), 0u);
    // A pause is not a stop: the emitter counts as active though it emits nothing.
    EXPECT_TRUE(system->isActive());

    system->resumeEmissions();
    // The 2 s spent paused are not made up for. Had they been saved up, about 20 more particles
    // would appear on top of the 10 due in this second.
    app.stepSeconds(1.0f);
    EXPECT_NEAR(system->getParticleCount(), 10, 1);
    system->pauseEmissions();
    // Slightly more than the life of 1 s, so the particles emitted just before the pause have died
    // as well.
    app.stepSeconds(1.1f);
    EXPECT_EQ(system->getParticleCount(), 0);
}

// At 100 a second half a second is enough for 50 particles, so the total alone limits the count,
// and a life of 5 s keeps deaths out of it.
TEST_F(ParticleTest, LoweringTheTotalDropsParticlesAndRaisingItAllowsMore) {
    auto* system = ParticleSystem::create(steady(10, 100, 5.0f));
    scene->addChild(system);
    app.stepSeconds(0.5f);
    ASSERT_EQ(system->getParticleCount(), 10);
    system->setTotalParticles(4);
    // Checked without a step in between: the surplus particles are dropped by the setter itself,
    // not at the next update.
    EXPECT_EQ(system->getParticleCount(), 4);
    system->setTotalParticles(30);
    app.stepSeconds(0.5f);
    EXPECT_EQ(system->getParticleCount(), 30);
}

TEST_F(ParticleTest, GravityAndSpeedMoveParticles) {
    // A total of 1 at a high rate gives exactly one particle in the first step, and its long life
    // means it is never replaced during the test. Several tests below use the same setting to
    // follow a single particle.
    ParticleConfig config = steady(1, 1000, 10.0f);
    config.gravity = {0, -10};
    config.speed = 30;
    config.angle = 0;  // to the right
    auto* system = ParticleSystem::create(config);
    system->setPosition(100, 500);
    scene->addChild(system);
    app.step();  // born
    // A second of movement after the birth: 30 x 1 to the right and 10 x 1 x 1 / 2 = 5 down. The
    // tolerances leave room for movement computed in whole frames.
    app.stepSeconds(1.0f);
    std::vector<QuadVertices> quads;
    ASSERT_EQ(system->appendQuads(quads, system->getNodeToWorldTransform()), 1u);
    Vec2 centre = centreOfQuad(quads, 0);
    EXPECT_NEAR(centre.x, 130, 1.0);      // 30 per second to the right
    EXPECT_NEAR(centre.y, 500 - 5, 0.5);  // half g t^2
}

// A free particle stays where it was born, at 100; a grouped one goes along with its emitter to
// 300. No step follows the move, so the quads must take up the emitter's current place when they
// are built.
TEST_F(ParticleTest, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
    struct Case {
        ParticlePositionType type;
        float expectedX;
    };
    const Case cases[] = {{ParticlePositionType::Free, 100}, {ParticlePositionType::Grouped, 300}};
    for (const Case& c : cases) {
        ParticleConfig config = steady(1, 1000, 10.0f);
        config.positionType = c.type;
        auto* system = ParticleSystem::create(config);
        system->setPosition(100, 100);
        scene->addChild(system);
        app.step();
        system->setPosition(300, 100);  // the emitter moves after the particle was born
        std::vector<QuadVertices> quads;
        ASSERT_EQ(system->appendQuads(quads, system->getNodeToWorldTransform()), 1u);
        EXPECT_NEAR(centreOfQuad(quads, 0).x, c.expectedX, 0.01);
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, RelativeParticlesFollowTheParentNotTheEmitter) {
    Node* holder = Node::create();
    scene->addChild(holder);
    ParticleConfig config = steady(1, 1000, 10.0f);
    config.positionType = ParticlePositionType::Relative;
    auto* system = ParticleSystem::create(config);
    system->setPosition(100, 100);
    holder->addChild(system);
    app.step();
    holder->setPosition(50, 0);     // moves the particle along
    system->setPosition(300, 100);  // does not
    std::vector<QuadVertices> quads;
    ASSERT_EQ(system->appendQuads(quads, system->getNodeToWorldTransform()), 1u);
    // Born at 100 and shifted by the holder's 50. Following the emitter as well would give 350.
    EXPECT_NEAR(centreOfQuad(quads, 0).x, 150, 0.01);
}

TEST_F(ParticleTest, QuadsCarryColourSizeAndCascadedOpacity) {
    ParticleConfig config = steady(1, 1000, 10.0f);
    config.startSize = 20;
    config.startColor = {1, 0.5f, 0, 1};
    // Equal to the start colour, so the particle's age cannot change the values checked below.
    config.endColor = {1, 0.5f, 0, 1};
    Node* holder = Node::create();
    // Without this the holder's opacity would stay its own and the particle would be drawn at full
    // strength.
    holder->setCascadeOpacityEnabled(true);
    scene->addChild(holder);
    auto* system = ParticleSystem::create(config);
    holder->addChild(system);
    app.step();
    holder->setOpacity(128);

    std::vector<QuadVertices> quads;
    // The identity transform leaves sizes unscaled, so the corners differ by exactly the start
    // size.
    ASSERT_EQ(system->appendQuads(quads, AffineTransform::identity()), 1u);
    EXPECT_FLOAT_EQ(quads[0].tr.position.x - quads[0].bl.position.x, 20);
    EXPECT_FLOAT_EQ(quads[0].tr.position.y - quads[0].bl.position.y, 20);
    // Premultiplied: (1, 0.5, 0) at half opacity.
    EXPECT_EQ(quads[0].bl.color.r, 128);
    // 0.5 of the opacity of 128: the colour channels are already multiplied by alpha, which the
    // premultiplied blend function relies on.
    EXPECT_EQ(quads[0].bl.color.g, 64);
    EXPECT_EQ(quads[0].bl.color.b, 0);
    EXPECT_EQ(quads[0].bl.color.a, 128);
}

TEST_F(ParticleTest, ColourMovesFromStartToEndOverTheLife) {
    ParticleConfig config = steady(1, 1000, 1.0f);
    config.startColor = {1, 1, 1, 1};
    config.endColor = {0, 0, 0, 0};
    auto* system = ParticleSystem::create(config);
    scene->addChild(system);
    app.step();
    app.stepSeconds(0.5f);
    std::vector<QuadVertices> quads;
    ASSERT_EQ(system->appendQuads(quads, AffineTransform::identity()), 1u);
    // Halfway from 1 to 0 is about 127 of 255. The tolerance of 6 corresponds to roughly 0.024 s
    // of this 1 s life.
    EXPECT_NEAR(quads[0].tl.color.a, 127, 6);
}

TEST_F(ParticleTest, RainFileIsReadWithItsKeys) {
    // Opened before the file is read, so that a warning given while loading would be caught by the
    // last check.
    LogCapture capture;
    auto* rain = ParticleSystem::createWithFile("particles/rain.plist");
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->getTotalParticles(), 150);
    EXPECT_FLOAT_EQ(rain->getDuration(), -1);
    EXPECT_FLOAT_EQ(rain->getEmissionRate(), 150 / 1.4f);  // no emissionRate key
    EXPECT_FLOAT_EQ(rain->getGravity().y, -500);
    EXPECT_FLOAT_EQ(rain->getAngle(), 260);
    EXPECT_EQ(rain->getPosition(), Vec2(540, 2000));
    EXPECT_EQ(rain->getTexture(), "gui/sprites/rain.png");
    // The pair from the file is kept for whoever asks, while drawing uses the premultiplied one,
    // because the quads' colours already contain their alpha.
    EXPECT_EQ(rain->getBlendFunc(), (BlendFunc{0x0302, 0x0303}));  // as written
    EXPECT_EQ(rain->getDrawBlend(), BlendFunc::premultiplied());   // as drawn
    EXPECT_TRUE(capture.lines().empty());
}

TEST(ParticleConfigTest, ReadsEveryKeyGivenAndFindsTheTextureBesideTheFile) {
    test::TempDir dir;
    // Only the file's presence beside the property list matters here; the configuration holds a
    // path and the contents are no real image.
    dir.write("particles/spark.png", "png");
    dir.write("particles/spark.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>40</integer>
<key>emissionRate</key><real>7.5</real>
<key>duration</key><real>2</real>
<key>particleLifespan</key><real>3</real>
<key>startColorVarianceBlue</key><real>0.25</real>
<key>finishParticleSize</key><real>6</real>
<key>positionType</key><integer>2</integer>
<key>blendFuncSource</key><integer>1</integer>
<key>blendFuncDestination</key><integer>771</integer>
<key>textureFileName</key><string>spark.png</string>
</dict></plist>)");
    // Paths are looked up below the temporary folder, which is why the texture comes out as
    // "particles/spark.png" although the list names just "spark.png".
    FileUtils files(dir.path());
    std::optional<ParticleConfig> config = ParticleConfig::fromFile("particles/spark.plist", files);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->totalParticles, 40);
    EXPECT_FLOAT_EQ(config->emissionRate, 7.5f);
    EXPECT_FLOAT_EQ(config->duration, 2);
    EXPECT_FLOAT_EQ(config->life, 3);
    EXPECT_FLOAT_EQ(config->startColorVariance.b, 0.25f);
    EXPECT_FLOAT_EQ(config->endSize, 6);
    EXPECT_EQ(config->positionType, ParticlePositionType::Grouped);
    // 771 in the file is 0x0303.
    EXPECT_EQ(config->blend, (BlendFunc{1, 0x0303}));
    EXPECT_EQ(config->textureFile, "particles/spark.png");
    // Untouched keys keep their defaults.
    EXPECT_FLOAT_EQ(config->speed, 0);
    EXPECT_FLOAT_EQ(config->endColor.a, 0);
}

// A missing file and a broken one give no configuration, each with its own message. An unsupported
// emitter type is only reported: the configuration is still returned.
TEST(ParticleConfigTest, MissingOrMalformedFilesAndRadiusEmittersAreReported) {
    test::TempDir dir;
    dir.write("particles/broken.plist", "<plist><dict><key>maxParticles</key>");
    dir.write("particles/radius.plist",
              "<plist><dict><key>emitterType</key><integer>1</integer></dict></plist>");
    FileUtils files(dir.path());
    LogCapture capture;
    EXPECT_FALSE(ParticleConfig::fromFile("particles/none.plist", files));
    EXPECT_EQ(capture.count("missing particle file particles/none.plist"), 1u);
    EXPECT_FALSE(ParticleConfig::fromFile("particles/broken.plist", files));
    EXPECT_EQ(capture.count("is no particle property list"), 1u);
    EXPECT_TRUE(ParticleConfig::fromFile("particles/radius.plist", files));
    EXPECT_EQ(capture.count("emitter type 1 is not supported"), 1u);
    EXPECT_EQ(ParticleSystem::createWithFile("particles/none-at-all.plist"), nullptr);
}

TEST_F(ParticleTest, SnowFallsFromAboveTheScreenForEver) {
    auto* snow = ParticleSnow::create();
    scene->addChild(snow);
    Size visible = app.director().getVisibleSize();
    // Centred, 10 above the visible top edge, so flakes are born out of sight.
    EXPECT_EQ(snow->getPosition(), Vec2(visible.width / 2, visible.height + 10));
    EXPECT_FLOAT_EQ(snow->getDuration(), ParticleConfig::kDurationInfinity);
    // The rate is the total divided by the life, so over one life as many flakes are emitted as
    // the total allows.
    EXPECT_FLOAT_EQ(snow->getEmissionRate(), snow->getTotalParticles() / snow->getLife());
    app.stepSeconds(5.0f);
    EXPECT_GT(snow->getParticleCount(), 0);
    EXPECT_TRUE(snow->isActive());
    std::vector<QuadVertices> quads;
    snow->appendQuads(quads, snow->getNodeToWorldTransform());
    for (size_t q = 0; q < quads.size() / 4; ++q) {
        EXPECT_LT(centreOfQuad(quads, q).y, visible.height + 11);  // falling, never rising
    }
}

TEST_F(ParticleTest, BatchCollectsEveryVisibleEmitterInOneBuffer) {
    // Made for 10 quads, while three emitters with 10 particles each need 30. The buffer has to
    // grow instead of cutting particles off.
    auto* batch = ParticleBatchNode::create("gui/sprites/star.png", 10);
    scene->addChild(batch);
    std::vector<ParticleSystem*> emitters;
    for (int i = 0; i < 3; ++i) {
        auto* star = ParticleSystem::create(steady(10, 100, 5.0f));
        star->setPosition(100.0f * i, 0);
        batch->addChild(star);
        emitters.push_back(star);
    }
    batch->addChild(Node::create());  // not an emitter: ignored
    app.stepSeconds(0.5f);

    // 0.5 s at 100 a second fills each emitter to its total of 10, so the counts are exact.
    EXPECT_EQ(batch->collectQuads(AffineTransform::identity()), 30u);
    EXPECT_EQ(batch->getQuads().size(), 30u);
    EXPECT_GE(batch->getCapacity(), 30u);  // grew past the 10 it was made with
    // The second emitter's quads sit 100 to the right of the first one's.
    EXPECT_NEAR(centreOfQuad(batch->getQuads(), 10).x, 100, 0.01);

    emitters[1]->setVisible(false);
    // Collecting starts from an empty buffer each time; quads left from the first pass would make
    // this more than 20.
    EXPECT_EQ(batch->collectQuads(AffineTransform::identity()), 20u);
}

}  // namespace

namespace {

// Each quad takes 4 vertices and 6 indices, so 50 particles in the batch make 200 and 300 in a
// single call. The batch was added before the lone emitter and is drawn first, which fixes the
// positions in `calls`.
TEST_F(ParticleTest, ABatchIsOneDrawCallAndALoneEmitterItsOwn) {
    auto* batch = ParticleBatchNode::create("", 100);
    scene->addChild(batch);
    for (int i = 0; i < 5; ++i) {
        batch->addChild(ParticleSystem::create(steady(10, 100, 5.0f)));
    }
    auto* lone = ParticleSystem::create(steady(10, 100, 5.0f));
    scene->addChild(lone);
    app.stepSeconds(0.5f);

    test::CountingRenderer renderer;
    scene->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_EQ(renderer.calls[0].vertices.size(), 5u * 10 * 4);  // the batch, all emitters
    EXPECT_EQ(renderer.calls[0].indexCount, 5u * 10 * 6);
    EXPECT_EQ(renderer.calls[1].vertices.size(), 10u * 4);  // the lone emitter
    EXPECT_EQ(renderer.calls[1].blend, BlendFunc::premultiplied());
    EXPECT_FALSE(renderer.badIndices);
    EXPECT_EQ(batch->getLastDrawCalls(), 1u);

    lone->setOpacity(0);  // nothing to see: no call
    // Emptied so that the second visit is counted alone; the one call left is the batch's.
    renderer.calls.clear();
    scene->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(renderer.calls.size(), 1u);
}

// A 16-bit index can address 65536 vertices, or 16384 quads of four, so a longer list needs more
// than one call. The 3 quads over the limit end up in the second call as 12 vertices.
TEST(QuadListTest, SplitsAtTheSixteenBitIndexLimit) {
    QuadList list;
    list.quads().resize(QuadList::kMaxQuadsPerCall + 3);
    test::CountingRenderer renderer;
    EXPECT_EQ(list.draw(renderer, nullptr, BlendFunc::premultiplied()), 2u);
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_EQ(renderer.calls[0].vertices.size(), QuadList::kMaxQuadsPerCall * 4);
    EXPECT_EQ(renderer.calls[1].vertices.size(), 12u);
    // Each call's indices are checked against that call's own vertex count, so the second call has
    // to number its vertices from 0 again instead of carrying on from the first.
    EXPECT_FALSE(renderer.badIndices);
    list.clear();
    // An empty list makes no call at all, not one call with nothing in it.
    EXPECT_EQ(list.draw(renderer, nullptr, BlendFunc::premultiplied()), 0u);
}

}  // namespace
