// The surface the game shows on: a window on the desktop, a screen on a phone, nothing at all in
// headless runs. Ownership: the director retains its view.
//
//   if (!director.getView()) {
//       director.setView(View::create("Veyrun"));
//   }
#pragma once

#include <functional>  // Required for: the platform's factory
#include <string>      // Required for: std::string

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class View : public Ref {
public:
    using Factory = std::function<View*(const std::string& title)>;

    // Creates a view through the platform's factory; a headless view when there is none.
    static View* create(const std::string& title);
    // The platform layer installs how views are made (a window, an offscreen surface).
    static void setFactory(Factory factory);

    bool init(const std::string& title, Size frameSize);
    const std::string& getTitle() const { return title_; }
    Size getFrameSize() const { return frameSize_; }
    virtual void setFrameSize(Size size) { frameSize_ = size; }
    virtual void swapBuffers() {}

    View() = default;

private:
    std::string title_;
    Size frameSize_{1080, 1920};
};

}  // namespace engine
