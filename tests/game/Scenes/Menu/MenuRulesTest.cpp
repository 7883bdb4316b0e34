// The menu's rules that stand apart from its screen: reduced size, the play button's pulse
// and where "rate this app" leads on each store.
#include <gtest/gtest.h>

#include "game/Classes/GlobalState.h"
#include "game/Scenes/Menu/PlayButtonPulse.h"
#include "game/Scenes/Menu/ReducedSize.h"
#include "game/Scenes/Shared/RatingLink.h"

namespace game {
namespace {

// The inputs are listed in the order in which they count: a size that is already reduced stays so,
// then a known display size decides, and the model name matters only when the size is unknown.
struct ReducedCase {
  bool current;
  std::optional<double> inches;
  const char* model;
  bool expected;
};

class ReducedSize : public ::testing::TestWithParam<ReducedCase> {};

TEST_P(ReducedSize, FollowsTheDisplaySizeOrTheModel) {
  const auto& c = GetParam();
  EXPECT_EQ(reducedSizeRule(c.current, c.inches, c.model), c.expected);
}

// The limit excludes 4 inches itself: 4.0 is not reduced, 4.01 is. The model has to be exactly
// "iPad", so neither "iPad Air" nor "ipad" matches.
INSTANTIATE_TEST_SUITE_P(Cases, ReducedSize,
                         ::testing::Values(ReducedCase{false, 4.0, "iPad", false},  // the size decides, not the name
                                           ReducedCase{false, 4.01, "Phone", true},
                                           ReducedCase{false, 3.5, "Phone", false},
                                           ReducedCase{false, std::nullopt, "iPad", true},
                                           ReducedCase{false, std::nullopt, "iPad Air", false},
                                           ReducedCase{false, std::nullopt, "ipad", false},
                                           ReducedCase{false, std::nullopt, "Desktop", false},
                                           ReducedCase{true, 3.0, "Phone", true},  // once on, it stays on
                                           ReducedCase{true, std::nullopt, "Desktop", true}));

// Plays 1000 frames by feeding each scale that step() returns into the next call, and records the
// lowest and highest scale and the number of times the direction changes.
TEST(PlayButtonPulse, SwingsBetweenOneAndAboutOnePointOneFiftyFramesEachWay) {
  PlayButtonPulse pulse;
  double scale = 1;
  double lo = scale, hi = scale;
  int turns = 0;
  // Starting as growing means that the first step up from 1 is not counted as a turn.
  bool wasGrowing = true;
  for (int frame = 0; frame < 1000; ++frame) {
    const double next = pulse.step(scale);
    const double change = std::abs(next - scale);
    // One step a frame; at the bottom of a swing one frame turns it round without a step.
    EXPECT_TRUE(change < 1e-12 || std::abs(change - PlayButtonPulse::kStep) < 1e-12) << "frame " << frame;
    // On a still frame next > scale is false and would read as shrinking, so the frame is passed
    // over before directions are compared.
    if (change < 1e-12) {
      scale = next;
      continue;
    }
    const bool growing = next > scale;
    if (growing != wasGrowing) ++turns;
    wasGrowing = growing;
    scale = next;
    lo = std::min(lo, scale);
    hi = std::max(hi, scale);
  }
  // Each end may be overshot by one step, since the scale moves in whole steps; 1e-9 absorbs
  // rounding.
  EXPECT_GE(lo, 1.0 - PlayButtonPulse::kStep - 1e-9);
  EXPECT_LE(hi, 1.1 + PlayButtonPulse::kStep + 1e-9);
  // The upper limit alone would also accept a pulse that hardly moves, so the top of the swing has
  // to be reached as well.
  EXPECT_GE(hi, 1.1 - 1e-9);
  // 1000 frames at about 50 a swing: about 20 changes of direction.
  EXPECT_GE(turns, 18);
  // 1000 / 50 gives 20 turns; the range from 18 to 21 leaves room for the still frames and for
  // where the last swing is cut off.
  EXPECT_LE(turns, 21);
}

// The value has two meanings: for a target that can be opened it is the whole expected text, for
// an unavailable one it is a fragment that the reason must contain.
struct RatingCase {
  const char* market;
  std::optional<std::string> appleID, samsungPrefix;
  RatingTarget::Kind kind;
  const char* value;
};

class Rating : public ::testing::TestWithParam<RatingCase> {};

TEST_P(Rating, LeadsToTheStoresOwnPage) {
  const auto& c = GetParam();
  GlobalState s;
  s.Market = c.market;
  s.packageName = "com.velmora.quarrytale";
  s.urlAppAmazon = "https://www.amazon.com/gp/mas/dl/android?p=";
  s.appleID = c.appleID;
  s.urlAppSamsung = c.samsungPrefix;
  const RatingTarget t = ratingTargetFor(s);
  EXPECT_EQ(t.kind, c.kind);
  // Addresses are compared in full because one wrong character leads elsewhere; a reason only has
  // to name what is lacking.
  if (c.kind != RatingTarget::Kind::Unavailable) {
    EXPECT_EQ(t.value, c.value);
  } else {
    EXPECT_NE(t.value.find(c.value), std::string::npos) << t.value;
  }
}

// Google's pop-up takes the bare package name. Amazon and Samsung append that name to a prefix
// from the state, so Samsung without its prefix is unavailable. Apple needs its numeric id, and an
// empty id counts the same as none.
INSTANTIATE_TEST_SUITE_P(
    Stores, Rating,
    ::testing::Values(
        RatingCase{"google", {}, {}, RatingTarget::Kind::StorePopup, "com.velmora.quarrytale"},
        RatingCase{"amazon", {}, {}, RatingTarget::Kind::Url, "https://www.amazon.com/gp/mas/dl/android?p=com.velmora.quarrytale"},
        RatingCase{"apple", "123456789", {}, RatingTarget::Kind::Url,
                   "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=123456789"},
        RatingCase{"apple", {}, {}, RatingTarget::Kind::Unavailable, "appleID"},
        RatingCase{"apple", "", {}, RatingTarget::Kind::Unavailable, "appleID"},
        RatingCase{"samsung", {}, "samsungapps://ProductDetail/", RatingTarget::Kind::Url,
                   "samsungapps://ProductDetail/com.velmora.quarrytale"},
        RatingCase{"samsung", {}, {}, RatingTarget::Kind::Unavailable, "urlAppSamsung"},
        RatingCase{"none", {}, {}, RatingTarget::Kind::Unavailable, "no rating page"}));

// Unescaped, the & would end the id and start a parameter named x. Escaped, "1&x=2" becomes
// 1%26x%3D2 and stays a single value.
TEST(RatingLink, AnAppleIdIsEscapedIntoTheQuery) {
  GlobalState s;
  s.Market = "apple";
  s.appleID = "1&x=2";
  const RatingTarget t = ratingTargetFor(s);
  EXPECT_TRUE(t.value.ends_with("&id=1%26x%3D2")) << t.value;
}

}  // namespace
}  // namespace game
