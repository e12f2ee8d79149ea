// The loading screen: pushed over the main menu (continue) or the intro, it reads the textures
// the camp and activity scenes need into the texture cache in the background, asking for all
// of them at once (the cache decodes several together, and in any order) and counting them in
// their list's order,
// showing a fun fact, the story's date, species and title and a turning sign; then "continueTap".
// The player's touch parses their atlases, fades the texts out and pops the screen; the scene
// below decides what follows.
//
// Ownership: the scene owns its tree and its pending texture loads, whose callbacks its cleanup
// drops, so a callback never reaches a screen that is gone.
//
//   director.pushScene(engine::TransitionFade::create(0.5f, UILoadScreen::createScene(),
//                                                     {40, 40, 40}));
#pragma once

#include <chrono>  // Required for: the wait beyond the fade
#include <string>  // Required for: file names
#include <vector>  // Required for: the images

#include "engine/core/Scene.h"

namespace engine {
class Texture2D;
struct Touch;
}  // namespace engine

namespace Veyrun {

class UILoadScreen : public engine::Scene {
public:
    static constexpr int kFunFacts = 15;

    static UILoadScreen* createScene();
    static UILoadScreen* create();
    bool init() override;

    // The next image of the list, images[loaded], has ended its load (`texture` is null when
    // the file could not be read): counted, and the end of the list shows "continueTap".
    void imageLoaded(engine::Texture2D* texture);

    const std::vector<std::string>& getImages() const { return images_; }
    int getLoaded() const { return loaded_; }
    bool isLoading() const { return loading_; }
    bool isTouched() const { return touched_; }
    // What waiting for the pictures added once the screen's fade had ended: the frames and the
    // wall time from the fade's end (or from entering, without one) to the last picture; 0
    // when they were all in before. Known once isLoading() is false.
    unsigned getFramesBeyondFade() const { return framesBeyondFade_; }
    double getMsBeyondFade() const { return msBeyondFade_; }

    void onEnterTransitionDidFinish() override;

private:
    // "continueTap": a lit button with its label "continueLabel", hidden until all is loaded.
    void createContinue(engine::Size screen);
    void lightContinue();
    void addText(const std::string& name, const std::string& text, engine::Vec2 position);
    void loadAll();
    // The load of images[index] ended: counts it, and every later one that ended before it.
    void imageArrived(size_t index, engine::Texture2D* texture);
    bool touchDown(const engine::Touch& touch);

    std::vector<std::string> images_;
    std::vector<engine::Texture2D*> arrived_;  // by index; the cache holds them
    std::vector<bool> ended_;
    int loaded_ = 0;
    bool loading_ = true;
    bool touched_ = false;
    bool fadeEnded_ = false;
    unsigned fadeEndFrame_ = 0;
    std::chrono::steady_clock::time_point fadeEnd_;
    unsigned framesBeyondFade_ = 0;
    double msBeyondFade_ = 0;
};

}  // namespace Veyrun
