/*
 * Feeds touches and keys straight into an InputRouter and compares which listeners heard them, in
 * what order. Touches are tested against a display tree under the fixture's root: the topmost
 * object hears first, then those below, the enclosing group and the stage, until one listener
 * returns true. Focus, a modal layer or a removed object changes that path. Keys go to the latest
 * listener first, and a Back press nobody handled sets the caller's quit flag on its key-up.
 */
#include "engine/input/InputRouter.h"

#include <gtest/gtest.h>

#include "engine/display/Shapes.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
  // A square of 100 x 100 units centred on (cx, cy), recording what reaches it.
  std::shared_ptr<Rect> square(const GroupPtr& parent, const std::string& name, double cx, double cy, bool handles) {
    auto r = make<Rect>(parent, cx, cy, 100, 100);
    r->name = name;
    // Name and answer are captured by value, as both are parameters that end with this call.
    // Entries read like "a:began:1": name, phase and touch id.
    r->addTouchListener([this, name, handles](const TouchEvent& e) {
      log.push_back(name + ":" + touchPhaseName(e.phase) + ":" + std::to_string(e.id));
      return handles;
    });
    return r;
  }
  ErrorReporter errors;
  GroupPtr root = Group::create();
  // Built from the two members above it, so it has to stay declared after them.
  InputRouter input{errors, root};
  std::vector<std::string> log;
};

TEST_F(InputTest, TopMostFirstAndPropagatesUntilHandled) {
  auto group = Group::create(root);
  group->addTouchListener([this](const TouchEvent&) {
    log.push_back("group");
    return false;
  });
  square(group, "bottom", 50, 50, true);
  square(group, "middle", 60, 60, false);
  square(root, "top", 70, 70, false);
  // The point lies in all three squares: bottom spans 0 to 100, middle 10 to 110 and top 20 to
  // 120. Top was added to the root after the group, so it hears first. Bottom takes the touch, and
  // the group's own listener stays silent.
  input.touch(TouchPhase::Began, 65, 65, 1, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"top:began:1", "middle:began:1", "bottom:began:1"}));
}

TEST_F(InputTest, GroupHearsAfterItsChildrenAndStageListenersLast) {
  engine::TaskScope held;
  auto group = Group::create(root);
  group->addTouchListener([this](const TouchEvent& e) {
    // While the group's listener runs, the target is the group itself and not the child that was
    // hit, hence "group:g" in the log.
    log.push_back(std::string("group:") + (e.target ? e.target->name : "?"));
    return false;
  });
  group->name = "g";
  square(group, "child", 50, 50, false);
  held.add(input.addStageTouchListener([this](const TouchEvent&) {
    log.push_back("stage");
    return true;
  }));
  // True comes from the stage listener alone, since the child and the group both decline.
  EXPECT_TRUE(input.touch(TouchPhase::Began, 50, 50, 1, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"child:began:1", "group:g", "stage"}));
  log.clear();
  // Outside every object only the stage hears it.
  input.touch(TouchPhase::Began, 500, 500, 2, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"stage"}));
}

TEST_F(InputTest, InvisibleObjectsAreSkippedUnlessHitTestable) {
  auto hidden = square(root, "hidden", 50, 50, true);
  auto below = square(root, "below", 50, 50, true);
  // `below` was added later and would lie on top; without this move it would take the touches
  // whatever the state of `hidden`.
  root->toFront(hidden);
  hidden->visible = false;
  input.touch(TouchPhase::Began, 50, 50, 1, 0);
  hidden->visible = true;
  hidden->alpha = 0;
  input.touch(TouchPhase::Began, 50, 50, 2, 0);
  // Visible is already true again here, so the flag is tried against an alpha of 0 and not against
  // visible = false.
  hidden->hitTestable = true;
  input.touch(TouchPhase::Began, 50, 50, 3, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"below:began:1", "below:began:2", "hidden:began:3"}));
}

TEST_F(InputTest, HitTestFollowsRotationAndScale) {
  auto r = make<Rect>(root, 100, 100, 100, 10);
  // Turned about its centre, the bar covers x 95 to 105 and y 50 to 150: (100, 140) hits and (140,
  // 100) misses. Without the rotation it would be the other way round.
  r->rotation = 90;  // now 10 wide, 100 tall
  int hits = 0;
  // The comma operator counts the hit and then returns true; several listeners below use the same
  // form.
  r->addTouchListener([&](const TouchEvent&) { return ++hits, true; });
  input.touch(TouchPhase::Began, 100, 140, 1, 0);
  input.touch(TouchPhase::Began, 140, 100, 2, 0);
  EXPECT_EQ(hits, 1);
}

TEST_F(InputTest, FocusRoutesEveryEventOfThatTouchToOneObjectUntilItEnds) {
  // The recording listeners pass the event on to the ones that take the focus.
  auto a = square(root, "a", 50, 50, false);
  auto b = square(root, "b", 300, 50, true);
  a->addTouchListener([&](const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) input.setFocus(a, e.id);
    return true;
  });
  input.touch(TouchPhase::Began, 50, 50, 1, 0);
  input.touch(TouchPhase::Moved, 300, 50, 1, 0);  // over b, still a's
  input.touch(TouchPhase::Ended, 300, 50, 1, 0);
  // The id is the same as before, so this also shows that the end of a touch released its focus.
  input.touch(TouchPhase::Began, 300, 50, 1, 0);  // a new touch: normal hit testing again
  EXPECT_EQ(log, (std::vector<std::string>{"a:began:1", "a:moved:1", "a:ended:1", "b:began:1"}));
}

TEST_F(InputTest, MultiTouchKeepsFingersApart) {
  auto a = square(root, "a", 50, 50, false);
  auto b = square(root, "b", 300, 50, false);
  for (auto& obj : {a, b}) {
    // The loop variable refers to a temporary list and may not be captured by reference, and a
    // shared pointer inside the object's own listener would keep the object alive for good. A weak
    // one avoids both.
    std::weak_ptr<DisplayObject> weak = obj;
    obj->addTouchListener([this, weak](const TouchEvent& e) {
      if (e.phase == TouchPhase::Began) input.setFocus(weak.lock(), e.id);
      return true;
    });
  }
  input.touch(TouchPhase::Began, 50, 50, 2, 0);
  input.touch(TouchPhase::Began, 300, 50, 3, 0);
  // The fingers trade places, each now over the other's square, so plain hit testing would give
  // the opposite log.
  input.touch(TouchPhase::Moved, 300, 60, 2, 0);
  input.touch(TouchPhase::Moved, 50, 60, 3, 0);
  EXPECT_EQ(input.activeTouches(), 2u);
  input.touch(TouchPhase::Cancelled, 0, 0, 2, 0);
  // The point (0, 0) is far from b, which spans x 250 to 350; b hears the end through its focus
  // alone.
  input.touch(TouchPhase::Ended, 0, 0, 3, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a:began:2", "b:began:3", "a:moved:2", "b:moved:3", "a:cancelled:2",
                                           "b:ended:3"}));
  EXPECT_EQ(input.activeTouches(), 0u);
}

TEST_F(InputTest, FocusOnARemovedObjectFallsBackToHitTesting) {
  auto a = square(root, "a", 50, 50, true);
  input.touch(TouchPhase::Began, 50, 50, 1, 0);
  input.setFocus(a, 1);
  // The local `a` still owns the square, so it is leaving the tree, not being destroyed, that ends
  // the focus.
  root->remove(a);
  square(root, "b", 50, 50, true);
  input.touch(TouchPhase::Moved, 50, 50, 1, 0);
  EXPECT_EQ(log.back(), "b:moved:1");
}

TEST_F(InputTest, EventCarriesStartPoint) {
  auto r = make<Rect>(root, 50, 50, 100, 100);
  // A copy, because the listener gets its event by reference and the values are read after the
  // call.
  TouchEvent last;
  r->addTouchListener([&](const TouchEvent& e) { return last = e, true; });
  input.touch(TouchPhase::Began, 40, 45, 1, 0);
  input.touch(TouchPhase::Moved, 60, 70, 1, 0);
  // The start stays at the point where the touch began, (40, 45), while x and y follow the finger
  // to (60, 70).
  EXPECT_EQ(last.xStart, 40);
  EXPECT_EQ(last.yStart, 45);
  EXPECT_EQ(last.x, 60);
}

TEST_F(InputTest, ModalLayerSwallowsTouchesOutsideItsObjects) {
  engine::TaskScope held;
  auto modal = Group::create(root);
  input.setModal(modal);
  square(root, "under", 50, 50, true);
  root->toBack(root->child(1));
  square(modal, "dialog", 300, 300, true);
  held.add(input.addStageTouchListener([this](const TouchEvent&) { return log.push_back("stage"), true; }));
  // Reported as handled although nothing is logged: neither the square under the finger nor the
  // stage listener hears a touch that misses the modal layer's objects.
  EXPECT_TRUE(input.touch(TouchPhase::Began, 50, 50, 1, 0));
  input.touch(TouchPhase::Began, 300, 300, 2, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"dialog:began:2"}));
}

TEST_F(InputTest, ExceptionInATouchListenerReachesTheHandler) {
  std::string seen;
  errors.setHandler([&](const std::string& m) { return seen = m, true; });
  auto r = make<Rect>(root, 50, 50, 100, 100);
  // The return type must be spelled out: a body that just throws would be deduced as void, and a
  // touch listener has to return a bool.
  r->addTouchListener([](const TouchEvent&) -> bool { throw std::runtime_error("touch fault"); });
  input.touch(TouchPhase::Began, 50, 50, 1, 0);
  EXPECT_EQ(seen, "touch fault");
  // The listener throws again on this event, yet the touch must still be taken off the active
  // list.
  input.touch(TouchPhase::Ended, 50, 50, 1, 0);  // the router still works
  EXPECT_EQ(input.activeTouches(), 0u);
}

// One row of the Back key table: what the listener answers to key-down and key-up, and whether the
// app should then quit.
struct BackCase {
  const char* what;
  bool handleDown, handleUp, quits;
};

TEST_F(InputTest, BackKeyDefaultActionRunsOnlyWhenNeitherPhaseWasHandled) {
  engine::TaskScope held;
  const BackCase cases[] = {{"nobody", false, false, true},
                            {"down handled", true, false, false},
                            {"up handled", false, true, false},
                            {"both handled", true, true, false}};
  for (const auto& c : cases) {
    // A new router for each row, so listeners of earlier rows are not heard. The scope outlives
    // these routers, so a handle must bear being cancelled after its router is gone.
    InputRouter router{errors, root};
    held.add(router.addKeyListener([&](const KeyEvent& e) { return e.phase == KeyPhase::Down ? c.handleDown : c.handleUp; }));
    bool quit = false;
    router.key({Key::Back, KeyPhase::Down}, &quit);
    // Holds for the four rows: the decision to quit waits for the key-up.
    EXPECT_FALSE(quit) << c.what;
    router.key({Key::Back, KeyPhase::Up}, &quit);
    EXPECT_EQ(quit, c.quits) << c.what;
  }
}

TEST_F(InputTest, DeleteBackHasNoDefaultActionAndLatestListenerAnswersFirst) {
  engine::TaskScope held;
  std::vector<std::string> heard;
  held.add(input.addKeyListener([&](const KeyEvent& e) { return heard.push_back("first:" + std::string(keyName(e.key))), false; }));
  held.add(input.addKeyListener([&](const KeyEvent& e) { return heard.push_back("second:" + std::string(keyName(e.key))), false; }));
  bool quit = false;
  EXPECT_FALSE(input.key({Key::DeleteBack, KeyPhase::Down}, &quit));
  EXPECT_FALSE(input.key({Key::DeleteBack, KeyPhase::Up}, &quit));
  EXPECT_FALSE(quit);
  // Both phases reach both listeners, since neither takes the key, and the one added last is asked
  // first.
  EXPECT_EQ(heard, (std::vector<std::string>{"second:deleteBack", "first:deleteBack", "second:deleteBack",
                                             "first:deleteBack"}));
}

// A press whose key-down someone took is theirs whole: the key-up reaches no other listener
// (a panel the press closed never makes the screen below count it) and quits nothing.
TEST_F(InputTest, TheKeyUpOfATakenPressGoesOnlyToWhoTookItsKeyDown) {
  engine::TaskScope held;
  struct Case {
    const char* what;
    bool takerStays;     // the listener that took the key-down is still there at the key-up
    bool newerListener;  // a listener added between the two phases
  };
  const Case cases[] = {{"the taker closed itself", false, false},
                        {"the taker stays", true, false},
                        {"a newer screen came in between", true, true}};
  for (const auto& c : cases) {
    InputRouter router{errors, root};
    std::vector<std::string> heard;
    held.add(router.addKeyListener([&](const KeyEvent& e) {
      heard.push_back(e.phase == KeyPhase::Down ? "screen:down" : "screen:up");
      return false;
    }));
    // Added after the screen and so asked first. It takes the key-down but declines the key-up, so
    // the quit flag staying false below is owed to the key-down alone.
    TaskHandle taker = router.addKeyListener([&](const KeyEvent& e) {
      heard.push_back(e.phase == KeyPhase::Down ? "panel:down" : "panel:up");
      return e.phase == KeyPhase::Down;
    });
    bool quit = false;
    EXPECT_TRUE(router.key({Key::Back, KeyPhase::Down}, &quit)) << c.what;
    // The taker goes away between the phases, as a panel that closes itself on key-down would. The
    // key-up still has to count as handled.
    if (!c.takerStays) taker.cancel();
    // The latest listener would normally be asked first; "newer" missing from the expected list
    // shows that it is passed over for this key-up.
    if (c.newerListener) held.add(router.addKeyListener([&](const KeyEvent&) { return heard.push_back("newer"), false; }));
    EXPECT_TRUE(router.key({Key::Back, KeyPhase::Up}, &quit)) << c.what;
    EXPECT_FALSE(quit) << c.what;
    std::vector<std::string> expected{"panel:down"};
    if (c.takerStays) expected.push_back("panel:up");
    EXPECT_EQ(heard, expected) << c.what;

    // The next press is an ordinary one again: nobody takes it, so it quits.
    if (c.takerStays) taker.cancel();
    heard.clear();
    router.key({Key::Back, KeyPhase::Down}, &quit);
    router.key({Key::Back, KeyPhase::Up}, &quit);
    EXPECT_TRUE(quit) << c.what;
  }
}

// A key-down an alert took before any listener saw it: its key-up goes to no one.
TEST_F(InputTest, AKeyUpMarkedConsumedReachesNoListener) {
  engine::TaskScope held;
  int heard = 0;
  held.add(input.addKeyListener([&](const KeyEvent&) { return ++heard, false; }));
  // No key-down is sent first: the mark alone makes the router swallow the key-up, report it as
  // handled and leave the quit flag alone.
  input.consumeKeyUp(Key::Back);
  bool quit = false;
  EXPECT_TRUE(input.key({Key::Back, KeyPhase::Up}, &quit));
  EXPECT_FALSE(quit);
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace engine
