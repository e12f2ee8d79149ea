/*
 * Fills the scene registry with a factory for each destination and for five activities. No scene
 * is made here: each factory runs when its destination or activity is opened. Calling linkAll
 * again replaces the factories with equal ones, and calling it after SceneRegistry::clear restores
 * the table.
 */
#include "Classes/shell/SceneWiring.h"

#include "Classes/activities/UIButcher.h"
#include "Classes/activities/UIGather.h"
#include "Classes/activities/UIHunt.h"
#include "Classes/activities/UIInnovate.h"
#include "Classes/activities/UIMake.h"
#include "Classes/activities/UIMove.h"
#include "Classes/activities/UIMoveAntecessor.h"
#include "Classes/activities/UIVeyrupedia.h"
#include "Classes/camp/UICamp.h"
#include "Classes/menus/UIGameOver.h"
#include "Classes/menus/UIMainMenu.h"
#include "Classes/menus/UIMigration.h"
#include "Classes/shell/SceneRegistry.h"
#include "engine/render/Image.h"

namespace Veyrun {

namespace {

// An activity scene over the camp's blurred landscape (none: the scene keeps its own).
template <class Activity>
engine::Scene* openOver(const engine::Image& background) {
    // The pointer keeps the activity's own type because setBackground is called on it before it is
    // returned as a plain scene. An activity class used here therefore needs a static createScene
    // and a setBackground that takes an image.
    Activity* scene = Activity::createScene();
    // A failed createScene is passed on as nullptr, which SceneRegistry::openActivity then logs.
    if (scene && !background.isEmpty()) {
        scene->setBackground(background);
    }
    return scene;
}

}  // namespace

void SceneWiring::linkAll() {
    using Destination = SceneRegistry::Destination;
    // The factories capture nothing, so they depend on no object's lifetime. Back from a story the
    // menu opens through createSceneMenu, not through the createScene used at launch.
    SceneRegistry::set(Destination::MainMenu, [] { return UIMainMenu::createSceneMenu(); });
    SceneRegistry::set(Destination::CampStart, [] { return UICamp::createSceneStart(); });
    SceneRegistry::set(Destination::CampContinue, [] { return UICamp::createSceneContinue(); });
    SceneRegistry::set(Destination::CampFromActivity,
                       [] { return UICamp::createSceneFromActivity(); });
    SceneRegistry::set(Destination::CampMigration, [] { return UICamp::createSceneMigration(); });
    SceneRegistry::set(Destination::PrologueJourney,
                       [] { return UIMoveAntecessor::createScene(); });
    // The migration and the game over screen are opened without naming a story, unlike their
    // catalogue entries, which pass the requested one.
    SceneRegistry::set(Destination::Migration, [] { return UIMigration::createScene(); });
    SceneRegistry::set(Destination::GameOver, [] { return UIGameOver::createScene(); });
    SceneRegistry::set(Destination::Encyclopedia, [] { return UIVeyrupedia::createScene(); });
    // The map opens without the camp's blurred picture: it draws its own sky.
    SceneRegistry::set(Destination::Move, [] { return UIMove::createScene(); });

    // These names are the keys openActivity looks up, so they must match the caller's text
    // exactly. The catalogue's activity entries use the same five. Each openOver instance fits the
    // registry's factory type as it is, since it takes the background image and returns a scene.
    SceneRegistry::setActivity("gather", openOver<UIGather>);
    SceneRegistry::setActivity("make", openOver<UIMake>);
    SceneRegistry::setActivity("butcher", openOver<UIButcher>);
    SceneRegistry::setActivity("hunt", openOver<UIHunt>);
    SceneRegistry::setActivity("innovate", openOver<UIInnovate>);
}

}  // namespace Veyrun
