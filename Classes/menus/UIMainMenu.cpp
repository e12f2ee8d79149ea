/*
 * Builds and runs the main menu: one sky, four screens wide and two high, slides past the view
 * while the fire's hill shifts in front of it. A factory builds the tree through init and then
 * starts one of three openings. Releases on a figure, the back label or the empty sky meet in
 * released(), where pending_ decides whether they answer a dialog, are ignored, touch a lit figure
 * or lead back to the main screen. names_ holds the figures' names in the order added, and
 * findConstellation turns a name into its figure. A story leaves through whenStoryHere, which
 * waits for its files before the scene changes.
 */
#include "Classes/menus/UIMainMenu.h"

#include <algorithm>         // Required for: std::any_of
#include <functional>        // Required for: what follows a story's files
#include <initializer_list>  // Required for: the fixed name lists

#include "Classes/menus/NextChevron.h"
#include "Classes/menus/StoryLock.h"
#include "Classes/menus/UIConstellation.h"
#include "Classes/menus/UIIntro.h"
#include "Classes/menus/UILoadScreen.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/StoryAssets.h"
#include "Classes/shell/StringUtils.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/Button.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/FileUtils.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/TransitionFade.h"
#include "engine/extras/ParticleBatchNode.h"
#include "engine/extras/ParticleSystem.h"
#include "engine/render/Animate.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace Veyrun {

namespace {

// The batch and the particle systems inside it use this same image.
constexpr const char* kStarImage = "gui/sprites/star.png";
const engine::Color3B kNight{51, 43, 62};
const engine::Color3B kPlayFade{40, 40, 40};
const engine::Color4B kCream{247, 241, 212, 255};
// Each star is a system of 10 particles, so 400 of them make up exactly the 4000 the batch is
// created for. Raise one number and the other has to follow.
constexpr int kBackgroundStars = 400;
// Room for the back arrow left of its word.
constexpr float kBackArrow = 44;

// The options in the order they are added, before the stories and the new-story dialog.
const std::initializer_list<const char*> kOptions = {
    "newStory",     "continue",        "settings",      "credits", "audioOn",
    "audioOff",     "language",        "spanish",       "english", "reset",
    "confirmReset", "confirmResetYes", "confirmResetNo"};
const std::initializer_list<const char*> kNewStoryDialog = {"confirmNew", "confirmNewYes",
                                                            "confirmNewNo"};
// Every tutorial a reset shows again, in this order.
const std::initializer_list<const char*> kTutorials = {
    "move", "moveAntecessor", "moveAntecessorPost", "hunt", "butcher", "innovate", "report",
    "make", "gather"};

// Tells the fixed figures from the stories by comparing the text of the names. touchConstellation
// relies on it: a name that matches no branch there and is not listed here is taken for a story
// and stored as the current one.
bool isOption(const std::string& name) {
    auto same = [&name](const char* option) { return name == option; };
    return std::any_of(kOptions.begin(), kOptions.end(), same) ||
           std::any_of(kNewStoryDialog.begin(), kNewStoryDialog.end(), same);
}

}  // namespace

// --- creation ---

UIMainMenu* UIMainMenu::createScene() {
    UIMainMenu* menu = create();
    if (menu) {
        // The full opening: logo, title, then the pan down to the figures. It locks the menu until
        // its last step.
        menu->runFirstAction();
    }
    return menu;
}

UIMainMenu* UIMainMenu::createSceneGameOver() {
    UIMainMenu* menu = create();
    if (menu) {
        // Opens on the stories screen and plays the grade just earned, so it must run while
        // UserData still holds the last finished story.
        menu->runFirstActionAfterStoryCompleted();
    }
    return menu;
}

UIMainMenu* UIMainMenu::createSceneMenu() {
    UIMainMenu* menu = create();
    if (menu) {
        // Opens directly on the main screen without a lock; input comes on with the end of the
        // fade into the scene.
        menu->runFirstActionNoIntro();
    }
    return menu;
}

UIMainMenu* UIMainMenu::create() {
    return engine::createObject<UIMainMenu>();
}

bool UIMainMenu::init() {
    setName("mainMenu");
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("gui/menu-0.plist");
    frames.addSpriteFramesWithFile("gui/menu-1.plist");

    // What scrolls hangs on this node, two screens high and shifted down by one, so the view
    // starts on its upper half. On a screen 1000 high the title at 0.8 of 2000 stands at 1600,
    // which is 600 on screen; once runFirstAction has raised the node by 1000, the title is out of
    // sight and the lower half, with the fire at its foot, fills the view.
    auto* elements = engine::Node::create();
    elements->setAnchorPoint({0, 0});
    elements->setContentSize({screen.width, 2 * screen.height});
    elements->setPosition(0, -screen.height);
    addChild(elements, 0, "elements");

    auto* sky = engine::LayerColor::create({kNight.r, kNight.g, kNight.b, 255}, 4 * screen.width,
                                           2 * screen.height);
    // The lower left corner is the anchor and the layer is told to honour it, so moving the sky to
    // (skyX, 0) puts that corner there. The whole slide between screens rests on this.
    sky->setAnchorPoint({0, 0});
    sky->setIgnoreAnchorPointForPosition(false);
    sky->setPosition(skyX(Main, screen.width), 0);
    elements->addChild(sky, 0, "sky");

    // The order counts: the credits and the figures look up "sky" by name, and
    // keepDialogAboveGround measures the figures against the fire, so it comes after both exist.
    // It returns without a change when one of them is missing.
    createSky();
    createCredits();
    loadConstellations();
    loadFire();
    createBack();
    keepDialogAboveGround("reset", "confirmReset", "confirmResetYes", "confirmResetNo");
    keepDialogAboveGround(nullptr, "confirmNew", "confirmNewYes", "confirmNewNo");

    for (const char* name : {"logo", "title"}) {
        if (auto* sprite = engine::Sprite::createWithSpriteFrameName(std::string(name) + ".png")) {
            sprite->setPositionNormalized({0.5f, 0.8f});
            sprite->setScale(0.5f);
            // Invisible until runFirstAction fades them in; the other two openings never show
            // them.
            sprite->setOpacity(0);
            elements->addChild(sprite, 2, name);
        }
    }

    auto* listener = engine::TouchListener::create();
    // This listener serves the empty sky. Figures and the back label have buttons of their own,
    // which is why touchUp can pass no figure to released().
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const engine::Touch& touch) { return touchDown(touch); };
    listener->onTouchMoved = [this](const engine::Touch& touch) { touchMove(touch); };
    listener->onTouchEnded = [this](const engine::Touch& touch) { touchUp(touch); };
    engine::Director::getInstance().getTouchDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                           this);
    // On again at the end of the opening, or of the fade into this scene.
    setInput(false);

    // By the durations in runFirstAction, 3 s is when the logo has gone and 6 s when the pan
    // begins (3.0 + 0.5 + 1.0 + 1.5). leaving() cancels both timers by these keys, so a key
    // changed here must change there too.
    scheduleOnce([](float) { AudioRepository::getInstance().mainMenuAmbient(); }, 3.0f, "base");
    scheduleOnce([](float) { AudioRepository::getInstance().playMusic("espiritu"); }, 6.0f,
                 "music");
    return true;
}

void UIMainMenu::createSky() {
    engine::Node* sky = findDescendantByName("sky");
    const engine::Size size = sky->getContentSize();
    auto* stars = engine::ParticleBatchNode::create(kStarImage, 4000);
    stars->setAnchorPoint({0, 0});
    stars->setContentSize(size);
    stars->setPosition(0, 0);
    sky->addChild(stars, 0, "stars");
    for (int i = 0; i < kBackgroundStars; ++i) {
        auto* star = engine::ParticleSystem::createWithTotalParticles(10);
        star->setTexture(kStarImage);
        star->setDuration(engine::ParticleConfig::kDurationInfinity);
        star->setPositionType(engine::ParticlePositionType::Grouped);
        star->setPosVar({0, 0});
        star->setSpeed(0);
        star->setSpeedVar(0);
        star->setGravity({0, 0});
        star->setLife(1.0f);
        star->setLifeVar(0.2f);
        star->setStartSize(0.001f * size.width);
        star->setStartSizeVar(0.005f * size.width);
        star->setEndSize(0.001f * size.width);
        star->setEndSizeVar(0.005f * size.width);
        const engine::Color4F colour{engine::Random::uniformReal(0.8f, 1.0f),
                                     engine::Random::uniformReal(0.8f, 1.0f), 1.0f, 0.3f};
        star->setStartColor(colour);
        star->setStartColorVar({0, 0, 0, 0});
        star->setEndColor(colour);
        star->setEndColorVar({0, 0, 0, 0});
        // Ten particles over a life of one second gives ten new ones a second: each dying particle
        // is replaced at once, so the star flickers instead of going out.
        star->setEmissionRate(star->getTotalParticles() / star->getLife());
        // Spread over the whole sky, all four screens and both halves, so no slide or pan reaches
        // a part without stars.
        star->setPosition(engine::Random::uniformReal(0, size.width),
                          engine::Random::uniformReal(0, size.height));
        stars->addChild(star);
    }
}

void UIMainMenu::createCredits() {
    engine::Node* sky = findDescendantByName("sky");
    // A long line wraps inside the screen instead of running off it.
    const float lineWidth = 0.92f * getContentSize().width;
    // The whole list sits a little lower, clear of the way back in the upper left corner.
    constexpr float kDrop = 0.012f;
    // Positions are fractions of the whole sky. The credits screen is its first quarter and lower
    // half, so x runs from 0 to 0.25 and y from 0 to 0.5: the studio line at 0.48 minus kDrop is
    // 0.468 of two screen heights, or 0.936 of the visible one.
    auto text = [sky, lineWidth](const std::string& content, TypeRole role, engine::Vec2 at,
                                 float anchorY = 0.5f) {
        at.y -= kDrop;
        if (auto* label = TypeScale::createLabel(content, role, TypeScale::worldScale(sky), {0, 0},
                                                 engine::TextHAlignment::CENTER)) {
            label->setMaxLineWidth(lineWidth);
            label->setTextColor(kCream);
            label->setAnchorPoint({0.5f, anchorY});
            label->setPositionNormalized(at);
            sky->addChild(label, 1);
        }
    };
    auto base = [](const std::string& key) { return Translation::create(key, "base"); };
    // Names laid out in `columns` columns from `top` down, one row every `step`.
    auto columns = [&](const std::string& prefix, int count, int columnCount, float top, float step,
                       TypeRole role) {
        // Each column's text is centred in its share of the quarter. Three columns give a left of
        // 0.0417 and a step of 0.0833, so the centres lie at 0.0417, 0.125 and 0.208.
        const float left = 0.125f / columnCount;
        for (int i = 0; i < count; ++i) {
            const float x = left + (i % columnCount) * (0.25f / columnCount);
            const float y = top - (i / columnCount) * step;
            text(base(prefix + toString<int>(i + 1)), role, {x, y});
        }
        // Returns the height under the last row, counting a part-filled row as a whole one, so the
        // next block can hang from it. 14 names in 3 columns make (14 + 2) / 3 = 5 rows, and from
        // 0.328 with steps of 0.009 that ends at 0.283.
        return top - ((count + columnCount - 1) / columnCount) * step;
    };

    text(base("creditsStudio"), TypeRole::Body, {0.12f, 0.48f});
    for (int i = 0; i < 4; ++i) {
        // Four names in two rows of two: 0 and 1 above, 2 and 3 below, with even indices on the
        // left. Each role stands 0.010 under its name.
        const float x = i % 2 == 0 ? 0.065f : 0.185f;
        const float y = i < 2 ? 0.462f : 0.434f;
        text(base("creditsName_" + toString<int>(i + 1)), TypeRole::Hint, {x, y});
        text(base("creditsRole_" + toString<int>(i + 1)), TypeRole::Caption, {x, y - 0.010f});
    }
    text(base("music"), TypeRole::Body, {0.12f, 0.40f});
    columns("creditsMusic_", 2, 2, 0.388f, 0.010f, TypeRole::Hint);
    text(base("creditsTesters"), TypeRole::Body, {0.12f, 0.34f});
    float below = columns("creditsTester_", 14, 3, 0.328f, 0.009f, TypeRole::Caption);
    text(base("support"), TypeRole::Body, {0.12f, below - 0.006f});
    for (int i = 0; i < 3; ++i) {
        if (auto* logo =
                engine::Sprite::createWithSpriteFrameName("support_" + toString<int>(i) + ".png")) {
            logo->setScale(0.4f);
            // Sprites do not go through text(), so kDrop is taken off here by hand to keep the
            // logos in line with the words around them.
            logo->setPositionNormalized({0.06f + i * 0.06f, below - 0.028f - kDrop});
            sky->addChild(logo, 1);
        }
    }
    text(base("thanks"), TypeRole::Body, {0.12f, below - 0.052f});
    below = columns("creditsThanks_", 17, 3, below - 0.064f, 0.009f, TypeRole::Caption);
    text(base("creditsThanksExtra_1"), TypeRole::Caption, {0.12f, below - 0.002f});
    text(base("creditsThanksExtra_2"), TypeRole::Caption, {0.12f, below - 0.011f});
    // The anchor at the top edge makes this text grow downwards when it wraps, away from the line
    // above it.
    text(base("creditsFonts"), TypeRole::Caption, {0.12f, below - 0.018f}, 1.0f);
}

void UIMainMenu::loadConstellations() {
    // An unreadable sky file leaves every figure empty and unlit: sky, fire and opening still run.
    pugi::xml_document document;
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(kSkyFile);
    if (text.empty() || !document.load_string(text.c_str())) {
        engine::log("UIMainMenu::loadConstellations - error, %s cannot be read", kSkyFile);
    }
    // When the file could not be read this is an empty node. Looking for children in it yields
    // empty nodes again, so the loops below still add each option by name and simply find no
    // stories.
    pugi::xml_node menu = document.child("menu");
    for (const char* name : kOptions) {
        addOption(name, menu);
    }
    for (pugi::xml_node story : menu.children("story")) {
        addStory(story);
    }
    for (const char* name : kNewStoryDialog) {
        addOption(name, menu);
    }

    // The visible switch names what a touch does.
    const bool soundOn = UserData::getInstance().getSound();
    // The figure hidden is the one for the state already reached: with sound on, "audioOn" goes
    // and "audioOff" stays to be touched. changeSound keeps the same rule.
    if (UIConstellation* hidden = findConstellation(soundOn ? "audioOn" : "audioOff")) {
        hidden->setVisible(false);
    }
    const float width = getContentSize().width;
    for (const char* dialog : {"confirmReset", "confirmNew"}) {
        UIConstellation* figure = findConstellation(dialog);
        if (!figure) {
            continue;
        }
        // Questions and answers start unlit and stay so until openDialog lights them. The openings
        // and stayAfterFailedStory run over all names or most of them, so this flag is what sets
        // the dialogs apart there.
        figure->setHighlight(false);
        engine::Node* lines = figure->getChildByName("lines");
        if (auto* label =
                lines ? dynamic_cast<engine::Label*>(lines->getChildByName("label")) : nullptr) {
            // A question a player must read: the smaller size keeps its role's.
            const float scale = TypeScale::size(TypeRole::Body) / TypeScale::onScreenSize(*label);
            // The limit applies before the label's own scale, hence the division. If the text
            // would show at twice the body's size, scale is 0.5 and the limit 1.3 screen widths,
            // which shows as 0.65 of the width.
            label->setMaxLineWidth(0.65f * width / scale);
            label->setScale(scale);
        }
    }
    for (const char* answer :
         {"confirmResetYes", "confirmResetNo", "confirmNewYes", "confirmNewNo"}) {
        if (UIConstellation* figure = findConstellation(answer)) {
            figure->setHighlight(false);
        }
    }
}

void UIMainMenu::keepDialogAboveGround(const char* opener, const char* question, const char* yes,
                                       const char* no) {
    // The ground is a picture of fixed height while the sheet places figures by fractions of
    // the screen's: on a short screen the sheet's answers would stand behind the fire. The sky
    // and the fire share their parent's space, so heights compare directly.
    constexpr float kAir = 12.0f;
    constexpr float kSmallest = 0.65f;  // 200 high answers still take a finger
    // Stacks a dialog between the hill and the figures above it: measure the free height, pick one
    // scale for all three figures, keep the sheet's positions where they fit, and otherwise pack
    // them tightly from the ground. Positions are treated as the figures' centres throughout.
    // `opener` may be null, and then no figure outside the dialog is moved.
    UIConstellation* ask = findConstellation(question);
    UIConstellation* accept = findConstellation(yes);
    UIConstellation* refuse = findConstellation(no);
    engine::Node* fire = findDescendantByName("fire");
    if (!ask || !accept || !refuse || !fire) {
        return;
    }
    // The hill's crest stands at this share of the fire picture's height; sparks rise above it.
    constexpr float kCrest = 0.55f;
    const engine::Rect hill = fire->getBoundingBox();
    // The lowest height a dialog figure may reach. It is derived from the picture's actual box, so
    // it follows a change in the picture's size but not one in the hill's outline; that needs a
    // new kCrest.
    const float ground = hill.getMinY() + kCrest * hill.size.height + kAir;
    // Under every figure above the dialog on its screen (the opener among them).
    float left = ask->getBoundingBox().getMinX();
    float right = ask->getBoundingBox().getMaxX();
    for (UIConstellation* answer : {accept, refuse}) {
        left = std::min(left, answer->getBoundingBox().getMinX());
        right = std::max(right, answer->getBoundingBox().getMaxX());
    }
    const float top = ask->getBoundingBox().getMaxY();
    // Starts at the sky's top, so with nothing above the dialog the free height is bounded only by
    // the sky.
    float ceiling = findDescendantByName("sky")->getContentSize().height;
    for (engine::Node* other : ask->getParent()->getChildren()) {
        const engine::Rect box = other->getBoundingBox();
        // Counts a figure only if its middle is above the question's top and it overlaps the
        // dialog's width. The cast drops the stars and the credits, which share this parent, and
        // the prefix test drops the other dialog, which is never open at the same time and may
        // overlap this one.
        if (other != ask && other != accept && other != refuse &&
            dynamic_cast<UIConstellation*>(other) && box.getMidY() > top && box.getMaxX() > left &&
            box.getMinX() < right && std::string(other->getName()).rfind("confirm", 0) != 0) {
            ceiling = std::min(ceiling, box.getMinY() - kAir);
        }
    }
    const float answers =
        std::max(accept->getContentSize().height, refuse->getContentSize().height);
    const float asked = ask->getContentSize().height;
    // The share of full size at which answers, question and one gap fill the free height. With
    // answers 200 and question 100 high the stack needs 312: 400 free keeps scale 1, 250 gives
    // 0.80, and 150 would give 0.48 but is held at 0.65.
    const float scale = std::clamp((ceiling - ground) / (answers + asked + kAir), kSmallest, 1.0f);
    // Figures may only rise from the sheet's places here. With ground 100, scale 1, answers 200
    // and question 100 high, the answers' centre is at least 200 and the question's at least 200 +
    // 150 + 12 = 362.
    float answersY = std::max(accept->getPositionY(), ground + 0.5f * scale * answers);
    float askedY =
        std::max(ask->getPositionY(), answersY + scale * (0.5f * (answers + asked) + kAir));
    if (askedY + 0.5f * scale * asked > ceiling) {
        // No room for the sheet's gaps: the three stand tight from the ground up, and the
        // opener rises over them as far as the figures above it let it.
        answersY = ground + 0.5f * scale * answers;
        // Packed like this, the stack's top is ground + scale * (answers + asked + kAir). That
        // equals the ceiling unless kSmallest held the scale up, and only then does the stack
        // reach past it and need the opener to make way.
        askedY = answersY + scale * (0.5f * (answers + asked) + kAir);
        if (UIConstellation* from = opener ? findConstellation(opener) : nullptr) {
            const engine::Rect box = from->getBoundingBox();
            float roof = findDescendantByName("sky")->getContentSize().height;
            for (engine::Node* other : from->getParent()->getChildren()) {
                const engine::Rect above = other->getBoundingBox();
                // The opener's own ceiling: the lowest edge among the figures that lie over its
                // middle and cross its width.
                if (other != from && dynamic_cast<UIConstellation*>(other) &&
                    above.getMinY() >= box.getMidY() && above.getMaxX() > box.getMinX() &&
                    above.getMinX() < box.getMaxX()) {
                    roof = std::min(roof, above.getMinY() - kAir);
                }
            }
            // The centre the opener would need to clear the question by one gap. The outer max
            // keeps it from ever sinking, and the inner min stops it one gap short of the figure
            // above, even if it then still overlaps the question.
            const float wanted = askedY + 0.5f * scale * asked + kAir + 0.5f * box.size.height;
            from->setPositionY(
                std::max(from->getPositionY(), std::min(wanted, roof - 0.5f * box.size.height)));
        }
    }
    // Written only now, because the steps above measure the figures where the sheet put them.
    accept->setPositionY(answersY);
    refuse->setPositionY(answersY);
    ask->setPositionY(askedY);
    for (UIConstellation* figure : {ask, accept, refuse}) {
        figure->setScale(scale);
        // Smaller stars, but words still read at the body's size.
        engine::Node* lines = figure->getChildByName("lines");
        auto* label =
            lines ? dynamic_cast<engine::Label*>(lines->getChildByName("label")) : nullptr;
        const auto role = label ? TypeScale::roleOf(*label) : std::nullopt;
        // The label shrinks with its figure, so it is enlarged by what it lost. A body text in a
        // figure scaled to 0.65 shows at 0.65 of its size and gets 1 / 0.65, about 1.54 times its
        // scale. Labels without a role, or already large enough, are left alone.
        if (role && TypeScale::onScreenSize(*label) < TypeScale::size(*role)) {
            label->setScale(label->getScale() * TypeScale::size(*role) /
                            TypeScale::onScreenSize(*label));
        }
        if (label && figure == ask) {
            // One line where it fits: a second would rise onto the opener.
            label->setMaxLineWidth(0.9f * getContentSize().width / TypeScale::worldScale(label));
        }
    }
}

UIConstellation* UIMainMenu::addOption(const std::string& name, pugi::xml_node menu) {
    pugi::xml_node element = menu.child(name.c_str());
    auto* figure = UIConstellation::create();
    // Called for a missing element too: each option gets a figure in any case, which lets the
    // menu's texts and lookups work with an incomplete sheet.
    figure->load(element, true);
    if (!element) {
        // The figure keeps its option's name, so the menu's lookups still find it, but nothing
        // can touch it.
        figure->setName(name);
        figure->setHighlight(false);
    }
    findDescendantByName("sky")->addChild(figure, 2);
    addConstellationButton(figure);
    if (name != "confirmReset" && name != "confirmNew") {
        figure->move();
    }
    // Every figure has to be listed here: the openings, fadeAllBut and stayAfterFailedStory reach
    // figures only through this list.
    names_.push_back(name);
    return figure;
}

UIConstellation* UIMainMenu::addStory(pugi::xml_node story) {
    auto* figure = UIConstellation::create();
    figure->load(story, false);
    const int order = figure->getStoryOrder();
    if (!UserData::getInstance().isStoryAvailable(order)) {
        // The story one before in the sky's order is the one whose end opens this one.
        pugi::xml_node previous = story.parent().find_child_by_attribute(
            "story", "order", std::to_string(order - 1).c_str());
        const std::string opener = previous.attribute("name").as_string("");
        if (auto* lock =
                StoryLock::create(opener.empty() ? "" : Translation::create(opener, "stories"),
                                  figure->getContentSize())) {
            figure->addChild(lock, 3);
        }
    }
    findDescendantByName("sky")->addChild(figure, 2);
    addConstellationButton(figure);
    figure->move();
    names_.push_back(figure->getName());
    return figure;
}

void UIMainMenu::loadFire() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> animation;
    for (int i = 0; i < 3; ++i) {
        animation.push_back(frames.getSpriteFrameByName("mainFire" + toString<int>(i) + ".png"));
    }
    auto* fire = engine::Sprite::createWithSpriteFrameName("mainFire0.png");
    // An empty sprite stands in for a missing frame, so there is always a node named "fire" for
    // moveFire and the openings to act on.
    if (!fire) {
        fire = engine::Sprite::create();
    }
    fire->setAnchorPoint({0, 0});
    fire->setPosition(fireX(Main, getContentSize().width), 0);
    findDescendantByName("elements")->addChild(fire, 1, "fire");
    fire->runAction(engine::RepeatForever::create(engine::Animate::create(animation, 0.4f)));
}

engine::FiniteTimeAction* UIMainMenu::moveFire(int screen) {
    // Aimed at the fire by itself, so it can run inside a sequence owned by the sky. It lasts one
    // second like the sky's own move, and both arrive together.
    return engine::TargetedAction::create(
        findDescendantByName("fire"),
        engine::MoveTo::create(1.0f, {fireX(screen, getContentSize().width), 0}));
}

float UIMainMenu::skyX(Screen screen, float width) {
    // The x that brings a screen into view. From left to right the sky holds credits, settings,
    // main and stories: on a screen 1000 wide they need 0, -1000, -2000 and -3000. released()
    // compares the sky's position with this value exactly, so moves must end on a result of this
    // method.
    switch (screen) {
        case Settings:
            return -width;
        case Stories:
            return -3 * width;
        case Credits:
            return 0;
        case Main:
            break;
    }
    return -2 * width;
}

float UIMainMenu::fireX(int screen, float width) {
    // The fire shifts far less than the sky and the other way: from main to stories the sky goes
    // one width left while the fire goes a tenth of a width right. No value is above 0, so no gap
    // opens at the picture's left edge.
    switch (screen) {
        case Settings:
            return -0.2f * width;
        case Main:
            return -0.1f * width;
        case Stories:
            return 0;
        case Credits:
            return -0.35f * width;
        default:
            return -0.1f * width;
    }
}

UIConstellation* UIMainMenu::findConstellation(const std::string& name) const {
    engine::Node* sky = findDescendantByName("sky");
    if (!sky || name.empty()) {
        return nullptr;
    }
    // The sky also holds the stars and the credits' texts, hence the cast. The first figure with
    // the name wins, so a story named like an option would never be found. Callers must expect
    // null.
    for (engine::Node* child : sky->getChildren()) {
        auto* figure = dynamic_cast<UIConstellation*>(child);
        if (figure && figure->getName() == name) {
            return figure;
        }
    }
    return nullptr;
}

int UIMainMenu::storyOrderInSky(const std::string& id) {
    // Reads the sky file anew instead of using the figures. The result is -1 when the file cannot
    // be read, no story has this name, or the story has no order.
    pugi::xml_document document;
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(kSkyFile);
    if (text.empty() || !document.load_string(text.c_str())) {
        return -1;
    }
    pugi::xml_node story =
        document.child("menu").find_child_by_attribute("story", "name", id.c_str());
    return story.attribute("order").as_int(-1);
}

// --- openings ---

void UIMainMenu::runFirstAction() {
    // Keeps touches off until the last step unlocks, about 10.5 s later: 3.0 for the logo, 0.5,
    // 1.0 for the title, 1.5, 3.0 for the pan and 1.5 for the figures to light up.
    lock();
    engine::Node* elements = getChildByName("elements");
    engine::Node* logo = elements->getChildByName("logo");
    engine::Node* title = elements->getChildByName("title");
    const float height = getContentSize().height;
    std::vector<engine::FiniteTimeAction*> steps;
    if (logo) {
        steps.push_back(engine::TargetedAction::create(logo, engine::FadeIn::create(1.5f)));
        steps.push_back(engine::DelayTime::create(1.0f));
        steps.push_back(engine::TargetedAction::create(logo, engine::FadeOut::create(0.5f)));
    } else {
        // As long as the logo's three steps together (1.5 + 1.0 + 0.5), so the opening keeps time
        // with the sounds when the picture is missing.
        steps.push_back(engine::DelayTime::create(3.0f));
    }
    steps.push_back(engine::DelayTime::create(0.5f));
    steps.push_back(title ? static_cast<engine::FiniteTimeAction*>(
                                engine::TargetedAction::create(title, engine::FadeIn::create(1.0f)))
                          : engine::DelayTime::create(1.0f));
    steps.push_back(engine::DelayTime::create(1.5f));
    steps.push_back(engine::Ease::rateInOut(engine::MoveBy::create(3.0f, {0, height}), 1.5f));
    // The figures light up only once the pan has ended, each after its own random wait, so they
    // appear scattered and not all at once.
    steps.push_back(engine::CallFunc::create([this] {
        for (const std::string& name : names_) {
            if (UIConstellation* figure = findConstellation(name)) {
                figure->runAction(engine::Sequence::create(
                    {engine::DelayTime::create(engine::Random::uniformReal(0.5f, 1.5f)),
                     figure->tryHighlight()}));
            }
        }
    }));
    steps.push_back(engine::DelayTime::create(1.5f));
    steps.push_back(engine::CallFunc::create([this] { unlock(); }));
    elements->runAction(engine::Sequence::create(steps));
}

void UIMainMenu::runFirstActionAfterStoryCompleted() {
    const float width = getContentSize().width;
    engine::Node* elements = getChildByName("elements");
    elements->setPosition(0, 0);
    // Starts where the player left for the story: the sky on the stories screen, the fire at
    // fireX(Stories), which is 0, and the back label shown, as goToScreen would have left them.
    elements->getChildByName("sky")->setPosition(skyX(Stories, width), 0);
    elements->getChildByName("fire")->setPosition(0, 0);
    showBack(true);

    UserData& data = UserData::getInstance();
    const std::string finished = data.getLastStoryFinished();
    for (const std::string& name : names_) {
        UIConstellation* figure = findConstellation(name);
        if (!figure) {
            continue;
        }
        if (name != finished) {
            // The story whose order equals the progress lights up 1.5 s after the others, which
            // draws the eye to it.
            if (figure->getStoryOrder() == data.getProgress()) {
                figure->runAction(engine::Sequence::create(
                    {engine::DelayTime::create(1.5f), figure->tryHighlight()}));
            } else {
                figure->runAction(figure->tryHighlight());
            }
            continue;
        }
        // The game over already stored the grade; it kept the one it replaced for this.
        const int stored = data.getScoreBeforeFinish(name);
        const int earned = data.getEarnedScore();
        // Only a better grade is animated, from the old to the new. With 2 stored and 3 earned the
        // figure counts up; with 3 and 3, or 3 and 2, it just lights.
        if (stored < earned) {
            figure->runAction(engine::Sequence::create(
                {figure->tryHighlight(), figure->updateScore(stored, earned)}));
        } else {
            figure->runAction(figure->tryHighlight());
        }
    }
    // These follow the loop because it reads the finished story's name and grades; the reset keeps
    // the next menu from playing the same result again.
    data.storeScore();
    data.resetLastStoryFinished();
    // Locked from 0.3 s to 2.3 s. If the fade into the menu ends in between,
    // onEnterTransitionDidFinish sees locked_ and keeps touches off while the grade plays.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f), engine::CallFunc::create([this] { lock(); }),
         engine::DelayTime::create(2.0f), engine::CallFunc::create([this] { unlock(); })}));
}

void UIMainMenu::runFirstActionNoIntro() {
    const float width = getContentSize().width;
    engine::Node* elements = getChildByName("elements");
    elements->setPosition(0, 0);
    elements->getChildByName("sky")->setPosition(skyX(Main, width), 0);
    elements->getChildByName("fire")->setPosition(0, 0);
    for (const std::string& name : names_) {
        if (UIConstellation* figure = findConstellation(name)) {
            figure->runAction(figure->tryHighlight());
        }
    }
}

void UIMainMenu::lock() {
    // locked_ is needed besides the switch: a fade's end can turn the dispatcher on again, and
    // then the flag is what makes the buttons and touchDown refuse.
    locked_ = true;
    setInput(false);
}

void UIMainMenu::unlock() {
    locked_ = false;
    setInput(true);
}

void UIMainMenu::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    // The end of a fade into the menu switches input on; an opening still running keeps it off.
    if (locked_) {
        // A delay of 0 puts this off to a later scheduler step, so that it acts after the switch
        // on and is not undone by it.
        scheduleOnce([](float) { setInput(false); }, 0, "keepLocked");
    }
}

void UIMainMenu::onEnter() {
    engine::Scene::onEnter();
    // onEnter runs on the first entry and again when the loading screen pops. pending_ tells them
    // apart: continueStory leaves it at Continuing before it pushes that screen.
    if (pending_ != Continuing) {
        return;
    }
    // Back from the loading screen: the camp of the saved game follows.
    engine::Scene* camp = SceneRegistry::open(SceneRegistry::Destination::CampContinue);
    if (!camp) {
        // Without this reset released() would go on ignoring every touch, since Continuing is
        // neither a dialog nor Nothing.
        pending_ = Nothing;
        stayAfterFailedStory();
        return;
    }
    const engine::Size screen = getContentSize();
    // An opaque layer over all the menu's children, in the colour of the fade, so the menu does
    // not flash up between the loading screen and the camp.
    addChild(engine::LayerColor::create({kPlayFade.r, kPlayFade.g, kPlayFade.b, 255}, screen.width,
                                        screen.height),
             100, "curtain");
    engine::Director::getInstance().replaceScene(
        engine::TransitionFade::create(0.3f, camp, kPlayFade));
}

// --- touches ---

void UIMainMenu::addConstellationButton(UIConstellation* figure) {
    // The button only reports; what a touch means is decided in released(). A finger that slides
    // off the figure counts as a touch of the empty sky, so it closes an open dialog or leads back
    // to the main screen.
    engine::Button* button = engine::Button::cover(figure);
    AudioRepository::soundTaps(button);
    button->onPress = [this](const engine::Touch&) { return !locked_; };
    button->onClick = [this, figure] { released(figure); };
    button->onEnd = [this](const engine::Touch&, engine::Button::Ending ending) {
        if (ending == engine::Button::Ending::Outside) {
            released(nullptr);
        }
    };
}

bool UIMainMenu::touchDown(const engine::Touch&) {
    // A touch no constellation took: the sky's.
    if (locked_) {
        return false;
    }
    AudioRepository::getInstance().tap();
    return true;
}

void UIMainMenu::touchMove(const engine::Touch&) {}

void UIMainMenu::touchUp(const engine::Touch&) {
    released(nullptr);
}

void UIMainMenu::released(UIConstellation* touched) {
    // The order of the tests is the rule: an open dialog takes any touch as its answer, a game
    // being continued ignores all, and only then do figures react. An unlit figure counts as empty
    // sky, and on the main screen such a touch does nothing.
    if (pending_ == ResetDialog) {
        answerResetDialog(touched);
        return;
    }
    if (pending_ == NewStoryDialog) {
        answerNewStoryDialog(touched);
        return;
    }
    if (pending_ != Nothing) {
        return;
    }
    if (touched && touched->isHighlighted()) {
        touchConstellation(touched);
        return;
    }
    engine::Node* sky = findDescendantByName("sky");
    const float width = getContentSize().width;
    if (sky->getPositionX() != skyX(Main, width)) {
        showBack(false);
        // Off until the move ends, so no second slide can start while the sky is between two
        // screens.
        setInput(false);
        sky->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.1f),
             engine::Spawn::create(
                 {engine::MoveTo::create(1.0f, {skyX(Main, width), 0}), moveFire(Main)}),
             engine::CallFunc::create([] { setInput(true); })}));
    }
}

void UIMainMenu::answerResetDialog(UIConstellation* touched) {
    UIConstellation* yes = findConstellation("confirmResetYes");
    if (yes && touched == yes) {
        // Progress is erased at once, before the star's animation. pending_ may stay at
        // ResetDialog, because input is off and a new menu takes this one's place.
        resetProgress();
        setInput(false);
        yes->runAction(
            engine::Sequence::create({UIConstellation::select(),
                                      engine::CallFunc::create([this] { replaceWithNewMenu(); })}));
        return;
    }
    // Any touch but "yes" means no, the empty sky included.
    closeDialog("confirmReset", "confirmResetYes", "confirmResetNo");
}

void UIMainMenu::answerNewStoryDialog(UIConstellation* touched) {
    UIConstellation* yes = findConstellation("confirmNewYes");
    // Without a chosen story there is nothing to start, so a "yes" then closes the dialog as well.
    if (!yes || !selected_ || touched != yes) {
        closeDialog("confirmNew", "confirmNewYes", "confirmNewNo");
        return;
    }
    std::vector<engine::FiniteTimeAction*> fades;
    for (const char* name : {"confirmNew", "confirmNewNo"}) {
        if (UIConstellation* figure = findConstellation(name)) {
            fades.push_back(figure->fade(true));
        }
    }
    runAction(engine::Spawn::create(fades));
    setInput(false);
    // Stored before the files are known to be there; whenStoryHere and startStory take it back if
    // the story cannot open. pending_ must be Nothing by then, since whenStoryHere keeps the
    // stored story when it is Continuing.
    UserData::getInstance().setCurrentStory(selected_->getName(), selected_->getStoryOrder());
    pending_ = Nothing;
    runAction(engine::Sequence::create(
        {engine::TargetedAction::create(yes, UIConstellation::select()),
         engine::CallFunc::create([this] { fadeAllBut(selected_->getName()); }),
         engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { start(); })}));
}

void UIMainMenu::closeDialog(const char* dialog, const char* yes, const char* no) {
    UIConstellation* question = findConstellation(dialog);
    UIConstellation* accept = findConstellation(yes);
    UIConstellation* refuse = findConstellation(no);
    // Cleared before the check for missing figures, so an incomplete sheet cannot leave the menu
    // waiting for an answer.
    pending_ = Nothing;
    if (!question || !accept || !refuse) {
        return;
    }
    runAction(engine::Sequence::create(
        {engine::TargetedAction::create(refuse, UIConstellation::select()),
         engine::Spawn::create({question->fade(false), accept->fade(false), refuse->fade(true)})}));
}

void UIMainMenu::openDialog(UIConstellation* touched, const char* dialog, const char* yes,
                            const char* no) {
    std::vector<engine::FiniteTimeAction*> lights;
    for (const char* name : {dialog, yes, no}) {
        if (UIConstellation* figure = findConstellation(name)) {
            // Undoes the unlit state from loadConstellations before the lighting action is made.
            // The callers set pending_ themselves, which is what turns the next touch into an
            // answer.
            figure->setHighlight(true);
            lights.push_back(figure->tryHighlight());
        }
    }
    runAction(engine::Sequence::create(
        {engine::TargetedAction::create(touched, UIConstellation::select()),
         engine::Spawn::create(lights)}));
}

void UIMainMenu::touchConstellation(UIConstellation* figure) {
    const std::string& name = figure->getName();
    if (name == "settings") {
        goToScreen(figure, Settings);
    } else if (name == "credits") {
        goToScreen(figure, Credits);
    } else if (name == "newStory") {
        goToScreen(figure, Stories);
    } else if (name == "continue") {
        setInput(false);
        // From here until the camp opens or the attempt fails, released() ignores touches and a
        // failed fetch keeps the saved game.
        pending_ = Continuing;
        findDescendantByName("sky")->runAction(engine::Sequence::create(
            {engine::TargetedAction::create(figure, UIConstellation::select()),
             engine::CallFunc::create(
                 [this] { fadeAllBut(UserData::getInstance().getCurrentStory()); }),
             engine::DelayTime::create(0.5f),
             engine::CallFunc::create([this] { continueGame(); })}));
    } else if (name == "spanish" || name == "english") {
        // The code is copied into the callback, which runs after the star's animation.
        const std::string code = name == "spanish" ? "es" : "en";
        figure->runAction(engine::Sequence::create(
            {UIConstellation::select(),
             engine::CallFunc::create([this, code] { changeLanguage(code); })}));
    } else if (name == "audioOn" || name == "audioOff") {
        figure->runAction(engine::Sequence::create(
            {UIConstellation::select(), engine::CallFunc::create([this] { changeSound(); })}));
    } else if (name == "reset") {
        openDialog(figure, "confirmReset", "confirmResetYes", "confirmResetNo");
        pending_ = ResetDialog;
    } else if (isOption(name)) {
        return;  // "language", or a dialog figure outside its dialog
    } else {
        selected_ = figure;
        UserData& data = UserData::getInstance();
        // With no story under way the touched one starts at once. Otherwise the dialog asks first,
        // because startStory resets stored data and the current story is replaced.
        if (data.getCurrentStory().empty()) {
            setInput(false);
            data.setCurrentStory(name, figure->getStoryOrder());
            runAction(engine::Sequence::create(
                {engine::TargetedAction::create(figure, UIConstellation::select()),
                 engine::CallFunc::create([this] { fadeAllBut(selected_->getName()); }),
                 engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { start(); })}));
        } else {
            openDialog(figure, "confirmNew", "confirmNewYes", "confirmNewNo");
            pending_ = NewStoryDialog;
        }
    }
}

void UIMainMenu::createBack() {
    // Every screen but the main one shows the way back in its upper left corner. Touching the
    // empty sky goes back too; this says so.
    const engine::Size screen = getContentSize();
    auto* back = TypeScale::createLabel(Translation::create("menuBack", "base"), TypeRole::Body);
    if (!back) {
        return;
    }
    back->setTextColor(kCream);
    // Its finger-sized hit area, centred on it, stays whole inside the screen's top edge.
    back->setAnchorPoint({0, 0.5f});
    // The text starts kBackArrow to the right of the margin, and the arrow goes into that space:
    // its centre is 0.6 * 44 = 26.4 left of the text, 17.6 inside the margin.
    back->setPosition(0.03f * screen.width + kBackArrow,
                      0.985f * screen.height - 0.5f * engine::Button::kDefaultMinTouchSize);
    TypeScale::addPlate(back);
    if (auto* arrow = NextChevron::create(0.8f * back->getContentSize().height, kCream)) {
        // The chevron is mirrored to point left; with its anchor in the middle it turns in place
        // and does not jump sideways.
        arrow->setScaleX(-1);
        arrow->setAnchorPoint({0.5f, 0.5f});
        arrow->setPosition(-0.6f * kBackArrow, 0.5f * back->getContentSize().height);
        arrow->setVisible(true);
        back->addChild(arrow, 1, "arrow");
    }
    back->setVisible(false);
    back->setOpacity(0);
    // A child of the scene and not of the scrolling node, so it stays in its corner while the sky
    // slides.
    addChild(back, 5, "menuBack");
    engine::Button* button = engine::Button::cover(back);
    AudioRepository::soundTaps(button);
    button->onPress = [this](const engine::Touch&) { return !locked_; };
    button->onClick = [this] { released(nullptr); };
}

void UIMainMenu::showBack(bool shown) {
    engine::Node* back = getChildByName("menuBack");
    if (!back) {
        return;
    }
    // Needed when the two directions follow each other quickly: the Hide at the end of an
    // unfinished fade-out would otherwise remove a label that has just been shown.
    back->stopAllActions();
    if (shown) {
        back->runAction(
            engine::Sequence::create({engine::Show::create(), engine::DelayTime::create(0.6f),
                                      engine::FadeIn::create(0.3f)}));
    } else {
        back->runAction(
            engine::Sequence::create({engine::FadeOut::create(0.2f), engine::Hide::create()}));
    }
}

void UIMainMenu::goToScreen(UIConstellation* option, Screen screen) {
    showBack(screen != Main);
    setInput(false);
    engine::Node* sky = findDescendantByName("sky");
    // One sequence on the sky: the star's animation, then sky and fire together for a second, then
    // input on again. It must reach its last step, as nothing else here turns input back on.
    sky->runAction(engine::Sequence::create(
        {engine::TargetedAction::create(option, UIConstellation::select()),
         engine::Spawn::create(
             {engine::MoveTo::create(1.0f, {skyX(screen, getContentSize().width), 0}),
              moveFire(screen)}),
         engine::CallFunc::create([] { setInput(true); })}));
}

void UIMainMenu::resetProgress() {
    UserData& data = UserData::getInstance();
    data.resetLastStoryFinished();
    data.resetProgress();
    // An empty name with order -1 means that no story is under way; touchConstellation, startStory
    // and continueStory test for the empty name.
    data.setCurrentStory("", -1);
    for (const char* tutorial : kTutorials) {
        data.tutorialReset(tutorial);
    }
    data.resetScores(names_);
}

void UIMainMenu::fadeAllBut(const std::string& kept) {
    // The figure that was touched fades as well unless it is the one kept: continuing fades
    // "continue" and leaves the saved story's figure. A name that no figure has fades them all.
    for (const std::string& name : names_) {
        if (name == kept) {
            continue;
        }
        if (UIConstellation* figure = findConstellation(name)) {
            figure->runAction(figure->fade(true));
        }
    }
}

// --- leaving ---

void UIMainMenu::whenStoryHere(const std::string& story, engine::Node* touched,
                               const std::function<void()>& then) {
    // The scene stays alive until the answer, whenever it comes (input is off meanwhile).
    engine::RefPtr<UIMainMenu> self(this);
    // The place is fixed now, in world coordinates, and reused for every progress report. Without
    // a touched figure the bar is centred across the screen.
    engine::Vec2 at{getContentSize().width / 2, kProgressBarY};
    if (touched) {
        const engine::Size size = touched->getContentSize();
        at = touched->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    StoryAssets::current().fetch(
        story, [self, at](float fraction) { self->showStoryProgress(at, fraction); },
        [self, story, then](bool ready) {
            // Removed on both outcomes, before the scene changes or the menu is lit again.
            self->removeChildByName("storyProgress");
            if (ready) {
                then();
                return;
            }
            engine::log("UIMainMenu::start - error, the files of story %s did not arrive",
                        story.c_str());
            // A saved game is kept for a later try; a new story is not chosen after all.
            if (self->pending_ != Continuing) {
                UserData::getInstance().setCurrentStory("", -1);
            }
            self->pending_ = Nothing;
            self->stayAfterFailedStory();
        });
}

void UIMainMenu::showStoryProgress(engine::Vec2 at, float fraction) {
    engine::Node* bar = getChildByName("storyProgress");
    if (!bar) {
        // A thin track, the texts' colour faint, under the touched figure; filled in it.
        bar =
            engine::LayerColor::create({247, 241, 212, 60}, kProgressBarWidth, kProgressBarHeight);
        bar->setPosition(at.x - kProgressBarWidth / 2, at.y - kProgressBarBelow);
        auto* fill =
            engine::LayerColor::create({247, 241, 212, 255}, kProgressBarWidth, kProgressBarHeight);
        // Anchored at its left edge, so that scaling x from 0 to 1 fills the track from left to
        // right.
        fill->setAnchorPoint({0, 0});
        fill->setScaleX(0);
        bar->addChild(fill, 1, "storyProgressFill");
        addChild(bar, 200, "storyProgress");
    }
    engine::Node* fill = bar->getChildByName("storyProgressFill");
    // Held within 0 and 1, so the fill cannot leave its track. Reports of 0.3, 0.2 and 1.4 show as
    // 0.3, 0.3 and 1.
    const float shown = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
    // Never backwards: a figure that falls would read as lost progress.
    if (shown > fill->getScaleX()) {
        fill->setScaleX(shown);
    }
}

void UIMainMenu::start() {
    const std::string story = selected_ ? selected_->getName() : "";
    whenStoryHere(story, selected_, [this] { startStory(); });
}

void UIMainMenu::startStory() {
    const std::string story = selected_ ? selected_->getName() : "";
    World& world = World::getInstance();
    world.load(story);
    // A load counts as good only if the world now carries the asked id and the group has a camp.
    // The stored data is reset below this check, so a story that cannot open does not cost the
    // player that data.
    if (story.empty() || world.getId() != story || !Group::getInstance().getCurrentCamp()) {
        engine::log("UIMainMenu::start - error, story %s has no camp to open", story.c_str());
        UserData::getInstance().setCurrentStory("", -1);
        stayAfterFailedStory();
        return;
    }
    UserData& data = UserData::getInstance();
    data.resetStoredData(story);
    data.newMigration();
    // The timers go before the sound stops, so that neither can start it again during the fade.
    leaving();
    AudioRepository::getInstance().stop();
    engine::Director::getInstance().replaceScene(
        engine::TransitionFade::create(0.5f, UIIntro::createScene(), kNight));
}

void UIMainMenu::continueGame() {
    whenStoryHere(UserData::getInstance().getCurrentStory(), findConstellation("continue"),
                  [this] { continueStory(); });
}

void UIMainMenu::continueStory() {
    // Still needed after the push: it is what makes onEnter open the camp when the loading screen
    // pops.
    pending_ = Continuing;
    leaving();
    AudioRepository::getInstance().stop();
    UserData& data = UserData::getInstance();
    const std::string story = data.getCurrentStory();
    World& world = World::getInstance();
    world.load(story);
    if (story.empty() || world.getId() != story || !Group::getInstance().getCurrentCamp()) {
        // A saved story whose file is gone or broken would open a world with no camp.
        engine::log("UIMainMenu::continueGame - error, saved story %s has no camp to open",
                    story.c_str());
        data.setCurrentStory("", -1);
        pending_ = Nothing;
        stayAfterFailedStory();
        return;
    }
    // Only after the story is loaded and checked, since the saved state belongs to that story's
    // world.
    data.loadState();
    // Pushed and not replaced: this menu stays underneath, and its onEnter carries on from there.
    engine::Director::getInstance().pushScene(
        engine::TransitionFade::create(0.5f, UILoadScreen::createScene(), kNight));
}

void UIMainMenu::stayAfterFailedStory() {
    if (UIConstellation* next = findConstellation("continue")) {
        // The saved story may have been dropped on the way here, and then "continue" must not be
        // offered again.
        next->setHighlight(!UserData::getInstance().getCurrentStory().empty());
    }
    for (const std::string& name : names_) {
        UIConstellation* figure = findConstellation(name);
        // Brings back what fadeAllBut dimmed. The dialogs' figures are passed over, as no dialog
        // is open now.
        if (figure && name.rfind("confirm", 0) != 0) {
            figure->runAction(figure->tryHighlight());
        }
    }
    setInput(true);
}

void UIMainMenu::changeLanguage(const std::string& code) {
    UserData& data = UserData::getInstance();
    const std::string previous = data.getLanguage();
    if (!code.empty()) {
        data.setLanguage(code);
    }
    // The texts are created with the menu, so a new language needs a new menu. Choosing the
    // language already in use changes nothing.
    if (code != previous) {
        AudioRepository::getInstance().stop();
        replaceWithNewMenu();
    }
}

void UIMainMenu::changeSound() {
    UserData& data = UserData::getInstance();
    UIConstellation* on = findConstellation("audioOn");
    UIConstellation* off = findConstellation("audioOff");
    const bool wasOn = data.getSound();
    data.setSound(!wasOn);
    if (on) {
        // The switch shown names what the next touch does: when sound has just gone off, "audioOn"
        // appears and "audioOff" goes.
        on->setVisible(wasOn);
    }
    if (off) {
        off->setVisible(!wasOn);
    }
    if (wasOn) {
        AudioRepository::getInstance().stop();
    } else {
        AudioRepository::getInstance().mainMenuAmbient();
    }
}

void UIMainMenu::replaceWithNewMenu() {
    leaving();
    engine::Director::getInstance().replaceScene(
        engine::TransitionFade::create(0.5f, UIMainMenu::createScene(), kNight));
}

void UIMainMenu::leaving() {
    // The menu can outlive its departure, under the loading screen or during a fade, so its timers
    // have to be cancelled by hand. The keys are those given in init.
    unschedule("base");
    unschedule("music");
}

void UIMainMenu::setInput(bool on) {
    // The switch is the director's, shared by all scenes, and it does not count calls: the last
    // one wins. Each path that turns it off must lead to one that turns it on.
    engine::Director::getInstance().getTouchDispatcher().setEnabled(on);
}

}  // namespace Veyrun
