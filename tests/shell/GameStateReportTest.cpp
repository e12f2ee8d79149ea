// The state a play script prints: read from the model, one JSON line, ids escaped.
#include <gtest/gtest.h>

#include <cstdlib>  // Required for: setenv
#include <string>

#include "Classes/shell/GameStateReport.h"
#include "engine/core/Director.h"
#include "tests/model/StoryFixture.h"

namespace {

using Veyrun::GameStateReport;

// The start goal asks for nothing and the wood goal asks for 2 of the 5 wood the game begins with,
// so both can be achieved without playing a turn. The score thresholds lie one migration apart, so
// a single migration more or less can change the grade.
constexpr const char* kStory = R"(
<story id="report" species="antecessor">
  <camps>
    <camp name="c1"><herds><herd name="deer" number="5"/><herd name="turtle" number="3"/></herds></camp>
    <camp name="c2"><herds><herd name="deer" number="18"/></herds></camp>
  </camps>
  <goals>
    <goal id="start" order="0"/>
    <goal id="wood" order="1"><reqs><req type="resource" option="wood" value="2"/></reqs></goal>
  </goals>
  <scores A="1" B="2" C="3"/>
  <init maxFood="10" food="5" camp="c1">
    <resources><resource name="wood" value="5"/></resources>
    <tools><tool name="spear" value="2"/></tools>
  </init>
</story>)";

class GameStateReportTest : public test::StoryFixture {
protected:
    // Each call describes the fixture's world, group and stats afresh, so a test can change the
    // model and ask again. The scene name is handed in by the caller, and no scene has to be
    // running.
    std::string report(const std::string& scene = "camp") {
        return GameStateReport::describe(scene, world(), group(), stats());
    }
};

TEST_F(GameStateReportTest, AFreshGameReportsItsCampInventoryHerdsAndFirstGoal) {
    loadStory(kStory, "", "report");
    // Comparing the whole line also fixes the order of the keys and the empty forms: a list prints
    // as [], a map as {}. It needs the frame time variable to be unset, or one more field would
    // follow textureBytes.
    EXPECT_EQ(report(),
              "{\"scene\":\"camp\",\"story\":\"report\",\"camp\":\"c1\",\"food\":5,\"maxFood\":10,"
              "\"goal\":\"start\",\"goalsAchieved\":[],\"resources\":{\"wood\":5},"
              "\"tools\":{\"spear\":2},\"preys\":{},"
              "\"herds\":{\"c1\":{\"deer\":5,\"turtle\":3},\"c2\":{\"deer\":18}},"
              "\"migrations\":0,\"grade\":\"Unfinished\",\"textureBytes\":0}");
}

TEST_F(GameStateReportTest, TheGradeIsALetterOnceEveryGoalIsAchievedAndFollowsTheMigrations) {
    loadStory(kStory, "", "report");
    // Each checkGoal that returns true moves the group on by one goal: first from start to wood,
    // then from wood to none.
    ASSERT_TRUE(group().checkGoal());
    EXPECT_NE(report().find("\"goal\":\"wood\",\"goalsAchieved\":[\"start\"]"), std::string::npos)
        << report();
    EXPECT_NE(report().find("\"grade\":\"Unfinished\""), std::string::npos) << "a goal is left";
    ASSERT_TRUE(group().checkGoal());
    // With no goal left the field is a bare null, not an empty string, and only from here on does
    // the grade become a letter.
    EXPECT_NE(report().find("\"goal\":null,\"goalsAchieved\":[\"start\",\"wood\"]"),
              std::string::npos)
        << report();
    // Thresholds A 1, B 2, C 3: no migration earns A, two earn C, three D.
    EXPECT_NE(report().find("\"migrations\":0,\"grade\":\"A\",\"textureBytes\":"),
              std::string::npos)
        << report();
    stats().newMigration();
    stats().newMigration();
    // A threshold is exclusive: 2 migrations are not below B's 2 but are below C's 3, so the grade
    // is C. In the same way 3 is not below C's 3 and falls to D.
    EXPECT_NE(report().find("\"migrations\":2,\"grade\":\"C\",\"textureBytes\":"),
              std::string::npos)
        << report();
    stats().newMigration();
    EXPECT_NE(report().find("\"migrations\":3,\"grade\":\"D\",\"textureBytes\":"),
              std::string::npos)
        << report();
}

TEST_F(GameStateReportTest, NoGameReportsNullsAndNoMigrations) {
    // Cleared by the fixture: no story, no record.
    std::string text = report("");
    // A missing scene name still prints its key, with an empty quoted string.
    EXPECT_NE(text.find("\"scene\":\"\","), std::string::npos) << text;
    EXPECT_NE(text.find("\"migrations\":0,\"grade\":\"Unfinished\",\"textureBytes\":"),
              std::string::npos)
        << text;
}

TEST_F(GameStateReportTest, TheLongestFrameIsReportedOnlyWhenAsked) {
    loadStory(kStory, "", "report");
    engine::Director::getInstance().reset();  // no frame stepped: no frame's time to report
    EXPECT_EQ(report().find("longestFrameCpuMs"), std::string::npos) << report();
    // The variable is looked up while describing, so one process can show the report without the
    // field and then with it.
    setenv(GameStateReport::kFrameCpuVariable, "1", 1);
    const std::string text = report();
    // Unset straight after the call, since the environment is shared by the whole process and the
    // field would turn up in other tests' reports.
    unsetenv(GameStateReport::kFrameCpuVariable);
    EXPECT_NE(text.find("\"textureBytes\":0,\"longestFrameCpuMs\":0.0}"), std::string::npos)
        << text;
}

TEST_F(GameStateReportTest, IdsFromStoryFilesAreEscaped) {
    // The parser turns the entities into real characters, so the camp's name is a, quote, b,
    // backslash, tab and character 1. The init element repeats the same text because it has to
    // name an existing camp.
    loadStory(R"(<story id="odd"><camps><camp name="a&quot;b\&#9;&#1;"/></camps>
                 <init maxFood="1" food="1" camp="a&quot;b\&#9;&#1;"/></story>)",
              "", "odd");
    std::string text = report("menu\"x");
    EXPECT_NE(text.find("\"scene\":\"menu\\\"x\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"camp\":\"a\\\"b\\\\\\t\\u0001\""), std::string::npos) << text;
}

}  // namespace
