// The title's bitmap font and the TrueType font chains: they load the way the engine reads
// them, every glyph is drawn where its record says, and the chains reach every script.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/BmFont.h"
#include "engine/text/Utf8.h"

namespace {

const std::filesystem::path kResources = QT_DEFAULT_RESOURCE_DIR;
const std::filesystem::path kFonts = kResources / "Resource" / "Fonts";

// A file that cannot be opened gives an empty string, not an error, so callers check for emptiness
// or let the parser fail. Binary mode keeps the bytes as they are on disk.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keeps the raw text beside the parsed font, since some checks concern what parsing loses, such as
// the order of the rows and the counts written in the file.
class TitleFont : public ::testing::Test {
protected:
  void SetUp() override {
    text = readFile(kResources / "Gallery_Font.fnt");
    ASSERT_FALSE(text.empty()) << "Gallery_Font.fnt is missing";
    auto parsed = engine::parseBmFont(text, "Gallery_Font.fnt");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the font
    // without checking it again.
    ASSERT_TRUE(parsed.has_value());
    font = *parsed;
  }
  std::string text;
  engine::BmFont font;
};

TEST_F(TitleFont, HeaderHoldsTheTitleMetrics) {
  EXPECT_FALSE(font.info.face.empty());
  EXPECT_EQ(font.info.size, 64);
  EXPECT_FALSE(font.info.bold);
  EXPECT_FALSE(font.info.italic);
  EXPECT_EQ(font.info.charset, "");
  EXPECT_EQ(font.info.unicode, 0);
  EXPECT_EQ(font.info.stretchH, 100);
  EXPECT_TRUE(font.info.smooth);
  EXPECT_TRUE(font.info.aa);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(font.info.padding, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(font.info.spacing, (std::array<int, 2>{2, 2}));
  EXPECT_EQ(font.common.lineHeight, 97);
  EXPECT_EQ(font.common.base, 75);
  EXPECT_EQ(font.common.scaleW, 1024);
  EXPECT_EQ(font.common.scaleH, 512);
  EXPECT_EQ(font.common.pages, 1);
  EXPECT_FALSE(font.common.packed);
  // Fatal, because the next line looks up page 0.
  ASSERT_EQ(font.pages.size(), 1u);
  EXPECT_EQ(font.pages.at(0), "Gallery_Font.png");
}

// Reads the ids from the text, because the parsed glyphs are keyed by code and would hide a
// repeated or misplaced row.
TEST_F(TitleFont, HasOneRecordPerPrintableCharacterInCodeOrder) {
  std::vector<int> ids;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The space after "char" keeps the "chars count" line out. The number starts three characters
    // after the start of "id=", and stoi stops at the first non-digit, so "char id=65 x=3" yields
    // 65.
    if (line.rfind("char ", 0) == 0) ids.push_back(std::stoi(line.substr(line.find("id=") + 3)));
  }
  std::vector<int> expected;
  // Codes 32 to 126 make 126 - 32 + 1 = 95 characters, the count both header fields below must
  // give.
  for (int code = 32; code <= 126; ++code) expected.push_back(code);
  EXPECT_EQ(ids, expected);
  EXPECT_NE(text.find("charsCount=95"), std::string::npos);
  EXPECT_NE(text.find("chars count=95"), std::string::npos);

  const engine::BmGlyph* space = font.glyph(32);
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->width, 0);
  EXPECT_EQ(space->height, 0);
  // The space draws nothing but still moves the pen on by 22.
  EXPECT_EQ(space->xadvance, 22);
}

TEST_F(TitleFont, KerningCountsMatchTheRowsAndNameKnownCharacters) {
  const size_t counted = text.find("kerningsCounts=");
  ASSERT_NE(counted, std::string::npos);
  // 15 is the length of "kerningsCounts=", so the number is read from just behind the equals sign.
  EXPECT_EQ(std::stoul(text.substr(counted + 15)), font.kernings.size());
  // The line break ends the number: without it a count of 12 would also be found in "kernings
  // count=120".
  EXPECT_NE(text.find("kernings count=" + std::to_string(font.kernings.size()) + "\n"), std::string::npos);
  EXPECT_FALSE(font.kernings.empty()) << "the typeface defines kerning pairs";
  std::set<std::pair<int, int>> seen;
  for (const auto& k : font.kernings) {
    EXPECT_NE(font.glyph(k.first), nullptr) << k.first;
    EXPECT_NE(font.glyph(k.second), nullptr) << k.second;
    EXPECT_NE(k.amount, 0);
    // insert() reports false for a pair already in the set, which catches a pair listed twice even
    // if the amounts differ.
    EXPECT_TRUE(seen.insert({k.first, k.second}).second) << "pair " << k.first << "," << k.second << " twice";
  }
}

// Each glyph's rectangle lies on the page, overlaps no other, and holds drawn pixels; the
// page is empty outside the rectangles, so no glyph spills out of its record.
TEST_F(TitleFont, GlyphRectanglesHoldTheDrawingAndNothingElse) {
  SDL_Surface* loaded = IMG_Load((kResources / "Gallery_Font.png").c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which is why the
  // lambda below can read alpha at offset 3. It steps by pitch, as a row may be longer than its
  // pixels need.
  SDL_Surface* page = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->w, 1024);
  ASSERT_EQ(page->h, 512);
  auto alpha = [&](int x, int y) {
    return static_cast<const Uint8*>(page->pixels)[y * page->pitch + x * 4 + 3];
  };

  // One flag per pixel, row after row: on this page x 10, y 2 is index 2 * 1024 + 10 = 2058.
  std::vector<bool> covered(static_cast<size_t>(page->w) * page->h, false);
  for (const auto& [code, g] : font.glyphs) {
    // The space has an empty rectangle and would fail the size checks.
    if (code == 32) continue;
    ASSERT_GT(g.width, 0) << code;
    ASSERT_GT(g.height, 0) << code;
    // The edge checks are fatal because the loops below use these coordinates as indexes into the
    // flags and the pixels.
    ASSERT_LE(g.x + g.width, page->w) << code;
    ASSERT_LE(g.y + g.height, page->h) << code;
    EXPECT_GT(g.xadvance, 0) << code;
    int opaque = 0;
    for (int y = g.y; y < g.y + g.height; ++y) {
      for (int x = g.x; x < g.x + g.width; ++x) {
        size_t i = static_cast<size_t>(y) * page->w + x;
        ASSERT_FALSE(covered[i]) << "glyph " << code << " overlaps another at " << x << "," << y;
        covered[i] = true;
        // Counts only pixels more than half opaque, so a rectangle holding nothing but a faint
        // haze fails.
        opaque += alpha(x, y) > 128;
      }
    }
    EXPECT_GT(opaque, 0) << "glyph " << code << " has nothing drawn in its rectangle";
  }
  int stray = 0;
  for (int y = 0; y < page->h; ++y) {
    // Stricter than the count above: outside the rectangles even the faintest alpha is stray.
    for (int x = 0; x < page->w; ++x) stray += !covered[static_cast<size_t>(y) * page->w + x] && alpha(x, y) != 0;
  }
  EXPECT_EQ(stray, 0) << "pixels drawn outside every glyph rectangle";
  SDL_FreeSurface(page);
}

class FontChains : public ::testing::Test {
protected:
  // The font library is started once for the whole suite, before any test opens a font, and shut
  // down after the last.
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  static nlohmann::json chains() {
    std::string text = readFile(kFonts / "fonts.json");
    // With exceptions off, a missing or malformed file gives a discarded value, which the
    // is_object() checks in the tests turn into a plain failure.
    return nlohmann::json::parse(text, nullptr, false);
  }
};

TEST_F(FontChains, NameExistingReadableFontsBesideTheirLicences) {
  nlohmann::json j = chains();
  ASSERT_TRUE(j.is_object()) << "fonts.json is missing or not a JSON object";
  for (const char* name : {"KGCorneroftheSky", "system", "default"}) {
    ASSERT_TRUE(j.contains(name) && j[name].is_array() && !j[name].empty()) << name;
    for (const auto& entry : j[name]) {
      ASSERT_TRUE(entry.is_string()) << name;
      const std::filesystem::path file = entry.get<std::string>();
      // Equal only when the entry has no folder part: "a.ttf" passes, "sub/a.ttf" does not.
      EXPECT_EQ(file, file.filename()) << "a chain names a file outside Resource/Fonts: " << file;
      TTF_Font* f = TTF_OpenFont((kFonts / file).c_str(), 16);
      EXPECT_NE(f, nullptr) << name << ": " << file << ": " << TTF_GetError();
      if (f) TTF_CloseFont(f);
    }
  }
  int licences = 0;
  for (const auto& e : std::filesystem::directory_iterator(kFonts)) {
    // Looks for the word in capitals and adds one per matching file; it does not pair licences
    // with fonts.
    licences += e.path().filename().string().find("LICENSE") != std::string::npos;
  }
  EXPECT_GE(licences, 1);
}

// The title font is cut from the same typeface that draws the labels.
TEST_F(FontChains, TitleFontComesFromTheLabelTypeface) {
  nlohmann::json j = chains();
  ASSERT_TRUE(j.is_object());
  // Only the first font of the chain is compared, as the later ones are fallbacks.
  TTF_Font* label = TTF_OpenFont((kFonts / j["KGCorneroftheSky"][0].get<std::string>()).c_str(), 16);
  ASSERT_NE(label, nullptr) << TTF_GetError();
  auto parsed = engine::parseBmFont(readFile(kResources / "Gallery_Font.fnt"));
  ASSERT_TRUE(parsed.has_value());
  // The face written in the bitmap font must equal the TrueType family name exactly.
  EXPECT_EQ(parsed->info.face, TTF_FontFaceFamilyName(label));
  TTF_CloseFont(label);
}

struct ScriptSample {
  const char* script;
  const char* text;
};

// Words from the game's own kinds of strings in every script its locales use.
const ScriptSample kScripts[] = {
    {"Latin", "Spiele mehr, près, niño, Zażółć"},
    {"Cyrillic", "Больше игр"},
    {"Greek", "Περισσότερα παιχνίδια"},
    {"Arabic", "المزيد من الألعاب"},
    {"Japanese", "その他のゲーム"},
    {"Korean", "더 많은 게임"},
    {"Simplified Chinese", "更多游戏"},
    {"Traditional Chinese", "更多遊戲"},
};

TEST_F(FontChains, EveryChainCoversEveryScript) {
  nlohmann::json j = chains();
  ASSERT_TRUE(j.is_object());
  for (const char* name : {"KGCorneroftheSky", "system", "default"}) {
    std::vector<TTF_Font*> opened;
    for (const auto& entry : j[name]) {
      // A font that does not open is left out here; the test of the chain's files reports it by
      // name.
      if (TTF_Font* f = TTF_OpenFont((kFonts / entry.get<std::string>()).c_str(), 16)) opened.push_back(f);
    }
    for (const ScriptSample& s : kScripts) {
      for (char32_t cp : engine::decodeUtf8(s.text)) {
        if (cp == U' ' || cp == U',') continue;
        bool found = false;
        // One font in the chain is enough, and once it is found the rest are not asked.
        for (TTF_Font* f : opened) found = found || TTF_GlyphIsProvided32(f, cp);
        // Not fatal, so one run lists every character a chain lacks.
        EXPECT_TRUE(found) << name << " cannot draw U+" << std::hex << static_cast<unsigned>(cp) << " (" << s.script
                           << ")";
      }
    }
    for (TTF_Font* f : opened) TTF_CloseFont(f);
  }
}

// Checks the page's source text only; no browser runs it.
TEST(UserAgentPage, RequestsItsUrlWithTheBrowsersUserAgent) {
  std::string page = readFile(kResources / "Libs" / "GoogleAnalytics" / "ua.html");
  ASSERT_FALSE(page.empty()) << "ua.html is missing";
  EXPECT_NE(page.find("\"?userAgent=\" + navigator.userAgent"), std::string::npos);
  EXPECT_NE(page.find("location.href ="), std::string::npos);
}

}  // namespace
