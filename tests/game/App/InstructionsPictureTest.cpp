// The first launch's instructions picture covers the whole window: once a touch has faded it
// away it is never shown again, so nothing may keep it (or its window-sized texture) alive.
#include <gtest/gtest.h>

#include <functional>

#include "engine/display/Image.h"
#include "game/App.h"
#include "game/Scenes/Game/InstructionsOverlay.h"
#include "tests/game/App/AppTestBed.h"

namespace game::testing {
namespace {

class InstructionsPictureTest : public testsupport::TempDirTest {};

TEST_F(InstructionsPictureTest, IsLetGoOnceFadedAway) {
  AppSetup setup;
  setup.realResources = true;
  setup.flags.startScene = kGameScene;
  AppTestBed bed(tmp, setup);
  bed.start();
  bed.frames(90);
  std::weak_ptr<engine::DisplayObject> picture;
  std::function<void(const engine::DisplayObjectPtr&)> find = [&](const engine::DisplayObjectPtr& o) {
    if (auto image = std::dynamic_pointer_cast<engine::Image>(o); image && image->path() == InstructionsOverlay::kImage)
      picture = image;
    if (auto g = std::dynamic_pointer_cast<engine::Group>(o))
      for (const auto& c : g->children()) find(c);
  };
  find(bed.engine->stage().root());
  ASSERT_FALSE(picture.expired()) << "the first launch shows the instructions";

  const auto& c = bed.engine->content();
  const double now = bed.engine->nowMs();
  bed.engine->input().touch(engine::TouchPhase::Began, c.centerX(), c.centerY(), 1, now);
  bed.engine->input().touch(engine::TouchPhase::Ended, c.centerX(), c.centerY(), 1, now + 30);
  bed.frames(int(InstructionsOverlay::kFadeMs / 1000 * 60) + 10);
  EXPECT_TRUE(picture.expired());
  bed.engine->resize(800, 600);
  bed.frames(2);
}

}  // namespace
}  // namespace game::testing
