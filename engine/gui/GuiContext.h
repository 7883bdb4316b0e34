#pragma once
// What the toolkit draws with and listens through; all owned by the engine context.
#include "engine/display/ContentArea.h"
#include "engine/display/Group.h"
#include "engine/display/Tweens.h"
#include "engine/input/InputRouter.h"
#include "engine/text/FontRegistry.h"

namespace engine::gui {

struct GuiContext {
  InputRouter& input;
  Tweens& tweens;
  FontRegistry& fonts;
  const ContentArea& content;
  GroupPtr layer;  // where windows are shown (normally the stage's overlay)
};

}  // namespace engine::gui
