/*
 * Builds BitmapText objects on a three-character font written to a temporary directory and checks
 * their placement, their answer to charset changes and their movement. The fixture registers the
 * font as "Small", and scaling or registering that charset again also changes texts made earlier.
 * Entrances and bobbing are frame work: they go on only while runTo steps the clock and runs the
 * frame listeners. The listener count then shows whether the work has stopped.
 */
#include "engine/text/BitmapText.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Line height 20; "A" advances 10, "B" 12, space 5 (see TestFont.h for the same numbers).
constexpr const char* kSmall = R"(info face="Small" size=16
common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1 packed=0
page id=0 file="small.png"
chars count=3
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=0 letter="space"
char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=0 letter="A"
char id=66 x=10 y=0 width=10 height=14 xoffset=0 yoffset=1 xadvance=12 page=0 chnl=0 letter="B"
)";

class BitmapTexts : public testsupport::TempDirTest {
protected:
  // Members are initialised in the order of their declaration, so files, images, clock and frames
  // exist before fonts receives them. tmp belongs to the base class and is ready before them all.
  BitmapTexts()
      : files(tmp / "docs", tmp / "caches", tmp.path()), images(files), frames(errors), fonts(files, images, clock, frames) {
    tmp.write("Fonts/small.fnt", kSmall);
    EXPECT_TRUE(fonts.registerCharset("Small", "Fonts/small.fnt"));
  }

  // Ends exactly at ms, because the last step is cut short by std::min, so alphas can be checked
  // at set times. When the clock already stands at ms no frame runs, and the caller sees what the
  // apply call itself has set.
  void runTo(double ms) {
    while (clock.nowMs() + 1e-9 < ms) {
      clock.setNow(std::min(ms, clock.nowMs() + kFrameMs));
      frames.run(clock.nowMs());
    }
  }

  // The title's layout: centred block and lines, 4 apart, lines 4 closer, wrap at 400.
  static BitmapTextOptions title(std::string text) {
    BitmapTextOptions o;
    o.charset = "Small";
    o.text = std::move(text);
    o.x = 285;
    o.y = 53;
    o.style.charSpacing = 4;
    o.style.lineSpacing = -4;
    o.style.wrapWidth = 400;
    o.style.textFlow = TextAlign::Center;
    return o;
  }

  LogCapture log;  // the page picture is absent here: logged, never drawn
  io::FileSystem files;
  ImageStore images;
  ErrorReporter errors;
  Clock clock;
  FrameListeners frames;
  BitmapFonts fonts;
};

TEST_F(BitmapTexts, CharactersArePlacedAroundTheCentre) {
  auto text = BitmapText::create(fonts, title("AB"));
  ASSERT_EQ(text->charCount(), 2u);
  // Block: 10 + 4 + 12 = 26 wide, 20 high, centred on (285, 53).
  EXPECT_DOUBLE_EQ(text->blockWidth(), 26);
  auto a = text->charAt(0);
  EXPECT_DOUBLE_EQ(a->x, -13 + 1 + 4);  // glyph centre: left + xoffset + half its width
  // Half of the block's height up, then the yoffset and half the glyph's height: -2.
  EXPECT_DOUBLE_EQ(a->y, -10 + 2 + 6);
  auto b = text->charAt(1);
  // B starts 10 + 4 from the left edge, has no xoffset and is 10 wide, so its centre is at 6.
  EXPECT_DOUBLE_EQ(b->x, -13 + 14 + 5);
  // The character's own zero point, carried through the text's position: 285 + 6 = 291.
  Point p = b->localToContent({0, 0});
  EXPECT_DOUBLE_EQ(p.x, 285 - 13 + 14 + 5);
  EXPECT_DOUBLE_EQ(text->x, 285);
  EXPECT_DOUBLE_EQ(text->y, 53);
}

TEST_F(BitmapTexts, ScalingRedrawsTextsAlreadyMade) {
  auto text = BitmapText::create(fonts, title("AB"));
  fonts.scaleCharset("Small", 0.5);
  // The advances of 10 and 12 are halved, while the spacing of 4 stays as it is: 15.
  EXPECT_DOUBLE_EQ(text->blockWidth(), 5 + 4 + 6);
  EXPECT_DOUBLE_EQ(text->charAt(0)->width, 4);
  fonts.scaleCharset("Small", 0.5);
  EXPECT_DOUBLE_EQ(text->blockWidth(), 15) << "a factor, not a running product";
}

TEST_F(BitmapTexts, RegisteringAgainReplacesTheCharset) {
  auto text = BitmapText::create(fonts, title("AB"));
  std::string wider = kSmall;
  // The first match is A's row, since the space advances 5. Both strings have 11 characters, so
  // nothing else in the row moves.
  wider.replace(wider.find("xadvance=10"), 11, "xadvance=30");
  tmp.write("Fonts/wide.fnt", wider);
  EXPECT_TRUE(fonts.registerCharset("Small", "Fonts/wide.fnt"));
  EXPECT_DOUBLE_EQ(text->blockWidth(), 30 + 4 + 12);
  EXPECT_DOUBLE_EQ(fonts.charset("Small")->scale, 1);
}

TEST_F(BitmapTexts, UnusableDescriptionsAreRefused) {
  EXPECT_FALSE(fonts.registerCharset("X", "Fonts/missing.fnt"));
  EXPECT_TRUE(log.contains("cannot read Fonts/missing.fnt"));
  tmp.write("Fonts/bad.fnt", "this is not a font\n");
  EXPECT_FALSE(fonts.registerCharset("X", "Fonts/bad.fnt"));
  std::string climbing = kSmall;
  // 11 is the length of the name with its quotes. From Fonts/, two steps up lead out of the
  // resource root, and the whole registration is refused.
  climbing.replace(climbing.find("\"small.png\""), 11, "\"../../x.png\"");
  tmp.write("Fonts/climb.fnt", climbing);
  EXPECT_FALSE(fonts.registerCharset("X", "Fonts/climb.fnt"));
  EXPECT_EQ(fonts.charset("X"), nullptr);
  EXPECT_NE(fonts.charset("Small"), nullptr) << "a failed registration leaves others alone";
}

TEST_F(BitmapTexts, EntranceFadesCharactersInLeftToRight) {
  auto text = BitmapText::create(fonts, title("ABBA"));
  TextEntrance e;
  e.inDelay = 500;
  e.inCharDelay = 100;
  e.inTime = 1000;
  text->applyEntrance(e);
  struct Case {
    double t;
    double alphas[4];
  };
  // Character k starts at 500 + 100 * k and fades evenly over 1000 ms. At 1000 the third one (k =
  // 2) has had 300 ms and stands at 0.3; the last starts at 800 and is done at 1800.
  const Case cases[] = {
      {0, {0, 0, 0, 0}},
      {500, {0, 0, 0, 0}},
      {1000, {0.5, 0.4, 0.3, 0.2}},
      {1500, {1, 0.9, 0.8, 0.7}},
      {1800, {1, 1, 1, 1}},
      {3000, {1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    runTo(c.t);
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(text->charAt(k)->alpha, c.alphas[k], 0.011) << "char " << k << " at " << c.t;
      // A character not yet faded in is hidden by its alpha alone; the visible flag stays set.
      EXPECT_TRUE(text->charAt(k)->visible);
    }
  }
  EXPECT_EQ(frames.count(), 0u) << "a finished entrance stops its frame work";
}

TEST_F(BitmapTexts, ChangingTheTextRestartsTheEntrance) {
  auto text = BitmapText::create(fonts, title("AB"));
  TextEntrance e;
  e.inDelay = 500;
  e.inCharDelay = 100;
  text->applyEntrance(e);
  runTo(3000);
  text->setText("BA B");
  // Three, because the space makes no character.
  EXPECT_EQ(text->charCount(), 3u);
  EXPECT_DOUBLE_EQ(text->charAt(0)->alpha, 0);
  runTo(4000);
  // 1000 ms after the change, less the delay of 500, is half of the fade, so the inTime left at
  // its default here is 1000.
  EXPECT_NEAR(text->charAt(0)->alpha, 0.5, 0.011);
}

TEST_F(BitmapTexts, AnimationBobsTheCharactersNotTheRestingY) {
  auto parent = Group::create();
  auto text = BitmapText::create(fonts, title("AB"));
  parent->insert(text);
  clock.setNow(1000);
  TextAnimation a;
  a.yRange = 3;
  a.frequency = 300;
  text->applyAnimation(a);
  // The clock already stands at 1000, so the first round runs no frame and checks the offset that
  // applyAnimation sets at once.
  for (double t : {1000.0, 1250.0, 2000.0, 2942.0}) {
    runTo(t);
    EXPECT_DOUBLE_EQ(text->y, 53);
    double shown = text->charAt(0)->localToContent({0, 0}).y;
    // The resting centre is 53 - 2 = 51. The phase comes from the clock's time and not from the
    // start of the animation, so at t = 1000 the offset is 3 * cos(3.33), about -2.9.
    EXPECT_NEAR(shown, 53 + (-10 + 2 + 6) + 3 * std::cos(t / 300), 1e-9) << t;
  }
  text->deleteText();
  EXPECT_EQ(parent->numChildren(), 0u);
  runTo(3100);
  EXPECT_EQ(frames.count(), 0u) << "deleting stops the animation";
}

TEST_F(BitmapTexts, DeleteStopsTheEntranceToo) {
  auto text = BitmapText::create(fonts, title("AB"));
  text->applyEntrance(TextEntrance{});
  text->applyAnimation(TextAnimation{3, 300});
  // The entrance and the animation of one text share a single frame listener.
  EXPECT_EQ(frames.count(), 1u);
  text->deleteText();
  runTo(100);
  EXPECT_EQ(frames.count(), 0u);
}

}  // namespace
}  // namespace engine
