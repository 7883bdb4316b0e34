// The two collections' counts: what a saved state restores, what it ignores, and that a find
// reaches "data.json" at once.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Json.h"
#include "game/Scenes/Game/Trophies/DinoTrophyScene.h"
#include "game/Scenes/Game/Trophies/DropTrophyScene.h"
#include "tests/game/Scenes/Game/DiggingTestBed.h"

namespace game {
namespace {

// Tests build a bed in the temporary directory, lay a saved file over its state if they need one,
// and only then build and create a scene, so the counts they read are the ones the scene took from
// that state.
class TrophyCounters : public testsupport::TempDirTest {
protected:
  // Lays a saved-state file over the fresh state, as start-up does.
  void loadFile(testing::DiggingTestBed& bed, const nlohmann::json& saved) {
    // The stream is a temporary that is destroyed at the end of this statement, so the text is
    // flushed and the file closed before load() opens it.
    std::ofstream(bed.dataFile()) << saved.dump();
    bed.userData->load();
  }
};

// The panel's picture drawn from `path`; none when the panel has no such picture.
std::shared_ptr<engine::Image> pictureOf(const engine::Group& panel, const std::string& path) {
  // Children that are not images fail the cast and are skipped; the first image with a matching
  // path wins.
  for (const auto& child : panel.children()) {
    auto picture = std::dynamic_pointer_cast<engine::Image>(child);
    if (picture && picture->path() == path) return picture;
  }
  return nullptr;
}

// An icon counts as a silhouette when its fill is pure black; alpha plays no part.
bool silhouette(const engine::Image& picture) { return picture.fill.r == 0 && picture.fill.g == 0 && picture.fill.b == 0; }

TEST_F(TrophyCounters, AFreshInstallShowsEverySilhouetteWithoutANumber) {
  testing::DiggingTestBed bed(tmp);
  DinoTrophyScene dinos(*bed.engine, bed.state, bed.catalogue, *bed.userData);
  DropTrophyScene drops(*bed.engine, bed.state, bed.catalogue, *bed.userData);
  dinos.create(bed.group);
  drops.create(bed.group);
  for (int n = 1; n <= 24; ++n) EXPECT_EQ(dinos.getCounter(DinoTrophyScene::findName(n)), 0);
  for (int s = 1; s <= 90; ++s) EXPECT_EQ(drops.getCounter(s), 0);
  // The count keeps the loop below honest: if the panel held no images, its check would never run
  // and the test would pass without proving anything.
  size_t pictures = 0;
  for (const auto& child : drops.group()->children()) {
    if (auto picture = std::dynamic_pointer_cast<engine::Image>(child)) {
      ++pictures;
      EXPECT_TRUE(silhouette(*picture)) << picture->path();
    }
  }
  EXPECT_EQ(pictures, 90u);
}

// One value stored under "dinoTrophies" and what icon 3 must make of it. The count and the colour
// are separate expectations because a count below zero still colours the icon.
struct DinoCase {
  const char* what;
  nlohmann::json stored;
  long long expected;  // count of icon 3
  bool coloured;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class DinoLoad : public TrophyCounters, public ::testing::WithParamInterface<DinoCase> {};

TEST_P(DinoLoad, RestoresTheStoredCountsByName) {
  const DinoCase& c = GetParam();
  testing::DiggingTestBed bed(tmp);
  loadFile(bed, {{"dinoTrophies", c.stored}});
  DinoTrophyScene dinos(*bed.engine, bed.state, bed.catalogue, *bed.userData);
  dinos.create(bed.group);
  const std::string name = DinoTrophyScene::findName(3);
  EXPECT_EQ(dinos.getCounter(name), c.expected) << c.what;
  std::shared_ptr<engine::Image> picture = pictureOf(*dinos.group(), dinos.getIconFullName(3));
  // A fatal check, because the next line dereferences the picture.
  ASSERT_TRUE(picture);
  EXPECT_EQ(!silhouette(*picture), c.coloured) << c.what;
  // Both neighbours, the first and the last icon must stay at 0, which catches a count restored to
  // the wrong number.
  for (int n : {1, 2, 4, 24}) EXPECT_EQ(dinos.getCounter(DinoTrophyScene::findName(n)), 0) << c.what;
}

// Counts are matched by icon name. The text "5" is read as the number 5, -2 is kept as it is and
// coloured, and an unknown name leaves icon 3 at 0 and black.
INSTANTIATE_TEST_SUITE_P(
    Stored, DinoLoad,
    ::testing::Values(DinoCase{"a count", {{"t_rex_orange_anim_512_2f.png", 4}}, 4, true},
                      DinoCase{"zero", {{"t_rex_orange_anim_512_2f.png", 0}}, 0, false},
                      DinoCase{"negative", {{"t_rex_orange_anim_512_2f.png", -2}}, -2, true},
                      DinoCase{"a name not in the list", {{"brontosaurus.png", 7}}, 0, false},
                      DinoCase{"a number in a string", {{"t_rex_orange_anim_512_2f.png", "5"}}, 5, true}));

// One value stored under "dropTrophies", either an array or an object, and the counts wanted for
// slots 1 to 90.
struct DropCase {
  const char* what;
  nlohmann::json stored;
  std::map<int, long long> expected;  // slots that are not listed hold 0
};

class DropLoad : public TrophyCounters, public ::testing::WithParamInterface<DropCase> {};

// Builds the array form, where slot k sits at index k - 1. Only the two ends hold a count, 2 for
// slot 1 and 3 for slot 90, so a shift by one place would show.
nlohmann::json ninetyCounts() {
  nlohmann::json a = nlohmann::json::array();
  for (int k = 1; k <= 90; ++k) a.push_back(k == 90 ? 3 : k == 1 ? 2 : 0);
  return a;
}

TEST_P(DropLoad, RestoresTheStoredCountsBySlot) {
  const DropCase& c = GetParam();
  testing::DiggingTestBed bed(tmp);
  loadFile(bed, {{"dropTrophies", c.stored}});
  DropTrophyScene drops(*bed.engine, bed.state, bed.catalogue, *bed.userData);
  drops.create(bed.group);
  for (int s = 1; s <= 90; ++s) {
    auto it = c.expected.find(s);
    // Slots missing from the expected map are checked for 0 too, so a count that lands in the
    // wrong slot fails twice: where it is and where it should be.
    EXPECT_EQ(drops.getCounter(s), it == c.expected.end() ? 0 : it->second) << c.what << ", slot " << s;
  }
  // Slot numbers just outside the range read as 0, even in the case whose file has keys 0 and 91.
  EXPECT_EQ(drops.getCounter(0), 0);
  EXPECT_EQ(drops.getCounter(91), 0);
}

// The array and the object describe the same counts and must restore alike. Unlike the dinosaurs,
// a negative count is dropped here: -4 in slot 11 reads as 0. In nlohmann::json a braced list of
// pairs that each start with a string becomes an object.
INSTANTIATE_TEST_SUITE_P(
    Stored, DropLoad,
    ::testing::Values(DropCase{"an array of 90 counts", ninetyCounts(), {{1, 2}, {90, 3}}},
                      DropCase{"an object keyed by slot", {{"1", 2}, {"90", 3}}, {{1, 2}, {90, 3}}},
                      DropCase{"keys 0 and 91", {{"0", 5}, {"91", 6}, {"45", 1}}, {{45, 1}}},
                      DropCase{"zero and negative", {{"10", 0}, {"11", -4}, {"12", 2}}, {{12, 2}}}));

TEST_F(TrophyCounters, AFoundItemIsWrittenToTheFileAtOnce) {
  testing::DiggingTestBed bed(tmp);
  DropTrophyScene drops(*bed.engine, bed.state, bed.catalogue, *bed.userData);
  drops.create(bed.group);
  drops.incCounter(90);
  drops.save();
  // The file is read back from disk, so the check does not depend on what the scene or the user
  // data hold in memory.
  auto file = engine::io::readJsonFile(bed.dataFile());
  ASSERT_TRUE(file);
  const auto& stored = (*file)["dropTrophies"];
  ASSERT_TRUE(stored.is_array()) << stored.dump();
  ASSERT_EQ(stored.size(), 90u);
  // The array counts from 0, so slot 90 is at index 89 and slot 1 at index 0.
  EXPECT_EQ(stored[89], 1);
  EXPECT_EQ(stored[0], 0);
}

TEST_F(TrophyCounters, AFoundDinosaurIsWrittenWithEveryNameAtOnce) {
  testing::DiggingTestBed bed(tmp);
  DinoTrophyScene dinos(*bed.engine, bed.state, bed.catalogue, *bed.userData);
  dinos.create(bed.group);
  const std::string name = DinoTrophyScene::findName(17);
  dinos.incCounter(name);
  dinos.incCounter(name);
  dinos.save();
  auto file = engine::io::readJsonFile(bed.dataFile());
  ASSERT_TRUE(file);
  const auto& stored = (*file)["dinoTrophies"];
  // One dinosaur was found, yet all 24 names are written, the others with 0.
  EXPECT_EQ(stored.size(), 24u);
  EXPECT_EQ(stored[name], 2);
  EXPECT_EQ(stored[DinoTrophyScene::findName(1)], 0);
}

TEST_F(TrophyCounters, TheIconNamesFollowTheCatalogue) {
  testing::DiggingTestBed bed(tmp);
  for (int n = 1; n <= 24; ++n) {
    // Icon numbers start at 1 and the catalogue's list at 0, so icon 1 is matched with dinoInfo[0]
    // and icon 24 with dinoInfo[23].
    EXPECT_EQ(DinoTrophyScene::findName(n), GameConfig::iconName(bed.catalogue.dinoInfo[size_t(n - 1)].anim));
  }
  // Numbers on either side of 1 to 24 give an empty name instead of failing.
  EXPECT_EQ(DinoTrophyScene::findName(0), "");
  EXPECT_EQ(DinoTrophyScene::findName(25), "");
}

}  // namespace
}  // namespace game
