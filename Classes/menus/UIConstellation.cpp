/*
 * Builds a menu figure from an XML element: twinkling particle stars, the links between them and a
 * drifting label. The links and the label hang in the child "lines", which starts hidden and is
 * faded in and out as one, while the stars in the child "stars" stay in view. The node must be
 * loaded before its actions are asked for, because load fills the star table, the link lists and
 * the highlight flag they depend on. The highlight, fade, select and score methods run nothing
 * themselves; they return actions for the caller to run.
 */
#include "Classes/menus/UIConstellation.h"

#include <cmath>  // Required for: std::hypot

#include "Classes/persistence/UserData.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/extras/ParticleBatchNode.h"
#include "engine/extras/ParticleSystem.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"

namespace Veyrun {

namespace {

constexpr const char* kStarImage = "gui/sprites/star.png";
constexpr float kLinkRadius = 2.0f;
constexpr float kEarnedLinkRadius = 1.5f;
constexpr float kLabelSpeed = 5.0f;
// A drift of no distance still takes a moment, so the label never re-plans every frame.
constexpr float kShortestDrift = 0.1f;
const engine::Color4F kLinkColour{1, 1, 1, 0.5f};

// Only these four ids are compared with a score; other stars look the same whatever the grade.
bool isGradeStar(const std::string& id) {
    return id == "A" || id == "B" || id == "C" || id == "D";
}

}  // namespace

UIConstellation* UIConstellation::create() {
    return engine::createObject<UIConstellation>();
}

bool UIConstellation::init() {
    setCascadeOpacityEnabled(true);
    auto* lines = engine::DrawNode::create();
    lines->setAnchorPoint({0, 0});
    lines->setPosition(0, 0);
    // Opacity 0 gives the first FadeIn its starting point, and being invisible as well keeps the
    // node from being drawn until Show.
    lines->setOpacity(0);
    lines->setVisible(false);
    lines->setCascadeOpacityEnabled(true);
    addChild(lines, 0, "lines");

    // Room for 200 particles, which is twenty stars at the ten particles createStar gives each.
    auto* stars = engine::ParticleBatchNode::create(kStarImage, 200);
    stars->setAnchorPoint({0, 0});
    stars->setPosition(0, 0);
    stars->setCascadeOpacityEnabled(true);
    addChild(stars, 1, "stars");
    return true;
}

void UIConstellation::load(pugi::xml_node element, bool option) {
    storyOrder_ = element.attribute("order").as_int(-1);
    UserData& data = UserData::getInstance();
    std::string name;
    if (option) {
        name = element.name();
        // An option can be highlighted unless it is "continue" with no current story; a story has
        // to be available. The flag is set here once and does not follow later changes in the user
        // data.
        highlighted_ = name != "continue" || !data.getCurrentStory().empty();
    } else {
        name = element.attribute("name").as_string("");
        highlighted_ = data.isStoryAvailable(storyOrder_);
    }
    setName(name);

    const float width = static_cast<float>(element.attribute("width").as_int(0));
    const float height = static_cast<float>(element.attribute("height").as_int(0));
    setAnchorPoint({0.5f, 0.5f});
    // The size has to be set before links and stars are made, since starPosition scales by it.
    setContentSize({width, height});
    setPositionNormalized(
        {element.attribute("x").as_float(0), element.attribute("y").as_float(0) * 0.5f});

    for (pugi::xml_node star : element.child("stars").children("star")) {
        // The stars are read before the links, which look them up by id. If an id occurs twice,
        // the later star replaces the earlier one.
        stars_[star.attribute("id").as_string("")] =
            Star{star.attribute("x").as_float(0), star.attribute("y").as_float(0),
                 star.attribute("r").as_float(0), star.attribute("g").as_float(0),
                 star.attribute("b").as_float(0)};
    }

    // A story just finished shows the grade it had before, for the menu to light the new one.
    const int stored = option ? 0 : data.getScoreBeforeFinish(name);
    for (pugi::xml_node link : element.child("links").children("link")) {
        const std::string from = link.attribute("from").as_string("");
        const std::string to = link.attribute("to").as_string("");
        if (!stars_.count(from) || !stars_.count(to)) {
            engine::log("UIConstellation::load - error, link %s-%s of %s names an unknown star",
                        from.c_str(), to.c_str(), name.c_str());
            // A link to an unknown star is left out of the drawing and of the lists, so
            // updateScore works with valid pairs.
            continue;
        }
        engine::Color4F colour = kLinkColour;
        // A link that leads to a grade not yet reached is drawn faint, at 0.1 instead of 0.5;
        // updateScore later draws over it.
        if (!option && isGradeStar(to) && stored < stringToScore(to)) {
            colour.a = 0.1f;
        }
        drawLink(from, to, kLinkRadius, colour);
        // The two lists run in parallel: the same index in both gives the two ends of one link.
        linksFrom_.push_back(from);
        linksTo_.push_back(to);
    }

    auto* batch = static_cast<engine::Node*>(getChildByName("stars"));
    for (const auto& [id, star] : stars_) {
        float sizeFactor = 1.0f;
        engine::Color4F colour{star.r, star.g, star.b, 0.3f};
        if (!option && isGradeStar(id) && stored < stringToScore(id)) {
            // On a screen 1000 wide an unearned grade star has a size of about 28, the others
            // about 40.
            sizeFactor = 0.7f;
            colour.a = 0.1f;
        }
        batch->addChild(createStar(id, starPosition(star), sizeFactor, colour));
    }

    const std::string text =
        Translation::create(name, option ? std::string("base") : std::string("stories"));
    if (auto* label = TypeScale::createEmphasised(text, TypeRole::Body,
                                                  50.0f / TypeScale::size(TypeRole::Body))) {
        label->setAlignment(engine::TextHAlignment::CENTER);
        label->setMaxLineWidth(1.3f * width);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(0.5f * width, 0.8f * height);
        label->setTextColor({247, 241, 212, 255});
        // As a child of "lines" the label shows and fades with the links. move looks for it there.
        getChildByName("lines")->addChild(label, 1, "label");
    }
}

engine::ParticleSystem* UIConstellation::createStar(const std::string& id, engine::Vec2 position,
                                                    float sizeFactor, engine::Color4F colour) {
    const float screenWidth = engine::Director::getInstance().getVisibleSize().width;
    auto* star = engine::ParticleSystem::createWithTotalParticles(10);
    star->setName(id);
    star->setTexture(kStarImage);
    star->setDuration(engine::ParticleConfig::kDurationInfinity);
    // Grouped particles follow the star when the figure is moved or scaled.
    star->setPositionType(engine::ParticlePositionType::Grouped);
    star->setPosVar({0, 0});
    // Without speed or gravity the particles stay on the spot. The twinkle comes from their
    // varying sizes as old ones die and new ones appear.
    star->setSpeed(0);
    star->setSpeedVar(0);
    star->setGravity({0, 0});
    star->setPosition(position);
    star->setLife(1.0f);
    star->setLifeVar(0);
    star->setStartSize(0.04f * sizeFactor * screenWidth);
    star->setStartSizeVar(0.01f * sizeFactor * screenWidth);
    star->setEndSize(0.04f * sizeFactor * screenWidth);
    star->setEndSizeVar(0.01f * sizeFactor * screenWidth);
    star->setStartColor(colour);
    star->setStartColorVar({0, 0, 0, 0});
    star->setEndColor(colour);
    star->setEndColorVar({0, 0, 0, 0});
    // Ten particles living one second each need ten new ones a second to keep the star filled.
    star->setEmissionRate(star->getTotalParticles() / star->getLife());
    return star;
}

void UIConstellation::move() {
    engine::Node* lines = getChildByName("lines");
    engine::Node* label = lines ? lines->getChildByName("label") : nullptr;
    // Without a label, as before load, no drift begins.
    if (!label) {
        return;
    }
    const engine::Size figure = getContentSize();
    const engine::Size text = label->getContentSize();
    // A label wider (or taller) than its figure stays on the figure's middle line.
    auto draw = [](float low, float high) {
        return low < high ? engine::Random::uniformReal(low, high) : (low + high) / 2;
    };
    // The target is the label's centre. A text 100 wide in a figure 300 wide gets an x from 50 to
    // 250; one 400 wide has its limits reversed, 200 and 100, and stays at 150.
    const engine::Vec2 target{draw(text.width / 2, figure.width - text.width / 2),
                              draw(text.height / 2, figure.height - text.height / 2)};
    const engine::Vec2 from = label->getPosition();
    // The speed is constant, so a distance of 50 takes 10 seconds.
    float duration = std::hypot(target.x - from.x, target.y - from.y) / kLabelSpeed;
    duration = duration < kShortestDrift ? kShortestDrift : duration;
    // On arrival the callback plans the next drift, so one call keeps the label moving. A second
    // call while it drifts would add a competing chain, since nothing here stops the first.
    label->runAction(engine::Sequence::create(
        {engine::MoveTo::create(duration, target), engine::CallFunc::create([this] { move(); })}));
}

engine::FiniteTimeAction* UIConstellation::tryHighlight() {
    if (!highlighted_) {
        // An empty delay instead of nullptr lets the caller put the result into a sequence without
        // a check.
        return engine::DelayTime::create(0);
    }
    // The action is aimed at "lines", whichever node runs it. Show comes before the fade, as a
    // hidden node would fade in unseen.
    return engine::TargetedAction::create(
        getChildByName("lines"),
        engine::Sequence::create({engine::Show::create(), engine::FadeIn::create(1.0f)}));
}

engine::FiniteTimeAction* UIConstellation::fade(bool slow) {
    if (!highlighted_) {
        return engine::DelayTime::create(0);
    }
    // Hide comes last, so the fade-out can still be seen.
    return engine::TargetedAction::create(
        getChildByName("lines"),
        engine::Sequence::create(
            {engine::FadeOut::create(slow ? 0.5f : 0.1f), engine::Hide::create()}));
}

engine::FiniteTimeAction* UIConstellation::select() {
    // The two scales cancel out, 0.8 x 1.25 = 1, so the figure ends at the size it had.
    return engine::Sequence::create(
        {engine::ScaleBy::create(0.1f, 0.8f), engine::ScaleBy::create(0.1f, 1.25f)});
}

engine::FiniteTimeAction* UIConstellation::updateScore(int oldScore, int newScore) {
    // A score that has not risen, or a figure that is not highlighted, has nothing to show.
    if (!highlighted_ || oldScore >= newScore) {
        return engine::DelayTime::create(0);
    }
    std::vector<engine::FiniteTimeAction*> steps;
    // Goes through each grade gained, from low to high: from 1 to 3 it lights grade 2 with its
    // links, then grade 3 with its own.
    for (int grade = oldScore + 1; grade <= newScore; ++grade) {
        const std::string gradeName = scoreToString(grade);
        steps.push_back(engine::DelayTime::create(0.25f));
        // The callbacks run later, when the sequence reaches them, so they keep their own copies
        // of the names. The figure itself must still exist by then.
        steps.push_back(engine::CallFunc::create([this, gradeName] { growGradeStar(gradeName); }));
        for (size_t i = 0; i < linksFrom_.size(); ++i) {
            // A link is drawn when its other end scores below the grade being lit. A link between
            // grades 2 and 3 is thus drawn once, with grade 3, when both its stars are lit.
            const bool fromGrade = linksFrom_[i] == gradeName && stringToScore(linksTo_[i]) < grade;
            const bool toGrade = linksTo_[i] == gradeName && stringToScore(linksFrom_[i]) < grade;
            if (!fromGrade && !toGrade) {
                continue;
            }
            const std::string from = linksFrom_[i];
            const std::string to = linksTo_[i];
            // Each link waits a further quarter of a second, so a grade with two links takes 0.75
            // seconds.
            steps.push_back(engine::DelayTime::create(0.25f));
            steps.push_back(engine::CallFunc::create(
                [this, from, to] { drawLink(from, to, kEarnedLinkRadius, kLinkColour); }));
        }
    }
    return engine::Sequence::create(steps);
}

engine::Vec2 UIConstellation::starPosition(const Star& star) const {
    const engine::Size size = getContentSize();
    // Star coordinates are fractions of the figure: (0.5, 0.25) in one of 400 by 200 becomes (200,
    // 50).
    return {star.x * size.width, star.y * size.height};
}

void UIConstellation::drawLink(const std::string& from, const std::string& to, float radius,
                               engine::Color4F colour) {
    auto* lines = static_cast<engine::DrawNode*>(getChildByName("lines"));
    auto first = stars_.find(from);
    auto second = stars_.find(to);
    if (!lines || first == stars_.end() || second == stars_.end()) {
        return;
    }
    // Segments add up in the drawing; one drawn later lies over the earlier one between the same
    // stars.
    lines->drawSegment(starPosition(first->second), starPosition(second->second), radius, colour);
}

void UIConstellation::growGradeStar(const std::string& grade) {
    engine::Node* batch = getChildByName("stars");
    auto* star =
        batch ? dynamic_cast<engine::ParticleSystem*>(batch->getChildByName(grade)) : nullptr;
    if (!star) {
        engine::log("UIConstellation::updateScore - error, story %s has no grade star %s",
                    getName().c_str(), grade.c_str());
        return;
    }
    const float screenWidth = engine::Director::getInstance().getVisibleSize().width;
    star->setStartSize(0.04f * screenWidth);
    // The size variation is twice that of an ordinary star, so an earned grade twinkles more
    // strongly. On a screen 1000 wide it is 40 with a variation of 20 instead of 10.
    star->setStartSizeVar(0.02f * screenWidth);
    star->setEndSize(0.04f * screenWidth);
    star->setEndSizeVar(0.02f * screenWidth);
}

}  // namespace Veyrun
