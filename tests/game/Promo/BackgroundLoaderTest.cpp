// The promotion screens' background: its picture over the solid colour until the picture has
// come between frames; a picture that does not decode leaves the colour and says so.
#include <gtest/gtest.h>

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "game/Classes/GlobalState.h"
#include "game/Promo/Classes/BackgroundLoader.h"
#include "game/Promo/Classes/PromoLog.h"
#include "game/Promo/Classes/Utils.h"
#include "tests/engine/display/TestImages.h"
#include "tests/support/TempDir.h"

namespace game::testing {
namespace {

// Drives loadBackground on a 570 by 320 engine whose folders lie in a temporary directory, once
// with a PNG that decodes and once with one cut short. The call returns a group at once, holding
// an empty picture and a visible colour; frames run by hand then let the decode end, and the test
// reads which of the two is left. The check given to Utils accepts both files, so the bad one is
// found out only by the decode itself.
class BackgroundLoaderTest : public testsupport::TempDirTest {
protected:
  BackgroundLoaderTest() {
    engine::EngineOptions o;
    o.files = engine::io::FileSystem(tmp / "documents", tmp / "caches", tmp / "resources");
    o.content = {570, 320, engine::ScaleMode::Fit};
    o.windowPixelWidth = 570;
    o.windowPixelHeight = 320;
    engine = std::make_unique<engine::Engine>(std::move(o));
    state.imageDir = "Promo/Bundle/Images/";
    // Every picture is taken for one that decodes: what the screen's first frame may know.
    utils = std::make_unique<Utils>(engine->files(), [](const std::filesystem::path&) { return true; }, state, log, nullptr);
  }
  // This body runs before any member is destroyed, so the engine shuts down while utils, log and
  // state still exist.
  ~BackgroundLoaderTest() override { engine->shutdown(); }

  std::unique_ptr<engine::Engine> engine;
  GlobalState state;
  PromoLog log{false};
  std::unique_ptr<Utils> utils;
};

TEST_F(BackgroundLoaderTest, ThePictureComesOverTheColourOrTheColourStays) {
  const auto images = tmp / "resources/Promo/Bundle/Images";
  ASSERT_TRUE(engine::testing::writePng(images / "good.png", 64, 40, 10, 200, 30));
  ASSERT_TRUE(engine::testing::writePng(images / "cut.png", 64, 40, 10, 200, 30));
  std::filesystem::resize_file(images / "cut.png", 60);  // its size can be read, its pixels cannot
  for (const bool decodes : {true, false}) {
    SCOPED_TRACE(decodes ? "a picture that decodes" : "one that does not");
    // A new capture for each round, so a line logged in one round cannot satisfy the other.
    engine::LogCapture logs;
    auto group = engine::Group::create();
    const std::string name = decodes ? "good.png" : "cut.png";
    engine::TaskScope backgroundDecodes;
    const auto background = loadBackground(*engine, *utils, group, name, engine::io::Dir::Resources, backgroundDecodes);
    // Holding the pointer keeps the picture readable after a failed decode has taken it out of the
    // group.
    auto picture = std::dynamic_pointer_cast<engine::Image>(background->findByName("promoBackground"));
    auto colour = background->findByName("promoBackgroundColour");
    ASSERT_TRUE(picture && colour);
    EXPECT_FALSE(picture->picture()) << "not decoded inside the call";
    EXPECT_TRUE(colour->visible);
    EXPECT_DOUBLE_EQ(picture->width, 570) << "covering the window from the start";
    for (int i = 1; i <= 3; ++i) engine->frame(i * engine::kFrameMs);
    EXPECT_EQ(bool(picture->picture()), decodes);
    EXPECT_EQ(colour->visible, !decodes);
    // After a failure the name promoBackground must find the colour object, so a lookup by that
    // name still gets a background.
    EXPECT_EQ(background->findByName("promoBackground"), decodes ? picture : colour)
        << "a picture that does not decode leaves; the colour is the background";
    EXPECT_EQ(logs.contains("Background image Promo/Bundle/Images/" + name + " did not load, using the solid colour"), !decodes);
  }
}

}  // namespace
}  // namespace game::testing
