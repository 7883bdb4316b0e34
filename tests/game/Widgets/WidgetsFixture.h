#pragma once
// A headless engine with the toolkit on its overlay, the game's state and strings, and a
// virtual clock moved frame by frame, for the gate and the toasts.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/backend/Engine.h"
#include "engine/gui/Gui.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/Translation.h"

namespace game::testing {

class WidgetsTest : public ::testing::Test {
protected:
  WidgetsTest() {
    engine::EngineOptions o;
    o.content = {570, 320, engine::ScaleMode::Fit};
    o.windowPixelWidth = 570;
    o.windowPixelHeight = 320;
    o.hasSeed = true;
    o.seed = 11;
    engine = std::make_unique<engine::Engine>(std::move(o));
    translation.emplace("en_US", state);
    gui.emplace(engine::gui::GuiContext{engine->input(), engine->tweens(), engine->fonts(), engine->content(),
                                        engine->overlay()});
  }
  ~WidgetsTest() override { engine->shutdown(); }

  void advance(double ms) {
    const double end = engine->nowMs() + ms;
    while (engine->nowMs() + engine::kFrameMs <= end + 1e-9) engine->frame(engine->nowMs() + engine::kFrameMs);
    if (engine->nowMs() < end) engine->frame(end);
  }
  void touch(engine::TouchPhase phase, engine::Point p, int id = 1) {
    engine->dispatchInput(engine::QueuedTouch{phase, p.x, p.y, id});
  }
  void tap(engine::Point p, int id = 1) {
    touch(engine::TouchPhase::Began, p, id);
    touch(engine::TouchPhase::Ended, p, id);
  }
  // Content coordinates of a widget's centre.
  static engine::Point centreOf(const engine::gui::Widget& w) {
    return w.localToContent({w.widgetWidth() / 2, w.widgetHeight() / 2});
  }

  std::unique_ptr<engine::Engine> engine;
  GlobalState state;
  std::optional<Translation> translation;
  std::optional<engine::gui::Gui> gui;
};

}  // namespace game::testing
