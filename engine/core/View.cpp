/*
 * Makes views through one process-wide factory, or plain ones of 1080 by 1920 while none is
 * installed; passing an empty function to setFactory brings the plain ones back.
 */
#include "engine/core/View.h"

namespace engine {

namespace {
View::Factory& factory() {
    static View::Factory installed;
    return installed;
}
}  // namespace

View* View::create(const std::string& title) {
    if (factory()) {
        return factory()(title);
    }
    return createObject<View>(title, Size{1080, 1920});
}

void View::setFactory(Factory f) {
    factory() = std::move(f);
}

bool View::init(const std::string& title, Size frameSize) {
    title_ = title;
    frameSize_ = frameSize;
    return true;
}

}  // namespace engine
