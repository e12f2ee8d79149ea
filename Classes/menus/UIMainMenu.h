// The first scene and the place the player returns to: a night sky four screens wide above a
// campfire. Its constellations are the menu options and the stories; touching a lit one acts on
// it, touching anything else returns to the main screen. From here the player starts a story,
// continues the saved one, switches language and sound, resets all progress or reads the credits.
//
// Ownership: the scene owns its tree ("elements" > "sky" > "stars", the credits, the
// constellations; "fire", "logo", "title"); `selected_` points at a constellation the sky owns.
//
//   director.runWithScene(UIMainMenu::createScene());                 // the full opening
//   director.replaceScene(engine::TransitionFade::create(
//       0.5f, UIMainMenu::createSceneMenu(), {40, 40, 40}));          // back from a story
//
// The sky's four strips, in sky x from left to right:
//
//   0        W        2W       3W       4W
//   | credits| settings|  main  | stories|    sky x on screen: 0, -W, -2W, -3W
//
// "elements" is W x 2H: the lower half the ground view (sky and fire), the upper half the
// opening titles, which the full opening pans away from.
#pragma once

#include <functional>  // Required for: what follows a story's files
#include <string>      // Required for: names
#include <vector>      // Required for: the constellations' names

#include <pugixml.hpp>  // Required for: the sky file's document

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"

namespace engine {
class FiniteTimeAction;
struct Touch;
}  // namespace engine

namespace Veyrun {

class UIConstellation;

class UIMainMenu : public engine::Scene {
public:
    enum Screen { Settings = 0, Main = 1, Stories = 2, Credits = 3 };
    // What the next touch answers.
    enum Pending { Nothing = 0, NewStoryDialog = 1, ResetDialog = 2, Continuing = 4 };

    static constexpr const char* kSkyFile = "stories/sky.xml";
    // The bar that shows a story's files arriving, in design units below the touched figure.
    static constexpr float kProgressBarWidth = 420;
    static constexpr float kProgressBarHeight = 14;
    static constexpr float kProgressBarBelow = 150;
    static constexpr float kProgressBarY = 400;

    // The full opening: logo, title, the pan down to the fire, the figures lighting.
    static UIMainMenu* createScene();
    // The stories screen, showing the grade just earned.
    static UIMainMenu* createSceneGameOver();
    // The main screen at once (the in-game menu button).
    static UIMainMenu* createSceneMenu();
    static UIMainMenu* create();
    bool init() override;

    // The unlocking order "stories/sky.xml" gives the story `id`; -1 when it names none.
    static int storyOrderInSky(const std::string& id);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // --- for tests and the scripted player ---
    int getPending() const { return pending_; }
    const std::vector<std::string>& getNames() const { return names_; }
    UIConstellation* findConstellation(const std::string& name) const;
    // Where the sky's x and the fire's x go for a screen.
    static float skyX(Screen screen, float width);
    static float fireX(int screen, float width);

private:
    void createSky();
    void createCredits();
    void loadConstellations();
    void loadFire();
    // Keeps a dialog's answers above the ground and its question above them, all under the
    // figure that opens it (`opener`, none for a dialog opened from anywhere).
    void keepDialogAboveGround(const char* opener, const char* question, const char* yes,
                               const char* no);
    UIConstellation* addOption(const std::string& name, pugi::xml_node menu);
    UIConstellation* addStory(pugi::xml_node story);
    engine::FiniteTimeAction* moveFire(int screen);
    // "menuBack": the way back to the main screen, shown on the other screens.
    void createBack();
    void showBack(bool shown);

    void runFirstAction();
    void runFirstActionAfterStoryCompleted();
    void runFirstActionNoIntro();

    // A constellation is a button; a touch it does not take is the sky's, and both end in
    // released (with the constellation let go on, or nullptr for the sky).
    void addConstellationButton(UIConstellation* figure);
    void released(UIConstellation* touched);
    bool touchDown(const engine::Touch& touch);
    void touchMove(const engine::Touch& touch);
    void touchUp(const engine::Touch& touch);
    void answerResetDialog(UIConstellation* touched);
    void answerNewStoryDialog(UIConstellation* touched);
    void touchConstellation(UIConstellation* figure);
    void goToScreen(UIConstellation* option, Screen screen);
    void openDialog(UIConstellation* touched, const char* dialog, const char* yes, const char* no);
    void closeDialog(const char* dialog, const char* yes, const char* no);
    void resetProgress();

    // Runs `then` once the story's files can be read, with a progress bar under `touched`
    // while they arrive; a story whose files cannot come stays in the menu.
    void whenStoryHere(const std::string& story, engine::Node* touched,
                       const std::function<void()>& then);
    void showStoryProgress(engine::Vec2 at, float fraction);
    void start();
    void startStory();
    void continueGame();
    void continueStory();
    void changeLanguage(const std::string& code);
    void changeSound();
    // Fades every figure out but `kept` (may be empty).
    void fadeAllBut(const std::string& kept);
    // A story that cannot be opened: the menu lights again and stays.
    void stayAfterFailedStory();
    // The menu goes: its pending sounds must not start over the next scene.
    void leaving();
    void replaceWithNewMenu();

    static void setInput(bool on);
    // Input stays off while an opening runs, also past the end of a fade into the menu.
    void lock();
    void unlock();

    int pending_ = Nothing;
    std::vector<std::string> names_;
    UIConstellation* selected_ = nullptr;
    bool locked_ = false;
};

}  // namespace Veyrun
