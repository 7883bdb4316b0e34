// "promodata.json": both shapes of the last-download day, a missing file created at
// once, a damaged one left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "PromoTestBed.h"

namespace game::testing {
namespace {

class PromoDataTest : public ::testing::Test {
protected:
  PromoDataTest() { bed.build(); }
  PromoTestBed bed;
};

TEST_F(PromoDataTest, ReadsTheDayAsStringOrNumberExactly) {
  bed.writePromoData(R"({"promoLastGame": 3, "promoLastLaunch": "07", "promoFrequency": 2})");
  bed.data->init();
  EXPECT_EQ(bed.state.promoLastGame, 3);
  EXPECT_EQ(bed.state.promoLastLaunch, Json("07"));
  EXPECT_EQ(bed.state.promoFrequency, Json(2));

  bed.writePromoData(R"({"promoLastGame": 1, "promoLastLaunch": 100})");
  bed.data->init();
  EXPECT_EQ(bed.state.promoLastLaunch, Json(100));
}

TEST_F(PromoDataTest, MissingKeysTakeTheirDefaults) {
  bed.writePromoData(R"({"promoLastGame": 3})");
  bed.state.promoLastLaunch = "22";
  bed.data->init();
  EXPECT_EQ(bed.state.promoLastGame, 3);
  EXPECT_EQ(bed.state.promoLastLaunch, Json(1));
  EXPECT_EQ(bed.state.promoFrequency, Json(1));
}

TEST_F(PromoDataTest, MissingFileIsCreatedWithTheDefaults) {
  bed.data->init();
  EXPECT_EQ(bed.promoData(), Json::parse(R"({"promoLastGame": 0, "promoLastLaunch": 1, "promoFrequency": 1})"));
}

TEST_F(PromoDataTest, DamagedFileIsLeftAloneAndTheDefaultsServe) {
  for (const char* damaged : {"{\"promoLastGame\": 3,", "[1, 2]", "\"07\""}) {
    bed.writePromoData(damaged);
    bed.state.promoLastGame = 7;
    bed.data->init();
    EXPECT_EQ(bed.state.promoLastGame, 0) << damaged;
    EXPECT_EQ(bed.state.promoLastLaunch, Json(1)) << damaged;
    EXPECT_EQ(bed.files.read(engine::io::Dir::Documents, "promodata.json"), damaged);
  }
}

TEST_F(PromoDataTest, SaveWritesWholePositionsAndTheDayAsItIs) {
  bed.state.promoLastGame = 2;
  bed.state.promoLastLaunch = "05";
  bed.state.promoFrequency = Json(3);
  bed.data->save();
  EXPECT_EQ(bed.files.read(engine::io::Dir::Documents, "promodata.json"),
            R"({"promoFrequency":3,"promoLastGame":2,"promoLastLaunch":"05"})");
  // A value that is not set is left out.
  bed.state.promoFrequency.reset();
  bed.data->save();
  EXPECT_FALSE(bed.promoData().contains("promoFrequency"));
}

// Every write goes through a new file renamed over the old one, so the inode tells whether
// a save wrote.
ino_t promoDataInode(const PromoTestBed& bed) {
  struct stat st {};
  if (::stat(bed.files.path(engine::io::Dir::Documents, "promodata.json").c_str(), &st) != 0) return 0;
  return st.st_ino;
}

TEST_F(PromoDataTest, ASaveOfUnchangedCountersLeavesTheFileAloneAndAChangedOneWrites) {
  bed.writePromoData(R"({"promoLastGame": 3, "promoLastLaunch": "07", "promoFrequency": 2})");
  bed.data->init();
  // Read in another spelling: the first save writes it in the game's own.
  bed.data->save();
  const ino_t written = promoDataInode(bed);
  ASSERT_NE(written, 0u);
  EXPECT_EQ(bed.files.read(engine::io::Dir::Documents, "promodata.json"),
            R"({"promoFrequency":2,"promoLastGame":3,"promoLastLaunch":"07"})");
  bed.data->save();
  EXPECT_EQ(promoDataInode(bed), written);
  bed.state.promoLastGame = 4;
  bed.data->save();
  EXPECT_NE(promoDataInode(bed), written);
  EXPECT_EQ(bed.promoData().at("promoLastGame"), 4);
  // A file read again is compared with what it then holds.
  bed.writePromoData(R"({"promoLastGame":1})");
  bed.data->init();
  bed.data->save();
  EXPECT_EQ(bed.files.read(engine::io::Dir::Documents, "promodata.json"), R"({"promoFrequency":1,"promoLastGame":1,"promoLastLaunch":1})");
}

TEST_F(PromoDataTest, ValuesOfTheWrongTypeReadAsTheirDefaults) {
  bed.writePromoData(R"({"promoLastGame": "x", "promoLastLaunch": "soon", "promoFrequency": "3"})");
  bed.data->init();
  EXPECT_EQ(bed.state.promoLastGame, 0);
  EXPECT_EQ(bed.state.promoLastLaunch, Json(1));
  EXPECT_EQ(bed.state.promoFrequency, Json(1));
}

}  // namespace
}  // namespace game::testing
