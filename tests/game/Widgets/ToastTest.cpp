// Toasts: where the bar sits, the slide, hold and removal timing, what is stashed, and
// cleanUp from every state.
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "game/Widgets/toastMessagingService.h"

namespace game::testing {
namespace {

// Gives each test its own layer on the overlay, so that counting the layer's children shows
// whether a toast has left anything behind.
class Toast : public WidgetsTest {
protected:
  std::shared_ptr<ToastMessage> make() { return toasts.createMessage("Press back again to leave", layer); }

  engine::GroupPtr layer = engine::Group::create(engine->overlay());
  toastMessagingService toasts{*engine, state};
};

TEST_F(Toast, StartsHiddenJustAboveTheTopEdge) {
  auto t = make();
  ASSERT_TRUE(t->messageGroup && t->bg && t->messageText);
  EXPECT_DOUBLE_EQ(t->messageGroup->y, 0) << "its bottom edge on the screen's top edge";
  EXPECT_DOUBLE_EQ(t->messageGroup->x, 285);
  EXPECT_DOUBLE_EQ(t->bg->width, 570);
  EXPECT_DOUBLE_EQ(t->bg->height, 320 * 0.15);
  // The bar is 320 * 0.15 = 48 high and centred at -24, so it spans -48 to 0 in the group and lies
  // wholly above the screen.
  EXPECT_DOUBLE_EQ(t->bg->y, -t->bg->height / 2);
  EXPECT_FLOAT_EQ(t->bg->fill.a, 0.6f);
  EXPECT_TRUE(t->transitionStash.empty());
  EXPECT_TRUE(t->timerStash.empty());
}

TEST_F(Toast, ReducedSizeMakesTheBarTwoThirdsAsTall) {
  // Set before the toast is made, as the height is checked without any further step: 32 instead of
  // 48.
  state.reduceSize = true;
  auto t = make();
  EXPECT_DOUBLE_EQ(t->bg->height, 320 * 0.10);
}

// The steps add up to 250, 550, 1950, 2250 and 2550 ms. The bar moves down as y grows from 0 to
// its own height, holds there, and is removed after sliding back.
TEST_F(Toast, SlidesInHoldsSlidesOutAndIsGoneAt2500) {
  auto t = make();
  t->showDialogue();
  EXPECT_EQ(t->transitionStash.size(), 1u);
  EXPECT_EQ(t->timerStash.size(), 1u);
  auto group = t->messageGroup;
  advance(250);
  EXPECT_GT(group->y, 0);
  EXPECT_LT(group->y, t->barHeight());
  advance(300);
  EXPECT_DOUBLE_EQ(group->y, t->barHeight()) << "fully shown after 500 ms";
  advance(1400);  // 1950 ms
  EXPECT_DOUBLE_EQ(group->y, t->barHeight());
  advance(300);   // 2250 ms: on its way out
  EXPECT_LT(group->y, t->barHeight());
  EXPECT_EQ(t->transitionStash.size(), 2u) << "the slide out is stashed too";
  EXPECT_TRUE(t->messageGroup);
  advance(300);   // 2550 ms
  EXPECT_FALSE(t->messageGroup);
  EXPECT_FALSE(t->bg);
  EXPECT_FALSE(t->messageText);
  EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(Toast, CleanUpWorksInEveryState) {
  // When, after showDialogue, cleanUp is called; a negative time: before showDialogue.
  for (double at : {-1.0, 0.0, 250.0, 1000.0, 2200.0, 3000.0}) {
    SCOPED_TRACE(at);
    auto t = make();
    if (at >= 0) {
      t->showDialogue();
      advance(at);
    }
    t->cleanUp();
    EXPECT_FALSE(t->messageGroup);
    EXPECT_FALSE(t->bg);
    EXPECT_FALSE(t->messageText);
    EXPECT_EQ(layer->numChildren(), 0u);
    // The handles may stay in the stash, but none may still be active, or a slide or removal would
    // act on parts that are gone.
    for (const auto& h : t->transitionStash) EXPECT_FALSE(h.active());
    for (const auto& h : t->timerStash) EXPECT_FALSE(h.active());
    // Nothing the toast started may act later.
    advance(3000);
    EXPECT_EQ(layer->numChildren(), 0u);
    // A second call on a toast that is already cleaned up must do no harm.
    t->cleanUp();
  }
}

TEST_F(Toast, SeveralToastsAreIndependent) {
  auto first = make();
  first->showDialogue();
  advance(1000);
  auto second = make();
  second->showDialogue();
  // The clock is at 2600 ms, 1600 ms into the second toast, which is still holding while the first
  // one's removal has run.
  advance(1600);  // first gone at 2500, second at 3500
  EXPECT_FALSE(first->messageGroup);
  ASSERT_TRUE(second->messageGroup);
  EXPECT_DOUBLE_EQ(second->messageGroup->y, second->barHeight());
  advance(1000);
  EXPECT_FALSE(second->messageGroup);
}

}  // namespace
}  // namespace game::testing
