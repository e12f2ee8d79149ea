// The camp's sky for one visit: rain before snow, clouds only without a shower, the shower's
// timing and its removal, and the clouds' travel.
#include <gtest/gtest.h>

#include <map>     // Required for: the outcome counts
#include <string>  // Required for: std::string

#include "Classes/camp/UICamp.h"
#include "Classes/camp/UIClouds.h"
#include "Classes/camp/UIWeather.h"
#include "Classes/model/Camp.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/extras/ParticleSnow.h"
#include "engine/extras/ParticleSystem.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "tests/leaving/LeavingFixture.h"

namespace {

using test::LeavingFixture;
using Veyrun::UIClouds;
using Veyrun::UIWeather;

// Checks what a visit to the camp shows in the sky and how it changes over time. The tests build a
// small scene with the node names the weather code looks up, put a sky or clouds into it, move
// time on with run() and read the nodes back. Weather is random, so a test either counts many
// visits or seeds engine::Random and tries seeds until a shower comes. A shower removes itself, so
// after its end it has to be looked up again through UIWeather::findShower instead of a kept
// pointer. The last test repeats this with the real UICamp scene.
constexpr engine::Color3B kClearSky{172, 227, 241};

class WeatherTest : public LeavingFixture {
protected:
    // The game is started after the base set-up; camp() dereferences the current camp, so no test
    // may call it earlier.
    void SetUp() override {
        LeavingFixture::SetUp();
        startNewGame("antecessor1");
    }

    // A running camp scene with "game" / "landscape" / "sky", as the camp builds it.
    engine::Scene* openCamp() {
        engine::Scene* scene = engine::Scene::create();
        const engine::Size v = director().getVisibleSize();
        scene->setContentSize(v);
        engine::Node* game = engine::Node::create();
        game->setContentSize(v);
        scene->addChild(game, 0, "game");
        engine::Node* landscape = engine::Node::create();
        landscape->setContentSize(v);
        game->addChild(landscape, 0, "landscape");
        landscape->addChild(engine::LayerColor::create({kClearSky.r, kClearSky.g, kClearSky.b, 255},
                                                       v.width, v.height),
                            0, "sky");
        // One test opens hundreds of scenes: the first has to start the director, later ones
        // replace the running scene.
        if (director().getRunningScene() == nullptr) {
            director().runWithScene(scene);
        } else {
            director().replaceScene(scene);
        }
        director().applyPendingScene();
        return scene;
    }

    // Nothing is checked for null on the way down, so the scene must carry the three names that
    // openCamp gives.
    static engine::Node* sky(engine::Scene* scene) {
        return scene->getChildByName("game")->getChildByName("landscape")->getChildByName("sky");
    }

    // What the sky of a fresh visit shows.
    std::string visit(Veyrun::Camp& camp) {
        engine::Scene* scene = openCamp();
        UIWeather::createSky(scene, camp, director().getVisibleSize());
        const bool clouds = sky(scene)->getChildByName("clouds") != nullptr;
        engine::ParticleSystem* shower = UIWeather::findShower(scene);
        const bool grey = sky(scene)->getColor() == UIWeather::kShowerSky;
        EXPECT_EQ(grey, shower != nullptr) << "the sky is grey exactly when a shower comes";
        // Both sides are bool, so this is an exclusive or: a sky with both clouds and a shower
        // fails, and so does a sky with neither.
        EXPECT_NE(clouds, shower != nullptr) << "clouds only without a shower";
        if (shower == nullptr) {
            return "clouds";
        }
        // Snow is recognised by its class; a shower of another class counts as rain.
        return dynamic_cast<engine::ParticleSnow*>(shower) ? "snow" : "rain";
    }

    Veyrun::Camp& camp() { return *group().getCurrentCamp(); }
};

TEST_F(WeatherTest, RainIsCheckedBeforeSnowAndCloudsOnlyWhenNeitherStarts) {
    struct Case {
        bool rain, snow;
        // Of 400 visits: one in four rains; snow gets one in four of the rest; clouds the rest.
        int rainLow, rainHigh, snowLow, snowHigh;
    };
    // With both allowed, 400 / 4 = 100 rains are expected, and 300 / 4 = 75 snows from the visits
    // left over. The ranges are wide because the test sets no seed. A range of 0 to 0 means that
    // kind must not appear at all.
    const Case cases[] = {
        {true, true, 70, 130, 50, 100},
        {true, false, 70, 130, 0, 0},
        {false, true, 0, 0, 70, 130},
        {false, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        camp().setCanRain(c.rain);
        camp().setCanSnow(c.snow);
        std::map<std::string, int> seen;
        for (int i = 0; i < 400; ++i) {
            ++seen[visit(camp())];
        }
        // operator[] adds a missing key with 0, so a kind that was never seen still compares
        // correctly.
        EXPECT_GE(seen["rain"], c.rainLow) << c.rain << c.snow;
        EXPECT_LE(seen["rain"], c.rainHigh) << c.rain << c.snow;
        EXPECT_GE(seen["snow"], c.snowLow) << c.rain << c.snow;
        EXPECT_LE(seen["snow"], c.snowHigh) << c.rain << c.snow;
        EXPECT_EQ(seen["rain"] + seen["snow"] + seen["clouds"], 400);
    }
}

TEST_F(WeatherTest, SnowDrawsOnlyAfterTheRainDrawFailed) {
    camp().setCanRain(true);
    camp().setCanSnow(true);
    for (uint32_t seed = 1; seed < 300; ++seed) {
        engine::Random::seed(seed);
        // Looks ahead at the two draws the visit will make, then seeds again so that the visit
        // gets the same numbers. This holds only while openCamp draws nothing and createSky draws
        // for the weather first. Draws of 3 and 1, for example, mean no rain, then snow.
        const int first = engine::Random::uniformInt(1, 4);
        const int second = engine::Random::uniformInt(1, 4);
        engine::Random::seed(seed);
        const std::string expected = first == 1 ? "rain" : (second == 1 ? "snow" : "clouds");
        EXPECT_EQ(visit(camp()), expected) << "seed " << seed;
    }
}

TEST_F(WeatherTest, AShowerStartsAfterTwoSecondsEndsAndRemovesItselfWithoutFreedNodes) {
    for (const char* kind : {"rain", "snow"}) {
        camp().setCanRain(std::string(kind) == "rain");
        camp().setCanSnow(std::string(kind) == "snow");
        engine::Scene* scene = nullptr;
        // A shower comes in about one visit of four, so seeds are tried until one has it. The null
        // test comes first because findShower needs a scene. With one kind allowed, the shower
        // found is of that kind.
        for (uint32_t seed = 1; scene == nullptr || !UIWeather::findShower(scene); ++seed) {
            engine::Random::seed(seed);
            scene = openCamp();
            UIWeather::createSky(scene, camp(), director().getVisibleSize());
        }
        engine::ParticleSystem* shower = UIWeather::findShower(scene);
        EXPECT_EQ(shower->getLocalZOrder(), 100);
        EXPECT_TRUE(shower->isEmissionPaused());
        EXPECT_TRUE(shower->isCascadeOpacityEnabled());
        if (std::string(kind) == "rain") {
            EXPECT_EQ(shower->getTotalParticles(), 450) << "three times the file's 150";
        } else {
            EXPECT_EQ(shower->getTotalParticles(),
                      3 * engine::ParticleSnow::kDefaultTotalParticles);
        }
        // 1.9 s and then 2.1 s in total bracket the start at two seconds from both sides.
        run(1.9f);
        EXPECT_TRUE(shower->isEmissionPaused()) << kind;
        run(0.2f);
        EXPECT_FALSE(shower->isEmissionPaused()) << kind;
        EXPECT_TRUE(shower->isActive());
        if (std::string(kind) == "snow") {
            EXPECT_FLOAT_EQ(shower->getLife(), 10.0f);
            // Total divided by life is the rate that just keeps the full number of flakes alive:
            // in 10 s as many are born as die.
            EXPECT_FLOAT_EQ(shower->getEmissionRate(), shower->getTotalParticles() / 10.0f);
            EXPECT_EQ(shower->getPositionType(), engine::ParticlePositionType::Grouped);
        }
        // Every shower has stopped by 62 s (at most 60 s after its start); its last drops and
        // flakes die within 15 s more, and it removes itself: only its name is used from here.
        run(60.0f);
        run(15.0f);
        EXPECT_EQ(UIWeather::findShower(scene), nullptr) << kind << " removed itself";
        // A blur/focus cycle afterwards looks the shower up by name and touches nothing freed.
        UIWeather::hideShower(scene);
        // A visit with a shower has no clouds, so the two cloud calls also have to cope with a
        // node that is not there.
        UIWeather::pauseClouds(scene);
        UIWeather::showShower(scene);
        UIWeather::resumeClouds(scene);
        EXPECT_EQ(sky(scene)->getColor(), UIWeather::kShowerSky) << "the sky stays grey";
    }
}

TEST_F(WeatherTest, CloudsKeepTheirNumberTravelOneWayAndRepeatTheirPicturesEveryTen) {
    const engine::Size v = director().getVisibleSize();
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        engine::Random::seed(seed);
        engine::Scene* scene = openCamp();
        // The clouds are made directly, not through createSky, so that every seed gives clouds and
        // no shower.
        UIClouds* clouds = UIClouds::create(v);
        sky(scene)->addChild(clouds);
        EXPECT_EQ(clouds->getName(), "clouds");
        EXPECT_NEAR(clouds->getContentSize().height, 0.3f * v.height, 0.01f);
        const size_t count = clouds->getChildrenCount();
        ASSERT_GE(count, 1u);
        ASSERT_LE(count, 3u);
        EXPECT_GE(clouds->getSpeedFactor(), 0.001f);
        EXPECT_LE(clouds->getSpeedFactor(), 0.05f);

        // Direction 1 means travel to the left. Start edge, movement and mirroring below are all
        // compared with this one flag.
        const bool leftwards = clouds->getDirection() == 1;
        engine::Sprite* entering = clouds->createCloud(true);
        ASSERT_NE(entering, nullptr);
        const engine::Size cloud = entering->getContentSize();
        EXPECT_FLOAT_EQ(
            entering->getPositionX(),
            leftwards ? clouds->getContentSize().width + cloud.height : -0.5f * cloud.width);
        const float startX = entering->getPositionX();
        run(1.0f);
        if (entering->getParent() == clouds) {
            EXPECT_EQ(entering->getPositionX() < startX, leftwards);
        }
        for (engine::Node* child : clouds->getChildren()) {
            EXPECT_EQ(dynamic_cast<engine::Sprite*>(child)->isFlippedX(), leftwards);
        }
        // The eleventh cloud from here shows the picture of the first.
        const std::string first = clouds->createCloud(true)->getName();
        // Clouds two to ten. The call after the loop makes the eleventh, which a cycle of ten
        // pictures brings back to the first. The pictures are compared by node name.
        for (int i = 0; i < 9; ++i) {
            clouds->createCloud(true);
        }
        EXPECT_EQ(clouds->createCloud(true)->getName(), first);
    }
}

TEST_F(WeatherTest, ACloudThatLeavesIsReplacedFromItsEdge) {
    const engine::Size v = director().getVisibleSize();
    // A fixed seed gives the same clouds and speed on every run.
    engine::Random::seed(3);
    engine::Scene* scene = openCamp();
    UIClouds* clouds = UIClouds::create(v);
    sky(scene)->addChild(clouds);
    const size_t count = clouds->getChildrenCount();
    // At the slowest a cloud crosses in (1 / 0.001) / 0.5 = 2000 s; watch a few minutes.
    for (int minute = 0; minute < 5; ++minute) {
        // At the highest speed factor, 0.05, the same formula gives (1 / 0.05) / 0.5 = 40 s. The
        // number is compared after every minute, so a cloud that leaves without a successor, or
        // with two, shows up.
        run(60.0f);
        EXPECT_EQ(clouds->getChildrenCount(), count);
    }
}

TEST_F(WeatherTest, TheCampBlursAndSharpensAfterItsShowerHasRemovedItself) {
    camp().setCanRain(true);
    camp().setCanSnow(true);
    Veyrun::UICamp* scene = nullptr;
    for (uint32_t seed = 1; scene == nullptr || !UIWeather::findShower(scene); ++seed) {
        // Every try begins with a reset director, because runWithScene below starts it afresh; the
        // screen is set again after the reset.
        director().reset();
        useScreen(test::kShapes[0]);
        engine::Random::seed(seed);
        scene = Veyrun::UICamp::createSceneFromActivity();
        director().runWithScene(scene);
        director().applyPendingScene();
    }
    // The longest shower and its last particles.
    run(80.0f);
    // An assertion that stops the test: with the shower still present, the calls below would not
    // exercise the case of a removed one.
    ASSERT_EQ(UIWeather::findShower(scene), nullptr);
    // Through the camp's own blur and focus, which look the shower up (run under ASan too).
    scene->blur();
    run(1.0f);
    scene->focus();
    run(1.0f);
    // Taking the UI down and building it again must not bring a new shower into the same visit,
    // which the last line checks.
    scene->depopulateUI();
    run(1.0f);
    scene->populateUI();
    run(1.0f);
    EXPECT_EQ(UIWeather::findShower(scene), nullptr);
}

}  // namespace
