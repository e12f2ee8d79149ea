// The game's application object: sets up the view, the design resolution, the search paths and
// the language, runs the first scene, and saves the game when the application goes to the
// background. It holds no game state of its own.
#pragma once

#include <functional>  // Required for: the first scene's factory

#include "engine/core/Application.h"

namespace engine {
class Scene;
}

namespace Veyrun {

class Launcher : public engine::Application {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;
    static constexpr const char* kWindowTitle = "Veyrun";

    // The main menu is the scene shown at launch.
    Launcher();
    // `firstScene` makes the scene shown at launch instead (review scenes, tests).
    explicit Launcher(SceneFactory firstScene);
    // The game's own first scene: the main menu with its full opening.
    static SceneFactory mainMenu();
    // Ends the audio player: every music and effect is released.
    ~Launcher() override;

    void initContextAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // 1920 / ((1080 / width) * height) of the design size the view reports: 1 on a 9:16 screen,
    // below 1 on taller ones.
    static float heightPercentage(float designWidth, float designHeight);

private:
    void chooseLanguage();

    SceneFactory firstScene_;
};

}  // namespace Veyrun
