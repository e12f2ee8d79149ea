#include "desktop/Autoplayer.h"

#include <algorithm>  // Required for: std::min
#include <chrono>     // Required for: std::chrono::milliseconds
#include <cmath>      // Required for: std::fabs
#include <cstdio>     // Required for: std::snprintf
#include <cstdlib>    // Required for: std::getenv
#include <thread>     // Required for: std::this_thread::sleep_for
#include <utility>    // Required for: std::move

#include <nlohmann/json.hpp>  // Required for: comparing states

#include "Classes/activities/UIChoice.h"
#include "Classes/activities/UIHuntScreen.h"
#include "Classes/model/Group.h"
#include "Classes/model/HuntTactic.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "desktop/LayoutInspector.h"
#include "desktop/ScriptRunner.h"
#include "desktop/TerminationSignal.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/extras/PageView.h"
#include "engine/headless/FrameStepper.h"
#include "engine/headless/NodeFinder.h"
#include "engine/headless/TouchDriver.h"
#include "engine/headless/TreeOutline.h"

namespace desktop {

namespace {

using engine::NodeFinder;
using Kind = Veyrun::PlayChoice::Kind;

engine::Scene* runningScene() {
    return engine::Director::getInstance().getRunningScene();
}

bool isActivityScene(const std::string& scene) {
    return scene == "gather" || scene == "make" || scene == "hunt" || scene == "butcher" ||
           scene == "innovate";
}

// Everything the game counts: a change in any of it is progress.
std::string statistics() {
    std::string out;
    for (const auto& record : Veyrun::UserData::getInstance().getStatistics().getRecords()) {
        for (const auto& [key, count] : record) {
            out += key + "=" + std::to_string(count) + ",";
        }
        out += ";";
    }
    for (const auto& innovation : Veyrun::Group::getInstance().getInnovations()) {
        out += innovation->getId() + ",";
    }
    return out;
}

std::string describeChoice(const Veyrun::PlayChoice& choice) {
    std::string text = std::string(Veyrun::GreedyPolicy::activityOf(choice.kind)) + " " + choice.id;
    if (choice.kind == Kind::Hunt) {
        text += " with " + std::to_string(choice.hunters) + " hunters";
    } else if (choice.kind == Kind::Butcher) {
        text += choice.withTools ? " with tools" : " the emergency way";
    } else if (choice.kind == Kind::Unblock) {
        text += " (clearing its route)";
    }
    return text;
}

// The camp offers the activity's spot: a choice the camp cannot open is no choice.
bool campOffers(const std::string& activity) {
    const Veyrun::Camp* camp = Veyrun::Group::getInstance().getCurrentCamp();
    if (!camp) {
        return false;
    }
    for (const auto& offered : camp->getActivities()) {
        if (offered.name == activity) {
            return true;
        }
    }
    return false;
}

}  // namespace

Autoplayer::Autoplayer(engine::FrameStepper& frames, ScriptHost& host, Setup setup,
                       AutoplayRecord record)
    : frames_(frames),
      host_(host),
      setup_(std::move(setup)),
      record_(std::move(record)),
      policy_(Veyrun::PlayPolicy::create(setup_.policy)) {
    if (!policy_) {
        policy_ = Veyrun::PlayPolicy::create("greedy");
    }
}

std::string Autoplayer::stateWithoutScene(const std::string& report) {
    nlohmann::json state = nlohmann::json::parse(report, nullptr, false);
    if (state.is_discarded() || !state.is_object()) {
        return report;
    }
    state.erase("scene");
    // A herd of none is no herd: a saved game brings back every animal of a camp, at 0.
    if (state.contains("herds") && state["herds"].is_object()) {
        nlohmann::json& camps = state["herds"];
        for (auto camp = camps.begin(); camp != camps.end();) {
            for (auto herd = camp->begin(); herd != camp->end();) {
                herd = herd->is_number() && *herd == 0 ? camp->erase(herd) : std::next(herd);
            }
            camp = camp->empty() ? camps.erase(camp) : std::next(camp);
        }
    }
    return state.dump();
}

Autoplayer::Outcome Autoplayer::play() {
    // Each part of a restarted game draws from its own seed, so a replay meets the same game.
    const uint32_t seed = setup_.seed + static_cast<uint32_t>(record_.actions) * 104729u;
    host_.seed(seed);
    policyRandom_.seed(seed ^ 0x5eedu);
    const double start = frames_.getGameSeconds();
    lastProgressAt_ = start;
    Outcome outcome;
    int frame = 0;
    int busyFrames = 0;
    while (true) {
        if (frames_.isStopped() || TerminationSignal::received()) {
            outcome.failure = describeFailure("stopped (the window was closed)");
            break;
        }
        if (host_.isBusy()) {
            // Images decode on a worker at the machine's pace: let wall-clock time pass, and
            // those frames are no stall, up to a limit no machine needs.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            lastProgressAt_ += frames_.getFrameTime();
            if (++busyFrames > kBusyFrameLimit) {
                outcome.failure = describeFailure("the pictures never finished loading");
                break;
            }
        }
        if (frame % 3600 == 0) {
            trace("at " + lastScene_ + (host_.isBusy() ? " (loading)" : ""));
        }
        if (frame++ % 15 == 0) {
            noteProgress();
            if (frames_.getGameSeconds() - lastProgressAt_ > kStallSeconds) {
                outcome.failure = describeFailure("no progress for 120 s of game time");
                break;
            }
        }
        if (record_.actions > kMaxActions) {
            outcome.failure =
                describeFailure("the story has not ended after " + std::to_string(kMaxActions) +
                                " actions (the policy goes round in circles)");
            break;
        }
        // Every goal achieved: the game over must follow within moments.
        const bool storyDone = phase_ == Phase::Playing &&
                               Veyrun::Group::getInstance().getCurrentCamp() != nullptr &&
                               Veyrun::Group::getInstance().getCurrentGoal() == nullptr;
        if (!storyDone) {
            goalsDoneAt_ = -1;
        } else if (goalsDoneAt_ < 0) {
            goalsDoneAt_ = frames_.getGameSeconds();
        } else if (frames_.getGameSeconds() - goalsDoneAt_ > kGameOverSeconds) {
            outcome.failure = describeFailure("every goal is achieved but no game over came");
            break;
        }
        if (phase_ == Phase::Finished) {
            if (!layoutFaults_.empty()) {
                outcome.failure = describeFailure("the game ended, with layout faults");
                break;
            }
            outcome.end = End::Finished;
            break;
        }
        engine::Scene* scene = runningScene();
        const std::string name = scene ? scene->getName() : "";
        if (name != lastScene_) {
            trace("scene " + name);
            lastScene_ = name;
            sceneSince_ = frames_.getGameSeconds();
        }
        const bool settled = scene && !engine::Director::getInstance().isInTransition();
        if (settled && frames_.getGameSeconds() - sceneSince_ > kReadSeconds - 0.2) {
            // The journey's dialogue is a message scene of its own kind.
            const bool prologue = std::string(scene->getKind()) == "UIMessagePrologue";
            // The camp opens on its layers; the camp itself is pictured once its spots are in.
            look(prologue ? "messagePrologue" : name == "camp" ? "camp-opening" : name);
        }
        if (!lookFailure_.empty()) {
            outcome.failure = describeFailure(lookFailure_);
            break;
        }
        if (stopNow_) {
            outcome.stateAtStop = stateWithoutScene(host_.describeState());
            host_.enterBackground();
            outcome.end = End::Stopped;
            break;
        }
        if (!settled || !engine::TouchDriver::isAcceptingTouches() ||
            frames_.getGameSeconds() < nextTapAt_) {
            frames_.step();
            continue;
        }
        const unsigned before = frames_.getFramesStepped();
        if (!act(name)) {
            outcome.failure = describeFailure(failure_);
            break;
        }
        // A touch takes no time: the game answers it in the frames after.
        if (frames_.getFramesStepped() == before) {
            frames_.stepSeconds(0.2f);
        }
    }
    record_.gameSeconds += frames_.getGameSeconds() - start;
    const Veyrun::UserData& data = Veyrun::UserData::getInstance();
    record_.migrations = data.getNumMigrations() < 0 ? record_.migrations : data.getNumMigrations();
    if (outcome.end == End::Finished) {
        record_.grade = Veyrun::scoreToString(data.getScore(setup_.story));
    }
    outcome.record = record_;
    return outcome;
}

// --- what each scene asks of a player ---

bool Autoplayer::act(const std::string& scene) {
    if (scene == "mainMenu") {
        return actMenu();
    }
    if (phase_ == Phase::Menu && scene != "mainMenu") {
        phase_ = Phase::Playing;
    }
    // Narration and messages are read a moment (and pictured), then tapped through.
    const bool read = frames_.getGameSeconds() - sceneSince_ > kReadSeconds;
    if (scene == "intro" || scene == "message" || scene == "messagePrologue") {
        if (read) {
            tapMiddleEvery(0.5f);
        } else {
            frames_.step();
        }
    } else if (scene == "finish") {
        phase_ = Phase::Ending;
        if (read) {
            tapMiddleEvery(0.5f);
        } else {
            frames_.step();
        }
    } else if (scene == "loadScreen") {
        if (!tapShown("continueTap")) {
            frames_.step();
        }
    } else if (scene == "migration") {
        // The statistics first, then the whole history, then the next camp.
        if (read && tapShown("background")) {
            wait(1.3f);
        } else {
            frames_.step();
        }
    } else if (scene == "gameOver") {
        if (gameOverSince_ < 0) {
            gameOverSince_ = frames_.getGameSeconds();
        }
        // The statistics are read first.
        if (frames_.getGameSeconds() - gameOverSince_ < 3 || !tapShown("ending")) {
            frames_.step();
        } else {
            wait(0.5f);
        }
    } else if (scene == "camp") {
        return actCamp();
    } else if (isActivityScene(scene)) {
        return actActivity(scene);
    } else if (scene == "huntScreen") {
        return actHuntGround();
    } else if (scene == "move") {
        return actMove();
    } else if (scene == "moveAntecessor") {
        // The journey: the first camp chosen and held.
        if (tapShown("camp1")) {
            wait(1);
            if (engine::Node* run = shownOnScreen("run")) {
                engine::TouchDriver(frames_).hold(run, kHoldSeconds);
            }
            wait(1);
        } else {
            frames_.step();
        }
    } else if (scene == "veyrupedia") {
        look("veyrupedia");
        if (tapShown("back")) {
            closePanel_ = true;
            wait(1);
        } else {
            frames_.step();
        }
    } else {
        frames_.step();
    }
    return true;
}

bool Autoplayer::actMenu() {
    if (phase_ == Phase::Ending || phase_ == Phase::Playing) {
        // Back on the menu after the ending: the grade is drawn into the story's figure.
        if (menuSince_ < 0) {
            menuSince_ = frames_.getGameSeconds();
        }
        if (frames_.getGameSeconds() - menuSince_ > 10) {
            if (phase_ == Phase::Playing) {
                failure_ = "back on the main menu before the story's end";
                return false;
            }
            phase_ = Phase::Finished;
        }
        frames_.step();
        return true;
    }
    if (setup_.continuing) {
        if (!tapShown("continue")) {
            frames_.step();
        } else {
            wait(1);
        }
        return true;
    }
    if (actLanguage()) {
        return true;
    }
    // A new game: the stories' sky, the story's figure, and "yes" over a saved game.
    if (storyTouched_ && tapShown("confirmNewYes")) {
        wait(1);
        return true;
    }
    if (tapShown(setup_.story)) {
        storyTouched_ = true;
        wait(1.5f);
        return true;
    }
    if (tapShown("newStory")) {
        wait(1.5f);
        return true;
    }
    frames_.step();
    return true;
}

bool Autoplayer::actLanguage() {
    if (setup_.language.empty() || languageSet_) {
        return false;
    }
    if (Veyrun::UserData::getInstance().getLanguage() == setup_.language) {
        // Chosen (the menu was made again in it): back to the menu's first sky, by a touch on
        // the sky between its figures.
        languageSet_ = true;
        if (!shownOnScreen("newStory")) {
            const engine::Size screen = engine::Director::getInstance().getVisibleSize();
            engine::TouchDriver(frames_).tap(engine::Vec2{screen.width / 2, screen.height * 0.02f});
            wait(1.5f);
        }
        return true;
    }
    trace("the language " + setup_.language);
    if (tapShown(setup_.language == "es" ? "spanish" : "english")) {
        wait(2);
    } else if (tapShown("settings")) {
        wait(1.5f);
    } else {
        frames_.step();
    }
    return true;
}

bool Autoplayer::actCamp() {
    if (setup_.continuing && !continued_) {
        // Back from a stop: the camp must hold what it held when the game stopped.
        continued_ = true;
        const std::string now = stateWithoutScene(host_.describeState());
        if (now != setup_.expectedState) {
            failure_ = "the continued game differs from the stopped one\n  stopped:   " +
                       setup_.expectedState + "\n  continued: " + now;
            return false;
        }
    }
    if (closePanel_) {
        // Back from the encyclopedia with the info panel open: a touch on the landscape closes
        // it.
        closePanel_ = false;
        const engine::Size screen = engine::Director::getInstance().getVisibleSize();
        engine::TouchDriver(frames_).tap(engine::Vec2{screen.width / 2, screen.height * 0.3f});
        wait(1.5f);
        return true;
    }
    if (!encyclopediaRead_ && shownOnScreen("info/veyrurpedia")) {
        return readEncyclopedia();
    }
    // An event offered in the info panel.
    if (shownOnScreen("info/panel/message1Panel")) {
        const bool two = shownOnScreen("info/panel/message2Panel") != nullptr;
        const int index =
            two ? policy_->chooseEvent(Veyrun::World::getInstance().getEvents(), policyRandom_) : 0;
        // The panel slides in and its choices fade in first.
        wait(1);
        look("camp-event");
        if (tapShown(index == 0 ? "info/panel/message1Panel" : "info/panel/message2Panel")) {
            ++record_.events;
            wait(2);
            return true;
        }
    }
    // A quiet camp: its spots are in, and still.
    const Veyrun::Camp* camp = Veyrun::Group::getInstance().getCurrentCamp();
    bool spotsIn = camp != nullptr && !camp->getActivities().empty();
    if (spotsIn) {
        for (const auto& activity : camp->getActivities()) {
            engine::Node* spot = shownOnScreen("activities/" + activity.name);
            spotsIn = spotsIn && spot && spot->getNumberOfRunningActions() == 0;
        }
    }
    if (!spotsIn || shownOnScreen("figure")) {
        frames_.step();
        return true;
    }
    look("camp");
    if (!encyclopediaRead_ && record_.actions >= 1) {
        return readEncyclopedia();
    }
    if (setup_.stopAfterActions >= 0 && record_.actions >= setup_.stopAfterActions) {
        stopNow_ = true;
        return true;
    }
    if (!pending_ || performed_) {
        std::vector<Veyrun::PlayChoice> choices = Veyrun::GreedyPolicy::legalChoices(
            Veyrun::Group::getInstance(), Veyrun::World::getInstance());
        std::vector<Veyrun::PlayChoice> offered;
        for (const auto& choice : choices) {
            if (campOffers(Veyrun::GreedyPolicy::activityOf(choice.kind))) {
                offered.push_back(choice);
            }
        }
        if (offered.empty()) {
            failure_ = "the group can do nothing in this camp (" + std::to_string(choices.size()) +
                       " actions allowed, none offered by its spots)";
            return false;
        }
        choice_ = policy_->choose(offered, Veyrun::Group::getInstance(),
                                  Veyrun::World::getInstance(), policyRandom_);
        trace("choice " + describeChoice(choice_));
        pending_ = true;
        performed_ = false;
        pageTurns_ = 0;
    }
    const std::string spot =
        std::string("activities/") + Veyrun::GreedyPolicy::activityOf(choice_.kind);
    if (!tapShown(spot)) {
        frames_.step();
        return true;
    }
    wait(1);
    return true;
}

bool Autoplayer::readEncyclopedia() {
    // Once a game, after the first action: the inventory's tab, its encyclopedia button (the
    // encyclopedia's "back" returns here), and a touch beside the panel to close it.
    if (shownOnScreen("info/veyrurpedia")) {
        trace("the encyclopedia");
        encyclopediaRead_ = true;
        tapShown("info/veyrurpedia");
        wait(1);
        return true;
    }
    engine::Node* inventory = NodeFinder::find(runningScene(), "info/panel/inventory");
    if (!inventory || !inventory->getParent() || encyclopediaTries_++ > 3) {
        encyclopediaRead_ = true;
        return true;
    }
    trace("the inventory's tab");
    const engine::Rect box = inventory->getBoundingBox();
    const engine::Vec2 bottom = inventory->getParent()->convertToWorldSpace(box.origin);
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    engine::TouchDriver(frames_).tap(
        engine::Vec2{bottom.x + box.size.width / 2, std::min(bottom.y + 60, screen.height - 10)});
    wait(1);
    return true;
}

bool Autoplayer::actActivity(const std::string& scene) {
    if (!pending_ || performed_ || scene != Veyrun::GreedyPolicy::activityOf(choice_.kind)) {
        // Done here (or opened by mistake): back to the camp once the gains have flown.
        if (!tapShown("back")) {
            frames_.step();
        } else {
            wait(0.5f);
        }
        return true;
    }
    auto* panel = dynamic_cast<Veyrun::UIChoice*>(shownOnScreen("choice"));
    engine::Node* page = panel ? panel->getCurrentPage() : nullptr;
    if (!panel || !shownOnScreen("run")) {
        frames_.step();
        return true;
    }
    if (!page || page->getName() != choice_.id) {
        // Page to the option: forwards through all pages, then backwards.
        const int pages = panel->getPages()->getPageCount();
        if (pageTurns_ > 2 * pages + 2) {
            failure_ = "no page " + choice_.id + " in " + scene + " for " + describeChoice(choice_);
            return false;
        }
        ++pageTurns_;
        const bool forwards = pageTurns_ <= pages;
        if (!tapShown(forwards ? "choice/next" : "choice/prev")) {
            tapShown(forwards ? "choice/prev" : "choice/next");
        }
        wait(0.8f);
        return true;
    }
    const std::string pagePath = "choice/" + choice_.id;
    if (choice_.kind == Kind::Hunt &&
        !shownOnScreen(pagePath + "/costs_" + std::to_string(choice_.hunters))) {
        // A touch on the board takes one more hunter (after the largest party, the smallest).
        tapShown(pagePath + "/panel");
        wait(0.3f);
        return true;
    }
    if (choice_.kind == Kind::Butcher &&
        (shownOnScreen(pagePath + "/emergency") != nullptr) == choice_.withTools) {
        tapShown(pagePath + "/panel");
        wait(0.5f);
        return true;
    }
    const std::string before = fingerprint();
    engine::TouchDriver(frames_).hold(shownOnScreen("run"), kHoldSeconds);
    // The hunt leaves for its ground; every other activity changes the group at once.
    for (int i = 0; i < 180; ++i) {
        engine::Scene* now = runningScene();
        if ((now && now->getName() != scene) || fingerprint() != before) {
            break;
        }
        frames_.step();
    }
    engine::Scene* now = runningScene();
    if (choice_.kind == Kind::Hunt) {
        if (now && now->getName() != scene) {
            return true;  // the ground counts the action when the hunt is over
        }
    } else if (fingerprint() != before) {
        performed_ = true;
        ++record_.actions;
        wait(3);
        return true;
    }
    // The hold did nothing: choose again from the camp.
    trace("the hold of run did nothing on page " + choice_.id);
    performed_ = true;
    return true;
}

bool Autoplayer::actHuntGround() {
    auto* ground = dynamic_cast<Veyrun::UIHuntScreen*>(runningScene());
    const Veyrun::HuntGround* rule = ground ? ground->getGround() : nullptr;
    if (!rule) {
        frames_.step();
        return true;
    }
    if (rule->isOver() || (!rule->isSprung() && rule->getAnimalCount() == 0)) {
        if (pending_ && !performed_) {
            performed_ = true;
            ++record_.actions;
        }
        wait(1);
        tapMiddleEvery(0);
        wait(1);
        return true;
    }
    if (rule->isSprung()) {
        frames_.step();
        return true;
    }
    const engine::Size size = ground->getContentSize();
    const auto& animals = Veyrun::World::getInstance().getAnimals();
    auto animal = animals.find(ground->getAnimal());
    Veyrun::HuntGround::Setup setup;
    if (animal != animals.end()) {
        setup = Veyrun::HuntGround::forAnimal(animal->second, Veyrun::Group::getInstance());
    }
    setup.width = size.width;
    setup.height = size.height;
    engine::TouchDriver finger(frames_);
    if (rule->isDeploying()) {
        const auto spots = Veyrun::HuntTactic::hunterSpots(
            *rule, setup, rule->getHuntersLeft() + rule->getPlacedHunterCount());
        const size_t next = static_cast<size_t>(rule->getPlacedHunterCount());
        if (next < spots.size()) {
            finger.tap(ground->convertToWorldSpace({spots[next].x, spots[next].y}));
        }
        wait(0.3f);
        if (rule->isDeploying() && rule->getPlacedHunterCount() == static_cast<int>(next)) {
            // Taken spot (two hunters too close): a step aside.
            finger.tap(ground->convertToWorldSpace(
                {std::fmod(spots[next].x + 37.0f * static_cast<float>(pageTurns_++), size.width),
                 spots[next].y}));
        }
        return true;
    }
    // The ambusher sweeps the top edge: sprung right above the herd.
    engine::Node* ambusher = ground->getChildByName("direction");
    const Veyrun::HuntGround::Point aim = Veyrun::HuntTactic::ambushPoint(*rule, setup);
    if (!ambusher || std::fabs(ambusher->getPositionX() - aim.x) < 30.0f) {
        look("huntScreen-ambush");
        finger.tap(engine::Vec2{size.width / 2, size.height / 2});
    }
    frames_.step();
    return true;
}

bool Autoplayer::actMove() {
    if (!pending_ || performed_ || (choice_.kind != Kind::Move && choice_.kind != Kind::Unblock)) {
        if (!tapShown("back")) {
            frames_.step();
        } else {
            wait(0.5f);
        }
        return true;
    }
    if (!shownOnScreen("map/" + choice_.id)) {
        frames_.step();
        return true;
    }
    tapShown("map/" + choice_.id);
    wait(1);
    const std::string before = fingerprint();
    if (engine::Node* run = shownOnScreen("run")) {
        engine::TouchDriver(frames_).hold(run, kHoldSeconds);
    }
    for (int i = 0; i < 120 && fingerprint() == before; ++i) {
        frames_.step();
    }
    // Moved (the figure walks, then the new camp opens) or cleared (the map stays), or nothing:
    // the camp chooses again.
    performed_ = true;
    if (fingerprint() != before) {
        ++record_.actions;
        wait(5);
    }
    return true;
}

void Autoplayer::tapMiddleEvery(float seconds) {
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    engine::TouchDriver(frames_).tap(engine::Vec2{screen.width / 2, screen.height / 2});
    nextTapAt_ = frames_.getGameSeconds() + seconds;
    frames_.step();
}

void Autoplayer::trace(const std::string& what) const {
    static const bool tracing = std::getenv("VEYRUN_AUTOPLAY_TRACE") != nullptr;
    if (tracing) {
        std::fprintf(stderr, "[%8.1f] %s\n", frames_.getGameSeconds(), what.c_str());
    }
}

// --- touching what is shown ---

namespace {

// The part of the node on the screen, in world space; empty when none is.
engine::Rect visiblePart(const engine::Node* node) {
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    const engine::Vec2 centre = NodeFinder::centreInWorld(node);
    if (!node->getParent()) {
        return {centre, {0, 0}};
    }
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
    const engine::Vec2 high = node->getParent()->convertToWorldSpace(
        {box.origin.x + box.size.width, box.origin.y + box.size.height});
    const float left = std::max(0.0f, std::min(low.x, high.x));
    const float right = std::min(screen.width, std::max(low.x, high.x));
    const float bottom = std::max(0.0f, std::min(low.y, high.y));
    const float top = std::min(screen.height, std::max(low.y, high.y));
    if (right <= left || top <= bottom) {
        // A node without a size is where its centre is.
        const bool inside =
            centre.x >= 0 && centre.y >= 0 && centre.x <= screen.width && centre.y <= screen.height;
        return inside && box.size.width <= 0 ? engine::Rect{centre, {0, 0}} : engine::Rect{};
    }
    return {left, bottom, right - left, top - bottom};
}

bool isOnScreen(const engine::Rect& part) {
    return part.size.width > 0 || part.origin.x > 0 || part.origin.y > 0;
}

}  // namespace

engine::Node* Autoplayer::shownOnScreen(const std::string& nameOrPath) const {
    engine::Node* node = NodeFinder::find(runningScene(), nameOrPath);
    // Figures of the menu's other screens are shown but off screen: no finger reaches them.
    return node && isOnScreen(visiblePart(node)) ? node : nullptr;
}

bool Autoplayer::tapShown(const std::string& nameOrPath) {
    engine::Node* node = shownOnScreen(nameOrPath);
    if (!node || !engine::TouchDriver::isAcceptingTouches()) {
        return false;
    }
    // A button half out of the screen is touched on its visible half.
    const engine::Rect part = visiblePart(node);
    engine::TouchDriver(frames_).tap(
        engine::Vec2{part.origin.x + part.size.width / 2, part.origin.y + part.size.height / 2});
    return true;
}

void Autoplayer::wait(float seconds) {
    frames_.stepSeconds(seconds);
}

// --- progress, pictures, failures ---

std::string Autoplayer::fingerprint() const {
    // The model only: walking from scene to scene without changing the game is no progress.
    const std::string state = host_.describeState();
    const size_t story = state.find(",\"story\":");
    return (story == std::string::npos ? state : state.substr(story)) + statistics();
}

void Autoplayer::noteProgress() {
    // Before the story starts (the menu, the narration, the loading screen), each scene is.
    engine::Scene* scene = runningScene();
    std::string now = (phase_ == Phase::Menu && scene ? scene->getName() : "") + fingerprint();
    if (now != lastFingerprint_) {
        lastFingerprint_ = std::move(now);
        lastProgressAt_ = frames_.getGameSeconds();
    }
}

void Autoplayer::takeShot(const std::string& name) {
    if (setup_.shotsFolder.empty() || name.empty() || pictured_.count(name) > 0) {
        return;
    }
    pictured_.insert(name);
    std::string error;
    if (!host_.writeShot(setup_.shotsFolder + "/" + name + ".png", error) && name != "failure") {
        // A run asked for its pictures: one missing is a failed run, not a line in the log.
        lookFailure_ = "no picture of " + name + ": " + error;
    }
}

void Autoplayer::look(const std::string& name) {
    takeShot(name);
    inspectScene(name);
}

void Autoplayer::inspectScene(const std::string& name) {
    if (!setup_.inspect || name.empty() || inspected_.count(name) > 0) {
        return;
    }
    inspected_.insert(name);
    LayoutInspector inspector = inspectorOf(host_);
    const std::vector<LayoutInspector::Finding> findings = inspector.inspect();
    if (!findings.empty()) {
        // The game goes on, so that one run finds the faults of every scene it meets.
        layoutFaults_ += "the layout of " + name + " (language " +
                         Veyrun::UserData::getInstance().getLanguage() + "):\n" +
                         LayoutInspector::describe(findings);
        trace("layout faults in " + name);
    }
}

std::string Autoplayer::describeFailure(const std::string& what) {
    // The screen as it was, beside the scenes' pictures.
    pictured_.erase("failure");
    takeShot("failure");
    engine::Scene* scene = runningScene();
    char where[160];
    std::snprintf(where, sizeof where, "autoplay %s seed %u: at %.1f s of game time, %d actions",
                  setup_.story.c_str(), setup_.seed, frames_.getGameSeconds(), record_.actions);
    std::string text = std::string(where) + ": " + what + "\n" + layoutFaults_;
    if (pending_) {
        text += "choice: " + describeChoice(choice_) + (performed_ ? " (performed)" : "") + "\n";
    }
    text += "state: " + host_.describeState() + "\n";
    text += "running scene: " + std::string(scene ? scene->getName() : "(none)") + "\n";
    return text + engine::TreeOutline::describe(scene);
}

}  // namespace desktop
