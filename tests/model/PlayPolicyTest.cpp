// The ways of playing the simulator and the autoplayer share: each must pick what it says it
// picks, from the choices the rules allow, and greedy play must stop circling.
#include <gtest/gtest.h>

#include <map>     // Required for: picks by id
#include <memory>  // Required for: std::unique_ptr
#include <random>  // Required for: std::mt19937
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "Classes/model/CarefulPolicy.h"
#include "Classes/model/GreedyPolicy.h"
#include "Classes/model/PlayPolicy.h"
#include "Classes/model/StrategyPolicy.h"
#include "Classes/model/WeakPolicy.h"
#include "tests/model/StoryFixture.h"

namespace {

using Veyrun::PlayChoice;
using Veyrun::PlayPolicy;
using Kind = PlayChoice::Kind;

class PlayPolicyTest : public test::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        loadBase();
    }
    const PlayChoice& pick(PlayPolicy& policy, const std::vector<PlayChoice>& choices) {
        return policy.choose(choices, group(), world(), random_);
    }
    std::mt19937 random_{7};
};

TEST_F(PlayPolicyTest, EveryNameThePlayerCanGiveMakesAPolicyAndNoOtherDoes) {
    for (const char* name : {"greedy", "careful", "weak:0.3", "weak:0", "weak:1", "random", "hoard",
                             "rush", "innovate", "hunt"}) {
        EXPECT_NE(PlayPolicy::create(name), nullptr) << name;
    }
    for (const char* name : {"", "Greedy", "clever", "weak", "weak:", "weak:1.5", "weak:-0.1",
                             "weak:0.3x", "weak:nan", "hunt "}) {
        EXPECT_EQ(PlayPolicy::create(name), nullptr) << name;
    }
    for (const std::string& name : PlayPolicy::reportNames()) {
        EXPECT_NE(PlayPolicy::create(name), nullptr) << name;
    }
}

TEST_F(PlayPolicyTest, FoodChangeIsWhatTheRulesCostAndYield) {
    struct Case {
        PlayChoice choice;
        int change;
    };
    const Case cases[] = {
        {{Kind::Gather, "forest", 0, false, 0}, 5 - 1},
        {{Kind::Make, "spear", 0, false, 0}, -1},
        {{Kind::Make, "knife", 0, false, 0}, 0},
        {{Kind::Hunt, "deer", 3, false, 0}, -3 * 2},
        {{Kind::Butcher, "deer", 0, true, 0}, 10},
        // A third of 10, rounded half up, as butchering without tools gives.
        {{Kind::Butcher, "deer", 0, false, 0}, 3},
        {{Kind::Move, "c2", 0, false, 0}, -4},
        {{Kind::Unblock, "c2", 0, false, 0}, -3},
        {{Kind::Move, "nowhere", 0, false, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayPolicy::foodChangeOf(c.choice, group(), world()), c.change)
            << Veyrun::GreedyPolicy::activityOf(c.choice.kind) << " " << c.choice.id;
    }
}

TEST_F(PlayPolicyTest, GreedyBackInTheSameStateTriesSomethingElse) {
    const std::vector<PlayChoice> choices = {{Kind::Gather, "forest", 0, false, 10},
                                             {Kind::Make, "spear", 0, false, 1}};
    Veyrun::GreedyPolicy greedy;
    greedy.newGame();
    // The state changes every time: no circle, however often the same action comes.
    for (int i = 0; i < 3 * Veyrun::GreedyPolicy::kPatience; ++i) {
        group().updateTool("knife", 1);
        EXPECT_EQ(pick(greedy, choices).id, "forest") << i;
    }
    // The same state again and again: after its patience it takes the other action.
    greedy.newGame();
    std::map<std::string, int> picks;
    for (int i = 0; i < 4 * Veyrun::GreedyPolicy::kPatience; ++i) {
        const std::string& id = pick(greedy, choices).id;
        if (i < Veyrun::GreedyPolicy::kPatience) {
            EXPECT_EQ(id, "forest") << i;
        }
        ++picks[id];
    }
    EXPECT_GT(picks["spear"], 0);
    // A new game forgets the circle.
    greedy.newGame();
    EXPECT_EQ(pick(greedy, choices).id, "forest");
}

TEST_F(PlayPolicyTest, WeakPlayMakesWrongChoicesAtItsRate) {
    const std::vector<PlayChoice> choices = {{Kind::Gather, "forest", 0, false, 10},
                                             {Kind::Make, "spear", 0, false, 1},
                                             {Kind::Make, "knife", 0, false, 2},
                                             {Kind::Hunt, "deer", 2, false, 3}};
    struct Case {
        double mistakes;
        int leastBest, mostBest;  // of 2000 picks; a wrong choice is any of the four
    };
    for (const Case& c : {Case{0.0, 2000, 2000}, Case{0.3, 1450, 1650}, Case{1.0, 400, 600}}) {
        // The state changes with every pick (one more tool), so greedy never counts it as
        // circling.
        Veyrun::WeakPolicy weak(c.mistakes);
        weak.newGame();
        int best = 0;
        for (int i = 0; i < 2000; ++i) {
            group().updateTool("knife", 1);
            best += pick(weak, choices).id == "forest" ? 1 : 0;
        }
        EXPECT_GE(best, c.leastBest) << c.mistakes;
        EXPECT_LE(best, c.mostBest) << c.mistakes;
    }
}

TEST_F(PlayPolicyTest, CarefulPlayPutsOffWhatEmptiesTheFood) {
    // Making a spear costs 1 food; gathering in the forest gains 4.
    const std::vector<PlayChoice> choices = {{Kind::Make, "spear", 0, false, 5},
                                             {Kind::Gather, "forest", 0, false, 3}};
    struct Case {
        int food;
        const char* greedy;
        const char* careful;
    };
    for (const Case& c : {Case{1, "spear", "forest"}, Case{8, "spear", "spear"}}) {
        group().updateFood(c.food - group().getFood());
        Veyrun::GreedyPolicy greedy;
        Veyrun::CarefulPolicy careful;
        EXPECT_EQ(pick(greedy, choices).id, c.greedy) << c.food;
        EXPECT_EQ(pick(careful, choices).id, c.careful) << c.food;
    }
    // A full store: food gathered over the limit is lost.
    group().updateFood(100);
    const std::vector<PlayChoice> full = {{Kind::Gather, "forest", 0, false, 5},
                                          {Kind::Make, "knife", 0, false, 0}};
    Veyrun::CarefulPolicy careful;
    EXPECT_EQ(pick(careful, full).id, "knife");
}

TEST_F(PlayPolicyTest, EachStrategyFollowsItsOwnPlan) {
    // Greedy takes the first: what the goal asks for, at no food.
    const std::vector<PlayChoice> choices = {{Kind::Make, "knife", 0, false, 16},
                                             {Kind::Gather, "forest", 0, false, 9},
                                             {Kind::Hunt, "deer", 4, false, 3},
                                             {Kind::Butcher, "deer", 0, false, 8}};
    struct Case {
        const char* name;
        const char* expected;
    };
    for (const Case& c : {Case{"greedy", "knife"}, Case{"rush", "knife"}, Case{"hoard", "forest"},
                          Case{"hunt", "deer"}}) {
        std::unique_ptr<PlayPolicy> policy = PlayPolicy::create(c.name);
        policy->newGame();
        const PlayChoice& chosen = pick(*policy, choices);
        EXPECT_EQ(chosen.id, c.expected) << c.name;
        if (std::string(c.name) == "hunt") {
            EXPECT_EQ(chosen.kind, Kind::Hunt);
        }
    }
}

TEST_F(PlayPolicyTest, RandomPlayTakesEveryChoiceAndEveryEvent) {
    const std::vector<PlayChoice> choices = {{Kind::Gather, "forest", 0, false, 100},
                                             {Kind::Make, "spear", 0, false, 0},
                                             {Kind::Make, "knife", 0, false, 0}};
    std::unique_ptr<PlayPolicy> random = PlayPolicy::create("random");
    std::map<std::string, int> picks;
    std::map<int, int> events;
    const std::vector<Veyrun::Event*> offered(2, nullptr);
    for (int i = 0; i < 900; ++i) {
        ++picks[pick(*random, choices).id];
        ++events[random->chooseEvent(offered, random_)];
    }
    for (const char* id : {"forest", "spear", "knife"}) {
        EXPECT_GT(picks[id], 200) << id;
    }
    EXPECT_EQ(events.size(), 2u);
    EXPECT_GT(events[0], 300);
    EXPECT_GT(events[1], 300);
    EXPECT_EQ(PlayPolicy::create("greedy")->chooseEvent(offered, random_), 0);
}

}  // namespace
