// The More Games grid's order and placement, apart from the screen.
#include <gtest/gtest.h>

#include "game/Scenes/MoreGames/MoreGamesGrid.h"

namespace game {
namespace {

// The menu's current app, if there is one, the promoted list, and the ids expected in display
// order with their pop-in positions.
struct OrderCase {
  const char* name;
  std::optional<Json> current;
  Json list;
  std::vector<std::pair<Json, int>> expected;  // id, pop-in position
};

class GridOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(GridOrder, PutsTheMenusAppFirstAndNumbersEveryIdTried) {
  const auto& c = GetParam();
  std::vector<std::pair<Json, int>> got;
  for (const auto& e : gridOrder(c.current, c.list)) got.emplace_back(e.id, e.position);
  EXPECT_EQ(got, c.expected);
}

// Position 1 belongs to the menu's app and stays used up without one, so the list then starts at
// 2. Repeats take no number: with 1 on the menu, the list 2, 1, 2, 2, "2", 3, 3 gives 1, 2, "2"
// and 3 at positions 1 to 4. A list that is not an array adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridOrder,
    ::testing::Values(
        OrderCase{"MenuAppNotInTheList", Json("A"), Json{"B", "C", "D"}, {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}}},
        OrderCase{"MenuAppInTheListOnlyOnce", Json("A"), Json{"A", "B"}, {{"A", 1}, {"B", 2}}},
        OrderCase{"MenuAppInTheMiddle", Json(3), Json{1, 2, 3, 4}, {{3, 1}, {1, 2}, {2, 3}, {4, 4}}},
        // An id is matched by type and value: the string "3" is another app than 3.
        OrderCase{"StringIsNotNumber", Json(3), Json{"3", 4}, {{3, 1}, {"3", 2}, {4, 3}}},
        OrderCase{"NoMenuApp", std::nullopt, Json{1, 2}, {{1, 2}, {2, 3}}},
        OrderCase{"NoList", Json(1), Json("not a list"), {{1, 1}}},
        OrderCase{"AnAppListedTwiceIsShownOnce", Json(1), Json{2, 1, 2, 2, "2", 3, 3},
                  {{1, 1}, {2, 2}, {"2", 3}, {3, 4}}}),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return std::string(p.param.name); });

TEST(GridCursor, FourPerRowAtFixedFractionsOfTheWidthAndRows120Apart) {
  const double width = 570, step = width / 5, iconSize = 80, top = 60;
  GridCursor cursor(4, step, iconSize, top);
  const double fractions[] = {0.14, 0.38, 0.62, 0.86};
  for (int row = 0; row < 2; ++row) {
    for (double f : fractions) {
      // The cursor remembers its place and moves on with each call, so the loops have to run left
      // to right and row by row.
      const auto p = cursor.next();
      EXPECT_NEAR(p.x, f * width, 1e-9) << "row " << row;
      EXPECT_DOUBLE_EQ(p.y, top + row * 120);
    }
  }
  // Six icons fill one row of four and two of the next.
  EXPECT_EQ(cursor.iconCount(), 4);
}

TEST(GridCursor, TwoPerRowAtPointEightAndTwoPointTwoSteps) {
  const double step = 320.0 / 3;
  GridCursor cursor(2, step, 80, 50);
  // With a step of about 106.67 the columns fall at about 85.33 and 234.67, the same distance from
  // both edges of 320. The fifth icon opens the third row, at 50 + 2 * 120 = 290.
  const double expected[][2] = {{0.8, 50}, {2.2, 50}, {0.8, 170}, {2.2, 170}, {0.8, 290}};
  for (const auto& e : expected) {
    const auto p = cursor.next();
    EXPECT_NEAR(p.x, e[0] * step, 1e-9);
    EXPECT_DOUBLE_EQ(p.y, e[1]);
  }
}

TEST(IconsPerRow, TwoOnPortraitFourOnLandscape) {
  EXPECT_EQ(iconsPerRowFor(570, 320), 4);
  EXPECT_EQ(iconsPerRowFor(320, 570), 2);
  // A square area counts as landscape.
  EXPECT_EQ(iconsPerRowFor(400, 400), 4);
}

}  // namespace
}  // namespace game
