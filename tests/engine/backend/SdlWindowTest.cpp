// The window backend in this process, on SDL's offscreen video driver with the software
// renderer (no display, no GL): resizing re-fits the content area, and mouse, finger, key
// and focus events become the engine's touches, keys and system events through it; a frame
// is presented only when it would look different from the last one presented.
#include "engine/backend/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "engine/backend/Engine.h"
#include "engine/backend/ProgramRun.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "tests/engine/display/TestImages.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

struct Seen {
  TouchPhase phase;
  int id;
  double x, y;
};

class SdlWindowTest : public testsupport::TempDirTest {
public:
  static EngineOptions options(const testsupport::TempDir& tmp) {
    EngineOptions o;
    o.files = io::FileSystem(tmp / "d", tmp / "c", tmp / "r");
    o.content = {480, 320, ScaleMode::Fit};
    o.windowPixelWidth = 960;
    o.windowPixelHeight = 640;
    o.headless = false;
    return o;
  }

protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    engine_ = std::make_unique<Engine>(options(tmp));
    window_ = std::make_unique<SdlWindow>(*engine_, "test", 960, 640, [this] { return ticks_; });
    ASSERT_TRUE(window_->ok()) << SDL_GetError();
    // Everything the content area shows, noting each touch.
    auto all = make<Rect>(engine_->overlay(), 240, 160, 2000, 2000);
    all_ = all;
    all->addTouchListener([this](const TouchEvent& e) { return seen.push_back({e.phase, e.id, e.x, e.y}), true; });
    engine_->setSystemListener([this](SystemEvent e) { system.push_back(e); });
  }
  void TearDown() override {
    window_.reset();
    engine_.reset();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    unsetenv("SDL_VIDEODRIVER");
  }
  void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  void key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    push(e);
  }
  void windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
  }

  // Runs `n` frames and returns how many of them presented.
  long presentsOver(int n) {
    const long before = window_->presents();
    for (int i = 0; i < n; ++i) EXPECT_TRUE(window_->frame());
    return window_->presents() - before;
  }

  // The window's clock, moved by the tests instead of sleeping.
  Uint64 ticks_ = 1000;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SdlWindow> window_;
  std::vector<Seen> seen;
  std::vector<SystemEvent> system;
  DisplayObjectPtr all_;
};

TEST_F(SdlWindowTest, ResizeRefitsTheContentAreaAndTouchesFollowIt) {
  EXPECT_DOUBLE_EQ(engine_->content().pixelsPerUnit(), 2);
  SDL_SetWindowSize(window_->window(), 700, 300);
  windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  ASSERT_TRUE(window_->frame());
  EXPECT_EQ(engine_->content().windowPixelWidth(), 700);
  EXPECT_DOUBLE_EQ(engine_->content().pixelsPerUnit(), 300.0 / 320);
  EXPECT_NEAR(engine_->content().screenOriginX(), -(700 / (300.0 / 320) - 480) / 2, 1e-9);

  // The window's centre is the content's centre; its left edge lies in the spare strip.
  mouse(SDL_MOUSEBUTTONDOWN, 350, 150);
  mouse(SDL_MOUSEMOTION, 0, 150);
  mouse(SDL_MOUSEBUTTONUP, 0, 150);
  ASSERT_TRUE(window_->frame());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_NEAR(seen[0].x, 240, 1e-9);
  EXPECT_NEAR(seen[0].y, 160, 1e-9);
  EXPECT_NEAR(seen[1].x, engine_->content().screenOriginX(), 1e-9);
  EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
  for (const auto& s : seen) EXPECT_EQ(s.id, 1) << "the mouse is finger 1";
}

TEST_F(SdlWindowTest, FingersAreToldApartAndTheMouseCopiesOfTouchesIgnored) {
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f);
  mouse(SDL_MOUSEBUTTONDOWN, 480, 320, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERMOTION, 77, 0.75f, 0.5f);
  finger(SDL_FINGERUP, 78, 0.25f, 0.5f);
  finger(SDL_FINGERUP, 77, 0.75f, 0.5f);
  finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f);  // never went down
  ASSERT_TRUE(window_->frame());
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].id, seen[2].id);
  EXPECT_EQ(seen[0].id, seen[4].id);
  EXPECT_NE(seen[0].id, seen[1].id);
  EXPECT_NE(seen[0].id, 1) << "finger numbers never clash with the mouse";
  EXPECT_NEAR(seen[0].x, 240, 1e-9);
  EXPECT_NEAR(seen[1].x, 120, 1e-9);
  EXPECT_NEAR(seen[2].x, 360, 1e-9);
  EXPECT_EQ(seen[4].phase, TouchPhase::Ended);
  EXPECT_EQ(engine_->input().activeTouches(), 0u);
}

TEST_F(SdlWindowTest, FocusSuspendsAndResumesAndEscapeIsTheBackKey) {
  engine::TaskScope held;
  int deletes = 0;
  held.add(engine_->input().addKeyListener([&](const KeyEvent& e) {
    if (e.key != Key::DeleteBack) return false;
    deletes += e.phase == KeyPhase::Down;
    return true;
  }));
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  key(SDL_KEYDOWN, SDLK_BACKSPACE);
  key(SDL_KEYUP, SDLK_BACKSPACE);
  ASSERT_TRUE(window_->frame());
  EXPECT_EQ(system, (std::vector<SystemEvent>{SystemEvent::Suspend, SystemEvent::Resume}));
  EXPECT_EQ(deletes, 1);
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYUP, SDLK_ESCAPE);
  EXPECT_FALSE(window_->frame()) << "the back key's default action ends the run";
  EXPECT_EQ(engine_->quitReason(), "back key");
}

TEST_F(SdlWindowTest, AStillScreenPresentsNothingAndAnyChangeBringsTheNextPresent) {
  engine::TaskScope held;
  // Touched, it turns red: a touch that changes what is shown.
  auto marker = make<Rect>(engine_->overlay(), 100, 100, 20, 20);
  marker->addTouchListener([&](const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) marker->setFillColor(1, 0, 0);
    return true;
  });
  EXPECT_EQ(presentsOver(1), 1) << "the first picture";
  EXPECT_EQ(presentsOver(100), 0) << "nothing moved";
  EXPECT_FALSE(engine_->idleMs()) << "nothing to wake for but an event";

  mouse(SDL_MOUSEBUTTONDOWN, 200, 200);
  EXPECT_EQ(presentsOver(1), 1) << "a touch";
  EXPECT_EQ(presentsOver(20), 0);
  mouse(SDL_MOUSEBUTTONUP, 200, 200);
  mouse(SDL_MOUSEBUTTONDOWN, 600, 400);
  EXPECT_EQ(presentsOver(1), 0) << "touches that change nothing shown";
  ASSERT_EQ(seen.size(), 1u) << "yet they were delivered";

  held.add(engine_->timers().after(400, [&] { marker->x += 5; }));
  EXPECT_EQ(presentsOver(1), 0) << "a timer waiting changes nothing yet";
  ASSERT_TRUE(engine_->idleMs());
  EXPECT_GT(*engine_->idleMs(), 300) << "the loop sleeps until the timer is due";
  EXPECT_LE(*engine_->idleMs(), 400);
  ticks_ += 405;
  EXPECT_EQ(presentsOver(1), 1) << "a timer firing";
  EXPECT_EQ(presentsOver(20), 0);

  held.add(engine_->tweens().to(all_, {.x = 250, .durationMs = 30}));
  ticks_ += 5;
  EXPECT_EQ(presentsOver(1), 1) << "a tween step";
  ASSERT_TRUE(engine_->idleMs());
  EXPECT_EQ(*engine_->idleMs(), 0) << "a running tween needs the next frame at once";
  ticks_ += 40;
  EXPECT_EQ(presentsOver(1), 1) << "the tween's last step";
  EXPECT_EQ(presentsOver(20), 0) << "still again once the tween is over";

  // A completion from a worker thread wakes a loop that sleeps for events.
  std::thread worker([&] {
    SDL_Delay(20);
    engine_->mainQueue().post([&] { marker->x += 5; });
  });
  EXPECT_EQ(SDL_WaitEventTimeout(nullptr, 5000), 1) << "woken by the completion";
  worker.join();
  EXPECT_EQ(presentsOver(1), 1) << "a completion";
  EXPECT_EQ(presentsOver(20), 0);

  windowEvent(SDL_WINDOWEVENT_EXPOSED);
  EXPECT_EQ(presentsOver(1), 1) << "the window system lost the picture: the same one again";
}

// A slow motion (a pulse, a bob) presents when what is shown has moved a pixel or its colour
// more than a level since the last present, not at every frame it moves by less.
TEST_F(SdlWindowTest, MotionUnderAPixelPresentsOnlyOnceItAddsUp) {
  ASSERT_TRUE(testing::writePng(tmp / "r" / "blue.png", 20, 20, 0, 0, 255));
  // At 2 pixels a unit, both start on whole pixels.
  auto marker = make<Rect>(engine_->overlay(), 100, 100, 20, 20);
  auto picture = std::make_shared<Image>(engine_->images(), "blue.png");
  picture->x = 300;
  picture->y = 100;
  picture->alpha = 0.5;
  engine_->overlay()->insert(picture);
  double step = 0;
  float fade = 0;
  auto moving = engine_->frameListeners().add([&](double) {
    marker->x += step;
    picture->alpha += fade;
  });
  EXPECT_EQ(presentsOver(1), 1);

  step = 0.15;  // 0.3 pixels a frame
  EXPECT_EQ(presentsOver(3), 0) << "0.3, 0.6 and 0.9 pixels from the picture shown";
  EXPECT_EQ(presentsOver(1), 1) << "1.2 pixels";
  EXPECT_EQ(presentsOver(4), 1) << "1.2 pixels on from there";
  step = 0;

  fade = 0.45f / 255;
  EXPECT_EQ(presentsOver(2), 0) << "less than a level of alpha";
  EXPECT_EQ(presentsOver(3), 1) << "two levels";
  fade = 0;
  EXPECT_EQ(presentsOver(20), 0);
  moving.cancel();
}

// Textures are told apart by serial, not address: one freed and another made at the same
// address (as an allocator often does) is a new picture.
TEST_F(SdlWindowTest, APictureReplacedAtTheSameAddressIsPresented) {
  ASSERT_TRUE(testing::writePng(tmp / "r" / "blue.png", 20, 20, 0, 0, 255));
  ASSERT_TRUE(testing::writePng(tmp / "r" / "green.png", 20, 20, 0, 255, 0));
  auto show = [&](const char* file) {
    engine_->overlay()->removeAll();
    auto picture = std::make_shared<Image>(engine_->images(), file);
    picture->x = 300;
    picture->y = 100;
    engine_->overlay()->insert(picture);
    engine_->requestRedraw();
  };
  show("blue.png");
  EXPECT_EQ(presentsOver(1), 1);
  show("green.png");
  EXPECT_EQ(presentsOver(1), 1) << "another picture in the same place";
  EXPECT_EQ(window_->textures().count(), 1u) << "the blue one's texture is gone";
  show("green.png");
  EXPECT_EQ(presentsOver(1), 1) << "the same file, read and made into a texture again";

  // The same comparison the window makes, with the address reused for certain.
  DrawRecording shown, next;
  auto* texture = reinterpret_cast<SDL_Texture*>(std::uintptr_t(0x1000));
  shown.add({.kind = DrawCall::Kind::Copy, .texture = texture, .serial = 1, .dst = {0, 0, 20, 20}});
  next.add({.kind = DrawCall::Kind::Copy, .texture = texture, .serial = 1, .dst = {0, 0, 20, 20}});
  EXPECT_TRUE(next.looksLike(shown));
  next.clear();
  next.add({.kind = DrawCall::Kind::Copy, .texture = texture, .serial = 2, .dst = {0, 0, 20, 20}});
  EXPECT_FALSE(next.looksLike(shown));
}

// Suspended, the window draws and presents nothing and the game's clock stands still,
// however long real time runs; the picture comes back with the resume.
TEST_F(SdlWindowTest, ASuspendedGamePresentsNothingAndItsClockWaits) {
  engine::TaskScope held;
  EXPECT_EQ(presentsOver(1), 1);
  bool fired = false;
  held.add(engine_->timers().after(60, [&] { fired = true; }));
  held.add(engine_->tweens().to(all_, {.x = 400, .durationMs = 60}));
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(window_->frame());
  const double asleepAt = engine_->nowMs();
  const long long rendered = engine_->renderedFrames();
  ticks_ += 120;
  EXPECT_EQ(presentsOver(10), 0) << "nothing is presented while suspended";
  EXPECT_EQ(engine_->renderedFrames(), rendered) << "nor rendered";
  EXPECT_FALSE(engine_->idleMs()) << "the loop sleeps until the system wakes it";
  EXPECT_EQ(engine_->nowMs(), asleepAt);
  EXPECT_FALSE(fired);
  EXPECT_LT(all_->x, 400);

  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(presentsOver(1), 1) << "the resume draws again";
  EXPECT_LT(engine_->nowMs() - asleepAt, 60) << "the 120 ms asleep never reached the clock";
  ticks_ += 80;
  presentsOver(1);
  EXPECT_TRUE(fired);
  EXPECT_EQ(all_->x, 400);
}

// F11 and the window manager's maximise both ask for the whole screen; F11 again gives the
// window back. The content area follows the new size each time.
TEST_F(SdlWindowTest, F11AndMaximiseToggleFullscreen) {
  ASSERT_FALSE(window_->fullscreen());
  key(SDL_KEYDOWN, SDLK_F11);
  key(SDL_KEYUP, SDLK_F11);
  ASSERT_TRUE(window_->frame());
  EXPECT_TRUE(window_->fullscreen()) << SDL_GetError();
  key(SDL_KEYDOWN, SDLK_F11);
  ASSERT_TRUE(window_->frame());
  EXPECT_FALSE(window_->fullscreen());
  windowEvent(SDL_WINDOWEVENT_MAXIMIZED);
  ASSERT_TRUE(window_->frame());
  EXPECT_TRUE(window_->fullscreen());
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(SDL_GetRenderer(window_->window()), &w, &h);
  EXPECT_EQ(engine_->content().windowPixelWidth(), w);
  EXPECT_EQ(engine_->content().windowPixelHeight(), h);
}

// SDL's list of hints has no lock and the audio device's thread reads it: the window's hints
// are all set before the audio opens, as the program makes its platform and then its window.
TEST(SdlWindowHints, AreSetBeforeTheAudioOpens) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // As the window tests do: without it the offscreen driver loads Mesa through EGL, whose
  // allocations LeakSanitizer reports at exit.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_ResetHint(SDL_HINT_TOUCH_MOUSE_EVENTS);
  struct Change {
    std::string value;
    bool audioOpen;
  };
  std::vector<Change> changes;
  const SDL_HintCallback note = [](void* seen, const char*, const char*, const char* value) {
    static_cast<std::vector<Change>*>(seen)->push_back({value ? value : "", Mix_QuerySpec(nullptr, nullptr, nullptr) != 0});
  };
  SDL_AddHintCallback(SDL_HINT_TOUCH_MOUSE_EVENTS, note, &changes);
  {
    testsupport::TempDir tmp;
    Engine engine(SdlWindowTest::options(tmp), [](Engine& e) { return makeWindowPlatform(e); });
    EXPECT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the audio is open";
    SdlWindow window(engine, "test", 960, 640);
    ASSERT_TRUE(window.ok()) << SDL_GetError();
  }
  SDL_DelHintCallback(SDL_HINT_TOUCH_MOUSE_EVENTS, note, &changes);
  ASSERT_GE(changes.size(), 2u) << "the hint was set";
  EXPECT_EQ(changes.back().value, "0");
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_FALSE(changes[i].audioOpen) << "set to '" << changes[i].value << "' with the audio open";
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_VIDEODRIVER");
}

// SIGTERM and SIGINT end a window's run as closing the window does: the run ends normally,
// with the exit event. The signal is raised before the run's first frame, so nothing here
// waits on the machine's clock.
class WindowRunSignal : public testsupport::TempDirTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowRunSignal, EndsTheRunWithTheExitEvent) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // As runProgram does: from here on a termination signal is a quit request.
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  std::vector<SystemEvent> events;
  auto run = std::make_unique<ProgramRun>();
  EngineOptions o = SdlWindowTest::options(tmp);
  run->windowWidth = o.windowPixelWidth;
  run->windowHeight = o.windowPixelHeight;
  run->engine = std::make_unique<Engine>(std::move(o));
  run->engine->setSystemListener([&](SystemEvent e) { events.push_back(e); });
  ASSERT_EQ(std::raise(GetParam()), 0);
  EXPECT_EQ(runWindow(std::move(run)), 0);
  EXPECT_EQ(events, (std::vector<SystemEvent>{SystemEvent::Start, SystemEvent::Exit}));
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  unsetenv("SDL_VIDEODRIVER");
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowRunSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& signal) {
                           return std::string(signal.param == SIGTERM ? "Sigterm" : "Sigint");
                         });

}  // namespace
}  // namespace engine
