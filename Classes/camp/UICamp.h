// The camp: the landscape of the current camp with its weather, the activity spots the player
// touches to act, and, hanging below the landscape, the stratigraphy of the camps already left.
// It carries the food bar and the info panel (UIBase). It opens in four ways (new game,
// continue, after a migration, back from an activity) and leaves to an activity scene after
// blurring the landscape, or to the migration and game-over scenes through UIBase.
//
// Ownership: the director's stack owns the scene; the scene owns its nodes. `selectedActivity`
// points into its own "activities" layer; `activityLabels` are children of that layer too.
//
//   director.replaceScene(TransitionFade::create(1.0f, UICamp::createSceneStart(), {40, 40, 40}));
//
//   "game" (anchor top-left at (0, V.height)): the screen shows it at y = its height
//   +------------------+  V.height
//   | landscape        |
//   | activities       |
//   +------------------+  0            "stratigraphy" hangs below, T high; the opening puts
//   | stratigraphy     |               "game" at height + T and rises by T to the surface
//   +------------------+ -T
#pragma once

#include <functional>  // Required for: the activity scene's factory
#include <string>      // Required for: names
#include <vector>      // Required for: the spot labels

#include "Classes/camp/UIBase.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

namespace Veyrun {

struct Activity;
class Event;
class UIBlurLayer;

class UICamp : public UIBase {
public:
    static constexpr int kBlurSteps = 8;
    static constexpr float kBlurStep = 0.125f;

    static UICamp* createSceneStart();
    static UICamp* createSceneContinue();
    static UICamp* createSceneMigration();
    static UICamp* createSceneFromActivity();
    static UICamp* create();
    const char* getKind() const override { return "UICamp"; }

    void checkGoalDone() override;
    void runFirstAction() override;
    void infoIsVisible(bool open) override;
    void depopulateUI() override;
    void populateUI() override;
    void initConcrete() override;

    void runFirstActionFromMenu(bool isNewGame);
    void runFirstActionAfterMigration();

    void eventDone(Event* event);
    void setFocused(bool focused);
    void stepFocus(float dt);
    void focusDone();
    void focus();
    void blur();
    void stepBlur(float dt);
    void blurDone();
    void showActivities();
    void hideActivities();
    bool checkRain();
    bool checkSnow();
    void showCampName();
    void nextScene();
    void hunt();
    void gather();
    void make();
    void butcher();
    void innovate();
    void move();

    float getBlurStrength() const { return blurStrength; }
    bool areActivitiesHidden() const { return activitiesHidden; }
    bool isEventRolled() const { return eventRolled; }
    bool isScrolling() const { return scrolling; }
    float getLastScrollDelta() const { return lastScrollDelta; }
    float getStratigraphyHeight() const { return stratigraphyHeight; }
    engine::Node* getSelectedActivity() const { return selectedActivity; }
    const std::vector<engine::Label*>& getActivityLabels() const { return activityLabels; }
    bool hasNextScene() const { return static_cast<bool>(nextSceneCreator); }

    // The scale rule of a spot whose story gives it none: max(m, 1 + y × k), (m, k) = (0.1, -0.3)
    // for "antecessor", else (0.05, -0.6).
    static float spotScale(const Activity& activity, const std::string& species);
    // The landscape picture's scale on this screen (it covers the screen from the bottom edge,
    // centred), and where its point (x, y) of the design size, as fractions, is on the screen.
    float landscapeScale() const;
    engine::Vec2 landscapePoint(float x, float y) const;

private:
    float blurStrength = 1.0f;
    bool activitiesHidden = true;
    bool eventRolled = false;
    bool scrolling = false;
    float lastScrollDelta = 0;
    // The column's height; the drawing of new layers (and its random picks) is the stratigraphy
    // view's, which adds to it.
    float stratigraphyHeight = 0;
    std::vector<engine::Label*> activityLabels;
    engine::Sprite* selectedActivity = nullptr;
    std::function<engine::Scene*(const engine::Image&)> nextSceneCreator;

    void createLandscape();
    void createActivities();
    void createActivity(const Activity& activity);
    void createStratigraphy();
    void loadStratigraphy();
    void sizeStratigraphy();
    // A spot: pressed, it is selected and outlined; let go on it, the camp leaves for it.
    void addSpotButton(engine::Sprite* sprite);
    void showActivityLabels();
    // The end of any touch: the scroll's aim forgotten, the names fade.
    void fingerLifted();
    // The landscape's touches, the ones no spot took: a drag scrolls through the layers.
    bool touchDown(const engine::Touch& touch);
    void touchMove(const engine::Touch& touch);
    void touchUp(const engine::Touch& touch);
    // Looks the spot up in the scene registry and leaves for it; false (logged, listeners kept)
    // for a name that leads nowhere.
    bool launch(const std::string& name);
    void launchScene(const std::string& name);
    // The factory the blur hands the landscape's picture to once it is complete.
    void rememberActivity(const std::string& name);
    void stopSteps();
    void pauseClouds(bool paused);
    void showWeather(bool visible);

    engine::Node* landscape() const;
    UIBlurLayer* blurredLandscape() const;
    engine::Node* activities() const;
    engine::Node* stratigraphy() const;
};

}  // namespace Veyrun
