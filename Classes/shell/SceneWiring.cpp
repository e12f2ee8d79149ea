/*
 * Stores in SceneLinks one factory lambda for each of four scenes; a scene is built only when its
 * link is called, and a second linkAll simply assigns the same factories again.
 */
#include "Classes/shell/SceneWiring.h"

#include "Classes/activities/UIVeyrupedia.h"
#include "Classes/camp/SceneLinks.h"
#include "Classes/menus/UIGameOver.h"
#include "Classes/menus/UIMainMenu.h"
#include "Classes/menus/UIMigration.h"

namespace Veyrun {

void SceneWiring::linkAll() {
    SceneLinks::migration = [] { return UIMigration::createScene(); };
    SceneLinks::gameOver = [] { return UIGameOver::createScene(); };
    SceneLinks::mainMenu = [] { return UIMainMenu::createSceneMenu(); };
    SceneLinks::encyclopedia = [] { return UIVeyrupedia::createScene(); };
}

}  // namespace Veyrun
