#include "engine/display/ImageHeader.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/engine/display/TestImages.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class ImageHeaderTest : public testsupport::TempDirTest {
protected:
  std::filesystem::path writeJpeg(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    const auto file = tmp / name;
    EXPECT_EQ(IMG_SaveJPG(s, file.string().c_str(), 80), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return file;
  }
  std::filesystem::path writeBytes(const std::string& name, const std::string& bytes) {
    const auto file = tmp / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ImageHeaderTest, PngAndJpegSizesMatchWhatTheDecoderReads) {
  ASSERT_TRUE(testing::writePng(tmp / "a.png", 37, 23, 1, 2, 3));
  const auto jpeg = writeJpeg("b.jpg", 301, 17);
  for (const auto& file : {tmp / "a.png", jpeg}) {
    SDL_Surface* decoded = IMG_Load(file.string().c_str());
    ASSERT_NE(decoded, nullptr);
    const auto size = readHeaderPixelSize(file);
    ASSERT_TRUE(size.has_value()) << file;
    EXPECT_EQ(size->first, decoded->w) << file;
    EXPECT_EQ(size->second, decoded->h) << file;
    SDL_FreeSurface(decoded);
  }
}

TEST_F(ImageHeaderTest, AnythingElseGivesNoSize) {
  ASSERT_TRUE(testing::writePng(tmp / "whole.png", 8, 8, 1, 2, 3));
  const std::string png = bytesOf(tmp / "whole.png");
  const std::string jpeg = bytesOf(writeJpeg("whole.jpg", 8, 8));
  std::string zeroWide = png;
  zeroWide.replace(16, 4, std::string(4, '\0'));
  std::string noIhdr = png;
  noIhdr.replace(12, 4, "IDAT");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"empty", ""},
               {"text", "not a picture at all"},
               {"png cut inside its header", png.substr(0, 20)},
               {"png of width 0", zeroWide},
               {"png without IHDR first", noIhdr},
               {"jpeg cut before its frame", jpeg.substr(0, 6)},
               {"jpeg start then garbage", std::string("\xff\xd8\x12\x34", 4)},
               {"jpeg scan before any frame", std::string("\xff\xd8\xff\xda\x00\x02", 6)}};
  for (const auto& c : cases) EXPECT_FALSE(readHeaderPixelSize(writeBytes("case.bin", c.bytes)).has_value()) << c.name;
  EXPECT_FALSE(readHeaderPixelSize(tmp / "missing.png").has_value());
}

}  // namespace
}  // namespace engine
