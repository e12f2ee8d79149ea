// The application object a platform shell drives: launch, background, foreground.
// Ownership: the platform shell owns the one application; getInstance() only refers to it.
//
//   class Launcher : public engine::Application {
//       bool applicationDidFinishLaunching() override;   // build the first scene
//       void applicationDidEnterBackground() override;  // save the game
//       void applicationWillEnterForeground() override;
//   };
#pragma once

namespace engine {

// What the rendering surface is asked for.
struct ContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    int samples = 0;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application being run, or nullptr.
    static Application* getInstance();

    // Runs before the platform creates its rendering surface.
    virtual void initContextAttributes() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setContextAttributes(const ContextAttributes& attributes);
    static ContextAttributes getContextAttributes();
};

}  // namespace engine
