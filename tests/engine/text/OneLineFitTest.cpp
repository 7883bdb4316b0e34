// A text from outside kept on one line in its room: smaller first, down to the floor, then cut
// with an ellipsis, never wider than the room and never cut shorter than it must be.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/FontRegistry.h"
#include "engine/text/OneLineFit.h"
#include "engine/text/Text.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

const std::filesystem::path kOneLineFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class OneLineFit : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(kOneLineFont)) GTEST_SKIP() << kOneLineFont << " is absent (deps/widgets.txt)";
    fonts.registerFont("Heading", {kOneLineFont});
  }
  double widthOf(const std::string& s, double size) { return Text(fonts, {.text = s, .font = "Heading", .size = size}).width; }

  FontRegistry fonts;
};

TEST_F(OneLineFit, ShrinksToTheFloorThenCutsWithAnEllipsis) {
  struct Case {
    const char* what;
    std::string text;
    double room;
    bool shrunk, cut;
  };
  const std::string word(256, 'W');
  const double sentence = widthOf("More fun from Velmora", 20);
  const Case cases[] = {
      {"fits as it is", "More fun from Velmora", sentence + 1, false, false},
      {"fits a size or two smaller", "More fun from Velmora", sentence * 0.85, true, false},
      {"one long word, cut at the floor", word, 300, true, true},
      {"a room for the ellipsis alone", word, widthOf("\u2026", 12) + 0.5, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Text text(fonts, {.text = c.text, .font = "Heading", .size = 20, .wrapWidth = 100});
    fitOnOneLine(text, c.room, 12);
    const std::string shown = text.options().text;
    EXPECT_LE(text.width, c.room);
    EXPECT_EQ(text.options().wrapWidth, 0);
    EXPECT_GE(text.options().size, 12);
    EXPECT_EQ(text.options().size < 20, c.shrunk);
    // Never smaller than it must be: one step larger would not have fitted.
    if (c.shrunk && !c.cut) {
      EXPECT_GT(widthOf(shown, text.options().size + 1), c.room);
    }
    if (!c.cut) {
      EXPECT_EQ(shown, c.text);
      continue;
    }
    ASSERT_TRUE(shown.ends_with("\u2026")) << shown;
    EXPECT_DOUBLE_EQ(text.options().size, 12) << "cut only at the floor";
    const std::string kept = shown.substr(0, shown.size() - 3);
    EXPECT_TRUE(c.text.starts_with(kept));
    // Never cut shorter than it must be: one character more would not have fitted.
    EXPECT_GT(widthOf(c.text.substr(0, kept.size() + 1) + "\u2026", 12), c.room);
  }
}

TEST_F(OneLineFit, LineBreaksBecomeSpacesAndACutNeverSplitsACharacter) {
  Text text(fonts, {.text = "Mehr\nSpa\xc3\x9f\r\nund \xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c\xc3\x9c", .font = "Heading", .size = 20});
  const double oneLine = Text(fonts, {.text = "Mehr", .font = "Heading", .size = 12}).height;
  fitOnOneLine(text, 80, 12);
  const std::string shown = text.options().text;
  EXPECT_EQ(shown.find_first_of("\r\n"), std::string::npos) << shown;
  EXPECT_LT(text.height, 1.5 * oneLine) << "one line";
  EXPECT_EQ(decodeUtf8(shown).find(U'\uFFFD'), std::u32string::npos) << "a character cut in half: " << shown;
  EXPECT_TRUE(shown.ends_with("\u2026")) << shown;
  EXPECT_FALSE(shown.ends_with(" \u2026")) << "no space left before the ellipsis";
}

}  // namespace
}  // namespace engine
