// Every character of every text the game shows has a glyph in the font chains the game
// registers at start-up: each string of each locale, and the catalogue's own hints.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/io/Files.h"
#include "engine/text/FontRegistry.h"
#include "game/Configs/GameConfig.h"
#include "game/Configs/TranslationConfig.h"
#include "game/FontChains.h"

namespace game {
namespace {

// Gives U+ and at least four hex digits, so 0xE9 becomes U+00E9 and 0x1F600 becomes U+1F600. Eight
// digits at most make 10 characters, which fit the buffer with its terminator.
std::string codepointName(char32_t cp) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
  return text;
}

class FontCoverage : public ::testing::Test {
protected:
  void SetUp() override {
    const std::filesystem::path resources = QT_DEFAULT_RESOURCE_DIR;
    // A skip in SetUp also keeps the test body from running, so no test sees the null files
    // pointer.
    if (!std::filesystem::exists(resources / kFontChainsFile)) {
      GTEST_SKIP() << "no " << kFontChainsFile << " in the resource tree at " << resources
                   << " yet: build the assets to check the fonts";
    }
    files = std::make_unique<engine::io::FileSystem>("documents", "caches", resources);
    names = registerFontChains(fonts, *files);
    // With no names the loop in expectCovered would never run, and the coverage tests would pass
    // without checking anything.
    ASSERT_FALSE(names.empty());
  }

  // Every character `name`'s chain cannot draw, for the failure message.
  void expectCovered(const std::string& where, const std::string& text) {
    // A text is tried against every registered chain, so one character can be reported once per
    // name. ADD_FAILURE does not stop the loops, and a single run lists all the gaps.
    for (const auto& name : names) {
      for (char32_t cp : fonts.uncoveredCodepoints(name, text)) {
        ADD_FAILURE() << where << ": font \"" << name << "\" has no glyph for " << codepointName(cp) << " in \""
                      << text << "\"";
      }
    }
  }

  std::unique_ptr<engine::io::FileSystem> files;
  engine::FontRegistry fonts;
  std::vector<std::string> names;
};

TEST_F(FontCoverage, EveryTranslatedTextRenders) {
  size_t texts = 0;
  for (const auto& entry : translationConfig()) {
    for (const auto& t : entry.texts) {
      expectCovered("string " + std::to_string(entry.id) + " (" + std::string(t.locale) + ")", std::string(t.text));
      ++texts;
    }
  }
  // At least 17 * 18 - 2 = 304 texts must have been visited; otherwise a short table would pass
  // unnoticed.
  EXPECT_GE(texts, 17u * 18u - 2u) << "the string table looks empty";
}

TEST_F(FontCoverage, TheCataloguesHintsRender) {
  const GameConfig catalogue("en_US", 570, 320);
  for (const char* key : {"loading", "exit"}) {
    const std::string text = catalogue.getString(key);
    // A text without characters has nothing uncovered, so emptiness needs its own check.
    EXPECT_FALSE(text.empty()) << key;
    expectCovered(std::string("catalogue \"") + key + "\"", text);
  }
}

TEST_F(FontCoverage, TheThreeNamesTheGameDrawsWithAreRegistered) {
  for (const char* name : {"KGCorneroftheSky", "system", "default"}) EXPECT_TRUE(fonts.has(name)) << name;
}

}  // namespace
}  // namespace game
