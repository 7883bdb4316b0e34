// A tiny program over the engine alone: two scenes exercising touches, tweens, timers, keys,
// alerts and scene changes, for the engine's own end-to-end test (no game involved).
#include <memory>

#include "engine/backend/Engine.h"
#include "engine/backend/Program.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/text/FontRegistry.h"

namespace {

using namespace engine;

// The counters sit outside the scenes, which hold only a reference, so they keep their values
// after a scene change and can still be dumped.
struct DemoState {
  int taps = 0;
  int ticks = 0;
  int deletes = 0;
  int answer = 0;
};

// `onPress` is moved into the listener, which owns it once this returns. It runs on Ended alone,
// so a touch that goes from Began to Ended calls it once; the listener returns true for every
// phase.
std::shared_ptr<Rect> button(const GroupPtr& parent, const char* name, double x, double y, Color colour,
                             std::function<void()> onPress) {
  auto r = make<Rect>(parent, x, y, 80, 40);
  r->name = name;
  r->fill = colour;
  r->addTouchListener([onPress = std::move(onPress)](const TouchEvent& e) {
    if (e.phase == TouchPhase::Ended) onPress();
    return true;
  });
  return r;
}

class DemoScene : public Scene {
public:
  DemoScene(Engine& engine, DemoState& state) : engine_(engine), state_(state) {}

  void created(const SceneEvent&) override {
    auto background = make<Rect>(view(), 240, 160, 480, 320);
    background->name = "background";
    background->fill = {0.1f, 0.2f, 0.3f, 1};
    box_ = make<Rect>(view(), 240, 160, 100, 60);
    box_->name = "box";
    box_->fill = {1, 0, 0, 1};
    box_->addTouchListener([this](const TouchEvent& e) {
      if (e.phase == TouchPhase::Began) engine_.input().setFocus(box_, e.id);
      if (e.phase == TouchPhase::Ended) {
        ++state_.taps;
        // Each tap asks for the same x of 300, from the 240 the box was made at, so the box's
        // place cannot tell one tap from several; `taps` can.
        scope().add(engine_.tweens().to(box_, {.x = 300.0, .durationMs = 500, .easing = Easing::OutCubic}));
      }
      return true;
    });
    button(view(), "alertButton", 60, 40, {0, 1, 0, 1}, [this] {
      // The choice is recorded twice: an index of 2 sets `answer` to 2 and adds a rectangle named
      // "answer2" to the view. The rectangle is what tells an index of 0 from no answer, as the
      // field starts at 0.
      scope().add(engine_.showAlert("Hello", "Pick one", {"Yes", "No"}, [this](int index) {
        state_.answer = index;
        make<Rect>(view(), 240, 280, 20, 20)->name = "answer" + std::to_string(index);
      }));
    });
    // "from" travels as a scene parameter: SecondScene appends it, so its rectangle ends up named
    // "second:Demo".
    button(view(), "goButton", 420, 40, {0, 0, 1, 1},
           [this] { engine_.scenes().gotoScene("Second", {SceneEffect::CrossFade, 400, {{"from", "Demo"}}}); });
    auto missing = std::make_shared<Image>(engine_.images(), "Resource/missing.png", 20, 20);
    missing->name = "missing";
    view()->insert(missing);
  }

  void entered(const SceneEvent&) override {
    // A count of 0 repeats until cancelled, so the scope must hold the handle: the callback writes
    // through this scene.
    scope().add(engine_.timers().every(1000, 0, [this](const TimerEvent&) { ++state_.ticks; }));
    // Both phases of DeleteBack return true, but only Down counts; other keys return false.
    scope().add(engine_.input().addKeyListener([this](const KeyEvent& e) {
      if (e.key != Key::DeleteBack) return false;
      if (e.phase == KeyPhase::Down) ++state_.deletes;
      return true;
    }));
  }

private:
  Engine& engine_;
  DemoState& state_;
  std::shared_ptr<Rect> box_;
};

class SecondScene : public Scene {
public:
  void created(const SceneEvent& e) override {
    auto r = make<Rect>(view(), 240, 160, 200, 100);
    r->name = "second";
    r->fill = {1, 1, 0, 1};
    from_ = e.params.value("from", "");
    r->name += ":" + from_;
  }

private:
  std::string from_;
};

struct Demo {
  DemoState state;
};

}  // namespace

int main(int argc, char** argv) {
  auto demo = std::make_shared<Demo>();
  ProgramHooks hooks;
  hooks.identity = {.appName = "Engine demo", .dataFolder = "engine-demo", .stores = {"google"}, .ratingStore = {}};
  hooks.parseFlag = [](const std::vector<std::string>& args, size_t i) { return args[i] == "--demo-flag" ? 1 : 0; };
  // All arguments are ignored: the scenes' coordinates are written for 480 by 320 units.
  hooks.chooseContent = [](const system::DeviceInfo&, int, int) { return ContentConfig{480, 320, ScaleMode::Fit}; };
  hooks.startUp = [demo](Engine& engine) -> std::shared_ptr<void> {
    // The alert's texts; without the file the panel is drawn with no text.
    engine.fonts().registerFont(std::string(kDefaultFont), {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    // Each DemoScene made here gets the same state, so the counts carry on if the scene is made
    // again. The captured `demo` keeps that state alive.
    engine.scenes().registerScene("Demo", [&engine, demo] { return std::make_unique<DemoScene>(engine, demo->state); });
    engine.scenes().registerScene("Second", [] { return std::make_unique<SecondScene>(); });
    engine.setSystemListener([&engine](SystemEvent e) {
      logLine(std::string("system event:\t") + systemEventName(e));
      if (e == SystemEvent::Start) engine.scenes().gotoScene("Demo");
    });
    engine.setUnhandledErrorHandler([](const std::string& m) {
      logLine("demo error: " + m);
      return true;
    });
    return demo;
  };
  // Reads the counters when called, not when the hook is set, through the shared Demo.
  hooks.dumpExtra = [demo](nlohmann::json& d) {
    d["demo"] = {{"taps", demo->state.taps},
                 {"ticks", demo->state.ticks},
                 {"deletes", demo->state.deletes},
                 {"answer", demo->state.answer}};
  };
  return runProgram(argc, argv, hooks);
}
