/*
 * Renders text through real TrueType files and checks the pixels and sizes that come back. The
 * TtfText fixture registers two font chains; its tests go from chain coverage and run splitting to
 * renderText, whose surface, width and height they measure. TtfDraw adds a software renderer over
 * a memory surface and reads that surface back to see where a Text put its colours. Many sizes are
 * compared with another rendering instead of a fixed pixel count, so they don't hang on exact font
 * metrics.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/Text.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const fs::path kArabic = "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf";
const fs::path kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const fs::path kLatinOnly = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

constexpr const char* kArabicSample = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85";  // "salam"
constexpr const char* kCjkSample = "\xe6\x81\x90\xe7\xab\x9c\xe3\x81\xae\xe9\xaa\xa8";  // kanji + kana

class TtfText : public ::testing::Test {
protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp at once, so on a skip no font is registered.
    for (const auto& f : {kLatinOnly, kArabic, kCjk}) {
      if (!fs::exists(f)) GTEST_SKIP() << "font file " << f << " is absent (install the packages in deps/widgets.txt)";
    }
    // "Game" lists the Latin file alone, so Arabic or CJK text drawn with it has to come through
    // the default chain.
    fonts.registerFont("Game", {kLatinOnly});
    fonts.registerFont(std::string(kDefaultFont), {kLatinOnly, kArabic, kCjk});
  }

  // Column of the topmost ink pixel.
  static int topInkColumn(SDL_Surface* s) {
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        // The top byte is read as alpha. The pitch counts bytes, so dividing by 4 gives the row
        // stride in 32-bit pixels, which can be larger than the width.
        if ((px[y * (s->pitch / 4) + x] >> 24) > 128) return x;
      }
    }
    return -1;
  }

  static size_t inkPixels(SDL_Surface* s) {
    size_t n = 0;
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) n += (px[y * (s->pitch / 4) + x] >> 24) > 64;
    return n;
  }

  FontRegistry fonts;
};

TEST_F(TtfText, ChainFallsBackPerCharacter) {
  EXPECT_TRUE(fonts.fontChainCovers("Game", U'A'));
  for (char32_t cp : decodeUtf8(kArabicSample)) EXPECT_TRUE(fonts.fontChainCovers("Game", cp));
  for (char32_t cp : decodeUtf8(kCjkSample)) EXPECT_TRUE(fonts.fontChainCovers("Game", cp));
  EXPECT_TRUE(fonts.uncoveredCodepoints("Game", std::string("Dig ") + kArabicSample + kCjkSample).empty());
  // A private-use code point is in none of them.
  auto missing = fonts.uncoveredCodepoints("Game", "A\xee\x80\x80" "B\xee\x80\x80");
  // The private-use character occurs twice in the text but is reported once.
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0], U'\uE000');

  auto runs = fonts.splitRuns("Game", decodeUtf8(std::string("Hi ") + kCjkSample + " " + kArabicSample));
  // The space before the Arabic word makes no run of its own either, or there would be four.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].file, kLatinOnly);
  EXPECT_EQ(runs[1].file, kCjk);
  EXPECT_EQ(runs[2].file, kArabic);
  EXPECT_EQ(runs[0].text, U"Hi ") << "the space stays with the word before";
}

TEST_F(TtfText, UnknownNameUsesTheDefaultChain) {
  EXPECT_TRUE(fonts.fontChainCovers("NoSuchFont", U'A'));
  // Three files identify the default chain; "Game" has one.
  EXPECT_EQ(fonts.chain("NoSuchFont").size(), 3u);
}

TEST_F(TtfText, UnreadableFileIsLoggedAndSkipped) {
  // The capture must exist before the font is registered and used, or the message could be logged
  // before anything records it.
  LogCapture log;
  fonts.registerFont("Broken", {"/nonexistent/font.ttf", kLatinOnly});
  EXPECT_TRUE(fonts.fontChainCovers("Broken", U'A'));
  EXPECT_TRUE(log.contains("/nonexistent/font.ttf cannot be read"));
}

TEST_F(TtfText, ArabicIsShapedAndRunsRightToLeft) {
  RenderedText joined = renderText(fonts, {"Game", 32, kArabicSample, TextAlign::Left, 0});
  ASSERT_TRUE(joined.surface);
  EXPECT_GT(inkPixels(joined.surface.get()), 50u);
  // Letters apart (each in its isolated form, laid side by side) are wider than the joined word.
  int apart = 0;
  for (char32_t cp : decodeUtf8(kArabicSample)) {
    std::string one;
    appendUtf8(one, cp);
    apart += renderText(fonts, {"Game", 32, one, TextAlign::Left, 0}).width;
  }
  EXPECT_LT(joined.width, apart);

  // Alef (tall) then a space then beh (low): read right to left, the alef stands on the right.
  RenderedText rtl = renderText(fonts, {"Game", 48, "\xd8\xa7 \xd8\xa8", TextAlign::Left, 0});
  ASSERT_TRUE(rtl.surface);
  // The alef is the taller letter, so the topmost ink belongs to it, and its column tells which
  // half of the picture it landed in.
  EXPECT_GT(topInkColumn(rtl.surface.get()), rtl.width / 2);
}

TEST_F(TtfText, CjkRendersAndWrapsBetweenIdeographs) {
  RenderedText one = renderText(fonts, {"Game", 24, kCjkSample, TextAlign::Left, 0});
  ASSERT_TRUE(one.surface);
  EXPECT_GT(inkPixels(one.surface.get()), 100u);
  // The sample has no spaces, so at half its width it can only fit by breaking between characters.
  // The wrapped picture is as wide as the wrap width asked for, not as its longest line.
  RenderedText wrapped = renderText(fonts, {"Game", 24, kCjkSample, TextAlign::Left, one.width / 2});
  EXPECT_GE(wrapped.height, one.height * 2);
  EXPECT_EQ(wrapped.width, one.width / 2);
}

TEST_F(TtfText, WrapsLatinBetweenWordsAndAligns) {
  RenderedText line = renderText(fonts, {"Game", 20, "Dig dig dig", TextAlign::Left, 0});
  RenderedText word = renderText(fonts, {"Game", 20, "Dig", TextAlign::Left, 0});
  // Four pixels of slack let one word fit but not a second, so three words need three lines.
  RenderedText wrapped = renderText(fonts, {"Game", 20, "Dig dig dig", TextAlign::Center, word.width + 4});
  EXPECT_EQ(wrapped.height, line.height * 3);
  RenderedText two = renderText(fonts, {"Game", 20, "Dig\nDig", TextAlign::Left, 0});
  EXPECT_EQ(two.height, line.height * 2);
  EXPECT_EQ(two.width, word.width);
  EXPECT_EQ(renderText(fonts, {"Game", 20, "", TextAlign::Left, 0}).width, 0);
}

TEST_F(TtfText, TextObjectSizeIsInContentUnitsAtTheDensity) {
  // The density belongs to the shared registry and is set before each Text is built: 20 units are
  // 20 pixels for the first text and 40 for the second. Width is reported in units, so the two
  // should nearly agree, give or take rounding.
  fonts.setPixelsPerUnit(1);
  Text small(fonts, {"Quarry", "Game", 20});
  fonts.setPixelsPerUnit(2);
  Text big(fonts, {"Quarry", "Game", 20});
  EXPECT_GT(small.width, 10);
  EXPECT_NEAR(big.width, small.width, 2.0) << "the same content size, drawn with twice the pixels";
  double before = big.width;
  big.setText("Quarry Quarry");
  // Two words and a space are more than twice one word; 1.8 leaves a margin.
  EXPECT_GT(big.width, before * 1.8);
  nlohmann::json d;
  big.describe(d);
  EXPECT_EQ(d["text"], "Quarry Quarry");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Draws into an offscreen software renderer, as the headless backend does.
class TtfDraw : public TtfText {
protected:
  void SetUp() override {
    TtfText::SetUp();
    // A skip in the base SetUp only leaves that function, so it has to be tested here. Both
    // pointers then stay null, which TearDown allows for, since it runs after a skip too.
    if (IsSkipped()) return;
    surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    // The background is blue because the colour predicates in the tests below reject it, so only
    // drawn text is counted.
    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
  }
  void TearDown() override {
    // The renderer goes before the surface it draws into. Text objects local to a test body are
    // already destroyed by then, while their renderer still existed.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // Pixels of the frame matching a predicate on (r, g, b), with their bounding box.
  template <class Pred>
  size_t count(Pred pred, SDL_Rect* box = nullptr) const {
    size_t n = 0;
    // The box starts inside out, so the first match sets all four sides. With no match it comes
    // out with a negative size (-200 by -100 here), so a caller must check the count before using
    // it.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    auto* px = static_cast<uint32_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x) {
        uint32_t p = px[y * (surface->pitch / 4) + x];
        if (pred((p >> 16) & 255, (p >> 8) & 255, p & 255)) {
          ++n;
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
      }
    // x1 and y1 are the last matching pixels themselves, hence the + 1.
    if (box) *box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return n;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(TtfDraw, TextIsTintedAndPlacedByItsAnchor) {
  fonts.setPixelsPerUnit(2);
  Text t(fonts, {"Dig", "Game", 12});
  t.fill = {1, 0, 0, 1};
  t.anchorX = 0;
  t.anchorY = 0;
  t.x = 10;
  t.y = 5;
  DrawContext ctx{renderer, 2, 0};
  // The outer scale matches the density of 2, so the text's position (10, 5) lands at pixel (20,
  // 10), the corner that the box is checked against.
  t.draw(ctx, Affine::scale(2, 2) * t.localTransform(), 1);
  SDL_Rect box;
  size_t red = count([](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }, &box);
  EXPECT_GT(red, 20u);
  EXPECT_GE(box.x, 20);
  EXPECT_GE(box.y, 10);
  EXPECT_LE(box.x + box.w, 20 + int(t.width * 2) + 1);
}

TEST_F(TtfDraw, EmbossedTextDrawsHighlightAndShadowAroundIt) {
  fonts.setPixelsPerUnit(2);
  EmbossedText t(fonts, {"I", "Game", 30});
  // The three colours are told apart by disjoint predicates: yellow has both red and green high,
  // so it counts as neither.
  t.fill = {1, 0, 0, 1};
  t.highlight = {0, 1, 0, 1};
  t.shadow = {1, 1, 0, 1};
  t.x = 50;
  t.y = 25;
  DrawContext ctx{renderer, 2, 0};
  t.draw(ctx, Affine::scale(2, 2) * t.localTransform(), 1);
  SDL_Rect red, green, yellow;
  // ASSERT, not EXPECT, because the boxes compared below mean nothing unless each colour was
  // found.
  ASSERT_GT(count([](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }, &red), 0u);
  ASSERT_GT(count([](int r, int g, int b) { return g > 200 && r < 60 && b < 60; }, &green), 0u);
  ASSERT_GT(count([](int r, int g, int b) { return r > 200 && g > 200 && b < 60; }, &yellow), 0u);
  // 1 unit = 2 pixels: the highlight shows below-right of the letter, the shadow above-left.
  EXPECT_GT(green.x + green.w, red.x + red.w);
  EXPECT_GT(green.y + green.h, red.y + red.h);
  EXPECT_LT(yellow.x, red.x);
  EXPECT_LT(yellow.y, red.y);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Text from outside (a promotion heading, an app name) never makes a picture bigger than a
// texture may be, however long its words or lines.
TEST_F(TtfText, NoPictureSideGoesPastTheLimit) {
  // A word without a break point, a long run of short words and many line breaks stretch the
  // picture in different ways: unwrapped text grows sideways, wrapped text and separate lines grow
  // downwards.
  const std::string word(100000, 'W');
  std::string words;
  for (int i = 0; i < 20000; ++i) words += "dig ";
  std::string lines;
  for (int i = 0; i < 5000; ++i) lines += "bone\n";
  const struct {
    const char* name;
    TextRenderRequest request;
  } cases[] = {
      {"one long word, wrapped", {.font = "Game", .pixelSize = 12, .text = word, .wrapWidth = 104}},
      {"one long word, unwrapped", {.font = "Game", .pixelSize = 18, .text = word}},
      {"many words, wrapped", {.font = "Game", .pixelSize = 12, .text = words, .wrapWidth = 104}},
      {"many lines", {.font = "Game", .pixelSize = 12, .text = lines}},
      {"a huge size", {.font = "Game", .pixelSize = 20000, .text = "Rex"}},
      {"a huge wrap width", {.font = "Game", .pixelSize = 12, .text = words, .wrapWidth = 100000}},
      {"a small limit", {.font = "Game", .pixelSize = 12, .text = words, .wrapWidth = 300, .maxSide = 256}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    const RenderedText r = renderText(fonts, tc.request);
    ASSERT_TRUE(r.surface);
    EXPECT_LE(r.surface->w, tc.request.maxSide);
    EXPECT_LE(r.surface->h, tc.request.maxSide);
    // Some ink must remain, so an empty picture of a permitted size would not pass.
    EXPECT_GT(inkPixels(r.surface.get()), 0u);
    // A wrap width above maxSide cannot also be the picture's width, so the exact match is asked
    // only up to that limit; 0 means no wrapping.
    if (tc.request.wrapWidth > 0 && tc.request.wrapWidth <= tc.request.maxSide) {
      EXPECT_EQ(r.width, tc.request.wrapWidth);
    }
  }
}

TEST_F(TtfText, AWordWiderThanTheWrapWidthIsBrokenOntoMoreLines) {
  const RenderedText one = renderText(fonts, {.font = "Game", .pixelSize = 12, .text = "W"});
  const RenderedText broken = renderText(fonts, {.font = "Game", .pixelSize = 12, .text = std::string(30, 'W'), .wrapWidth = 60});
  ASSERT_TRUE(one.surface && broken.surface);
  EXPECT_EQ(broken.width, 60);
  // About five letters fit on a line, which makes around six lines; asking for four leaves room
  // for other glyph widths.
  EXPECT_GE(broken.height, 4 * one.height) << "30 letters of about 11 px on lines of 60 px";
  const RenderedText kept = renderText(fonts, {.font = "Game", .pixelSize = 12, .text = "Stego Rex", .wrapWidth = 200});
  const RenderedText plain = renderText(fonts, {.font = "Game", .pixelSize = 12, .text = "Stego Rex"});
  EXPECT_EQ(kept.height, plain.height) << "a text that fits is one line as before";
}

}  // namespace
}  // namespace engine
