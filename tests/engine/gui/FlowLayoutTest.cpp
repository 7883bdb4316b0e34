/*
 * Checks flowLayout(), which places items in rows from their sizes, the room's width and a gap,
 * and returns each item's row and position plus the total height.
 */
#include "engine/gui/FlowLayout.h"

#include <gtest/gtest.h>

namespace engine::gui {
namespace {

TEST(FlowLayout, KeypadOfNineInThreeRows) {
  std::vector<FlowItem> items;
  for (int n = 1; n <= 9; ++n) items.push_back({70, 40, n == 4 || n == 7});
  // Each row is full after three buttons, since a fourth would need 310 of the 260 units. The
  // forced break at 4 and 7 falls on the same spot and must still start one row, not two.
  auto r = flowLayout(items, 260, 10);
  // Three 70-wide buttons with 10 between them: 230, centred in 260.
  for (int n = 1; n <= 9; ++n) {
    const auto& p = r.places[size_t(n - 1)];
    EXPECT_EQ(p.row, (n - 1) / 3) << n;
    EXPECT_DOUBLE_EQ(p.x, 15 + ((n - 1) % 3) * 80) << n;
    EXPECT_DOUBLE_EQ(p.y, ((n - 1) / 3) * 50) << n;
  }
  EXPECT_DOUBLE_EQ(r.height, 140);
}

TEST(FlowLayout, RowsBreakWhenFullAndItemsCentreVertically) {
  struct Case {
    std::vector<FlowItem> items;
    double width;
    std::vector<int> rows;
    std::vector<double> ys;
    double height;
  };
  // In the first case 100 + 10 + 100 fills 210 exactly and still fits. The 20-high item is centred
  // in the 40-high row at y 10, and the next row starts at 40 + 10.
  const Case cases[] = {
      {{{100, 20}, {100, 40}, {100, 20}}, 210, {0, 0, 1}, {10, 0, 50}, 70},
      {{{300, 20}, {50, 20}}, 200, {0, 1}, {0, 30}, 50},  // wider than the room: alone on its row
      {{{50, 20, true}, {50, 20}}, 200, {0, 0}, {0, 0}, 20},  // a break before the first item makes no empty row
      {{}, 200, {}, {}, 0},
  };
  for (const auto& c : cases) {
    auto r = flowLayout(c.items, c.width, 10);
    ASSERT_EQ(r.places.size(), c.items.size());
    for (size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(r.places[i].row, c.rows[i]) << i;
      EXPECT_DOUBLE_EQ(r.places[i].y, c.ys[i]) << i;
    }
    EXPECT_DOUBLE_EQ(r.height, c.height);
  }
  // Plain centring would give (200 - 300) / 2 = -50.
  auto wide = flowLayout({{300, 20}}, 200, 10);
  EXPECT_DOUBLE_EQ(wide.places[0].x, 0) << "an item wider than the room starts at the left edge";
}

}  // namespace
}  // namespace engine::gui
