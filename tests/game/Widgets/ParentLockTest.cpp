// The parental gate: its question, the keypad, what each answer does, the auto-close, and
// the one-answer rule for several fingers.
#include <gtest/gtest.h>

#include <set>

#include "WidgetsFixture.h"
#include "engine/gui/Widgets.h"
#include "game/Widgets/ParentLock.h"

namespace game::testing {
namespace {

// There are only 16 pairs of terms, so 2000 draws are ample to meet every term and every sum. The
// sums run from 1 + 1 = 2 to 4 + 4 = 8, which is why keys 1 and 9 are never the answer.
TEST(GateQuestion, TermsCoverOneToFourAndTheSumNeverNeedsTheKeypadsEnds) {
  std::mt19937 random(3);
  std::set<int> terms, sums;
  for (int i = 0; i < 2000; ++i) {
    const GateQuestion q = drawGateQuestion(random);
    ASSERT_GE(q.a, 1);
    ASSERT_LE(q.a, 4);
    ASSERT_GE(q.b, 1);
    ASSERT_LE(q.b, 4);
    terms.insert(q.a);
    terms.insert(q.b);
    sums.insert(q.sum());
  }
  EXPECT_EQ(terms, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(sums, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ((GateQuestion{3, 1}.text()), "3 + 1 = ?");
}

// Opens the gate and answers it by tapping keys in its window. What create() returns is kept in a
// TaskScope that stands for the caller: while the scope lives a right answer runs the action, and
// once it has ended the action is dropped.
class Gate : public WidgetsTest {
protected:
  Gate() : gate(*gui, engine->timers(), engine->random(), *translation) {}

  // The action a caller opens the gate for: counts its runs.
  std::function<void()> counted() {
    return [this] {
      ++runs;
      // Notes whether the gate was still open at the moment the action ran. The field starts as
      // true, so finding false proves that the action did run, and after the closing.
      windowOpenWhenRun = gate.isOpen();
    };
  }

  std::shared_ptr<engine::gui::Window> window() const { return gui->findWindow(ParentLock::kWindowName); }
  // Finds the key in the window that is open now, so it may be called only while the gate is open;
  // the window is used without a null check.
  engine::Point key(int n) const { return centreOf(*window()->widget("BUT_" + std::to_string(n))); }
  // Gives 5, or 6 when 5 is the right answer, so the key exists on the pad and is always wrong.
  int wrongAnswer() const { return gate.question().sum() == 5 ? 6 : 5; }

  ParentLock gate;
  int runs = 0;
  bool windowOpenWhenRun = true;
};

TEST_F(Gate, AsksTheQuestionOverAKeypadOfNineInThreeRows) {
  engine::TaskScope held;
  held.add(gate.create(counted()));
  auto w = window();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->spec().caption, translation->getString(StringId::GateTitle));
  EXPECT_TRUE(w->spec().modal);
  EXPECT_GE(w->spec().dim.a, 0.5f) << "the screen behind the question is dimmed";
  EXPECT_FALSE(w->spec().draggable);
  auto label = std::dynamic_pointer_cast<engine::gui::Label>(w->widget("question"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), gate.question().text());
  // In whole numbers (n - 1) / 3 * 3 + 1 is the first key of n's row: for n = 5 it is 4 / 3 * 3 +
  // 1 = 4. Each key must share its height with that one.
  for (int n = 1; n <= 9; ++n) {
    auto b = std::dynamic_pointer_cast<engine::gui::Button>(w->widget("BUT_" + std::to_string(n)));
    ASSERT_TRUE(b) << n;
    EXPECT_EQ(b->caption(), std::to_string(n));
    // Rows 1-3, 4-6, 7-9.
    EXPECT_DOUBLE_EQ(b->y, w->widget("BUT_" + std::to_string((n - 1) / 3 * 3 + 1))->y) << n;
  }
  EXPECT_LT(w->widget("BUT_1")->y, w->widget("BUT_4")->y);
  EXPECT_LT(w->widget("BUT_4")->y, w->widget("BUT_7")->y);
}

TEST_F(Gate, TheRightAnswerRunsTheActionOnceTheWindowIsGone) {
  engine::TaskScope held;
  held.add(gate.create(counted()));
  advance(600);
  tap(key(gate.question().sum()));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(windowOpenWhenRun);
  EXPECT_FALSE(gate.isOpen());
}

TEST_F(Gate, AWrongAnswerOnlyClosesAndTheNextGateAsksAgain) {
  engine::TaskScope held;
  held.add(gate.create(counted()));
  advance(600);
  tap(key(wrongAnswer()));
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(gate.isOpen());
  // The same gate object is opened a second time, which shows that a wrong answer does not use it
  // up.
  held.add(gate.create(counted()));
  EXPECT_TRUE(gate.isOpen());
  advance(600);
  tap(key(gate.question().sum()));
  EXPECT_EQ(runs, 1);
}

TEST_F(Gate, ClosesByItselfAfterSevenSecondsAndRunsNothing) {
  engine::TaskScope held;
  held.add(gate.create(counted()));
  // The two checks fall at 6900 and 7100 ms, 100 ms either side of the seven seconds.
  advance(6900);
  EXPECT_TRUE(gate.isOpen());
  advance(200);
  EXPECT_FALSE(gate.isOpen());
  EXPECT_EQ(runs, 0);
}

TEST_F(Gate, ANewGateCancelsTheOlderTimer) {
  engine::TaskScope held;
  held.add(gate.create(counted()));
  advance(5000);
  held.add(gate.create(counted()));
  // Holding the window itself lets the test see it lose its parent later; a search by name could
  // not tell the two windows apart.
  auto newer = window();
  advance(3000);  // past the first gate's 7 s
  EXPECT_NE(newer->parent(), nullptr) << "the older timer must not close the newer window";
  // The second gate opened at 5000 ms, so it is due at 12000. The check above was at 8000, after
  // the first timer's 7000, and this one is at 12100.
  advance(4100);
  EXPECT_EQ(newer->parent(), nullptr);
}

TEST_F(Gate, ATimeoutOfZeroNeverCloses) {
  engine::TaskScope held;
  // Set before create(), as the timeout has to be in place when the window opens.
  gate.timeout = 0;
  held.add(gate.create(counted()));
  advance(20000);
  EXPECT_TRUE(gate.isOpen());
}

TEST_F(Gate, SeveralFingersOnTheKeypadPressAtMostOneAnswer) {
  engine::TaskScope held;
  held.add(gate.create(counted()));
  advance(600);
  const engine::Point right = key(gate.question().sum()), wrong = key(wrongAnswer());
  // A wrong key first, the right one with a second finger while the first is still down.
  touch(engine::TouchPhase::Began, wrong, 1);
  // While the first finger is down the second one presses nothing, so its release on the right key
  // runs no action. The gate closes when the first finger lifts from the wrong key.
  touch(engine::TouchPhase::Began, right, 2);
  touch(engine::TouchPhase::Ended, right, 2);
  touch(engine::TouchPhase::Ended, wrong, 1);
  EXPECT_EQ(runs, 0) << "the second finger pressed nothing; the first closed the gate";
  EXPECT_FALSE(gate.isOpen());

  held.add(gate.create(counted()));
  advance(600);
  const int sum = gate.question().sum();
  // The sum is 8 at most, so the other key is 9, a wrong answer.
  const engine::Point good = key(sum), other = key(sum == 9 ? 1 : 9);
  touch(engine::TouchPhase::Began, good, 1);
  touch(engine::TouchPhase::Began, other, 2);
  touch(engine::TouchPhase::Ended, good, 1);
  // The second finger lifts after the first has already answered and closed the gate; that late
  // release must not add a run.
  touch(engine::TouchPhase::Ended, other, 2);
  EXPECT_EQ(runs, 1);
}

// The inner create() is called while the first answer is still being handled. The old window
// therefore has to be finished with before the action runs, or that answer would close the new
// one. The count goes to 1 and then, with the inner action's 10, to 11.
TEST_F(Gate, AnActionThatOpensTheGateAgainKeepsItsOwnTurn) {
  engine::TaskScope held;
  int chained = 0;
  held.add(gate.create([&] {
    ++chained;
    held.add(gate.create([&] { chained += 10; }));
  }));
  advance(600);
  tap(key(gate.question().sum()));
  EXPECT_EQ(chained, 1);
  EXPECT_TRUE(gate.isOpen());
  advance(600);
  tap(key(gate.question().sum()));
  EXPECT_EQ(chained, 11);
}

TEST_F(Gate, ARightAnswerAfterTheCallerWentRunsNothing) {
  {
    // The scope ends with this block, which stands for a caller that has gone. The window outlives
    // it, so the question can still be answered, but its action no longer runs.
    engine::TaskScope caller;
    caller.add(gate.create(counted()));
  }
  advance(600);
  tap(key(gate.question().sum()));
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(gate.isOpen()) << "the answer still closes the window";
}

// The gate has been constructed but not opened here, so all four orientations are allowed before
// any question is shown.
TEST_F(Gate, AllowsEveryOrientation) {
  EXPECT_EQ(gui->allowedOrientations().size(), 4u);
}

}  // namespace
}  // namespace game::testing
