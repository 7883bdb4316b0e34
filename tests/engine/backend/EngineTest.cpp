/*
 * Drives a whole engine by hand, without a window, and checks the rules a game relies on: the
 * order of work in a frame, where exceptions go, how alerts and the back key take input, and what
 * a shutdown lets go of. Input reaches the engine in two ways: queued input waits for the next
 * frame, while dispatched input acts at once. Registrations hand back task handles, which the
 * tests keep in a scope or cancel themselves. The later tests need no engine: they check how the
 * command line, the environment and the folder layout become program options.
 */
#include "engine/backend/Engine.h"

#include <gtest/gtest.h>

#include "engine/backend/ProgramOptions.h"
#include "engine/core/Log.h"
#include "engine/display/Shapes.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Gives each test its own temporary folder and a frame clock that runs on from call to call.
class EngineTest : public testsupport::TempDirTest {
protected:
  // Every engine gets the same seed and a 480 by 320 content area, so a 480 by 320 box centred at
  // 240, 160 covers it all and any touch inside lands on it.
  EngineOptions options() {
    EngineOptions o;
    o.files = io::FileSystem(tmp / "d", tmp / "c", tmp / "r");
    o.content = {480, 320, ScaleMode::Fit};
    o.hasSeed = true;
    o.seed = 42;
    return o;
  }
  // The engine is given the absolute time, not the step since the last frame. Two calls with n = 1
  // therefore pass kFrameMs and then 2 * kFrameMs; starting the count again at each call would
  // make time run backwards.
  void frames(Engine& e, int n) {
    for (int i = 0; i < n; ++i) {
      ++frame_;
      e.frame(frame_ * kFrameMs);
    }
  }
  int frame_ = 0;
};

TEST_F(EngineTest, OneFrameRunsInputCompletionsTimersTweensThenFrameListeners) {
  // Declared before the engine and so destroyed after it: the handles in the scope outlive the
  // engine they came from.
  engine::TaskScope held;
  Engine e(options());
  std::vector<std::string> order;
  auto box = make<Rect>(e.overlay(), 240, 160, 480, 320);
  // The comma expression records the call and then returns true, which marks the touch as handled.
  // The handle returned here is dropped, yet the listener goes on hearing touches.
  box->addTouchListener([&](const TouchEvent&) { return order.push_back("input"), true; });
  // Registered in another order than the one expected, so the result can't come from the order of
  // registration. The zero delay and the zero duration make the timer and the tween due in the
  // very first frame.
  held.add(e.timers().after(0, [&] { order.push_back("timer"); }));
  held.add(e.tweens().to(box, {.x = 1.0, .durationMs = 0, .onComplete = [&] { order.push_back("tween"); }}));
  held.add(e.frameListeners().add([&](double) { order.push_back("frame"); }));
  e.mainQueue().post([&] { order.push_back("completion"); });
  e.queueInput(QueuedTouch{TouchPhase::Began, 10, 10, 1});
  frames(e, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "completion", "timer", "tween", "frame"}));
}

// One throwing handler of each kind. A single frame has to get through them all, so an exception
// may cost only the handler that threw it and not the rest of the frame.
TEST_F(EngineTest, ExceptionsInEveryKindOfHandlerReachTheHandlerAndTheLoopGoesOn) {
  engine::TaskScope held;
  Engine e(options());
  std::vector<std::string> seen;
  e.setUnhandledErrorHandler([&](const std::string& m) { return seen.push_back(m), true; });
  auto box = make<Rect>(e.overlay(), 240, 160, 480, 320);
  box->addTouchListener([](const TouchEvent&) -> bool { throw std::runtime_error("touch"); });
  held.add(e.input().addKeyListener([](const KeyEvent&) -> bool { throw std::runtime_error("key"); }));
  e.mainQueue().post([] { throw std::runtime_error("completion 1"); });
  bool secondCompletion = false;
  // Posted behind the one that throws, to show that the remainder of the queue still runs.
  e.mainQueue().post([&] { secondCompletion = true; });
  held.add(e.timers().after(0, [] { throw std::runtime_error("timer"); }));
  held.add(e.tweens().to(box, {.x = 1.0, .durationMs = 0, .onComplete = [] { throw std::runtime_error("tween"); }}));
  held.add(e.frameListeners().add([](double) { throw std::runtime_error("frame"); }));
  e.setSystemListener([](SystemEvent) { throw std::runtime_error("system"); });
  e.queueInput(QueuedTouch{TouchPhase::Began, 10, 10, 1});
  e.queueInput(KeyEvent{Key::DeleteBack, KeyPhase::Down});
  frames(e, 1);
  // Sent directly and not through a frame, which is why its message comes last.
  e.systemEvent(SystemEvent::Suspend);
  EXPECT_EQ(seen, (std::vector<std::string>{"touch", "key", "completion 1", "timer", "tween", "frame", "system"}));
  EXPECT_TRUE(secondCompletion);
}

TEST_F(EngineTest, WithoutAHandlerTheFullMessageIsLogged) {
  engine::TaskScope held;
  LogCapture logs;
  Engine e(options());
  // A message with a path and a position in front, to show that nothing is cut off before it is
  // logged.
  held.add(e.timers().after(0, [] { throw std::runtime_error("C:\\dev\\Scenes\\GameScene.lua:12: whole message"); }));
  frames(e, 1);
  EXPECT_TRUE(logs.contains("C:\\dev\\Scenes\\GameScene.lua:12: whole message"));
}

// The press alone must not quit, since a listener may still want the key; the request comes with
// the release. Each half gets its own frame because queued input waits for one.
TEST_F(EngineTest, UnhandledBackKeyQuitsAfterKeyUp) {
  Engine e(options());
  e.queueInput(KeyEvent{Key::Back, KeyPhase::Down});
  frames(e, 1);
  EXPECT_FALSE(e.quitRequested());
  e.queueInput(KeyEvent{Key::Back, KeyPhase::Up});
  frames(e, 1);
  EXPECT_TRUE(e.quitRequested());
}

TEST_F(EngineTest, AlertIsModalAndAnsweredByTouchOnItsButton) {
  engine::TaskScope held;
  Engine e(options());
  int under = 0, answer = 0;
  auto box = make<Rect>(e.overlay(), 240, 160, 480, 320);
  box->addTouchListener([&](const TouchEvent&) { return ++under, true; });
  // Four buttons are asked for and three are kept. Answers count from 1, so 0 can stand for no
  // answer yet.
  held.add(e.showAlert("T", "M", {"One", "Two", "Three", "Four"}, [&](int i) { answer = i; }));
  ASSERT_EQ(e.alerts().openAlerts().size(), 1u);
  EXPECT_EQ(e.alerts().openAlerts()[0].buttons.size(), 3u);
  auto button = e.stage().modal()->findByName("alertButton3");
  ASSERT_NE(button, nullptr);
  const Bounds b = button->contentBounds();
  // The middle is worked out from the button's real bounds, so the test holds wherever the layout
  // puts it.
  const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
  // A touch beside the buttons neither answers the alert nor reaches the box below it, though that
  // box covers the whole content area.
  e.dispatchInput(QueuedTouch{TouchPhase::Began, 5, 5, 1});
  e.dispatchInput(QueuedTouch{TouchPhase::Ended, 5, 5, 1});
  EXPECT_EQ(answer, 0);
  e.dispatchInput(QueuedTouch{TouchPhase::Began, cx, cy, 1});
  e.dispatchInput(QueuedTouch{TouchPhase::Ended, cx, cy, 1});
  EXPECT_EQ(answer, 3);
  EXPECT_EQ(under, 0);
  EXPECT_FALSE(e.alerts().open());
  // With the alert gone the same point reaches the box again, which proves that the alert was what
  // held the touch back.
  e.dispatchInput(QueuedTouch{TouchPhase::Began, 5, 5, 1});
  EXPECT_EQ(under, 1);
}

TEST_F(EngineTest, BackKeyDismissesAnOpenAlertWithoutAnswerOrQuit) {
  engine::TaskScope held;
  Engine e(options());
  int answer = 0, keys = 0;
  // Returns false, so a back key that got this far would count as unhandled and quit the program.
  // The count staying at 0 shows that the alert takes both the press and the release before any
  // listener.
  held.add(e.input().addKeyListener([&](const KeyEvent&) { return ++keys, false; }));
  held.add(e.showAlert("T", "M", {"OK"}, [&](int i) { answer = i; }));
  e.dispatchInput(KeyEvent{Key::Back, KeyPhase::Down});
  e.dispatchInput(KeyEvent{Key::Back, KeyPhase::Up});
  EXPECT_FALSE(e.alerts().open());
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(keys, 0);
  EXPECT_FALSE(e.quitRequested());
  EXPECT_EQ(e.stage().modal()->numChildren(), 0u);
}

TEST_F(EngineTest, CancellingAnAlertsHandleClosesItWithoutAnswer) {
  Engine e(options());
  int answer = 0;
  TaskHandle first = e.showAlert("First", "M", {"OK"}, [&](int i) { answer = i; });
  // Adds 10 to tell the two alerts apart: 11 is the first button of the second alert, while 1
  // would have come from the cancelled one.
  TaskHandle second = e.showAlert("Second", "M", {"OK"}, [&](int i) { answer = 10 + i; });
  first.cancel();
  ASSERT_EQ(e.alerts().openAlerts().size(), 1u);
  EXPECT_EQ(e.alerts().openAlerts()[0].title, "Second");
  EXPECT_EQ(e.stage().modal()->numChildren(), 1u) << "the cancelled alert's panel is gone";
  EXPECT_TRUE(e.alerts().press(1));
  EXPECT_EQ(answer, 11);
  EXPECT_FALSE(second.active()) << "an answered alert's handle has run out";
  second.cancel();  // harmless once answered
  first.cancel();
  // A cancelled alert stays in the history although it is no longer open.
  EXPECT_EQ(e.alerts().history().size(), 2u);
}

TEST_F(EngineTest, ACancelledTouchListenerHearsNothingMoreEvenDuringTheSameTouch) {
  Engine e(options());
  std::vector<std::string> heard;
  auto box = make<Rect>(e.overlay(), 240, 160, 480, 320);
  // Declared ahead of the first listener, whose lambda captures it by reference, and filled only
  // once the second listener is added.
  TaskHandle second;
  TaskHandle first = box->addTouchListener([&](const TouchEvent&) {
    heard.push_back("first");
    second.cancel();
    // Unhandled, so the touch would go on to the second listener if that had not just been
    // cancelled.
    return false;
  });
  second = box->addTouchListener([&](const TouchEvent&) { return heard.push_back("second"), true; });
  e.dispatchInput(QueuedTouch{TouchPhase::Began, 5, 5, 1});
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
  first.cancel();
  EXPECT_FALSE(box->hasTouchListeners());
  e.dispatchInput(QueuedTouch{TouchPhase::Began, 5, 5, 2});
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(EngineTest, AlertHistoryKeepsEveryAlertWithItsAnswer) {
  engine::TaskScope held;
  Engine e(options());
  // An alert may be shown without a callback; its answer is still kept in the history.
  held.add(e.showAlert("First", "M", {"A", "B"}, nullptr));
  e.alerts().press(2);
  held.add(e.showAlert("Second", "M", {"OK"}, nullptr));
  e.dispatchInput(KeyEvent{Key::Back, KeyPhase::Down});
  e.dispatchInput(KeyEvent{Key::Back, KeyPhase::Up});
  held.add(e.showAlert("Third", "M", {"OK"}, nullptr));
  const auto& h = e.alerts().history();
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[0].answer, 2);
  EXPECT_EQ(h[1].answer, 0) << "dismissed by the back key";
  // An open alert and a dismissed one both have answer 0, so the history alone can't tell them
  // apart; the list of open alerts does.
  EXPECT_EQ(h[2].answer, 0) << "still open";
  EXPECT_EQ(e.alerts().openAlerts().size(), 1u);
}

TEST_F(EngineTest, SeedFixesTheRandomSequence) {
  Engine a(options()), b(options());
  EXPECT_EQ(a.random()(), b.random()());
}

TEST_F(EngineTest, OpenedUrlsAreRecordedAndUnsafeOnesRefused) {
  Engine e(options());
  EXPECT_TRUE(e.openUrl("https://example.org/x"));
  // A refused address gives false and leaves no entry in the list of opened ones.
  EXPECT_FALSE(e.openUrl("file:///etc/passwd"));
  EXPECT_EQ(e.openedUrls(), (std::vector<std::string>{"https://example.org/x"}));
}

// The closures share ownership of one object, and a weak pointer shows when the last of them is
// gone. The scope still holds its handles at that point, so a live handle must not keep its
// closure alive.
TEST_F(EngineTest, ShutdownReleasesWhatTheGameRegistered) {
  engine::TaskScope held;
  auto game = std::make_shared<int>(0);
  std::weak_ptr<int> weak = game;
  {
    Engine e(options());
    e.setSystemListener([game](SystemEvent) {});
    held.add(e.frameListeners().add([game](double) {}));
    held.add(e.input().addKeyListener([game](const KeyEvent&) { return false; }));
    e.scenes().registerScene("S", [] { return std::make_unique<Scene>(); });
    e.scenes().gotoScene("S");
    // From here on only the registered closures own the object.
    game.reset();
    e.shutdown();
    // Checked while the engine still exists, so it is the shutdown that released the closures and
    // not the destructor.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(e.stage().scenes()->numChildren(), 0u);
  }
}

// The stores the parser is told to accept. Their order also shows in its error message.
const std::vector<std::string> kStores = {"google", "amazon"};

TEST(ProgramOptions, DataAndCacheDirsFollowXdgWithHomeFallback) {
  auto env = [](std::map<std::string, std::string> vars) {
    // Stands in for getenv, with a null pointer for a variable that isn't set. The map is captured
    // by value because the returned text points into it and must last as long as the function
    // does.
    return [vars](const char* n) -> const char* {
      auto it = vars.find(n);
      return it == vars.end() ? nullptr : it->second.c_str();
    };
  };
  EXPECT_EQ(defaultDocumentsDir(env({{"HOME", "/h"}}), "dig"), "/h/.local/share/dig");
  EXPECT_EQ(defaultCachesDir(env({{"HOME", "/h"}}), "dig"), "/h/.cache/dig");
  EXPECT_EQ(defaultDocumentsDir(env({{"HOME", "/h"}, {"XDG_DATA_HOME", "/x"}}), "dig"), "/x/dig");
  // A relative path in the variable is ignored and the home folder used instead, as the XDG rules
  // ask.
  EXPECT_EQ(defaultCachesDir(env({{"HOME", "/h"}, {"XDG_CACHE_HOME", "rel"}}), "dig"), "/h/.cache/dig");
}

class ResourceDirChoice : public testsupport::TempDirTest {};

TEST_F(ResourceDirChoice, FlagThenInstalledLayoutThenBuildTreeThenBesideTheProgram) {
  const auto prefix = tmp / "usr";
  const auto build = tmp / "build";
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::create_directories(build / "resources");
  const std::filesystem::path program = prefix / "bin" / "dig";
  // Nothing installed yet: the build's tree, or with none the folder beside the program.
  EXPECT_EQ(chooseResourceDir(std::nullopt, program, "dig", build / "resources"), build / "resources");
  // A build tree that doesn't exist counts the same as none at all.
  EXPECT_EQ(chooseResourceDir(std::nullopt, program, "dig", build / "gone"), prefix / "bin" / "resources");
  EXPECT_EQ(chooseResourceDir(std::nullopt, program, "dig", std::nullopt), prefix / "bin" / "resources");
  // Installed: share/FOLDER beside bin/ wins over the build's tree, and the flag over both.
  std::filesystem::create_directories(prefix / "share" / "dig");
  EXPECT_EQ(chooseResourceDir(std::nullopt, program, "dig", build / "resources"), prefix / "share" / "dig");
  // This folder was never created: the flag is taken as given, without a look at the disk.
  EXPECT_EQ(chooseResourceDir(tmp / "mine", program, "dig", build / "resources"), tmp / "mine");
  // A program in a games folder finds the installed share folder just as one in bin does.
  EXPECT_EQ(chooseResourceDir(std::nullopt, prefix / "games" / "dig", "dig", build / "resources"), prefix / "share" / "dig");
  // The build's own program (not in a bin/ folder) keeps its tree, whatever lies beside it.
  std::filesystem::create_directories(build / "share" / "dig");
  EXPECT_EQ(chooseResourceDir(std::nullopt, build / "game" / "dig", "dig", build / "resources"), build / "resources");
}

TEST(ProgramOptions, ParsesEveryEngineFlag) {
  std::string error;
  const auto o = parseProgramArgs(
      {"prog", "--headless", "--script", "-", "--seed", "9", "--data-dir", "D", "--cache-dir", "C", "--resources", "R",
       "--device", "iPhone", "--pixels", "640x1136", "--inches", "4", "--store", "amazon", "--locale", "de_AT",
       "--package", "p.q", "--preview", "--today", "2024-02-29", "--window", "800x600", "--installed", "a,b",
       "--browser", "--safe-area", "132,0,132,63", "--late-resources", "L"},
      kStores, nullptr, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(*o->script, "-");
  EXPECT_EQ(*o->seed, 9u);
  EXPECT_EQ(o->device.model, "iPhone");
  EXPECT_EQ(o->device.pixelHeight, 1136);
  EXPECT_EQ(*o->device.displayInches, 4);
  EXPECT_EQ(o->device.store, "amazon");
  EXPECT_EQ(o->device.locale, "de_AT");
  // Not a flag of its own: the language is taken from the front of the locale, de from de_AT.
  EXPECT_EQ(o->device.language, "de");
  EXPECT_EQ(o->device.packageName, "p.q");
  EXPECT_TRUE(o->device.preview);
  // 2024 is a leap year, so the 29th of February exists; the same day in 2023 is among the
  // rejected values below.
  EXPECT_EQ(o->today->day, 29);
  EXPECT_EQ(o->windowWidth, 800);
  EXPECT_EQ(o->installed, "a,b");
  EXPECT_TRUE(o->device.browser);
  EXPECT_EQ(o->safeInsets, (Insets{132, 0, 132, 63}));
  EXPECT_EQ(*o->lateResources, "L");
}

TEST(ProgramOptions, RejectsBadValues) {
  // Besides malformed values this holds two flags that depend on others: the script and the late
  // resources were accepted above next to further flags, but fail on their own.
  const std::vector<std::vector<std::string>> cases = {
      {"p", "--seed", "-1"},      {"p", "--store", "ebay"},   {"p", "--today", "2023-02-29"},
      {"p", "--pixels", "0x10"},  {"p", "--inches", "nan"},   {"p", "--window"},
      {"p", "--safe-area", "1,2,3"}, {"p", "--safe-area", "1,2,3,-4"}, {"p", "--safe-area", "1,2,3,4,5"},
      {"p", "--late-resources", "L"},
      {"p", "--locale", "C"},     {"p", "--script", "x"},
  };
  for (const auto& args : cases) {
    // Fresh for each case, so a message left by an earlier one can't pass for this one's.
    std::string error;
    EXPECT_FALSE(parseProgramArgs(args, kStores, nullptr, &error)) << args[1];
    EXPECT_FALSE(error.empty());
  }
}

TEST(ProgramOptions, TheStoreIsOneOfTheProgramsOwnOrNone) {
  std::string error;
  // The word none is accepted even when the program has no stores.
  EXPECT_EQ(parseProgramArgs({"p", "--store", "none"}, {}, nullptr, &error)->device.store, "none");
  EXPECT_EQ(parseProgramArgs({"p", "--store", "google"}, kStores, nullptr, &error)->device.store, "google");
  EXPECT_FALSE(parseProgramArgs({"p", "--store", "google"}, {}, nullptr, &error));
  // The message is built from the list passed in: an empty one leaves just none, while two stores
  // give "google, amazon or none".
  EXPECT_EQ(error, "--store wants none, not google");
  EXPECT_FALSE(parseProgramArgs({"p", "--store", "ebay"}, kStores, nullptr, &error));
  EXPECT_EQ(error, "--store wants google, amazon or none, not ebay");
}

}  // namespace
}  // namespace engine
