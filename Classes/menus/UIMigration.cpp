/*
 * Builds the screen shown after a migration and drives it by two touches. Creation first reads the
 * figures of the ended stay and the old grade, then stores the stay's layer and saves, and lays
 * out texts, sky and panel from those values. From then on actions keep the picture moving, while
 * the pair `touches_` and `touchEnabled_` decides what a touch does. The first touch turns the
 * panel to the story side and blocks input for a while; the next accepted one clears the listeners
 * and replaces the scene with the camp.
 */
#include "Classes/menus/UIMigration.h"

#include <cmath>  // Required for: std::sqrt

#include "Classes/camp/UIStratigraphy.h"
#include "Classes/menus/UIMainMenu.h"
#include "Classes/model/Group.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/StringUtils.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/TransitionFade.h"
#include "engine/extras/ParticleBatchNode.h"
#include "engine/extras/ParticleSystem.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

namespace {

constexpr engine::Color4B kCream{247, 241, 212, 255};
constexpr engine::Color4B kHunger{255, 170, 150, 255};
constexpr int kStars = 200;

// A missing frame is logged and replaced by an empty sprite, so the result is not null and the
// layout below can read its bounding box. The name matters for the flies, which `moveFly` looks up
// again by name.
engine::Sprite* picture(engine::Node* parent, const char* frame, int z, const char* name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        engine::log("UIMigration::initContent - error, no picture %s", frame);
        sprite = engine::Sprite::create();
    }
    sprite->setName(name);
    parent->addChild(sprite, z);
    return sprite;
}

// The label starts at opacity 0, so it stays unseen until a FadeIn runs on it. Lines wrap at
// `lineWidth`, which makes the height depend on the translated text; whoever places something
// under it has to ask its bounding box.
engine::Label* creamText(const std::string& key, float lineWidth, TypeRole role) {
    engine::Label* label = TypeScale::createLabel(Translation::create(key, "base"), role);
    label->setMaxLineWidth(lineWidth);
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->setTextColor(kCream);
    label->setOpacity(0);
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

// Texts come in capitals: so do their marks.
std::string replaced(std::string text, const std::string& mark, const std::string& value) {
    // Replaces the first occurrence and no later one; a text without the mark comes back
    // unchanged.
    const size_t at = text.find(mark);
    return at == std::string::npos ? text : text.replace(at, mark.size(), value);
}

}  // namespace

// Scores compare as numbers, a smaller one being a worse grade. A fall wins over `movesLeft`: 3
// before and 2 after gives the "fell" text whatever is left. With 2 before and 2 after, -1 gives
// the "lowest" text, 1 the "next" text, and 4 the "kept" text with {N} set to 4. A grade that rose
// is treated like one that stayed.
std::string UIMigration::hungerCostText(int gradeBefore, int gradeAfter, int movesLeft) {
    if (gradeAfter < gradeBefore) {
        return replaced(replaced(Translation::create("hungerGradeFell", "base"), "{FROM}",
                                 scoreToString(gradeBefore)),
                        "{TO}", scoreToString(gradeAfter));
    }
    if (movesLeft < 0) {
        return Translation::create("hungerGradeLowest", "base");
    }
    const std::string key = movesLeft == 1 ? "hungerGradeNext" : "hungerGradeKept";
    return replaced(
        replaced(Translation::create(key, "base"), "{GRADE}", scoreToString(gradeAfter)), "{N}",
        toString(movesLeft));
}

// Autorelease comes after both init steps, so a failed scene can be deleted here directly without
// a second release later. Callers get null in that case.
UIMigration* UIMigration::createScene() {
    auto* scene = new UIMigration();
    if (!scene->init() || !scene->initContent()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The order counts: the story is made current before its group migrates, and both come before
// `createScene`, whose content is read from the current `UserData`.
UIMigration* UIMigration::createSceneForStory(const std::string& story) {
    UserData::getInstance().setCurrentStory(story, UIMainMenu::storyOrderInSky(story));
    Group::getInstance().migrate();
    return createScene();
}

bool UIMigration::initContent() {
    setName("migration");
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    setContentSize(size);
    UserData& data = UserData::getInstance();

    // What the panel shows is taken while the stay's record is still the last one; then the
    // stay's layer and the new record are stored at once, with the migrated group.
    const UIStats::Figures figures = UIStats::stayFigures();
    // The grade as it stood before this stay was left: the price of the hunger.
    const int gradeBefore = data.getCurrentScore(true);
    // A stay ends only when its food runs out; the prologue's journey leaves no stay behind.
    const bool hunger = UIStratigraphy::storeStayLayer(size);
    // Saving follows `storeStayLayer`, so the written game already holds the new layer and record.
    // `figures` and `gradeBefore` are copies taken earlier and keep describing the stay that
    // ended.
    data.storeState();

    const float W = size.width;
    const float H = size.height;
    const float hp = data.getHeightPercentage();

    engine::LayerColor* background = engine::LayerColor::create({40, 40, 40, 255}, W, H);
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPositionNormalized({0.5f, 0.5f});
    addChild(background, 0, "background");

    engine::LayerColor* sky = engine::LayerColor::create({51, 43, 62, 255}, W, 0.33f * H * hp);
    // The strip is placed by its lower left corner. Its children use the strip's own coordinates,
    // so positions below are measured from that corner and not from the screen's.
    sky->setIgnoreAnchorPointForPosition(false);
    sky->setAnchorPoint({0.0f, 0.0f});
    sky->setPosition(0.0f, 0.35f * H);
    addChild(sky, 0, "skyBackground");
    createStars(sky);
    const engine::Size skySize = sky->getContentSize();

    // The depths order the strip from back to front: stars 0, sky picture 1, clouds 2, group 3,
    // land 4, flies 5 and 6. The land therefore covers whatever it overlaps of the group.
    engine::Sprite* skyPicture = picture(sky, "migration_sky.png", 1, "skyPicture");
    skyPicture->setAnchorPoint({0.0f, 0.0f});
    skyPicture->setPositionNormalized({0.0f, 0.0f});
    engine::Sprite* land = picture(sky, "migration_land.png", 4, "land");
    land->setAnchorPoint({0.0f, 0.0f});
    land->setPositionNormalized({0.0f, 0.0f});
    engine::Sprite* clouds = picture(sky, "migration_clouds.png", 2, "clouds");
    clouds->setAnchorPoint({0.5f, 0.0f});
    clouds->setPosition(0.5f * W, 0.7f * skyPicture->getBoundingBox().getMaxY());
    engine::Sprite* group = picture(sky, "migration_group.png", 3, "group");
    // The bottom anchor makes the later ScaleTo shrink the picture toward its base, while MoveBy
    // carries it from 0.5 W to 0.8 W. After 50 s it is a hundredth of its size.
    group->setAnchorPoint({0.5f, 0.0f});
    group->setPosition(0.5f * W, 0.6f * land->getBoundingBox().getMaxY());
    engine::Sprite* fly1 = picture(sky, "migration_fly1.png", 5, "fly1");
    fly1->setAnchorPoint({0.5f, 0.5f});
    fly1->setPosition(0.096f * W, 0.43f * skySize.height);
    engine::Sprite* fly2 = picture(sky, "migration_fly2.png", 6, "fly2");
    fly2->setAnchorPoint({0.5f, 0.5f});
    fly2->setPosition(0.18f * W, 0.35f * skySize.height);

    // The journey's end is no hunger: its heading says where the group is, not that food ran out.
    engine::Label* heading =
        creamText(hunger ? "migration" : "migrationJourney", 0.8f * W, TypeRole::Title);
    heading->setPosition(0.5f * W, 0.9f * H);
    addChild(heading, 0, "heading");
    // `below` is the lower edge of the last text placed. The following texts hang from it by their
    // top edge, so a heading that wraps to more lines pushes the rest down. With hunger it moves
    // on to the bottom of the cost line; otherwise the comeback line follows the heading directly.
    float below = heading->getBoundingBox().getMinY();
    if (hunger) {
        engine::Label* cause = creamText("hungerMigration", 0.85f * W, TypeRole::Body);
        cause->setTextColor(kHunger);
        cause->setAnchorPoint({0.5f, 1.0f});
        cause->setPosition(0.5f * W, below - 0.015f * H);
        addChild(cause, 0, "hungerCause");
        engine::Label* cost = creamText("hungerMigration", 0.85f * W, TypeRole::Body);
        // The text given at creation is only a start and is replaced here. The remaining moves are
        // asked after the stay's record was stored, as `hungerCostText` expects, and the string is
        // set before the bounding box is read for `below`.
        cost->setString(
            hungerCostText(gradeBefore, figures.grade, data.migrationsBeforeGradeFalls()));
        cost->setAnchorPoint({0.5f, 1.0f});
        cost->setPosition(0.5f * W, cause->getBoundingBox().getMinY() - 0.01f * H);
        addChild(cost, 0, "hungerCost");
        for (engine::Label* line : {cause, cost}) {
            line->runAction(engine::FadeIn::create(1.0f));
        }
        below = cost->getBoundingBox().getMinY();
    }
    // No fade is started for this line here; it stays invisible until the first touch runs one in
    // `touchDown`.
    engine::Label* comeback = creamText("comeback", 0.8f * W, TypeRole::Body);
    comeback->setAnchorPoint({0.5f, 1.0f});
    comeback->setPosition(0.5f * W, below - 0.02f * H);
    addChild(comeback, 0, "comeback");

    // The panel is made before the touch listener, so a failure leaves no listener holding a
    // pointer to the scene that `createScene` then deletes.
    UIStats* stats = UIStats::createMigration(figures);
    if (stats == nullptr) {
        return false;
    }
    addChild(stats, 1000);

    // The group walks into the distance.
    group->runAction(engine::Spawn::create(
        {engine::ScaleTo::create(50.0f, 0.01f), engine::MoveBy::create(50.0f, {0.3f * W, 0.0f})}));
    heading->runAction(engine::FadeIn::create(5.0f));

    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](const engine::Touch& touch) { return touchDown(touch); };
    engine::Director::getInstance().getTouchDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                           this);
    moveFly("fly1");
    moveFly("fly2");
    return true;
}

void UIMigration::createStars(engine::Node* sky) {
    const engine::Size size = sky->getContentSize();
    // The capacity covers all the stars: 200 systems of 10 particles make 2000. Raising `kStars`
    // or the particles per star means raising this number too.
    engine::ParticleBatchNode* stars =
        engine::ParticleBatchNode::create("gui/sprites/star.png", 2000);
    stars->setContentSize(size);
    stars->setPositionNormalized({0.0f, 0.0f});
    sky->addChild(stars, 0, "stars");
    for (int i = 0; i < kStars; ++i) {
        engine::ParticleSystem* star = engine::ParticleSystem::createWithTotalParticles(10);
        star->setTexture("gui/sprites/star.png");
        star->setDuration(-1.0f);
        star->setPositionType(engine::ParticlePositionType::Grouped);
        // With no position variance and no speed, particles stay on the star's point. The
        // twinkling comes from the varying size, tint and opacity of particles that overlap there.
        star->setPosVar({0.0f, 0.0f});
        star->setSpeed(0.0f);
        star->setSpeedVar(0.0f);
        star->setPosition(engine::Random::uniformReal(0.05f, 0.95f) * size.width,
                          engine::Random::uniformReal(0.05f, 0.95f) * size.height);
        star->setLife(1.0f);
        star->setLifeVar(0.2f);
        star->setStartSize(0.002f * size.width);
        star->setStartSizeVar(0.01f * size.width);
        star->setEndSize(0.002f * size.width);
        star->setEndSizeVar(0.01f * size.width);
        star->setStartColor({1.0f, 1.0f, 1.0f, 0.3f});
        star->setStartColorVar({1.0f, 1.0f, 1.0f, 0.2f});
        star->setEndColor({1.0f, 1.0f, 1.0f, 0.3f});
        star->setEndColorVar({0.0f, 0.0f, 0.2f, 0.2f});
        // Ten particles a second, each living 0.8 to 1.2 s, keep a star at about its limit of ten,
        // so it does not go dark between them.
        star->setEmissionRate(10.0f);
        stars->addChild(star);
    }
}

// One step of an endless flight: a random target at most 2% of the strip away on each axis, then a
// call to itself. The lambda keeps the bare `name` pointer across steps, so the string must
// outlive the scene; the callers pass literals.
void UIMigration::moveFly(const char* name) {
    engine::Node* sky = getChildByName("skyBackground");
    engine::Node* fly = sky ? sky->getChildByName(name) : nullptr;
    if (fly == nullptr) {
        return;
    }
    const engine::Size area = sky->getContentSize();
    const engine::Vec2 from = fly->getPosition();
    const engine::Vec2 to{from.x + engine::Random::uniformReal(-0.02f, 0.02f) * area.width,
                          from.y + engine::Random::uniformReal(-0.02f, 0.02f) * area.height};
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Dividing the distance by 7 gives a steady speed of 7 units a second whatever the step's
    // length: 21 units take 3 s.
    fly->runAction(engine::Sequence::create({
        engine::MoveTo::create(distance / 7.0f, to),
        engine::CallFunc::create([this, name]() { moveFly(name); }),
    }));
}

// Touches that come while input is blocked are still claimed, but change nothing.
bool UIMigration::touchDown(const engine::Touch&) {
    if (!touchEnabled_) {
        return true;
    }
    if (touches_ == 0) {
        touchEnabled_ = false;
        getChildByName("comeback")->runAction(engine::FadeIn::create(3.0f));
        if (auto* stats = dynamic_cast<UIStats*>(getChildByName("stats"))) {
            stats->showGlobal();
        }
        // The counter is not raised here but in `enableNext`, so until 1.2 s have passed the
        // screen still counts zero touches and `touchEnabled_` alone holds back a quick second
        // tap.
        scheduleOnce([this](float dt) { enableNext(dt); }, 1.2f, "enableNext");
        return true;
    }
    // Blocks further touches, so a tap during the fade cannot open a second camp.
    touchEnabled_ = false;
    engine::Director& director = engine::Director::getInstance();
    // The listeners go before the camp is made: it registers its own.
    director.getTouchDispatcher().removeAllListeners();
    engine::Scene* camp = SceneRegistry::open(SceneRegistry::Destination::CampMigration);
    if (!camp) {
        return true;
    }
    director.replaceScene(engine::TransitionFade::create(0.5f, camp, {40, 40, 40}));
    return true;
}

// Both fields change together: once input is open again, `touches_` is 1 and the next touch takes
// the leaving branch.
void UIMigration::enableNext(float) {
    touchEnabled_ = true;
    ++touches_;
}

}  // namespace Veyrun
