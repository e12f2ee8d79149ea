// The hunting ground's rule on plain numbers: the slow factor, the flee vector, escapes, the
// placement of a herd and replays from a seed.
#include <gtest/gtest.h>

#include <cmath>  // Required for: std::hypot

#include "Classes/model/HuntGround.h"
#include "engine/core/Random.h"

namespace {

using Veyrun::HuntGround;

// The length of a velocity, whatever its direction.
float speed(HuntGround::Point v) {
    return std::hypot(v.x, v.y);
}

// The herd's centre in x, where the tests spring the ambush to drive it straight down. Needs at
// least one animal, as the sum is divided by the count.
float meanX(const HuntGround& ground) {
    float sum = 0;
    for (int i = 0; i < ground.getAnimalCount(); ++i) {
        sum += ground.getAnimalPosition(i).x;
    }
    return sum / static_cast<float>(ground.getAnimalCount());
}

// The factor runs from the hunter's effect at resistance 0 up to 1, no slowing, at resistance 1:
// 0.85 + 0.5 x 0.15 = 0.925. Resistance above 1 changes nothing more, as the row with 4 shows.
TEST(HuntGroundTest, SlowFactorFollowsResistanceAndHunterEffect) {
    struct Case {
        float resistance, effect, factor;
    };
    const Case cases[] = {
        {0, 0.85f, 0.85f}, {0.5f, 0.85f, 0.925f}, {1, 0.85f, 1}, {4, 0.85f, 1}, {0, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        HuntGround::Setup setup;
        setup.resistance = c.resistance;
        setup.effectHunter = c.effect;
        HuntGround ground(setup, 1, 2);
        EXPECT_FLOAT_EQ(ground.slowFactor(), c.factor) << "r " << c.resistance << " E " << c.effect;
    }
}

// The hunters' factors multiply within a step: one hunter takes a speed of 20 to 17, two take it
// to 20 x 0.85 x 0.85 = 14.45.
TEST(HuntGroundTest, EachStepWithinReachMultipliesTheSpeedByTheFactorPerHunter) {
    for (int within = 1; within <= 2; ++within) {
        engine::Random::seed(7);
        HuntGround::Setup setup;
        setup.resistance = 0;
        setup.effectHunter = 0.85f;
        // Far above the starting speed of 20, so the velocity limit has no part in the measured
        // ratio.
        setup.maxVelocity = 1000;
        setup.acceleration = 20;
        // Reach over the whole screen: every hunter in the band touches the animal.
        setup.distHunting = 2;
        HuntGround ground(setup, 1, within);
        for (int j = 0; j < within; ++j) {
            ASSERT_TRUE(ground.placeHunter({540, 100}));
        }
        // Springing it exactly above the animal leaves no sideways part, so the starting speed is
        // the plain acceleration.
        ground.springAmbush({ground.getAnimalPosition(0).x, setup.height});
        float before = speed(ground.getVelocity(0));
        ASSERT_FLOAT_EQ(before, 20);
        for (int step = 0; step < 5; ++step) {
            ground.step();
            const float after = speed(ground.getVelocity(0));
            EXPECT_NEAR(after / before, std::pow(0.85f, within), 1e-4) << within << " hunters";
            // Each ratio is taken against the step just before, so all five steps must show the
            // same factor.
            before = after;
        }
    }
}

TEST(HuntGroundTest, AnAmbushAboveTheHerdsCentreDrivesItStraightDown) {
    engine::Random::seed(3);
    HuntGround::Setup setup;
    setup.acceleration = 1.5f;
    setup.heightPercentage = 0.82f;
    HuntGround ground(setup, 6, 2);
    // At the mean x the pushes to the left and right cancel. The ambush is at the top edge and y
    // grows upwards, so fleeing means a negative y.
    ground.springAmbush({meanX(ground), setup.height});
    const HuntGround::Point flee = ground.getFleeVector();
    EXPECT_NEAR(flee.x, 0, 1e-3);
    EXPECT_LT(flee.y, 0);
    // The flee speed is the acceleration divided by the height percentage, about 1.83 here.
    EXPECT_NEAR(speed(flee), 1.5f / 0.82f, 1e-4);
    for (int i = 0; i < ground.getAnimalCount(); ++i) {
        EXPECT_FLOAT_EQ(ground.getVelocity(i).y, flee.y);
    }
}

// Lets a herd escape untouched and checks that each escaped animal is below the screen and stays
// put.
TEST(HuntGroundTest, AnimalsThatLeaveTheScreenStopCountingAndTheHuntEnds) {
    engine::Random::seed(11);
    HuntGround::Setup setup;
    setup.resistance = 0;
    HuntGround ground(setup, 4, 2);
    // The hunters stand far to the side: the herd runs past them and off the bottom.
    ASSERT_TRUE(ground.placeHunter({0, 0}));
    ASSERT_TRUE(ground.placeHunter({0, 10}));
    EXPECT_FALSE(ground.placeHunter({0, 20}));  // the party is placed
    ground.springAmbush({meanX(ground), setup.height});
    int steps = 0;
    // The step limit turns a hunt that never ends into a failed assertion instead of a hanging
    // test.
    while (!ground.isOver() && steps < 2000) {
        ground.step();
        ++steps;
    }
    ASSERT_TRUE(ground.isOver());
    for (int i = 0; i < ground.getAnimalCount(); ++i) {
        // Taken animals are skipped, as their last position lies on the ground and says nothing
        // about an escape.
        if (!ground.isTaken(i)) {
            const HuntGround::Point escaped = ground.getAnimalPosition(i);
            EXPECT_LT(escaped.y, 0) << "animal " << i << " left through the bottom";
            ground.step();  // an escaped animal no longer moves
            EXPECT_FLOAT_EQ(ground.getAnimalPosition(i).y, escaped.y);
        }
    }
}

// The band is the bottom quarter of the screen with its upper edge included: exactly a quarter is
// accepted, one unit more is refused. A refused hunter is not used up, so two are still left and
// deployment goes on until both stand.
TEST(HuntGroundTest, HuntersArePlacedOnlyInTheBand) {
    HuntGround::Setup setup;
    HuntGround ground(setup, 3, 2);
    EXPECT_FALSE(ground.placeHunter({540, 0.25f * setup.height + 1}));
    EXPECT_EQ(ground.getHuntersLeft(), 2);
    EXPECT_TRUE(ground.placeHunter({540, 0.25f * setup.height}));
    EXPECT_TRUE(ground.isDeploying());
    EXPECT_TRUE(ground.placeHunter({10, 10}));
    EXPECT_FALSE(ground.isDeploying());
}

TEST(HuntGroundTest, AHerdStandsInTheHuntingAreaAndAnEmptyHerdHasNothingToHunt) {
    HuntGround::Setup setup;
    for (int herd : {1, 9, 20}) {
        // Each herd size has its own fixed seed, so a misplaced animal shows up again in the next
        // run.
        engine::Random::seed(static_cast<uint32_t>(herd));
        HuntGround ground(setup, herd, 3);
        ASSERT_EQ(ground.getAnimalCount(), herd);
        EXPECT_FALSE(ground.isOver());
        for (int i = 0; i < herd; ++i) {
            const HuntGround::Point p = ground.getAnimalPosition(i);
            // The herd's area spans 10 to 90 percent of the width and 28 to 88 percent of the
            // height. One animal's size is allowed beyond each edge.
            EXPECT_GE(p.x, 0.1f * setup.width - setup.animalWidth) << herd << ":" << i;
            EXPECT_LE(p.x, 0.9f * setup.width + setup.animalWidth) << herd << ":" << i;
            EXPECT_GE(p.y, 0.28f * setup.height - setup.animalHeight) << herd << ":" << i;
            EXPECT_LE(p.y, 0.88f * setup.height + setup.animalHeight) << herd << ":" << i;
        }
    }
    HuntGround empty(setup, 0, 3);
    EXPECT_EQ(empty.getAnimalCount(), 0);
    // Without animals the hunt is over from the start, yet step can still be called and reports
    // nothing taken.
    EXPECT_TRUE(empty.isOver());
    EXPECT_TRUE(empty.step().taken.empty());
}

TEST(HuntGroundTest, ASeedReplaysTheSameHunt) {
    auto play = [](uint32_t seed) {
        // The seed has to be set before the ground is built, because the herd already has its
        // positions after construction.
        engine::Random::seed(seed);
        HuntGround::Setup setup;
        setup.resistance = 0.35f;
        setup.maxVelocity = 60;
        setup.acceleration = 1.2f;
        HuntGround ground(setup, 6, 3);
        const float x = meanX(ground);
        for (int j = 0; j < 3; ++j) {
            ground.placeHunter({x + 100.0f * static_cast<float>(j - 1), 380});
        }
        ground.springAmbush({x, setup.height});
        std::vector<float> trace;
        // The limit counts trace entries, six per step, and so ends the run after about 3333 steps
        // at the latest.
        while (!ground.isOver() && trace.size() < 20000) {
            ground.step();
            for (int i = 0; i < ground.getAnimalCount(); ++i) {
                trace.push_back(ground.getAnimalPosition(i).x);
            }
        }
        // The catch closes the trace, so two hunts are equal only if paths and outcome both agree.
        trace.push_back(static_cast<float>(ground.getTakenCount()));
        return trace;
    };
    EXPECT_EQ(play(42), play(42));
    EXPECT_NE(play(42), play(43));
}

// A single hunt depends on luck, so the catch is summed over 40 seeds, up to 200 animals in all.
TEST(HuntGroundTest, HuntersUnderTheHerdTakeACatchableAnimalButNeverAnUnslowableOne) {
    auto taken = [](float resistance) {
        int total = 0;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            engine::Random::seed(seed);
            HuntGround::Setup setup;
            setup.resistance = resistance;
            setup.maxVelocity = 60;
            setup.acceleration = 1.2f;
            HuntGround ground(setup, 5, 3);
            const float x = meanX(ground);
            for (int j = 0; j < 3; ++j) {
                // The hunters stand 115 apart, the middle one under the herd's centre, in its path
                // as it runs down.
                ground.placeHunter({x + 115.0f * static_cast<float>(j - 1), 384});
            }
            ground.springAmbush({x, setup.height});
            while (!ground.isOver()) {
                ground.step();
            }
            total += ground.getTakenCount();
        }
        return total;
    };
    // More than one animal per hunt on average. At resistance 1 the slow factor is 1, so hunters
    // never slow an animal and none is caught.
    EXPECT_GT(taken(0.35f), 40);
    EXPECT_EQ(taken(1.0f), 0);
}

}  // namespace
