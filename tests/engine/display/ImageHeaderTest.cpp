/*
 * Checks that a picture's size can be read from its header alone, and that decoding relies on that
 * reading. The tests write small real, damaged or lying files into a temporary directory, pass
 * them to readHeaderPixelSize and compare with the real decoder or with the expected refusal. The
 * later tests go through decodePictureFile, which must turn down a file with no readable header or
 * with too large a claim, and say why in the log.
 */
#include "engine/display/ImageHeader.h"

#include "engine/core/Log.h"
#include "engine/display/PictureDecode.h"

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
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test reads the file. Binary mode keeps bytes that look like line ends unchanged.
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
    // SDL_image serves as the reference, so the expected sizes are not merely the ones the test
    // asked for.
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
  // A PNG has 8 bytes of signature, then a chunk length and a chunk type of 4 bytes each, so the
  // type starts at 12 and the width at 16. Cutting the file at 20 bytes, as a case below does,
  // keeps the width but loses the height.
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
  // Each case overwrites the same file, whose extension says nothing about the format, so the
  // answer has to come from the bytes.
  for (const auto& c : cases) EXPECT_FALSE(readHeaderPixelSize(writeBytes("case.bin", c.bytes)).has_value()) << c.name;
  EXPECT_FALSE(readHeaderPixelSize(tmp / "missing.png").has_value());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(ImageHeaderTest, ABmpSizeComesFromItsHeaderAndAGifHasNone) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 13, 7, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_EQ(SDL_SaveBMP(s, (tmp / "a.bmp").string().c_str()), 0);
  SDL_FreeSurface(s);
  EXPECT_EQ(readHeaderPixelSize(tmp / "a.bmp"), std::make_pair(13, 7));
  // Found by the fuzzer: a screen of 2 x 2 whose frame is 17410 x 1, decoded at the frame's size.
  const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 0, 0, 0x80, 0xff, 0xff,
                                 0xff, ',', 0, 0, 0, 0, 2, 'D', 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
  const std::string gif(reinterpret_cast<const char*>(bytes), sizeof bytes);
  const auto file = writeBytes("a.gif", gif);
  EXPECT_FALSE(readHeaderPixelSize(file));
  // Started after the header check, so the line found below comes from the decode.
  LogCapture log;
  EXPECT_EQ(decodePictureFile(file), nullptr);
  EXPECT_TRUE(log.contains("has no PNG, JPEG or BMP header"));
}

// The check every decode goes through, in the image store and for downloads alike.
TEST_F(ImageHeaderTest, APictureClaimingMoreThanTheLimitsIsNeverDecoded) {
  // Two limits show here. A side of 4096 passes and 4097 is refused even with only 16 on the other
  // side. The area counts too: 4096 x 3906 = 15,998,976 pixels passes, while one row more,
  // 16,003,072, is refused.
  const struct {
    uint32_t w, h;
    bool decoded;
  } cases[] = {{20000, 20000, false}, {4097, 16, false}, {16, 4097, false}, {4096, 3907, false},
               {4096, 3906, true},    {64, 64, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const auto file = writeBytes("claim.png", testing::lyingPng(c.w, c.h));
    EXPECT_EQ(readHeaderPixelSize(file), std::make_pair(int(c.w), int(c.h))) << "the header reader reports the claim";
    // A new capture for each case, so a refusal logged for an earlier one cannot satisfy or break
    // this one.
    LogCapture log;
    SDL_Surface* decoded = decodePictureFile(file);
    // A picture within the limits is handed to the decoder, which then finds the data short.
    if (!c.decoded) {
      EXPECT_EQ(decoded, nullptr);
      EXPECT_TRUE(log.contains("Picture refused: " + file.string() + " claims")) << ::testing::PrintToString(log.lines());
    } else {
      EXPECT_FALSE(log.contains("Picture refused"));
    }
    // The test leaves open whether short data still gives a surface; if it does, the caller owns
    // it.
    if (decoded) SDL_FreeSurface(decoded);
  }
  LogCapture log;
  // The length is given because the bytes begin with a zero, at which a plain C string would end.
  EXPECT_EQ(decodePictureFile(writeBytes("x.tga", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\xff\xff\xff\xff\x20\0", 18))),
            nullptr);
  EXPECT_TRUE(log.contains("has no PNG, JPEG or BMP header"));
}

}  // namespace
}  // namespace engine
