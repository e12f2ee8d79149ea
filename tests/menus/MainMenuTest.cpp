// The main menu as a player meets it, at both screen shapes: the openings and their timings,
// the sky screens, starting and continuing a story, the dialogs, language, sound and reset, and
// the faults it must survive (a missing sky file, a saved story that cannot be opened, menu
// sounds due after the menu has gone).
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::min, std::max
#include <memory>     // Required for: std::make_unique
#include <string>     // Required for: std::string
#include <utility>    // Required for: std::move
#include <vector>     // Required for: the stories asked for, the nodes to visit

#include "Classes/menus/StoryLock.h"
#include "Classes/menus/UIConstellation.h"
#include "Classes/menus/UIMainMenu.h"
#include "Classes/shell/StoryAssets.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/extras/ParticleBatchNode.h"
#include "engine/extras/ParticleSystem.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/ReadableText.h"
#include "tests/support/ShapeNames.h"

namespace {

using Veyrun::UIConstellation;
using Veyrun::UIMainMenu;
using Veyrun::UserData;

// The reset test marks these names as shown, then asks for each again after the reset. A tutorial
// missing from this list is simply not checked there.
const char* const kTutorials[] = {"move",   "moveAntecessor", "moveAntecessorPost",
                                  "hunt",   "butcher",        "innovate",
                                  "report", "make",           "gather"};

// A story's files that arrive when the test says, as a browser page fetches them.
class ArrivingStoryAssets : public Veyrun::StoryAssets {
public:
    // Calls nothing back by itself, so the menu stays waiting until the test calls arrive or
    // finish. One pair of callbacks is kept: a second fetch before finish would replace the first
    // one's.
    void fetch(const std::string& storyId, Progress progress, Done done) override {
        asked.push_back(storyId);
        progress_ = std::move(progress);
        done_ = std::move(done);
    }
    // Needs a fetch before it, since that is what sets progress_. The fraction goes on unchanged,
    // so a test can also send falling values or ones above 1.
    void arrive(float fraction) { progress_(fraction); }
    void finish(bool ready) {
        // The callback is taken out of done_ before it runs. waiting() is thus already false
        // inside it, and a new fetch made from inside it would keep its own callback instead of
        // having it cleared afterwards.
        Done done = std::move(done_);
        done_ = nullptr;
        done(ready);
    }
    bool waiting() const { return static_cast<bool>(done_); }

    // Story ids in the order they were asked for, repeats included, so comparing the whole list
    // also shows that a touch asked just once.
    std::vector<std::string> asked;

private:
    Progress progress_;
    Done done_;
};

// Runs the real menu at the screen size given as the test parameter. The helpers look nodes up by
// name in the running scene at each call, so they follow the menu when it is rebuilt; a node
// pointer kept by a test does not.
class MainMenuTest : public ::testing::TestWithParam<engine::Size> {
protected:
    MainMenuTest() : stage_(GetParam()) {}
    // Removes a source installed by arrivingFiles, so that the next test does not start with files
    // that wait for a call nobody makes. This body runs before stage_ is destroyed.
    ~MainMenuTest() override { Veyrun::StoryAssets::install(nullptr); }

    // Files that come only when the test says; the menu's own object.
    ArrivingStoryAssets& arrivingFiles() {
        // The reference is taken before the move because the pointer is empty after it.
        // StoryAssets owns the object from then on, so a test should drop the reference once it
        // installs another source.
        auto files = std::make_unique<ArrivingStoryAssets>();
        ArrivingStoryAssets& kept = *files;
        Veyrun::StoryAssets::install(std::move(files));
        return kept;
    }
    // The fill is read from the horizontal scale, 0.4 for 40%. Without a bar it gives -1, which no
    // expected fill equals, so a comparison fails instead of reading a null node.
    float barFill() {
        engine::Node* fill = stage_.find("storyProgressFill");
        return fill ? fill->getScaleX() : -1;
    }

    UserData& data() { return UserData::getInstance(); }
    float width() { return stage_.director().getVisibleSize().width; }
    // Null while another kind of scene runs, such as the intro. Tests that wait for a rebuilt menu
    // use this together with a changed scene pointer.
    UIMainMenu* menu() { return dynamic_cast<UIMainMenu*>(stage_.running()); }
    UIConstellation* figure(const std::string& name) {
        return menu() ? menu()->findConstellation(name) : nullptr;
    }
    // The horizontal place of the sky tells which screen is open, in screen widths: 0 credits, -1
    // settings, -2 main, -3 stories. At a width of 1080 the main screen is at -2160. Needs a
    // running menu, as the node is not checked for null.
    float skyX() { return stage_.find("sky")->getPositionX(); }
    float fireX() { return stage_.find("fire")->getPositionX(); }
    bool inputOn() { return stage_.director().getTouchDispatcher().isEnabled(); }

    // The main screen at once, as the in-game menu button opens it (the fade into it switches
    // input on).
    void openMenu() {
        stage_.director().runWithScene(UIMainMenu::createSceneMenu());
        stage_.director().getTouchDispatcher().setEnabled(true);
        stage_.app().stepSeconds(1.1f);
    }
    // Touches a lit figure and lets its animation run.
    void touch(const std::string& name, float wait = 1.3f) {
        // The default wait of 1.3 s is long enough for the sky to reach its new place, which tests
        // read straight afterwards. Tests that look at the state just after a touch pass a shorter
        // wait.
        stage_.tap(figure(name));
        stage_.app().stepSeconds(wait);
    }
    void toStoriesScreen() { touch("newStory"); }
    void toSettingsScreen() { touch("settings"); }

    test::MenuFixture stage_;
};

// The checks follow one running clock, and each wait adds to the last: 4.6 s, 4.6 + 4.3 = 8.9 s,
// then 10.3, 10.6 and 12.1 s. Changing one wait moves the checks after it.
TEST_P(MainMenuTest, FullOpeningKeepsInputOffUntilTheFiguresAreLit) {
    stage_.director().runWithScene(UIMainMenu::createScene());
    EXPECT_EQ(stage_.runningName(), "mainMenu");
    engine::Node* title = stage_.find("title");
    engine::Node* elements = stage_.find("elements");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(stage_.find("logo"), nullptr);
    const float height = stage_.director().getVisibleSize().height;
    // The elements start one whole screen height below their place, and the pan brings them up to
    // 0.
    EXPECT_FLOAT_EQ(elements->getPositionY(), -height);
    EXPECT_FALSE(inputOn());

    // Logo 1.5 + 1 + 0.5, pause 0.5, title 1: the title is shown at 4.5 s.
    stage_.app().stepSeconds(4.6f);
    EXPECT_EQ(title->getOpacity(), 255);
    EXPECT_EQ(stage_.find("logo")->getOpacity(), 0);
    // The pan (3 s from 6 s) ends at 9 s; no figure is lit before it.
    stage_.app().stepSeconds(4.3f);
    EXPECT_FALSE(figure("newStory")->getChildByName("lines")->isVisible());
    stage_.app().stepSeconds(1.4f);  // 10.3 s
    EXPECT_FLOAT_EQ(elements->getPositionY(), 0);
    // The pan is over but input is still off; it comes on between 10.3 and 10.6 s. The two checks
    // hold that moment from both sides.
    EXPECT_FALSE(inputOn());
    stage_.app().stepSeconds(0.3f);  // 10.6 s
    EXPECT_TRUE(inputOn());
    stage_.app().stepSeconds(1.5f);
    for (const char* lit : {"newStory", "settings", "credits", "antecessor1"}) {
        SCOPED_TRACE(lit);
        EXPECT_TRUE(figure(lit)->getChildByName("lines")->isVisible());
    }
    // Not lit without a saved game, nor the dialogs, nor a locked story.
    for (const char* dark : {"continue", "confirmReset", "confirmNewYes", "antecessor2"}) {
        SCOPED_TRACE(dark);
        EXPECT_FALSE(figure(dark)->getChildByName("lines")->isVisible());
    }
}

TEST_P(MainMenuTest, EveryScreenButTheMainOneShowsTheWayBack) {
    openMenu();
    auto* back = dynamic_cast<engine::Label*>(stage_.find("menuBack"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getString(), Veyrun::Translation::create("menuBack", "base"));
    EXPECT_GE(Veyrun::TypeScale::onScreenSize(*back), Veyrun::TypeScale::kReadableFloor);
    // Visibility alone would also accept a label that is still fading or is transparent, so full
    // displayed opacity is asked for too.
    auto shown = [&] { return back->isVisible() && back->getDisplayedOpacity() == 255; };
    EXPECT_FALSE(shown()) << "the main screen";
    for (const char* option : {"settings", "credits", "newStory"}) {
        SCOPED_TRACE(option);
        touch(option);
        EXPECT_TRUE(shown());
        // Wholly on the screen, in its upper left part.
        const engine::Rect box = back->getBoundingBox();
        const engine::Size screen = stage_.director().getVisibleSize();
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LT(box.getMaxX(), 0.5f * screen.width);
        EXPECT_LE(box.getMaxY(), screen.height);
        // The y axis points up, so this bounds the lower edge: on a screen 1920 high the label
        // must lie wholly above 1632.
        EXPECT_GT(box.getMinY(), 0.85f * screen.height);
        // Shows that the touch really left the main screen; otherwise the return checked below
        // would prove nothing.
        EXPECT_NE(skyX(), UIMainMenu::skyX(UIMainMenu::Main, width()));
        stage_.tap(back);
        stage_.app().stepSeconds(1.3f);
        EXPECT_FLOAT_EQ(skyX(), UIMainMenu::skyX(UIMainMenu::Main, width()));
        EXPECT_FALSE(shown());
    }
}

// The menu's screens read at the phones' shapes and a tablet's.
class MenuReadableTest : public MainMenuTest {};

TEST_P(MenuReadableTest, EveryScreenIsReadableAndNoLineRunsOffIt) {
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        // The language is set before the menu is built, and the reset drops the menu of the
        // previous language, so the labels examined are made in the new one.
        data().setLanguage(language);
        stage_.director().reset();
        openMenu();
        // The empty string stands for the main screen, which is open already: it needs no touch to
        // reach it and no way back.
        for (const char* option : {"", "settings", "credits", "newStory"}) {
            SCOPED_TRACE(option);
            if (*option) {
                touch(option);
            }
            for (const std::string& fault : test::unreadableLabels(*stage_.running())) {
                ADD_FAILURE() << fault;
            }
            // Every shown line of this screen lies wholly inside it.
            const float screen = stage_.director().getVisibleSize().width;
            // Walks the scene with its own stack instead of recursion. A hidden node is dropped
            // before its children are pushed, so nothing below it is examined.
            std::vector<const engine::Node*> open{stage_.running()};
            while (!open.empty()) {
                const engine::Node* node = open.back();
                open.pop_back();
                if (!node->isVisible()) {
                    continue;
                }
                for (const engine::Node* child : node->getChildren()) {
                    open.push_back(child);
                }
                const auto* label = dynamic_cast<const engine::Label*>(node);
                if (!label || label->getString().empty() || label->getDisplayedOpacity() == 0) {
                    continue;
                }
                // The letters' extent: a label given a line width is wider than its text.
                engine::Vec2 low{1e9f, 0};
                engine::Vec2 high{-1e9f, 0};
                // The walk holds const nodes, while the letters are fetched through a non-const
                // label. Nothing is changed here.
                auto* letters = const_cast<engine::Label*>(label);
                for (int i = 0; i < letters->getStringLength(); ++i) {
                    const engine::Sprite* letter = letters->getLetter(i);
                    // A character may have no sprite of its own; it then adds nothing to the
                    // extent.
                    if (!letter) {
                        continue;
                    }
                    const engine::Rect box = letter->getBoundingBox();
                    low.x = std::min(low.x, label->convertToWorldSpace(box.origin).x);
                    high.x = std::max(high.x,
                                      label->convertToWorldSpace({box.getMaxX(), box.getMaxY()}).x);
                }
                // With no letter found the limits keep their starting values, 1e9 and -1e9, so low
                // above high means there is nothing to measure.
                if (low.x > high.x) {
                    continue;
                }
                // The middle of the line decides which screen it belongs to, since the sky holds
                // several side by side. At a width of 1080, a line from 1000 to 1300 has its
                // middle at 1150 and is skipped; one from 900 to 1100 has it at 1000 and fails, as
                // 1100 is beyond 1081.
                const float middle = 0.5f * (low.x + high.x);
                if (middle <= 0 || middle >= screen) {
                    continue;  // a line of another screen of the sky
                }
                EXPECT_GE(low.x, -1) << label->getString();
                EXPECT_LE(high.x, screen + 1) << label->getString();
            }
            if (*option) {
                // The next option is a figure of the main screen, so the sky must be back there
                // before the loop goes on.
                stage_.tap(stage_.find("menuBack"));
                stage_.app().stepSeconds(1.3f);
            }
        }
    }
    // UserData is one shared instance and the loop ends on Spanish, so the language is put back
    // for whatever runs next.
    data().setLanguage("en");
}

TEST_P(MainMenuTest, ALockedStoryShowsALockAndTheStoryThatOpensIt) {
    using Veyrun::StoryLock;
    using Veyrun::Translation;
    // Gives an empty string when the story has no lock, and "?" when the lock has no hint label. A
    // broken lock therefore cannot pass for an open story.
    auto hintOf = [&](const char* story) -> std::string {
        engine::Node* lock = figure(story)->getChildByName(StoryLock::kName);
        if (!lock) {
            return "";
        }
        EXPECT_NE(lock->getChildByName("padlock"), nullptr) << story;
        auto* hint = dynamic_cast<engine::Label*>(lock->getChildByName("unlockHint"));
        // EXPECT is used with a return by hand because the ASSERT macros return nothing and cannot
        // stand in a lambda that returns a string.
        EXPECT_NE(hint, nullptr) << story;
        if (!hint) {
            return "?";
        }
        EXPECT_GE(Veyrun::TypeScale::onScreenSize(*hint), Veyrun::TypeScale::kReadableFloor);
        return hint->getString();
    };
    // Each row gives the stored progress, the story it has just opened, the next one still locked
    // and the story that opens that one. With progress 1, antecessor2 is open and neanderthal1
    // waits for antecessor2. At 3 the last story is open, so the other two are null.
    struct Case {
        int progress;
        const char* open;
        const char* locked;
        const char* opener;
    } cases[] = {{0, "antecessor1", "antecessor2", "antecessor1"},
                 {1, "antecessor2", "neanderthal1", "antecessor2"},
                 {3, "neanderthal2", nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // Stored before the menu is built, with the previous menu dropped, so the locks come from
        // this row's progress.
        engine::KeyValueStore::getInstance().setInteger("progress", c.progress);
        stage_.director().reset();
        openMenu();
        EXPECT_EQ(hintOf(c.open), "");
        if (c.locked) {
            const std::string title = Translation::create(c.opener, "stories");
            EXPECT_EQ(hintOf(c.locked), StoryLock::hintText(title));
            EXPECT_NE(hintOf(c.locked).find(title), std::string::npos);
            // A brace left in the hint would mean that the place for the title in the translated
            // text was not filled.
            EXPECT_EQ(hintOf(c.locked).find("{"), std::string::npos);
        }
    }
    EXPECT_EQ(StoryLock::hintText(""), Translation::create("storyLocked", "base"));
}

TEST_P(MainMenuTest, SkyHoldsTheStarBatchAndEveryFigureButTheTwoDialogsDrifts) {
    stage_.director().runWithScene(UIMainMenu::createScene());
    stage_.app().step();
    auto* stars = dynamic_cast<engine::ParticleBatchNode*>(stage_.find("stars"));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getChildrenCount(), 400u);
    // Room for 4000 particles is ten for each of the 400 stars.
    EXPECT_GE(stars->getCapacity(), 4000u);
    // The number of names and their order are fixed here: index 13 is the first story and
    // confirmNewNo comes last. Adding or moving a figure means changing these lines too.
    ASSERT_EQ(menu()->getNames().size(), 20u);
    EXPECT_EQ(menu()->getNames()[13], "antecessor1");
    EXPECT_EQ(menu()->getNames().back(), "confirmNewNo");
    for (const std::string& name : menu()->getNames()) {
        SCOPED_TRACE(name);
        engine::Node* label = figure(name)->getChildByName("lines")->getChildByName("label");
        ASSERT_NE(label, nullptr);
        // Only the two questions themselves stand still. Their answers, such as confirmNewYes,
        // drift like the other figures.
        const bool dialog = name == "confirmReset" || name == "confirmNew";
        EXPECT_EQ(label->getNumberOfRunningActions() > 0, !dialog);
    }
}

TEST_P(MainMenuTest, MenuSoundsComeAt3And6SecondsButNotAfterAQuickStart) {
    openMenu();
    // openMenu has already run 1.1 s, so this reaches 7.3 s, past both sounds.
    stage_.app().stepSeconds(6.2f);
    EXPECT_TRUE(stage_.played("campFire_menu"));
    EXPECT_TRUE(stage_.played("espiritu"));

    // A fresh menu left for a story within a second: its sounds must not start over the intro.
    stage_.director().end();
    // Cleared after the first menu has ended, so that what it played cannot count against the
    // second one.
    stage_.recording().clear();
    stage_.director().runWithScene(UIMainMenu::createSceneMenu());
    stage_.director().getTouchDispatcher().setEnabled(true);
    // A single step instead of openMenu's 1.1 s, so that the story is chosen well before the first
    // sound is due.
    stage_.app().step();
    stage_.tap(figure("newStory"));
    stage_.app().stepSeconds(1.3f);
    stage_.tap(figure("antecessor1"));
    ASSERT_TRUE(stage_.stepUntil([&] { return stage_.runningName() == "intro"; }, 3.0f));
    // Six seconds in the intro, on top of the time spent in the menu, go past both moments at
    // which the menu's sounds would have come.
    stage_.app().stepSeconds(6.0f);
    EXPECT_FALSE(stage_.played("campFire_menu"));
    EXPECT_FALSE(stage_.played("espiritu"));
    // The intro's own sound shows that the recording was working, so the two absences above mean
    // something.
    EXPECT_TRUE(stage_.played("storyTeller"));
}

TEST_P(MainMenuTest, FiguresMoveTheSkyAndTheEmptySkyReturnsToTheMainScreen) {
    openMenu();
    EXPECT_FLOAT_EQ(skyX(), -2 * width());
    // The empty sky on the main screen does nothing.
    stage_.app().tap({5, 5});
    stage_.app().stepSeconds(1.3f);
    EXPECT_FLOAT_EQ(skyX(), -2 * width());

    struct Case {
        const char* option;
        float sky;
        float fire;
    };
    // Places are given in screen widths. At 1080, settings puts the sky at -1080 and the fire at
    // -216, credits at 0 and -378, and the stories at -3240 and 0. Each return to the main screen
    // brings them back to -2160 and -108.
    for (const Case& c :
         {Case{"settings", -1, -0.2f}, Case{"credits", 0, -0.35f}, Case{"newStory", -3, 0}}) {
        SCOPED_TRACE(c.option);
        touch(c.option);
        EXPECT_FLOAT_EQ(skyX(), c.sky * width());
        EXPECT_NEAR(fireX(), c.fire * width(), 0.01f);
        EXPECT_TRUE(inputOn());
        stage_.app().tap({5, 5});
        stage_.app().stepSeconds(1.3f);
        EXPECT_FLOAT_EQ(skyX(), -2 * width());
        EXPECT_NEAR(fireX(), -0.1f * width(), 0.01f);
    }
}

TEST_P(MainMenuTest, AStoryStartsAtOnceWithoutASavedGame) {
    openMenu();
    toStoriesScreen();
    // Looks 0.1 s after the touch, before the intro: the story is already stored and input is off,
    // so a second touch cannot start it again.
    touch("antecessor1", 0.1f);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(data().getCurrentStory(), "antecessor1");
    ASSERT_TRUE(stage_.stepUntil([&] { return stage_.runningName() == "intro"; }, 3.0f));
    EXPECT_EQ(Veyrun::World::getInstance().getId(), "antecessor1");
    EXPECT_EQ(data().getMigrationStats().size(), 1u);
}

TEST_P(MainMenuTest, AnotherStoryWhileOneIsSavedAsksFirst) {
    // A saved antecessor1 makes the menu ask, and progress 1 unlocks antecessor2 so that it can be
    // touched at all.
    data().setCurrentStory("antecessor1", 0);
    engine::KeyValueStore::getInstance().setInteger("progress", 1);
    openMenu();
    toStoriesScreen();
    touch("antecessor2");
    EXPECT_EQ(menu()->getPending(), UIMainMenu::NewStoryDialog);
    EXPECT_TRUE(figure("confirmNewYes")->getChildByName("lines")->isVisible());

    // Anywhere but "yes" closes the dialog and changes nothing.
    stage_.tap(figure("confirmNewNo"));
    stage_.app().stepSeconds(1.0f);
    EXPECT_EQ(menu()->getPending(), UIMainMenu::Nothing);
    EXPECT_FALSE(figure("confirmNewYes")->getChildByName("lines")->isVisible());
    EXPECT_EQ(data().getCurrentStory(), "antecessor1");
    EXPECT_EQ(stage_.runningName(), "mainMenu");

    // Asking a second time also shows that the refusal left the dialog able to open again.
    touch("antecessor2");
    ASSERT_EQ(menu()->getPending(), UIMainMenu::NewStoryDialog);
    stage_.tap(figure("confirmNewYes"));
    EXPECT_EQ(data().getCurrentStory(), "antecessor2");
    ASSERT_TRUE(stage_.stepUntil([&] { return stage_.runningName() == "intro"; }, 3.0f));
    EXPECT_EQ(Veyrun::World::getInstance().getId(), "antecessor2");
}

TEST_P(MainMenuTest, ResetThroughItsConfirmationClearsAllProgress) {
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    // Progress, a current story, shown tutorials and grades are all stored before the menu opens,
    // so the reset has something to clear in each of them.
    store.setInteger("progress", 3);
    data().setCurrentStory("neanderthal1", 2);
    for (const char* tutorial : kTutorials) {
        data().tutorialShown(tutorial);
    }
    for (const char* story : {"antecessor1", "antecessor2", "neanderthal1", "neanderthal2"}) {
        store.setString(std::string(story) + "_score", "B");
    }
    openMenu();
    toSettingsScreen();

    // "No" first: nothing changes.
    touch("reset");
    EXPECT_EQ(menu()->getPending(), UIMainMenu::ResetDialog);
    touch("confirmResetNo");
    EXPECT_EQ(menu()->getPending(), UIMainMenu::Nothing);
    EXPECT_EQ(data().getProgress(), 3);
    EXPECT_EQ(data().getScore("antecessor2"), UserData::B);

    touch("reset");
    // A plain tap without a wait: the data must be cleared by the touch itself, not by the fade
    // that follows.
    stage_.tap(figure("confirmResetYes"));
    EXPECT_EQ(data().getProgress(), 0);
    EXPECT_EQ(data().getCurrentStory(), "");
    for (const char* tutorial : kTutorials) {
        EXPECT_TRUE(data().showTutorial(tutorial)) << tutorial;
    }
    for (const char* story : {"antecessor1", "antecessor2", "neanderthal1", "neanderthal2"}) {
        EXPECT_EQ(data().getScore(story), UserData::Unfinished) << story;
    }
    // A fresh menu with the full opening.
    engine::Node* old = stage_.running();
    // A changed scene alone is not enough, as it could be the transition between the menus; menu()
    // is null unless a main menu is what runs.
    ASSERT_TRUE(stage_.stepUntil([&] { return stage_.running() != old && menu(); }, 2.0f));
    EXPECT_FLOAT_EQ(stage_.find("elements")->getPositionY(),
                    -stage_.director().getVisibleSize().height);
    // The end of the fade into it must not open input in the middle of its opening.
    stage_.app().stepSeconds(2);
    EXPECT_FALSE(inputOn());
    stage_.app().stepSeconds(9);
    // 2 + 9 = 11 s after the new menu took over, beyond the 10.6 s by which the full opening has
    // switched input on.
    EXPECT_TRUE(inputOn());
}

TEST_P(MainMenuTest, LanguageRebuildsTheMenuOnlyWhenItChanges) {
    openMenu();
    toSettingsScreen();
    engine::Node* before = stage_.running();
    touch("english", 1.0f);
    // English is already the language, so the very same scene object must still be running.
    EXPECT_EQ(stage_.running(), before);
    EXPECT_EQ(data().getLanguage(), "en");

    touch("spanish", 0.3f);
    EXPECT_EQ(data().getLanguage(), "es");
    ASSERT_TRUE(stage_.stepUntil([&] { return stage_.running() != before && menu(); }, 2.0f));
    auto* label = dynamic_cast<engine::Label*>(
        figure("newStory")->getChildByName("lines")->getChildByName("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), Veyrun::Translation::create("newStory", "base"));
    // The line above compares two results of the same translation and would also hold if both were
    // still English. This one shows that the text really changed.
    EXPECT_NE(label->getString(), "NEW STORY");
}

TEST_P(MainMenuTest, SoundSwitchShowsTheOtherChoice) {
    openMenu();
    toSettingsScreen();
    // The switch offers the opposite of the current state, so the checks below hold only when the
    // sound starts on.
    ASSERT_TRUE(data().getSound());
    EXPECT_FALSE(figure("audioOn")->isVisible());
    EXPECT_TRUE(figure("audioOff")->isVisible());
    touch("audioOff", 0.5f);
    EXPECT_FALSE(data().getSound());
    EXPECT_TRUE(figure("audioOn")->isVisible());
    EXPECT_FALSE(figure("audioOff")->isVisible());
    // Forgets the sounds played so far, so the camp fire found below was started by switching the
    // sound on.
    stage_.recording().clear();
    touch("audioOn", 0.5f);
    EXPECT_TRUE(data().getSound());
    EXPECT_TRUE(stage_.played("campFire_menu"));
}

TEST_P(MainMenuTest, MissingSkyFileGivesASkyWithNothingToTouch) {
    test::TempDir empty;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string previous = files.getAssetRoot();
    // The asset root belongs to the shared FileUtils, so the previous one is kept and set again at
    // the end.
    files.setAssetRoot(empty.path());
    stage_.director().runWithScene(UIMainMenu::createScene());
    ASSERT_NE(menu(), nullptr);
    // The background stars do not come from the sky file, so their number stays the same without
    // it.
    EXPECT_EQ(stage_.find("stars")->getChildrenCount(), 400u);
    stage_.app().stepSeconds(10.7f);
    EXPECT_TRUE(inputOn());
    EXPECT_FLOAT_EQ(stage_.find("elements")->getPositionY(), 0);
    for (const std::string& name : menu()->getNames()) {
        // The names still have figures, but these are empty and unlit, which is why the touches
        // below find nothing.
        EXPECT_FALSE(figure(name)->isHighlighted()) << name;
    }
    for (engine::Vec2 point : {engine::Vec2{540, 700}, engine::Vec2{200, 900}}) {
        stage_.app().tap(point);
        stage_.app().stepSeconds(1.5f);
        EXPECT_EQ(menu()->getPending(), UIMainMenu::Nothing);
        EXPECT_FLOAT_EQ(skyX(), -2 * width());
    }
    files.setAssetRoot(previous);
}

TEST_P(MainMenuTest, ASavedStoryThatCannotBeOpenedIsDroppedAndTheMenuStays) {
    data().setCurrentStory("lostStory", 0);
    openMenu();
    // The menu offers "continue" because a story is saved; that it cannot be opened shows only
    // when it is touched.
    ASSERT_TRUE(figure("continue")->isHighlighted());
    engine::LogCapture log;
    touch("continue", 1.0f);
    EXPECT_EQ(stage_.runningName(), "mainMenu");
    // One scene means that nothing was left pushed on top of the menu by the failed attempt.
    EXPECT_EQ(stage_.director().getSceneCount(), 1u);
    EXPECT_EQ(data().getCurrentStory(), "");
    EXPECT_FALSE(figure("continue")->isHighlighted());
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(log.contains("UIMainMenu::continueGame - error"));
    stage_.app().stepSeconds(1.2f);
    EXPECT_TRUE(figure("newStory")->getChildByName("lines")->isVisible());
    // "continue" is not offered again: a touch on it does nothing.
    touch("continue", 1.0f);
    EXPECT_EQ(stage_.director().getSceneCount(), 1u);
    EXPECT_FLOAT_EQ(skyX(), -2 * width());
}

TEST_P(MainMenuTest, AStoryWhoseFileIsGoneIsNotStarted) {
    // The sky names the stories, but no story file is there.
    test::TempDir assets;
    assets.write("stories/sky.xml",
                 test::readFile(std::string(VEYRUN_BUILT_ASSETS) + "/stories/sky.xml"));
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string previous = files.getAssetRoot();
    files.setAssetRoot(assets.path());
    openMenu();
    toStoriesScreen();
    // The log is captured only after the menu is open, so the message found below comes from the
    // touch.
    engine::LogCapture log;
    touch("antecessor1", 1.0f);
    EXPECT_EQ(stage_.runningName(), "mainMenu");
    EXPECT_FALSE(stage_.director().isInTransition());
    EXPECT_EQ(data().getCurrentStory(), "");
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(log.contains("UIMainMenu::start - error"));
    stage_.app().stepSeconds(1.2f);
    // Lit lines show that the stories screen is usable again after the failed start, not just
    // still displayed.
    EXPECT_TRUE(figure("antecessor1")->getChildByName("lines")->isVisible());
    files.setAssetRoot(previous);
}

TEST_P(MainMenuTest, AFinishedStoryShowsItsNewGradeOnTheStoriesScreen) {
    Veyrun::World::getInstance().load("antecessor1");
    data().newMigration();
    data().newMigration();  // one stay finished: the best grade
    engine::KeyValueStore::getInstance().setString("antecessor1_score", "C");
    data().setCurrentStory("antecessor1", 0);
    data().storyFinished();
    data().recordFinishedGrade();  // as the game over does: the new grade is stored already
    const int earned = data().getCurrentScore(true);
    // The display needs a gain to show. If the grade earned were no better than the stored C, the
    // checks below would have nothing to prove.
    ASSERT_GT(earned, UserData::C);
    ASSERT_EQ(data().getScore("antecessor1"), earned);

    stage_.director().runWithScene(UIMainMenu::createSceneGameOver());
    // The figure starts from the grade it had: B is still dim until the display reaches it.
    auto* dimB = dynamic_cast<engine::ParticleSystem*>(
        figure("antecessor1")->getChildByName("stars")->getChildByName("B"));
    ASSERT_NE(dimB, nullptr);
    // 0.1 is the alpha of a grade not yet earned. B has it although a higher grade than C is
    // already stored, so the figure was built from the old one.
    EXPECT_FLOAT_EQ(dimB->getStartColor().a, 0.1f);
    stage_.director().getTouchDispatcher().setEnabled(true);
    EXPECT_FLOAT_EQ(skyX(), -3 * width());
    EXPECT_EQ(data().getScore("antecessor1"), earned);
    // Building this menu uses up the note of the finished story, so a later menu does not show the
    // same gain again.
    EXPECT_EQ(data().getLastStoryFinished(), "noLastStoryFinished");
    stage_.app().stepSeconds(0.4f);
    // Input was switched on by hand above, so finding it off shows that the display itself holds
    // touches back; it is on again by 4.4 s.
    EXPECT_FALSE(inputOn());
    stage_.app().stepSeconds(4.0f);
    EXPECT_TRUE(inputOn());
    auto* gradeB = dynamic_cast<engine::ParticleSystem*>(
        figure("antecessor1")->getChildByName("stars")->getChildByName("B"));
    ASSERT_NE(gradeB, nullptr);
    // The size variation tells a lit star from a dim one: at a width of 1080 it is 21.6 when lit,
    // against 7.56 for a grade not earned.
    EXPECT_FLOAT_EQ(gradeB->getStartSizeVar(), 0.02f * width());
    // The story just unlocked lights too.
    EXPECT_TRUE(figure("antecessor2")->getChildByName("lines")->isVisible());
}

TEST_P(MainMenuTest, AStoryWaitsForItsFilesWithABarUnderTheTouchedFigure) {
    ArrivingStoryAssets& files = arrivingFiles();
    openMenu();
    toStoriesScreen();
    touch("antecessor1", 1.0f);
    ASSERT_EQ(files.asked, std::vector<std::string>{"antecessor1"});
    EXPECT_EQ(stage_.runningName(), "mainMenu");
    // No bar before the first figure: a story already here shows none.
    EXPECT_EQ(stage_.find("storyProgress"), nullptr);

    files.arrive(0.4f);
    engine::Node* bar = stage_.find("storyProgress");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(barFill(), 0.4f);
    // Under the figure the player touched, across its middle.
    const auto centre = [](const engine::Node* node) {
        // Both centres are turned into world coordinates because the figure and the bar need not
        // share a parent.
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    };
    const engine::Vec2 figureAt = centre(figure("antecessor1"));
    const engine::Vec2 barAt = centre(bar);
    EXPECT_NEAR(barAt.x, figureAt.x, 1.0f);
    EXPECT_LT(barAt.y, figureAt.y);
    // A figure that falls (a download begun again) never moves the bar back; none above 1.
    files.arrive(0.2f);
    EXPECT_FLOAT_EQ(barFill(), 0.4f);
    files.arrive(1.5f);
    EXPECT_FLOAT_EQ(barFill(), 1.0f);

    // Waits long enough for a story to have started, to show that the start depends on finish and
    // not on time or on a full bar.
    stage_.app().stepSeconds(2.0f);
    EXPECT_EQ(stage_.runningName(), "mainMenu");
    EXPECT_FALSE(inputOn());
    files.finish(true);
    // Checked without a step in between: the bar goes within the callback itself.
    EXPECT_EQ(stage_.find("storyProgress"), nullptr);
    ASSERT_TRUE(stage_.stepUntil([&] { return stage_.runningName() == "intro"; }, 3.0f));
    EXPECT_EQ(Veyrun::World::getInstance().getId(), "antecessor1");
}

TEST_P(MainMenuTest, FilesThatCannotComeLeaveTheMenuLitAndNothingStarted) {
    struct Case {
        const char* what;
        bool saved;  // "continue" of a saved story, else a new story
    };
    for (const Case& each : {Case{"new story", false}, Case{"continue", true}}) {
        SCOPED_TRACE(each.what);
        // A new source for each round, installed before the menu opens; the reference from the
        // previous round is not used again.
        ArrivingStoryAssets& files = arrivingFiles();
        if (each.saved) {
            data().setCurrentStory("antecessor1", 0);
        } else {
            // An empty story with -1 stands for no saved game, so that choosing a story starts it
            // without asking first.
            data().setCurrentStory("", -1);
        }
        openMenu();
        if (each.saved) {
            touch("continue", 1.0f);
        } else {
            toStoriesScreen();
            touch("antecessor1", 1.0f);
        }
        // Without a waiting fetch, the calls to arrive and finish below would have no callbacks to
        // use.
        ASSERT_TRUE(files.waiting());
        files.arrive(0.5f);
        engine::LogCapture log;
        files.finish(false);
        EXPECT_TRUE(
            log.contains("UIMainMenu::start - error, the files of story antecessor1 did "
                         "not arrive"));
        EXPECT_EQ(stage_.find("storyProgress"), nullptr);
        stage_.app().stepSeconds(1.5f);
        EXPECT_EQ(stage_.runningName(), "mainMenu");
        EXPECT_EQ(stage_.director().getSceneCount(), 1u);
        EXPECT_EQ(menu()->getPending(), UIMainMenu::Nothing);
        EXPECT_TRUE(inputOn());
        // A saved game is kept for a later try; a new story is not chosen after all.
        EXPECT_EQ(data().getCurrentStory(), each.saved ? "antecessor1" : "");
        // Drops this round's menu so that the next one is built from its own saved state.
        stage_.director().reset();
    }
}

TEST_P(MainMenuTest, FilesAlreadyHereStartTheStoryWithNoBar) {
    // The default source: a desktop's files ship with the game.
    openMenu();
    toStoriesScreen();
    touch("antecessor1", 0.1f);
    EXPECT_EQ(stage_.find("storyProgress"), nullptr);
    ASSERT_TRUE(stage_.stepUntil([&] { return stage_.runningName() == "intro"; }, 3.0f));
}

// This suite adds a tablet shape, 1536 by 2048, for the reading test alone; the tests of
// MainMenuTest run at the two phone shapes given below.
INSTANTIATE_TEST_SUITE_P(Shapes, MenuReadableTest,
                         ::testing::Values(engine::Size{1080, 1920}, engine::Size{1080, 2340},
                                           engine::Size{1536, 2048}),
                         test::shapeName);
INSTANTIATE_TEST_SUITE_P(Shapes, MainMenuTest,
                         ::testing::Values(engine::Size{1080, 1920}, engine::Size{1080, 2340}),
                         test::shapeName);

}  // namespace
