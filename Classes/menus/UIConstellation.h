// One touchable figure of the main menu's night sky: a few coloured stars, the lines between
// them and a label that drifts inside the figure. Menu options and stories are both figures; a
// story's figure also shows its best grade through the stars named "A" to "D", dim until earned.
//
// Ownership: the figure owns its two children, "lines" (a line drawing that also holds the
// "label") and "stars" (a particle batch, one emitter per star, named by the star id). The
// actions it returns are run by the caller, and act on this figure's nodes whoever runs them.
//
//   auto* figure = UIConstellation::create();
//   figure->load(menu.child("settings"), true);   // named "settings", lit
//   sky->addChild(figure);
//   figure->move();                               // the label starts drifting
//   sky->runAction(figure->tryHighlight());       // lines and label fade in
//
// Geometry: the figure's content size is the element's ("width", "height"); its anchor is its
// centre, placed at ("x", "y" x 0.5) of the sky (four screens wide, two screens high, figures in
// the lower half). Star positions are fractions of the figure's size from its bottom-left corner.
#pragma once

#include <map>     // Required for: the stars by id
#include <string>  // Required for: ids
#include <vector>  // Required for: the links

#include <pugixml.hpp>  // Required for: pugi::xml_node, the sky file's elements

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace engine {
class FiniteTimeAction;
class ParticleSystem;
}  // namespace engine

namespace Veyrun {

class UIConstellation : public engine::Node {
public:
    struct Star {
        float x = 0;
        float y = 0;
        float r = 0;
        float g = 0;
        float b = 0;
    };

    static UIConstellation* create();
    bool init() override;
    const char* getKind() const override { return "UIConstellation"; }

    // Fills the figure from an option element (`option` true) or a "story" element. An invalid
    // element leaves an empty figure of zero size.
    void load(pugi::xml_node element, bool option);
    // A star emitter at `position` of the figure (not added).
    static engine::ParticleSystem* createStar(const std::string& id, engine::Vec2 position,
                                              float sizeFactor, engine::Color4F colour);

    void setHighlight(bool highlighted) { highlighted_ = highlighted; }
    bool isHighlighted() const { return highlighted_; }
    int getStoryOrder() const { return storyOrder_; }
    const std::map<std::string, Star>& getStars() const { return stars_; }
    const std::vector<std::string>& getLinksFrom() const { return linksFrom_; }
    const std::vector<std::string>& getLinksTo() const { return linksTo_; }

    // Starts the label's endless drift inside the figure (5 points a second).
    void move();
    // Shows the lines and fades them in over 1 s when lit; a 0 s pause otherwise.
    engine::FiniteTimeAction* tryHighlight();
    // Fades the lines out (0.5 s when slow, 0.1 s otherwise) and hides them when lit; a 0 s
    // pause otherwise. The figure stays lit.
    engine::FiniteTimeAction* fade(bool slow);
    // The touch feedback: scales the node that runs it to 0.8 of its scale and back, 0.1 s each.
    static engine::FiniteTimeAction* select();
    // Grows the grade stars from `oldScore` + 1 up to `newScore`, each followed by the bright
    // lines that join it to ordinary or lower grade stars, one every 0.25 s. A 0 s pause when
    // the figure is not lit or nothing is gained.
    engine::FiniteTimeAction* updateScore(int oldScore, int newScore);

private:
    engine::Vec2 starPosition(const Star& star) const;
    void drawLink(const std::string& from, const std::string& to, float radius,
                  engine::Color4F colour);
    void growGradeStar(const std::string& grade);

    std::map<std::string, Star> stars_;
    std::vector<std::string> linksFrom_;
    std::vector<std::string> linksTo_;
    bool highlighted_ = false;
    int storyOrder_ = -1;
};

}  // namespace Veyrun
