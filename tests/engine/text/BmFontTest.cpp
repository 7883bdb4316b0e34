/*
 * Parses text font descriptions with parseBmFont and checks the values read, both kinds of line
 * end and the handling of bad input. A bad line is logged with the description's name and its line
 * number and then left out, while the good ones around it are kept. A description with no common
 * line, no page or no character gives no font at all.
 */
#include "engine/text/BmFont.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Other tests count on this layout: there are four characters, and the row for id=66 is the eighth
// line, which is where the malformed rows go in. Adding or moving rows changes those numbers.
constexpr const char* kFixture = R"(info face="Gallery Sans" size=64 bold=0 italic=0 charset="" unicode=0 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2
common lineHeight=97 base=75 scaleW=1024 scaleH=512 pages=1 packed=0
page id=0 file="Gallery_Font.png"
chars count=4
char id=32   x=0    y=0    width=0    height=0    xoffset=0    yoffset=0    xadvance=22   page=0  chnl=0 letter="space"
char id=65   x=10   y=20   width=40   height=50   xoffset=1    yoffset=15   xadvance=42   page=0  chnl=0 letter="A"
char id=34   x=60   y=20   width=12   height=14   xoffset=2    yoffset=12   xadvance=16   page=0  chnl=0 letter="""
char id=66   x=80   y=20   width=38   height=50   xoffset=-2   yoffset=15   xadvance=40   page=0  chnl=0 letter="B"
kernings count=2
kerning first=65 second=66 amount=-3
kerning first=66 second=65 amount=-1
)";

TEST(BmFont, ReadsEveryBlock) {
  auto font = parseBmFont(kFixture);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->info.face, "Gallery Sans");
  EXPECT_EQ(font->info.size, 64);
  EXPECT_TRUE(font->info.smooth);
  EXPECT_EQ(font->info.spacing[0], 2);
  EXPECT_EQ(font->common.lineHeight, 97);
  EXPECT_EQ(font->common.base, 75);
  EXPECT_EQ(font->common.scaleW, 1024);
  EXPECT_EQ(font->pages.at(0), "Gallery_Font.png");
  ASSERT_EQ(font->glyphs.size(), 4u);
  const BmGlyph* b = font->glyph('B');
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->x, 80);
  EXPECT_EQ(b->width, 38);
  EXPECT_EQ(b->xoffset, -2);
  EXPECT_EQ(b->xadvance, 40);
  EXPECT_EQ(font->glyph(' ')->xadvance, 22);
  EXPECT_NE(font->glyph('"'), nullptr);  // the quote's own letter="""" does not derail the line
  ASSERT_EQ(font->kernings.size(), 2u);
  EXPECT_EQ(font->kernings[0].amount, -3);
}

TEST(BmFont, CrlfLineEndsAreRead) {
  std::string text = kFixture;
  // Puts a \r before each \n. The insertion moves the newline to p + 1, so the search goes on from
  // p + 2; starting any earlier would find the same newline again without end.
  for (size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p + 2)) text.insert(p, "\r");
  auto font = parseBmFont(text);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->glyphs.size(), 4u);
  EXPECT_EQ(font->pages.at(0), "Gallery_Font.png");
}

// why appears only in failure messages; line is the text put into the fixture.
struct MalformedCase {
  const char* line;
  const char* why;
};

class BmFontMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(BmFontMalformed, LineIsLoggedAndSkipped) {
  std::string text = kFixture;
  // Goes in just before B's row, so finding B afterwards shows that reading went on past the bad
  // line.
  text.insert(text.find("char id=66"), std::string(GetParam().line) + "\n");
  LogCapture log;
  // The second argument is the name that the log message has to carry.
  auto font = parseBmFont(text, "fixture.fnt");
  ASSERT_TRUE(font) << GetParam().why;
  // Still four: a row with one bad value is dropped whole, so the character with width=abc is
  // missing although its id, x and y can be read.
  EXPECT_EQ(font->glyphs.size(), 4u) << "the good rows around it are kept";
  EXPECT_NE(font->glyph('B'), nullptr);
  EXPECT_TRUE(log.contains("fixture.fnt line 8 skipped")) << GetParam().why;
}

// The rows fail at different stages. "garbage here" has no key=value form, "wobble id=1" has it
// but an unknown tag, and the negative width is a readable number out of its range.
INSTANTIATE_TEST_SUITE_P(Lines, BmFontMalformed,
                         ::testing::Values(MalformedCase{"char id=67 x=1 y=2 width=abc height=3", "letters for a number"},
                                           MalformedCase{"char x=1 y=2 width=3 height=3", "no id"},
                                           MalformedCase{"char id=68 x=1 width=-5", "negative size"},
                                           MalformedCase{"char id=69 x=1 letter=\"open", "unclosed quote"},
                                           MalformedCase{"kerning first=65 amount=2", "kerning half given"},
                                           MalformedCase{"garbage here", "not key=value"},
                                           MalformedCase{"wobble id=1", "unknown tag"},
                                           MalformedCase{"char id=70 x=99999999999999", "number out of range"}));

TEST(BmFont, UnusableDescriptionIsRefused) {
  LogCapture log;
  // Each text lacks one needed part: here the common line, then the page, then the characters. The
  // empty and the binary text have none of them.
  EXPECT_FALSE(parseBmFont("info face=x\nchar id=65 width=1\n", "nocommon.fnt"));
  EXPECT_TRUE(log.contains("nocommon.fnt unusable: no common line"));
  EXPECT_FALSE(parseBmFont("common lineHeight=10\nchar id=65\n", "nopage.fnt"));
  EXPECT_FALSE(parseBmFont("common lineHeight=10\npage id=0 file=\"a.png\"\n", "noglyph.fnt"));
  EXPECT_FALSE(parseBmFont("", "empty.fnt"));
  // The length is given because the text starts with a zero byte, at which a string made from a
  // plain literal would end.
  EXPECT_FALSE(parseBmFont(std::string("\0\xff\xfe", 3), "binary.fnt"));
}

}  // namespace
}  // namespace engine
