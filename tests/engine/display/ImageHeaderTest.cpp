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
  // The lying file holds 64 x 64 pixels: one allowed to the decoder that claims more is then
  // found short; "4096 a side" includes 4096.
  const struct {
    uint32_t w, h;
    const char* said;  // the end of the log line; nothing when it decodes
  } cases[] = {{20000, 20000, " claims 20000 x 20000 pixels (at most 4096 a side)"},
               {4097, 16, " claims"},
               {16, 4097, " claims"},
               {4097, 4097, " claims"},
               {4096, 4096, " does not decode as PNG"},
               {64, 64, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const auto file = writeBytes("claim.png", testing::lyingPng(c.w, c.h));
    EXPECT_EQ(readHeaderPixelSize(file), std::make_pair(int(c.w), int(c.h))) << "the header reader reports the claim";
    LogCapture log;
    SDL_Surface* decoded = decodePictureFile(file);
    EXPECT_EQ(decoded != nullptr, c.said == nullptr);
    if (c.said) EXPECT_TRUE(log.contains("Picture refused: " + file.string() + c.said)) << ::testing::PrintToString(log.lines());
    else EXPECT_FALSE(log.contains("Picture refused")) << ::testing::PrintToString(log.lines());
    if (decoded) SDL_FreeSurface(decoded);
  }
  LogCapture log;
  EXPECT_EQ(decodePictureFile(writeBytes("x.tga", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\xff\xff\xff\xff\x20\0", 18))),
            nullptr);
  EXPECT_TRUE(log.contains("has no PNG, JPEG or BMP header"));
}

}  // namespace
}  // namespace engine

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/HostilePictures.h"

namespace engine {
namespace {

// The header says JPEG, so only the JPEG decoder sees the file: it finds no JPEG there, and the
// SVG after the header (6000 pixels a side, past the limits) is never drawn.
TEST_F(ImageHeaderTest, AFileIsDecodedOnlyAsTheFormatItsHeaderNames) {
  const auto file = writeBytes("icon.png", testsupport::svgInJpeg(6000));
  ASSERT_EQ(readHeaderPixelSize(file), std::make_pair(257, 257));
  LogCapture log;
  SDL_Surface* decoded = decodePictureFile(file);
  EXPECT_EQ(decoded, nullptr) << decoded->w << " x " << decoded->h;
  if (decoded) SDL_FreeSurface(decoded);
  EXPECT_TRUE(log.contains("Picture refused: " + file.string() + " does not decode as JPEG"))
      << ::testing::PrintToString(log.lines());
}

// A FIFO would block the open for ever; a folder or an unreadable file is no picture either,
// and each says why rather than claiming the file has no picture header.
TEST_F(ImageHeaderTest, OnlyAReadableRegularFileIsOpenedAndEachOtherSaysWhy) {
  ASSERT_EQ(::mkfifo((tmp / "fifo.png").c_str(), 0644), 0);
  std::filesystem::create_directory(tmp / "folder.png");
  for (const char* name : {"fifo.png", "folder.png"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(readHeaderPixelSize(tmp / name));
    EXPECT_EQ(decodePictureFile(tmp / name), nullptr);
    EXPECT_TRUE(log.contains("Picture refused: " + (tmp / name).string() + " is not a regular file"))
        << ::testing::PrintToString(log.lines());
  }

  // Another user's private file (the resource tree as a build with a strict umask left it): read
  // by an unprivileged child, as root reads everything.
  ASSERT_TRUE(testing::writePng(tmp / "private.png", 8, 8, 1, 2, 3));
  std::filesystem::permissions(tmp / "private.png", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    LogCapture log;
    const bool refused = decodePictureFile(tmp / "private.png") == nullptr;
    const bool said = log.contains("Picture refused: " + (tmp / "private.png").string() + " cannot be read (Permission denied)");
    ::_exit(refused && said ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's status: " << status;
}

}  // namespace
}  // namespace engine
