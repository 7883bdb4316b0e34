/*
 * Lays out short strings with smallFont and compares glyph positions and block sizes with numbers
 * worked out by hand. In that font A advances 10, B 12 and the space 5, a line is 20 high, and the
 * glyph offsets are (1, 2) for A and (0, 1) for B. Positions are relative to the text's own
 * position: the origin shifts the whole block, while the flow moves shorter lines within it.
 */
#include "engine/text/BitmapTextLayout.h"

#include <gtest/gtest.h>

#include "TestFont.h"

namespace engine {
namespace {

using testing_fonts::smallFont;

// Puts the block's top left corner at 0, so the expected numbers need no shift for the origin.
BitmapTextStyle topLeft() {
  BitmapTextStyle s;
  s.originX = TextAlign::Left;
  s.originY = TextVAlign::Top;
  return s;
}

TEST(BitmapTextLayout, PenAdvancesWithCharSpacingAndGlyphOffsets) {
  BitmapTextStyle s = topLeft();
  s.charSpacing = 4;
  auto l = layoutBitmapText(smallFont(), 1.0, "AB A", s);
  ASSERT_EQ(l.glyphs.size(), 3u) << "the space is not a drawn character";
  EXPECT_DOUBLE_EQ(l.glyphs[0].x, 1);          // xoffset
  EXPECT_DOUBLE_EQ(l.glyphs[0].y, 2);          // yoffset
  EXPECT_DOUBLE_EQ(l.glyphs[1].x, 10 + 4);     // A's advance + spacing
  // From B's start at 14 come B's advance and the space's, each with the spacing of 4, then A's
  // xoffset: 40.
  EXPECT_DOUBLE_EQ(l.glyphs[2].x, 14 + 12 + 4 + 5 + 4 + 1);
  // 10+4 + 12+4 + 5+4 + 10: no spacing after the last character.
  EXPECT_DOUBLE_EQ(l.width, 49);
  EXPECT_DOUBLE_EQ(l.height, 20);
}

TEST(BitmapTextLayout, ScaleAppliesToGlyphsButNotToSpacing) {
  BitmapTextStyle s = topLeft();
  s.charSpacing = 4;
  auto l = layoutBitmapText(smallFont(), 0.5, "AA", s);
  ASSERT_EQ(l.glyphs.size(), 2u);
  // The advance of 10 and the xoffset of 1 are halved, the spacing of 4 is not: 9.5.
  EXPECT_DOUBLE_EQ(l.glyphs[1].x, 5 + 4 + 0.5);
  EXPECT_DOUBLE_EQ(l.glyphs[1].width, 4);
  EXPECT_DOUBLE_EQ(l.height, 10);
}

TEST(BitmapTextLayout, WrapsBetweenWordsAndAppliesLineSpacing) {
  BitmapTextStyle s = topLeft();
  s.lineSpacing = -4;
  s.wrapWidth = 30;
  // "AB AB" is 10+12+5+10+12 = 49 wide, over 30: the second word goes down.
  auto l = layoutBitmapText(smallFont(), 1.0, "AB AB", s);
  EXPECT_EQ(l.lines, 2);
  ASSERT_EQ(l.glyphs.size(), 4u);
  EXPECT_EQ(l.glyphs[2].line, 1);
  EXPECT_DOUBLE_EQ(l.glyphs[2].x, 1) << "the new line starts at the left, its leading space dropped";
  // The second line starts 16 below the first, and A's yoffset of 2 makes it 18.
  EXPECT_DOUBLE_EQ(l.glyphs[2].y, 20 - 4 + 2);
  EXPECT_DOUBLE_EQ(l.height, 20 + 20 - 4);
  // Each line is 10 + 12 wide; the space at the break does not count.
  EXPECT_DOUBLE_EQ(l.width, 22);
}

TEST(BitmapTextLayout, WordLongerThanWrapStaysWhole) {
  BitmapTextStyle s = topLeft();
  s.wrapWidth = 15;
  auto l = layoutBitmapText(smallFont(), 1.0, "ABAB", s);
  EXPECT_EQ(l.lines, 1);
  // 10 + 12 + 10 + 12 = 44, far over 15, but a line breaks only between words.
  EXPECT_DOUBLE_EQ(l.width, 44);
}

TEST(BitmapTextLayout, NewlineStartsALine) {
  auto l = layoutBitmapText(smallFont(), 1.0, "A\nBB", topLeft());
  EXPECT_EQ(l.lines, 2);
  // The width is that of the widest line, here "BB" with 12 + 12.
  EXPECT_DOUBLE_EQ(l.width, 24);
  EXPECT_EQ(l.glyphs[1].line, 1);
}

TEST(BitmapTextLayout, CenterOriginAndCenterFlow) {
  BitmapTextStyle s;  // origin CENTER, CENTER
  s.textFlow = TextAlign::Center;
  s.lineSpacing = -4;
  auto l = layoutBitmapText(smallFont(), 1.0, "BB\nA", s);
  // Block 24 x 36, centred on the text's position.
  EXPECT_DOUBLE_EQ(l.left, -12);
  EXPECT_DOUBLE_EQ(l.top, -18);
  EXPECT_DOUBLE_EQ(l.glyphs[0].x, -12);
  EXPECT_DOUBLE_EQ(l.glyphs[0].y, -18 + 1);
  // The short line is centred in the block: (24 - 10) / 2 = 7 in from the left.
  EXPECT_DOUBLE_EQ(l.glyphs[2].x, -12 + 7 + 1);
  // The second line lies 20 - 4 = 16 below the block's top, and A's yoffset adds 2.
  EXPECT_DOUBLE_EQ(l.glyphs[2].y, -18 + 16 + 2);
}

TEST(BitmapTextLayout, RightFlowAndBottomRightOrigin) {
  BitmapTextStyle s;
  s.textFlow = TextAlign::Right;
  s.originX = TextAlign::Right;
  s.originY = TextVAlign::Bottom;
  auto l = layoutBitmapText(smallFont(), 1.0, "BB\nA", s);
  EXPECT_DOUBLE_EQ(l.left, -24);
  EXPECT_DOUBLE_EQ(l.top, -40);
  // The block's right edge is at 0, so A, which advances 10, starts at -10, and its xoffset adds
  // 1.
  EXPECT_DOUBLE_EQ(l.glyphs[2].x, -10 + 1);
}

TEST(BitmapTextLayout, CharactersTheFontLacksTakeNoRoom) {
  // C3 A9 is one UTF-8 character, Z another the font lacks, and FF is not valid UTF-8. The literal
  // is split before the B because B is a hex digit and would be read as part of \xFF.
  auto l = layoutBitmapText(smallFont(), 1.0, "A\xC3\xA9Z\xFF" "B", topLeft());
  ASSERT_EQ(l.glyphs.size(), 2u);
  EXPECT_DOUBLE_EQ(l.glyphs[1].x, 10);
  EXPECT_DOUBLE_EQ(l.width, 22);
}

TEST(BitmapTextLayout, EmptyTextIsOneEmptyLine) {
  auto l = layoutBitmapText(smallFont(), 1.0, "", topLeft());
  EXPECT_TRUE(l.glyphs.empty());
  EXPECT_EQ(l.lines, 1);
  EXPECT_DOUBLE_EQ(l.width, 0);
}

}  // namespace
}  // namespace engine
