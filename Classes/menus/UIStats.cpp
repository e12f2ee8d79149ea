/*
 * Gathers the figures of a stay or of a finished story and shows them on a panel with two sides
 * lying on the same spot. A `Figures` value is taken first, `initPanel` then builds the labels,
 * and `fillStats` writes the texts and the grade into them, finding them by name. The story side
 * starts transparent, and `showGlobal` crosses over to it. Since the figures are passed in as a
 * copy, the grade and migration count do not follow later changes, but the statistic lines are
 * read from `UserData` at filling time.
 */
#include "Classes/menus/UIStats.h"

#include "Classes/camp/UIBase.h"
#include "Classes/model/World.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

namespace {

constexpr engine::Color4B kPanelText{58, 53, 52, 255};
// Marks the grade sprite so that `fillStats` can take the old one away before adding another.
constexpr int kGradeTag = 7;

// Returns null when no label could be made; `initPanel` then fails and the create functions return
// null.
engine::Label* panelLabel(const std::string& text, TypeRole role, float panelScale,
                          engine::Size box, const char* name) {
    engine::Label* label = TypeScale::createLabel(
        text, role, panelScale, box, engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (label == nullptr) {
        engine::log("UIStats::initPanel - error, font %s missing", TypeScale::style(role).font);
        return nullptr;
    }
    label->setName(name);
    label->setTextColor(kPanelText);
    return label;
}

}  // namespace

// Must run before a new record is started, as the current count is used as the index of the ended
// stay. A count of 2 gives record 2 and 3 migrations; a count of -1 gives record 0 and 0
// migrations.
UIStats::Figures UIStats::stayFigures() {
    UserData& data = UserData::getInstance();
    Figures figures;
    figures.migration = true;
    figures.stayRecord = data.getNumMigrations() < 0 ? 0 : data.getNumMigrations();
    figures.migrations = data.getNumMigrations() + 1;
    figures.grade = data.getCurrentScore(false);
    return figures;
}

// `stayRecord` keeps its default, because `fillStats` leaves the session text empty when
// `migration` is false.
UIStats::Figures UIStats::finalFigures() {
    UserData& data = UserData::getInstance();
    Figures figures;
    figures.migration = false;
    figures.migrations = data.getNumMigrations();
    figures.grade = data.getCurrentScore(true);
    return figures;
}

// `fillStats` uses the labels without checking them, so it may run only after `initPanel` has
// succeeded.
UIStats* UIStats::createMigration(const Figures& figures) {
    auto* stats = new UIStats();
    if (!stats->initPanel()) {
        delete stats;
        return nullptr;
    }
    stats->autorelease();
    stats->fillStats(figures);
    return stats;
}

// The story side is filled but still transparent when this returns; `showGlobal` has to be called
// to reveal it.
UIStats* UIStats::createFinal() {
    auto* stats = new UIStats();
    if (!stats->initPanel()) {
        delete stats;
        return nullptr;
    }
    stats->autorelease();
    stats->fillStats(finalFigures());
    return stats;
}

bool UIStats::initPanel() {
    if (!init()) {
        return false;
    }
    setName("stats");
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("stats.png");
    if (panel == nullptr) {
        // The figures still show, on no panel.
        engine::log("UIStats::initPanel - error, no panel picture stats.png");
        const engine::Size screen = engine::Director::getInstance().getVisibleSize();
        panel = engine::Sprite::create();
        panel->setContentSize({0.8f * screen.width, 0.3f * screen.height});
    }
    // Taken from the picture or its substitute, this size becomes the node's own, and the text box
    // and heading width below are shares of it.
    const engine::Size size = panel->getContentSize();
    setContentSize(size);
    // As a panel beside a picture: smaller on wider screens, never wider than the screen on
    // taller ones.
    setScale(UIBase::panelScale());
    setCascadeOpacityEnabled(true);
    setAnchorPoint({0.5f, 0.0f});
    setPositionNormalized({0.5f, 0.02f});

    panel->setName("panel");
    panel->setCascadeOpacityEnabled(true);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPositionNormalized({0.5f, 0.5f});
    addChild(panel);

    // The body texts get this fixed box, 80% of the panel each way, while the headings get a zero
    // box and are bounded by a line width instead.
    const engine::Size box{0.8f * size.width, 0.8f * size.height};
    struct Side {
        const char* labelName;
        const char* labelKey;
        const char* textName;
        bool hidden;
    };
    for (const Side& side : {Side{"sessionLabel", "stats", "session", false},
                             Side{"globalLabel", "globalStats", "global", true}}) {
        // The labels are made with the node's scale, so `setScale` has to come before this loop.
        engine::Label* heading = panelLabel(Translation::create(side.labelKey, "base"),
                                            TypeRole::Title, getScaleY(), {0, 0}, side.labelName);
        engine::Label* text = panelLabel("", TypeRole::Body, getScaleY(), box, side.textName);
        if (heading == nullptr || text == nullptr) {
            return false;
        }
        heading->setMaxLineWidth(0.9f * size.width);
        heading->setAnchorPoint({0.0f, 0.0f});
        // The heading stands on 0.8 of the panel's height and the text hangs from 0.75, so the gap
        // between them stays 5% however many lines either has.
        heading->setPositionNormalized({0.2f, 0.8f});
        text->setAnchorPoint({0.0f, 1.0f});
        text->setPositionNormalized({0.2f, 0.75f});
        if (side.hidden) {
            heading->setOpacity(0);
            text->setOpacity(0);
        }
        panel->addChild(heading);
        panel->addChild(text);
    }
    return true;
}

std::string UIStats::gradeFrame(int grade) {
    switch (grade) {
        case UserData::A:
            return "scoreA";
        case UserData::B:
            return "scoreB";
        case UserData::C:
            return "scoreC";
        default:
            return "scoreD";
    }
}

// With `global` set, the story's totals are read and `record` is ignored. Neanderthal stories get
// six lines, others five, each ending in a line break.
std::string UIStats::statLines(const std::string& species, int record, bool global) {
    UserData& data = UserData::getInstance();
    std::string lines;
    for (const char* key : {"actionsTaken", "toolsMade", "animalsHunted", "campsMoved",
                            "innovationsDeveloped", "goalsAchieved"}) {
        // The key is wrapped in a string so that the characters are compared, not the pointers.
        if (std::string(key) == "innovationsDeveloped" && species != "neanderthal") {
            continue;
        }
        const int count = global ? data.getGlobalStat(key) : data.getStat(key, record);
        lines += Translation::count(count, key, "base") + "\n";
    }
    return lines;
}

// Can be called again: texts are overwritten and the old grade is removed first. If the grade's
// picture is missing, the panel shows no grade. The sprite belongs to this node rather than to
// "panel", at depth 1, so it is drawn over the panel.
void UIStats::fillStats(const Figures& figures) {
    removeChildByTag(kGradeTag);
    if (engine::Sprite* grade =
            engine::Sprite::createWithSpriteFrameName(gradeFrame(figures.grade) + ".png")) {
        grade->setAnchorPoint({0.5f, 0.5f});
        grade->setPositionNormalized({0.84f, 0.94f});
        grade->setTag(kGradeTag);
        addChild(grade, 1);
    }
    engine::Node* panel = getChildByName("panel");
    auto* session = dynamic_cast<engine::Label*>(panel->getChildByName("session"));
    auto* global = dynamic_cast<engine::Label*>(panel->getChildByName("global"));
    const std::string& species = World::getInstance().getSpecies();
    session->setString(figures.migration ? statLines(species, figures.stayRecord, false) : "");
    // The story side opens with the migration count, then lists the totals; the 0 passed as record
    // has no effect there.
    global->setString(Translation::count(figures.migrations, "migrations", "base") + "\n" +
                      statLines(species, 0, true));
}

void UIStats::showGlobal() {
    engine::Node* panel = getChildByName("panel");
    panel->getChildByName("session")->runAction(engine::FadeOut::create(0.2f));
    panel->getChildByName("sessionLabel")
        ->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.1f), engine::FadeOut::create(0.2f)}));
    panel->getChildByName("global")->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.4f), engine::FadeIn::create(0.2f)}));
    panel->getChildByName("globalLabel")
        ->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.35f), engine::FadeIn::create(0.2f)}));
}

}  // namespace Veyrun
