#include "Classes/shell/SceneWiring.h"

#include "Classes/camp/SceneLinks.h"
#include "Classes/menus/UIGameOver.h"
#include "Classes/menus/UIMainMenu.h"
#include "Classes/menus/UIMigration.h"

namespace Veyrun {

void SceneWiring::linkAll() {
    SceneLinks::migration = [] { return UIMigration::createScene(); };
    SceneLinks::gameOver = [] { return UIGameOver::createScene(); };
    SceneLinks::mainMenu = [] { return UIMainMenu::createSceneMenu(); };
}

}  // namespace Veyrun
