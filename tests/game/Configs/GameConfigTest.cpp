/*
 * Builds a GameConfig from a locale and a content size and compares its tables with fixed
 * expectations: drop icons, dinosaur pieces, file paths, dig boxes, texts and switches. The tests
 * construct their own config, so what one of them changes cannot reach another. Lookups by slot,
 * entry or dinosaur kind count from 1 while the vectors count from 0, hence the repeated "- 1" in
 * the indexes. Most cases read the config as constructed. The dig box, title and switch cases also
 * call the methods that apply a size or copy settings into a GlobalState.
 */
#include <set>

#include <gtest/gtest.h>

#include "game/Classes/GlobalState.h"
#include "game/Configs/GameConfig.h"

namespace game {
namespace {

TEST(GameConfigTest, SlotTableSamplesAndEnds) {
  GameConfig c("en_US", 570, 320);
  struct Case {
    int slot;
    std::optional<int> image;
  };
  // Images are ranked as decimal text, not as numbers: 0, 1, 10, 12, 14, 16, 17, 18, 19, 2, so
  // image 2 sits in slot 10 and image 3 in slot 20. Slots 0, -1 and 91 lie outside the table and
  // give no value.
  const Case cases[] = {{1, 0},  {2, 1},   {3, 10},  {10, 2},       {11, 20},      {20, 3},       {31, 4},
                        {72, 78}, {80, 85}, {85, 9},  {90, 94},      {0, std::nullopt}, {91, std::nullopt},
                        {-1, std::nullopt}};
  for (const auto& tc : cases) EXPECT_EQ(c.dropIndex(tc.slot), tc.image) << "slot " << tc.slot;
}

TEST(GameConfigTest, SlotTableCoversEveryValidImageOnceInDecimalTextOrder) {
  GameConfig c("en_US", 570, 320);
  std::set<int> seen;
  // Starts empty, and an empty string sorts before "0", so the first slot passes the strict
  // comparison below.
  std::string previous;
  for (int s = 1; s <= GameConfig::MaxDropIcon; ++s) {
    auto n = c.dropIndex(s);
    ASSERT_TRUE(n) << s;
    EXPECT_TRUE(c.dropIsValid(*n)) << "slot " << s << " maps to missing image " << *n;
    EXPECT_TRUE(seen.insert(*n).second) << "image " << *n << " used twice";
    std::string text = std::to_string(*n);
    // Compares strings, where "19" comes before "2". Being strict, it would also fail on a
    // repeated image.
    EXPECT_LT(previous, text) << "slot " << s;
    previous = text;
  }
  // Images run from 0 to 94, which is 95 numbers; the five missing ones leave 90.
  EXPECT_EQ(seen.size(), 90u);
  for (int missing : {11, 13, 15, 22, 77}) EXPECT_FALSE(seen.contains(missing));
}

TEST(GameConfigTest, DropIsValid) {
  GameConfig c("en_US", 570, 320);
  const std::pair<int, bool> cases[] = {{0, true},   {94, true},  {77, false}, {95, false}, {-1, false},
                                        {11, false}, {13, false}, {15, false}, {22, false}, {12, true}};
  for (auto [n, valid] : cases) EXPECT_EQ(c.dropIsValid(n), valid) << n;
  EXPECT_EQ(c.dropImagePath(94), "Resource/gfx/drops/drop_512x512_94.png");
}

TEST(GameConfigTest, PieceGeometryIsAtShowScale) {
  GameConfig c("en_US", 570, 320);
  // The kind constants are 1-based, so one is taken off to index the vector.
  const Piece& p = c.dinos[kPteroIndex - 1].bones->at(1);
  EXPECT_EQ(p.image, "Resource/gfx/ptero_cr_leftarmandspine_x198_y64_sz308x221.png");
  // Position and size are the numbers in the file name times 0.6: 198 gives 118.8, 64 gives 38.4,
  // 308 gives 184.8 and 221 gives 132.6.
  EXPECT_DOUBLE_EQ(p.x, 118.8);
  EXPECT_DOUBLE_EQ(p.y, 38.4);
  EXPECT_DOUBLE_EQ(p.width, 184.8);
  EXPECT_DOUBLE_EQ(p.height, 132.6);
  const Piece& egg = c.eggs[1]->at(3);
  EXPECT_EQ(egg.image, "Resource/gfx/eggpieces_4_x156y81_sz282x349.png");
  EXPECT_DOUBLE_EQ(egg.width, 282 * 0.6);
}

TEST(GameConfigTest, DinoInfoSharesTheKindsPieceLists) {
  GameConfig c("en_US", 570, 320);
  ASSERT_EQ(c.dinoInfo.size(), 24u);
  struct Case {
    int entry;
    const char* strip;
    std::shared_ptr<const PieceList> bones;
    std::string sound;
  };
  const Case cases[] = {
      {1, "stego_teal_fixed_512x2.png", c.dinos[kStegoIndex - 1].bones, "Resource/Sounds/stego4b.mp3"},
      {3, "t_rex_orange_anim_512_2f.png", c.dinos[kTRexIndex - 1].bones, "Resource/Sounds/t_rex1.mp3"},
      {4, "ptero_bluebird_512x2_cr_h.png", c.dinos[kPteroIndex - 1].bones, "Resource/Sounds/single_crane.mp3"},
      {10, "babydinoanim_blue.png", c.eggs[0], "Resource/Sounds/babydino0.mp3"},
      {15, "babydinoanim_yellow.png", c.eggs[0], "Resource/Sounds/babydino0.mp3"},
      {16, "babylongneckblue_1024.png", c.eggs[1], "Resource/Sounds/babydino1.mp3"},
      {20, "babylongneckred_1024.png", c.eggs[1], "Resource/Sounds/babydino1.mp3"},
      {24, "t_rex_purple_small_anim.png", c.dinos[kTRexIndex - 1].bones, "Resource/Sounds/t_rex1.mp3"},
  };
  for (const auto& tc : cases) {
    const DinoInfo& d = c.dinoInfo[tc.entry - 1];
    EXPECT_EQ(d.anim, std::string("Resource/gfx/") + tc.strip) << tc.entry;
    // Comparing shared_ptr values compares addresses, so this demands the very same list object;
    // an equal copy would fail.
    EXPECT_EQ(d.bones, tc.bones) << tc.entry;
    EXPECT_EQ(d.sound, tc.sound) << tc.entry;
  }
  // iconName drops the folder from the strip path, and thumbnailPath puts the bare name behind its
  // own folder and a "thumb_" prefix.
  EXPECT_EQ(GameConfig::iconName(c.dinoInfo[0].anim), "stego_teal_fixed_512x2.png");
  EXPECT_EQ(c.thumbnailPath(c.dinoInfo[0].anim), "Resource/gfx/dinothumbs/thumb_stego_teal_fixed_512x2.png");
  std::set<std::string> strips;
  for (const auto& d : c.dinoInfo) strips.insert(d.anim);
  // The set drops repeats, so 24 distinct names for 24 entries means no two share a strip.
  EXPECT_EQ(strips.size(), 24u) << "every collectible dinosaur has its own strip";
}

TEST(GameConfigTest, PathsCarryTheirFolders) {
  GameConfig c("en_US", 570, 320);
  ASSERT_EQ(c.levels.size(), 6u);
  EXPECT_EQ(c.levels[0], "Resource/Images/Backgrounds/background-desert-mountains.jpg");
  EXPECT_EQ(c.levels[5], "Resource/Images/Backgrounds/background-savannah.jpg");
  EXPECT_EQ(c.music[1], "Resource/Sounds/jurassicpark.mp3");
  EXPECT_EQ(c.digSnds[2], "Resource/Sounds/dig2.mp3");
  EXPECT_EQ(c.dinos[kPteroIndex - 1].anim.size(), 5u);
  EXPECT_EQ(c.babyDinos[6].anim, "Resource/gfx/babylongneckblue_1024.png");
}

TEST(GameConfigTest, DigBoxesOn480x320AndOnlyOnce) {
  GameConfig c("en_US", 480, 320);
  c.customFunctionsInMain(480, 320);
  const Rect& b1 = c.digBoxes[0];
  EXPECT_DOUBLE_EQ(b1.x, 52.5);
  EXPECT_DOUBLE_EQ(b1.y, 216);
  EXPECT_DOUBLE_EQ(b1.width, 134.4);
  EXPECT_DOUBLE_EQ(b1.height, 80);
  // Box coordinates are scaled per axis: x by 480/1024, so 736 becomes 345, and y by 0.5, so 174
  // becomes 87.
  EXPECT_DOUBLE_EQ(c.digBoxes[5].x, 736 * 480.0 / 1024);
  EXPECT_DOUBLE_EQ(c.digBoxes[5].y, 174 * 0.5);
  // A second conversion would shrink the boxes again.
  c.setPositions(480, 320);
  EXPECT_DOUBLE_EQ(c.digBoxes[0].x, 52.5);
}

TEST(GameConfigTest, HintsComeOutInEnglish) {
  // An empty and a one-letter locale are included because they are too short to hold a language
  // code.
  const char* locales[] = {"de_DE", "en_US", "fr", "", "x"};
  for (const char* locale : locales) {
    GameConfig c(locale, 570, 320);
    EXPECT_EQ(c.getString("exit"), "Press back twice to exit game") << locale;
    EXPECT_EQ(c.getString("loading"), "Loading...") << locale;
    // An unknown key answers with an empty string.
    EXPECT_EQ(c.getString("nothing"), "") << locale;
  }
}

TEST(GameConfigTest, TitleFollowsTheContentSize) {
  GameConfig c("en_US", 570, 320);
  // The title is centred at half the width and placed at a sixth of the height: 570 gives 285, and
  // after the resize 480 gives 240 and 360 gives 60.
  EXPECT_DOUBLE_EQ(c.menuText.params.x, 285);
  EXPECT_DOUBLE_EQ(c.menuText.params.y, 320.0 / 6);
  c.setTextParams(480, 360);
  EXPECT_DOUBLE_EQ(c.menuText.params.x, 240);
  EXPECT_DOUBLE_EQ(c.menuText.params.y, 60);
  EXPECT_EQ(c.menuText.params.text, "Quarrytale!");
  EXPECT_EQ(c.menuText.transition.AnimateFrom.time, 1000);
}

TEST(GameConfigTest, SwitchesReachGlobalState) {
  GlobalState state;
  GameConfig c("en_US", 570, 320);
  // Both fields are set to the opposite of what is expected, so the checks below pass only if
  // applySwitches writes them.
  state.sceneToGoToOnPlayButton.clear();
  state.showLoadingText = false;
  c.applySwitches(state);
  EXPECT_FALSE(state.showSettingsButton) << "this game's menu has no settings button";
  EXPECT_EQ(state.sceneToGoToOnPlayButton, "GameScene");
  EXPECT_TRUE(state.showLoadingText);
  EXPECT_TRUE(c.googleAnalyticsID.empty()) << "a default build sends nothing to the production property";
  EXPECT_FALSE(c.gameMode);
}

}  // namespace
}  // namespace game
