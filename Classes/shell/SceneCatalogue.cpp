/*
 * Keeps a table from scene names to factories and puts the game into the state a scene expects
 * before it opens. A caller finds an entry, calls prepare with the request, and calls the entry's
 * factory with the same request only if that succeeded. Preparing an entry that needs a story
 * replaces the loaded world and resets the stored data, so it is no read-only step.
 */
#include "Classes/shell/SceneCatalogue.h"

#include <cstdlib>  // Required for: std::strtol

#include "Classes/activities/ActivityStaging.h"
#include "Classes/activities/UIMove.h"
#include "Classes/activities/UIMoveAntecessor.h"
#include "Classes/activities/UIVeyrupedia.h"
#include "Classes/camp/UICamp.h"
#include "Classes/menus/UIFinish.h"
#include "Classes/menus/UIGameOver.h"
#include "Classes/menus/UIIntro.h"
#include "Classes/menus/UILoadScreen.h"
#include "Classes/menus/UIMainMenu.h"
#include "Classes/menus/UIMigration.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/StoryImages.h"
#include "engine/core/Log.h"

namespace Veyrun {

// The fallback stands in for a missing key only. A key given with an empty value returns the empty
// text.
std::string SceneCatalogue::Request::option(const std::string& key,
                                            const std::string& fallback) const {
    auto found = options.find(key);
    return found == options.end() ? fallback : found->second;
}

int SceneCatalogue::Request::intOption(const std::string& key, int fallback) const {
    auto found = options.find(key);
    if (found == options.end()) {
        return fallback;
    }
    char* end = nullptr;
    long value = std::strtol(found->second.c_str(), &end, 10);
    // The whole text must be a number: "12" gives 12 and "-1" gives -1, while "12x" stops at the x
    // and gives the fallback. The separate test for empty text is needed because strtol also ends
    // at the terminator there and would yield 0.
    return (end && *end == '\0' && !found->second.empty()) ? static_cast<int>(value) : fallback;
}

namespace {

// An activity opened straight from the catalogue, over "--background FILE" or a plain screen,
// with "--inventory deer:1,flake:2" held.
engine::Scene* activityEntry(const std::string& activity, const SceneCatalogue::Request& request) {
    // The inventory is stocked before the scene is made, so the scene is built with the items
    // already held.
    stockInventory(request.option("inventory", ""));
    // This goes through the registry, so SceneWiring::linkAll must have run. Otherwise the
    // activity is unknown and the result is nullptr, with a log line.
    return SceneRegistry::openActivity(activity,
                                       activityBackground(request.option("background", "")));
}

// The move map with "--inventory stick:3" held, so a blocked route can be cleared at once.
engine::Scene* moveEntry(const SceneCatalogue::Request& request) {
    stockInventory(request.option("inventory", ""));
    return UIMove::createScene();
}

// The encyclopedia on its own, with "--inventory" held; "back" pops it and leaves no scene.
engine::Scene* stockedEncyclopedia(const SceneCatalogue::Request& request) {
    stockInventory(request.option("inventory", ""));
    return UIVeyrupedia::createScene();
}

}  // namespace

// One row per scene; a scene's issue adds its row here.
const std::vector<SceneCatalogue::Entry>& SceneCatalogue::entries() {
    // Built on the first call and never changed afterwards, so the pointers find hands out stay
    // valid while the program runs. The flag in each row is needsStory: the main menu alone opens
    // without a loaded story.
    static const std::vector<Entry> kEntries = {
        {"camp", true, [](const Request&) { return UICamp::createSceneStart(); }},
        {"mainMenu", false, [](const Request&) { return UIMainMenu::createScene(); }},
        {"intro", true, [](const Request& r) { return UIIntro::createSceneForStory(r.story); }},
        {"finish", true, [](const Request& r) { return UIFinish::createSceneForStory(r.story); }},
        {"loadScreen", true, [](const Request&) { return UILoadScreen::createScene(); }},
        {"migration", true,
         [](const Request& r) { return UIMigration::createSceneForStory(r.story); }},
        {"gameOver", true,
         [](const Request& r) { return UIGameOver::createSceneForStory(r.story); }},
        {"gather", true, [](const Request& r) { return activityEntry("gather", r); }},
        {"make", true, [](const Request& r) { return activityEntry("make", r); }},
        {"butcher", true, [](const Request& r) { return activityEntry("butcher", r); }},
        {"hunt", true, [](const Request& r) { return activityEntry("hunt", r); }},
        {"innovate", true, [](const Request& r) { return activityEntry("innovate", r); }},
        {"veyrupedia", true, [](const Request& r) { return stockedEncyclopedia(r); }},
        {"huntScreen", true,
         [](const Request& r) {
             // Without options this passes an empty animal, herd 0, two hunters and seed -1. A
             // number that does not parse falls back the same way: "3x" hunters means 2.
             return openHuntingGround(r.option("animal", ""), r.intOption("herd", 0),
                                      r.intOption("hunters", 2), r.intOption("seed", -1));
         }},
        {"move", true, [](const Request& r) { return moveEntry(r); }},
        {"moveAntecessor", true, [](const Request&) { return UIMoveAntecessor::createScene(); }},
    };
    return kEntries;
}

const SceneCatalogue::Entry* SceneCatalogue::find(const std::string& name) {
    for (const Entry& entry : entries()) {
        // Names are compared exactly, upper and lower case included, and the first match wins.
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

bool SceneCatalogue::prepare(const Entry& entry, const Request& request) {
    // An entry that needs no story succeeds at once. The request's story is then ignored, and the
    // world and the stored data stay as they were.
    return !entry.needsStory || prepareNewGame(request.story);
}

bool SceneCatalogue::prepareNewGame(const std::string& story) {
    // Checked before the load, so a request without a story leaves the current world alone.
    if (story.empty()) {
        engine::log("SceneCatalogue::prepareNewGame - error, no story given");
        return false;
    }
    World& world = World::getInstance();
    world.load(story);
    // Success is judged by what the load leaves behind: the world must carry the requested id and
    // the group must have a current camp. A failure returns before the stored data is touched.
    if (world.getId() != story || !Group::getInstance().getCurrentCamp()) {
        engine::log("SceneCatalogue::prepareNewGame - error, story %s has no camp to open",
                    story.c_str());
        return false;
    }
    UserData& data = UserData::getInstance();
    // The reset comes first, so that the new migration record is added to cleared data.
    data.resetStoredData(story);
    data.newMigration();
    // Needs the species and id of the world just loaded, so it cannot move above the load.
    StoryImages::loadNow(world.getSpecies(), world.getId());
    return true;
}

}  // namespace Veyrun
