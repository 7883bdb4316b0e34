/*
 * Wires the router, tweens, fonts and content area into a Gui whose windows go into a layer under
 * the root. Tests send touches through the router and move time with advance(), which makes one
 * jump and one tween update rather than stepping frames.
 */
#pragma once
// A toolkit over a bare display tree and input router, with touches sent as a finger would.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"
#include "engine/display/Tweens.h"
#include "engine/gui/Gui.h"
#include "engine/input/InputRouter.h"

namespace engine::gui {

class GuiTest : public ::testing::Test {
protected:
  GuiTest() : tweens(clock, errors), input(errors, root) {
    content.configure({570, 320, ScaleMode::Fit});
    content.fitWindow(570, 320);
    root->insert(layer);
    gui = std::make_unique<Gui>(GuiContext{input, tweens, fonts, content, layer});
  }

  bool touch(TouchPhase phase, double x, double y, int id = 1) { return input.touch(phase, x, y, id, clock.nowMs()); }
  void tap(double x, double y, int id = 1) {
    touch(TouchPhase::Began, x, y, id);
    touch(TouchPhase::Ended, x, y, id);
  }
  // Content coordinates of a widget's centre.
  static Point centreOf(const Widget& w) { return w.localToContent({w.widgetWidth() / 2, w.widgetHeight() / 2}); }
  // The centre is only meaningful after the window's layout() has run.
  void tap(const Widget& w, int id = 1) {
    Point p = centreOf(w);
    tap(p.x, p.y, id);
  }
  void advance(double ms) {
    clock.setNow(clock.nowMs() + ms);
    tweens.update();
  }

  // Members are built in this order: tweens needs the clock and errors, input needs root. The Gui
  // comes last, so it is destroyed before the services it refers to.
  ErrorReporter errors;
  Clock clock;
  Tweens tweens;
  FontRegistry fonts;
  ContentArea content;
  GroupPtr root = Group::create();
  GroupPtr layer = Group::create();
  InputRouter input;
  std::unique_ptr<Gui> gui;
};

}  // namespace engine::gui
