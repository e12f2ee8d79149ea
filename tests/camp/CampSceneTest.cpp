// The camp scene as a player meets it: opened through its creation variants, touched through the
// touch dispatcher, stepped frame by frame on the headless director.
#include <gtest/gtest.h>

#include "Classes/camp/UICamp.h"
#include "Classes/model/Group.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "tests/camp/CampStage.h"

namespace {

using Veyrun::UICamp;

TEST(CampSmoke, OpensAFreshCampOfEveryStory) {
    for (const char* story : {"antecessor1", "antecessor2", "neanderthal1", "neanderthal2"}) {
        test::CampStage stage;
        ASSERT_TRUE(stage.newGame(story)) << story;
        stage.app().director().runWithScene(UICamp::createSceneStart());
        EXPECT_EQ(stage.runningName(), "camp");
        stage.app().stepSeconds(8);
        EXPECT_EQ(stage.runningName(), "message") << story << "\n" << stage.app().dumpTree();
    }
}

}  // namespace
