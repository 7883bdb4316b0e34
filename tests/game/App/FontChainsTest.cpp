/*
 * Checks how the JSON font list in the resource folder becomes chains in a FontRegistry. The tests
 * put fonts.json under the fixture's r directory, run registerFontChains, then read the registry,
 * the returned names or the captured log.
 */
#include "game/FontChains.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/text/FontRegistry.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

class FontChains : public testsupport::TempDirTest {
protected:
  engine::io::FileSystem files{tmp / "d", tmp / "c", tmp / "r"};
  engine::FontRegistry fonts;
};

TEST_F(FontChains, RegisterEveryNameWithItsFilesInTheFontFolder) {
  tmp.write("r/Resource/Fonts/fonts.json", R"({"KGCorneroftheSky": ["A.otf", "B.ttf"], "default": ["B.ttf"]})");
  const auto names = registerFontChains(fonts, files);
  EXPECT_EQ(names, (std::vector<std::string>{"KGCorneroftheSky", "default"}));
  const auto chain = fonts.chain("KGCorneroftheSky");
  ASSERT_GE(chain.size(), 2u);
  EXPECT_EQ(chain[0], tmp / "r/Resource/Fonts/A.otf");
  EXPECT_EQ(chain[1], tmp / "r/Resource/Fonts/B.ttf");
}

TEST_F(FontChains, EntriesOutsideTheFontFolderAreSkipped) {
  // Three of the four entries are refused: one climbs out with .., one is absolute and one is a
  // number. Each accounts for one "skipped" line, and Good.ttf moves up to the front of the chain.
  tmp.write("r/Resource/Fonts/fonts.json", R"({"system": ["../../../etc/x.ttf", "/abs.ttf", 3, "Good.ttf"]})");
  engine::LogCapture log;
  registerFontChains(fonts, files);
  EXPECT_EQ(fonts.chain("system").front(), tmp / "r/Resource/Fonts/Good.ttf");
  for (const auto& file : fonts.chain("system")) EXPECT_EQ(file.parent_path(), tmp / "r/Resource/Fonts");
  EXPECT_EQ(log.count("skipped"), 3u);
}

TEST_F(FontChains, AMissingOrDamagedListRegistersNothingAndSaysSo) {
  for (const char* content : {"", "{broken", "[\"A.ttf\"]", R"({"system": "A.ttf"})"}) {
    engine::FontRegistry registry;
    // The round that writes no file must come first, because a list written by one round stays on
    // disk for the next.
    if (*content) tmp.write("r/Resource/Fonts/fonts.json", content);
    engine::LogCapture log;
    registerFontChains(registry, files);
    EXPECT_FALSE(registry.has("system")) << content;
    EXPECT_EQ(log.count("Fonts: "), 1u) << content;
  }
}

}  // namespace
}  // namespace game
