// Where a scene goes next. A scene that leaves for a scene of another folder (the camp for the
// migration, an activity for the camp, the intro for the prologue journey...) asks this table
// by destination instead of including that scene's class; the composition root
// (`SceneWiring::linkAll`, at start-up) fills it once. Tests fill it with stand-ins.
//
// Ownership: the table holds copies of the factories for the life of the process; the scenes
// they make belong to the caller (the engine's reference counting), as from any `create()`.
//
//   SceneRegistry::set(SceneRegistry::Destination::Migration, [] { return
//   UIMigration::createScene(); }); if (engine::Scene* next =
//   SceneRegistry::open(SceneRegistry::Destination::Migration)) { ... }
//
//   SceneRegistry::setActivity("gather", [](const engine::Image& background) { ... });
//   engine::Scene* gathering = SceneRegistry::openActivity("gather", blurredLandscape);
#pragma once

#include <functional>  // Required for: the factories
#include <string>      // Required for: activity names

namespace engine {
class Image;
class Scene;
}  // namespace engine

namespace Veyrun {

class SceneRegistry {
public:
    enum class Destination {
        MainMenu,          // UIMainMenu::createSceneMenu: back from a story through the info panel
        CampStart,         // UICamp::createSceneStart: a new game's first camp
        CampContinue,      // UICamp::createSceneContinue: a saved game continued
        CampFromActivity,  // UICamp::createSceneFromActivity: an activity's back button
        CampMigration,     // UICamp::createSceneMigration: after the migration screen
        PrologueJourney,   // UIMoveAntecessor: the prologue story's opening journey
        Migration,         // UIMigration: the food ran out
        GameOver,          // UIGameOver: the last goal is achieved
        Encyclopedia,      // UIVeyrupedia: the info panel's encyclopedia button
        Move,              // UIMove: the camp's "move" spot
    };
    using Factory = std::function<engine::Scene*()>;
    // An activity scene opens over the blurred picture of the landscape the camp hands over.
    using ActivityFactory = std::function<engine::Scene*(const engine::Image& background)>;

    // A later factory replaces the earlier one; an empty one clears the destination.
    static void set(Destination destination, Factory factory);
    static bool has(Destination destination);
    // The destination's new scene; nullptr (logged) when nothing is registered or it failed.
    static engine::Scene* open(Destination destination);

    // The same, for the activities by name ("gather", "make", "butcher", "hunt", "innovate").
    static void setActivity(const std::string& activity, ActivityFactory factory);
    static bool hasActivity(const std::string& activity);
    static engine::Scene* openActivity(const std::string& activity,
                                       const engine::Image& background);

    // Every destination and activity empty again (tests, between cases).
    static void clear();
};

}  // namespace Veyrun
