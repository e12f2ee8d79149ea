// The clouds drifting over the move map: 20 to 30 of them, each running from where it starts to
// the right edge, fading out and handing over to a new one that enters from the left, so the
// number of clouds stays the same. Pictures come in a shuffled round of "mapCloud1" to
// "mapCloud9"; every draw uses the engine's shared generator, so a seed replays the sky.
//
// Ownership: the layer owns its cloud sprites; each cloud removes itself when it is done.
//
//   auto* clouds = UIMapClouds::create();
//   clouds->setContentSize(screen);
//   game->addChild(clouds);
//   clouds->launchClouds();
#pragma once

#include <vector>  // Required for: the picture round

#include "engine/core/Node.h"

namespace Veyrun {

class UIMapClouds : public engine::Node {
public:
    static constexpr int kPictures = 9;
    static constexpr int kFewestClouds = 20;
    static constexpr int kMostClouds = 30;

    static UIMapClouds* create();
    bool init() override;
    const char* getKind() const override { return "UIMapClouds"; }

    void launchClouds();
    // One cloud: at the left edge when `fromEdge`, anywhere across the layer otherwise.
    void createCloud(bool fromEdge);

    const std::vector<int>& getPictureOrder() const { return pictures_; }
    // Clouds on their way (those fading out included).
    int countClouds() const;

private:
    std::vector<int> pictures_;
    size_t next_ = 0;
};

}  // namespace Veyrun
