#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/extras/ListView.h"
#include "engine/extras/PageView.h"
#include "engine/headless/HeadlessApp.h"

using namespace engine;

namespace {

// A 900 x 1000 paged view with three pages, its bottom-left corner at (90, 400).
class PageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        app.director().runWithScene(scene);
        view = PageView::create({kWidth, 1000});
        view->setPosition(90, 400);
        scene->addChild(view);
        for (const char* name : {"a", "b", "c"}) {
            Node* page = Node::create();
            page->setAnchorPoint({0.5f, 0.5f});
            page->setName(name);
            view->addPage(page);
        }
        app.step();
    }

    // A horizontal drag through the middle of the view by `dx` (negative: finger to the left).
    void drag(float dx) { app.swipe({540, 900}, {540 + dx, 900}, 10); }
    void settle() { app.stepSeconds(1.0f); }

    static constexpr float kWidth = 900;
    HeadlessApp app;
    Scene* scene = nullptr;
    PageView* view = nullptr;
};

TEST_F(PageViewTest, PagesHaveTheViewsSizeSideBySide) {
    ASSERT_EQ(view->getPageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        Node* page = view->getPage(i);
        EXPECT_EQ(page->getContentSize(), Size(kWidth, 1000));
        // Anchored at its middle, so its position is its slot's middle.
        EXPECT_EQ(page->getPosition(), Vec2(kWidth * i + 450, 500));
    }
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_EQ(view->getPage(3), nullptr);
    EXPECT_EQ(view->getPage(-1), nullptr);
}

TEST_F(PageViewTest, SwipeChangesThePageAndSnaps) {
    struct Case {
        float dx;
        int expectedPage;
    };
    const Case cases[] = {
        {-400, 1},            // under half way, over the turn share: next page
        {-40, 1},             // too short: back to where it was
        {-700, 2},            // most of a page
        {-400, 2},            // past the last page: springs back
        {300, 1},             // back one
        {500, 0},  {400, 0},  // before the first page: springs back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.dx);
        drag(c.dx);
        settle();
        EXPECT_EQ(view->getCurrentPageIndex(), c.expectedPage);
        EXPECT_FLOAT_EQ(view->getScrollOffset(), kWidth * c.expectedPage);  // snapped exactly
        EXPECT_FALSE(view->isScrolling());
    }
}

TEST_F(PageViewTest, CurrentIndexFollowsTheViewWhileItScrolls) {
    app.touchBegan({540, 900});
    app.touchMoved({520, 900});
    app.touchMoved({-100, 900});  // dragged 620 of 900: page 1 is the most in view
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    app.touchEnded({-100, 900});
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
}

TEST_F(PageViewTest, ScrollToPageGlidesToTheIndex) {
    std::vector<int> settled;
    view->setPageSettledCallback([&settled](int index) { settled.push_back(index); });
    view->scrollToPage(2);
    EXPECT_TRUE(view->isScrolling());
    std::vector<int> seen;
    for (int frame = 0; frame < 30; ++frame) {
        app.step();
        if (seen.empty() || seen.back() != view->getCurrentPageIndex()) {
            seen.push_back(view->getCurrentPageIndex());
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));  // passes page 1 on the way
    EXPECT_FLOAT_EQ(view->getScrollOffset(), 2 * kWidth);
    EXPECT_EQ(settled, (std::vector<int>{2}));

    view->scrollToPage(99);  // clamped
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    view->scrollToPage(0, 0);  // no duration: at once
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(PageViewTest, TapsAndVerticalDragsLeaveThePagesAlone) {
    view->scrollToPage(1);
    app.step(3);
    app.tap({540, 900});  // a button over the view started the glide; the tap must not stop it
    settle();
    EXPECT_FLOAT_EQ(view->getScrollOffset(), kWidth);

    app.swipe({540, 900}, {560, 1300}, 10);  // mostly up: a list's drag
    settle();
    EXPECT_FLOAT_EQ(view->getScrollOffset(), kWidth);

    app.swipe({540, 300}, {100, 300}, 10);  // starts below the view
    settle();
    EXPECT_FLOAT_EQ(view->getScrollOffset(), kWidth);

    view->setTouchEnabled(false);
    drag(-500);
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
}

TEST_F(PageViewTest, RemovingPagesKeepsTheIndexOrMovesToTheNewLast) {
    view->setCurrentPageIndex(1);
    view->removePageAtIndex(1);  // "b" goes; "c" comes into view at the same index
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(view->getPage(1)->getName(), "c");
    EXPECT_EQ(view->getPage(1)->getPosition().x, kWidth + 450);

    view->removePage(view->getPage(1));  // the last page: the view moves to the new last
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(view->getScrollOffset(), 0);

    view->removePage(Node::create());  // not a page: nothing happens
    EXPECT_EQ(view->getPageCount(), 1);
    view->removePage(view->getPage(0));
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    EXPECT_TRUE(view->getPages().empty());
    drag(-500);  // no pages: touches are not taken
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
}

TEST_F(PageViewTest, OpacityCascadesToThePages) {
    view->setCascadeOpacityEnabled(true);
    view->setOpacity(100);
    EXPECT_EQ(view->getPage(2)->getDisplayedOpacity(), 100);
    Node* late = Node::create();
    view->addPage(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 100);
}

// A 600 x 1000 list of five items of 300 with a margin of 20: 1580 high, 580 of scrolling.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        app.director().runWithScene(scene);
        list = ListView::create({600, 1000});
        list->setPosition(100, 400);
        list->setItemsMargin(20);
        scene->addChild(list);
        for (int i = 0; i < 5; ++i) {
            Node* item = Node::create();
            item->setContentSize({200, 300});
            list->pushBackItem(item);
        }
        app.step();
    }

    // The item's top edge in the view's own space.
    float topOf(int index) const {
        Node* item = list->getItem(index);
        Vec2 top = item->convertToWorldSpace({0, item->getContentSize().height});
        return list->convertToNodeSpace(top).y;
    }

    HeadlessApp app;
    Scene* scene = nullptr;
    ListView* list = nullptr;
};

TEST_F(ListViewTest, ItemsStackFromTheTopWithMargins) {
    EXPECT_FLOAT_EQ(list->getMaxScrollOffset(), 580);
    EXPECT_FLOAT_EQ(topOf(0), 1000);
    EXPECT_FLOAT_EQ(topOf(1), 1000 - 320);
    EXPECT_FLOAT_EQ(list->getItem(0)->getPosition().x, 200);  // centred by default
    list->setGravity(ListView::Gravity::Right);
    EXPECT_FLOAT_EQ(list->getItem(0)->getPosition().x, 400);
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(topOf(4) - 300, 0);  // the last item's bottom at the view's bottom
    list->removeItem(4);
    EXPECT_FLOAT_EQ(list->getMaxScrollOffset(), 260);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 260);  // clamped to what is left
}

TEST_F(ListViewTest, DraggingScrollsAndTheEndsSpringBack) {
    app.swipe({400, 800}, {400, 1000}, 10);  // finger up: further down the list
    app.stepSeconds(2.0f);
    float afterDrag = list->getScrollOffset();
    EXPECT_GE(afterDrag, 200 - 1);
    EXPECT_LE(afterDrag, 580);
    EXPECT_FALSE(list->isScrolling());

    app.swipe({400, 500}, {400, 1300}, 4);  // a hard flick past the end
    app.stepSeconds(2.0f);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 580);

    app.swipe({400, 1300}, {400, 500}, 4);  // and back past the top
    app.stepSeconds(2.0f);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
}

TEST_F(ListViewTest, SidewaysDragsAndShortListsDoNotScroll) {
    app.swipe({400, 800}, {0, 820}, 10);
    app.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);

    list->removeAllItems();
    list->pushBackItem(Node::create());
    EXPECT_FLOAT_EQ(list->getMaxScrollOffset(), 0);
    app.swipe({400, 800}, {400, 1200}, 10);
    app.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
}

TEST_F(ListViewTest, ScrollToItemBringsItsTopToTheViewsTop) {
    list->scrollToItem(1, 0.3f);
    app.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(topOf(1), 1000);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 320);
    list->scrollToItem(4, 0.3f);  // cannot go further than the end
    app.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 580);
    list->scrollToTop(0);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
}

}  // namespace
