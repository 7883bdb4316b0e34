// The dock's six places, handed out from the top in the order finds are revealed.
#include <gtest/gtest.h>

#include "game/Scenes/Game/Dock.h"
#include "tests/game/Scenes/Game/DiggingTestBed.h"

namespace game {
namespace {

class DockTest : public testsupport::TempDirTest {};

TEST_F(DockTest, SixPlacesDownTheWholeHeightAndASeventhBelow) {
  testing::DiggingTestBed bed(tmp);
  Dock dock(bed.engine->images(), bed.engine->content());
  // Known before the dock is placed: 96 x 640 pixels scaled to the content height.
  EXPECT_DOUBLE_EQ(dock.getWidth(), 48);
  dock.create(bed.group);
  const double origin = bed.engine->content().screenOriginY();
  const double expected[] = {26.6667, 80, 133.3333, 186.6667, 240, 293.3333, 346.6667};
  for (double y : expected) {
    engine::Point p = dock.nextPosition();
    EXPECT_NEAR(p.x, bed.engine->content().screenOriginX() + 24, 1e-9);
    EXPECT_NEAR(p.y, origin + y, 1e-3);
  }
}

TEST_F(DockTest, ResetStartsAtTheFirstPlaceAgain) {
  testing::DiggingTestBed bed(tmp);
  Dock dock(bed.engine->images(), bed.engine->content());
  dock.create(bed.group);
  dock.nextPosition();
  dock.nextPosition();
  dock.reset();
  EXPECT_NEAR(dock.nextPosition().y, 26.6667, 1e-3);
}

}  // namespace
}  // namespace game
