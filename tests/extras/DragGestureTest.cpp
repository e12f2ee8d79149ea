/*
 * Checks how a drag gesture turns the points of one touch into a decision and a distance. A touch
 * is begun, moved and ended; a move past the threshold either starts the drag or gives the touch
 * up, depending on the axis it mostly follows. Travel and release velocity count from the point
 * where the drag started. The last test covers the separate arithmetic that slows an offset beyond
 * its limits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/extras/DragGesture.h"

using namespace engine;

namespace {

using Axis = DragGesture::Axis;
using Move = DragGesture::Move;

// A touch beginning at (100, 200) moved through `points`; what each move did, and the travel
// after the last.
struct Case {
    const char* what;
    Axis axis;
    std::vector<Vec2> points;
    // One result for each point, in the same order.
    std::vector<Move> moves;
    bool dragging;
    // Signed distance along the axis from the point where the drag started; compared only when
    // `dragging` is true.
    float travel;
};

// The threshold is 10 and has to be exceeded: 210 is a tap, 211 starts. Past it the larger
// component decides. (112, 213) is 12 across and 13 along, so it starts; (113, 212) is 13 across
// and 12 along, so the touch is refused, and moving on to 260 does not win it back.
TEST(DragGestureTest, DecidesWhoseDragATouchIs) {
    const Vec2 start{100, 200};
    const Case cases[] = {
        {"exactly the threshold is still a tap",
         Axis::Vertical,
         {{100, 210}},
         {Move::Ignored},
         false,
         0},
        {"past it the drag starts where the finger is",
         Axis::Vertical,
         {{100, 211}, {100, 231}},
         {Move::Started, Move::Dragged},
         true,
         20},
        {"down is negative",
         Axis::Vertical,
         {{100, 188}, {100, 150}},
         {Move::Started, Move::Dragged},
         true,
         -38},
        {"sideways lets a vertical drag go for good",
         Axis::Vertical,
         {{111, 200}, {111, 300}},
         {Move::Ignored, Move::Ignored},
         false,
         0},
        {"more along than across is ours", Axis::Vertical, {{112, 213}}, {Move::Started}, true, 0},
        {"more across than along is not",
         Axis::Vertical,
         {{113, 212}, {113, 260}},
         {Move::Ignored, Move::Ignored},
         false,
         0},
        {"a small wobble across keeps following",
         Axis::Vertical,
         {{105, 204}, {108, 230}},
         {Move::Ignored, Move::Started},
         true,
         0},
        {"a horizontal drag reads x",
         Axis::Horizontal,
         {{89, 200}, {40, 205}},
         {Move::Started, Move::Dragged},
         true,
         -49},
        {"and leaves vertical drags alone",
         Axis::Horizontal,
         {{100, 211}, {200, 211}},
         {Move::Ignored, Move::Ignored},
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragGesture drag(c.axis);
        drag.begin(start);
        std::vector<Move> moves;
        for (Vec2 point : c.points) {
            moves.push_back(drag.move(point));
        }
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(drag.isDragging(), c.dragging);
        if (c.dragging) {
            EXPECT_FLOAT_EQ(drag.getTravel(), c.travel);
        }
        // Ending also stops the tracking, so the second end() below reports no drag.
        EXPECT_EQ(drag.end(), c.dragging);  // only a drag ends as one
        EXPECT_FALSE(drag.isTracking());
        EXPECT_FALSE(drag.end());
    }
}

TEST(DragGestureTest, AMoveWithoutABeginningIsIgnored) {
    DragGesture drag(Axis::Horizontal);
    EXPECT_EQ(drag.move({500, 0}), Move::Ignored);
    EXPECT_FALSE(drag.isDragging());
    EXPECT_FALSE(drag.end());
}

TEST(DragGestureTest, ANewTouchForgetsTheLastDrag) {
    DragGesture drag(Axis::Horizontal);
    drag.begin({0, 0});
    ASSERT_EQ(drag.move({50, 0}), Move::Started);
    // Begins again without an end() in between; the running drag must be dropped. Measured from
    // the old touch, 305 would be far past the threshold, from the new one it is only 5.
    drag.begin({300, 0});
    EXPECT_FALSE(drag.isDragging());
    EXPECT_EQ(drag.move({305, 0}), Move::Ignored);  // measured from the new touch
    EXPECT_EQ(drag.move({320, 0}), Move::Started);
    EXPECT_EQ(drag.move({330, 0}), Move::Dragged);
    EXPECT_FLOAT_EQ(drag.getTravel(), 10);
}

TEST(DragGestureTest, RestartWaitsForTheThresholdFromWhereTheTouchBegan) {
    DragGesture drag(Axis::Horizontal);
    drag.begin({0, 0});
    ASSERT_EQ(drag.move({-40, 0}), Move::Started);
    // Only the drag is undone, the touch stays tracked from 0. Had the origin moved to -40, the
    // move to -5 would be 35 away and start a drag at once.
    drag.restart();
    EXPECT_FALSE(drag.isDragging());
    EXPECT_TRUE(drag.isTracking());
    EXPECT_EQ(drag.move({-5, 0}), Move::Ignored);  // back within the threshold of the touch
    EXPECT_EQ(drag.move({-60, 0}), Move::Started);
    EXPECT_EQ(drag.move({-70, 0}), Move::Dragged);
    EXPECT_FLOAT_EQ(drag.getTravel(), -10);
}

// Each call averages the velocity passed in with that of the frame, which is the movement since
// the last call divided by the frame's time.
TEST(DragGestureTest, ReleaseVelocityWeighsTheLastFramesMost) {
    DragGesture drag(Axis::Vertical);
    drag.begin({0, 0});
    ASSERT_EQ(drag.move({0, 15}), Move::Started);  // the threshold's travel does not count
    EXPECT_FLOAT_EQ(drag.smoothVelocity(0, 0.1f), 0);
    drag.move({0, 20});
    drag.move({0, 25});  // 10 in a frame of 0.1 s: 100 per second
    float velocity = drag.smoothVelocity(0, 0.1f);
    // (0 + 100) / 2; the 15 before the drag started is left out.
    EXPECT_FLOAT_EQ(velocity, 50);
    drag.move({0, 35});
    velocity = drag.smoothVelocity(velocity, 0.1f);
    // Another 10 in 0.1 s is 100 again, so (50 + 100) / 2.
    EXPECT_FLOAT_EQ(velocity, 75);
    // A still frame halves it; a frame without time keeps it and starts the next frame afresh.
    velocity = drag.smoothVelocity(velocity, 0.1f);
    EXPECT_FLOAT_EQ(velocity, 37.5f);
    drag.move({0, 15});
    EXPECT_FLOAT_EQ(drag.smoothVelocity(velocity, 0), 37.5f);
    // The 20 moved back before the frame without time is forgotten. Carried over, it would count
    // as -200 here and give -81.25 instead of half of 37.5.
    EXPECT_FLOAT_EQ(drag.smoothVelocity(velocity, 0.1f), 18.75f);
    // Downwards is negative.
    drag.move({0, 5});
    // -10 in 0.05 s is -200, averaged with 0.
    EXPECT_FLOAT_EQ(drag.smoothVelocity(0, 0.05f), -100);
}

// Between 0 and max the offset is unchanged; outside, only the part beyond the nearer end is
// halved. 140 of 100 is 40 too far and becomes 100 + 20, and -20 becomes -10. With a max of 0
// every offset other than 0 is beyond an end.
TEST(DragGestureTest, PastEitherEndTheOffsetFollowsAtHalfSpeed) {
    struct Resist {
        float offset;
        float max;
        float expected;
    };
    const Resist cases[] = {
        {50, 100, 50},   {0, 100, 0}, {100, 100, 100}, {-20, 100, -10},
        {140, 100, 120}, {10, 0, 5},  {-6, 0, -3},
    };
    for (const Resist& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " of " << c.max);
        EXPECT_FLOAT_EQ(DragGesture::resist(c.offset, c.max), c.expected);
    }
}

}  // namespace
