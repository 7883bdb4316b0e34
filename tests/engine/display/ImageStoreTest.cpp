/*
 * Tests the store that turns a picture path into shared pixels, and the images, sheets and sprites
 * that draw from it. The density set on the store and the size asked for decide which file is read
 * ("@2x", "@4x" and so on) and at what size it is kept; equal results are shared and are freed
 * with their last user. Most tests set the density first, since an image picks its file when it is
 * made. The background tests also need a queue, which must be drained before a result is
 * delivered.
 */
#include "engine/display/ImageStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "tests/engine/display/TestImages.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Only a dot in the file's own name starts an extension: the one in "dir.v2" is passed over, so
// the suffix goes at the very end of that path.
TEST(ImageVariants, SuffixGoesBeforeTheExtension) {
  EXPECT_EQ(variantPath("Resource/Images/a.png", "@2x"), "Resource/Images/a@2x.png");
  EXPECT_EQ(variantPath("dir.v2/file", "@4x"), "dir.v2/file@4x");
  EXPECT_EQ(variantPath("a.png", ""), "a.png");
}

// Gives each test a fresh set of files. The variants of a picture differ in size and colour:
// pic.png has two denser files, only2x.png has one and big.png has none, which lets a test tell
// which file was chosen and what happens when the densest is still too small.
class ImageStoreTest : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    testing::writePng(tmp / "res/pic.png", 40, 20, 255, 0, 0);
    testing::writePng(tmp / "res/pic@2x.png", 80, 40, 0, 255, 0);
    testing::writePng(tmp / "res/pic@4x.png", 160, 80, 0, 0, 255);
    testing::writePng(tmp / "res/only2x.png", 40, 20, 255, 0, 0);
    testing::writePng(tmp / "res/only2x@2x.png", 80, 40, 0, 255, 0);
    testing::writePng(tmp / "res/big.png", 512, 512, 9, 9, 9);
  }
  // Declared before the store, which is built from it: members are initialised in the order of
  // declaration and destroyed in reverse.
  io::FileSystem files{tmp / "docs", tmp / "caches", tmp / "res"};
  ImageStore store{files};
};

// The file read is the least dense that has the pixels drawn, so nothing is drawn larger
// than its file (the densest there is when none has them) and no denser file than needed is
// decoded (a 512-pixel picture shown at 32 units needs no "@2x" below 16 pixels a unit).
TEST_F(ImageStoreTest, StatedSizeReadsTheFileThatHasThePixelsItIsDrawnAt) {
  // Gives big.png a denser file for the last row: 300 units at 3 pixels each need 900 pixels, more
  // than 512 but within 1024.
  testing::writePng(tmp / "res/big@2x.png", 1024, 1024, 9, 9, 9);
  // The pixels needed are units times density. 40 units at 1.2 need 48, so the 40-pixel file is
  // too small and the 80-pixel one is read; at 2.1 they need 84, which takes the 160-pixel one. At
  // 5 they need 200, which no file has, so the densest serves. 10 units at 3.5 need only 35, and
  // the plain file is enough.
  const struct {
    double ppu, w, h;
    const char* path;
    const char* file;
  } cases[] = {{1, 40, 20, "pic.png", "pic.png"},          {1.2, 40, 20, "pic.png", "pic@2x.png"},
               {2, 40, 20, "pic.png", "pic@2x.png"},       {2.1, 40, 20, "pic.png", "pic@4x.png"},
               {5, 40, 20, "pic.png", "pic@4x.png"},       {3.5, 10, 5, "pic.png", "pic.png"},
               {1.4, 40, 20, "only2x.png", "only2x@2x.png"}, {3, 40, 20, "only2x.png", "only2x@2x.png"},
               {3, 32, 32, "big.png", "big.png"},          {3, 300, 300, "big.png", "big@2x.png"}};
  for (const auto& c : cases) {
    store.setPixelsPerUnit(c.ppu);
    Image img(store, c.path, c.w, c.h);
    ASSERT_TRUE(img.loaded()) << c.path;
    EXPECT_EQ(img.picture()->file(), c.file) << c.path << " " << c.w << " units at " << c.ppu;
    // The size in units stays as stated, whichever file supplied the pixels.
    EXPECT_EQ(img.width, c.w);
    EXPECT_EQ(img.height, c.h);
  }
}

TEST_F(ImageStoreTest, AnImageOfOwnSizeDrawnUpToAScaleKeepsThePixelsOfItsLargestSize) {
  testing::writePng(tmp / "res/pic@8x.png", 320, 160, 9, 9, 9);
  store.setPixelsPerUnit(2);
  // 40 units, times 3, times 2 pixels a unit, is 240 pixels. The "@4x" file has only 160, so the
  // 320-pixel one is read and shrunk to 240 x 120.
  Image held(store, "pic.png", Image::UpToScale{3});
  EXPECT_EQ(held.width, 40) << "its own size, in units";
  EXPECT_EQ(held.height, 20);
  ASSERT_TRUE(held.picture());
  EXPECT_EQ(held.picture()->file(), "pic@8x.png") << "3 times its size at 2 pixels a unit: 6 a pixel";
  EXPECT_EQ(held.picture()->pixelWidth(), 240);
  EXPECT_EQ(held.picture()->pixelHeight(), 120);
  // Decoded when drawn: asked for ahead, it is shared, not decoded again.
  Image later(store, "pic.png", Image::UpToScale{3}, Image::WhenDrawn{});
  EXPECT_FALSE(later.picture());
  const size_t decoded = store.decodeCount();
  // No renderer is needed here: the draw is made only so that the image fetches its picture. The
  // unchanged count then shows that it came from the store.
  later.draw(DrawContext{nullptr, 2, 0}, Affine{}, 1);
  EXPECT_EQ(later.picture(), held.picture());
  EXPECT_EQ(store.decodeCount(), decoded);
}

TEST_F(ImageStoreTest, OwnSizeImageUsesThePlainFilesPixels) {
  // The image covers 120 pixels at this density and a 160-pixel file exists, but an image with no
  // stated size takes its pixels, as well as its size, from the plain file.
  store.setPixelsPerUnit(3);
  Image img(store, "pic.png");
  EXPECT_EQ(img.width, 40);
  EXPECT_EQ(img.height, 20);
  EXPECT_EQ(img.picture()->file(), "pic.png");
}

TEST_F(ImageStoreTest, LargePicturesDrawnSmallAreKeptAtTheDrawnSize) {
  store.setPixelsPerUnit(1);
  std::vector<std::shared_ptr<Image>> images;
  for (int i = 0; i < 90; ++i) images.push_back(std::make_shared<Image>(store, "big.png", 32, 32));
  // Decoded once, shared, and 32 x 32 pixels instead of 512 x 512.
  EXPECT_EQ(store.liveCount(), 1u);
  EXPECT_EQ(images[0]->picture()->pixelWidth(), 32);
  // The picture remembers the width of its file besides the width it was shrunk to.
  EXPECT_EQ(images[0]->picture()->filePixelWidth(), 512);
  // Four bytes a pixel: 4096 bytes in all, where the full file would take 1048576.
  EXPECT_EQ(store.liveBytes(), 32u * 32u * 4u);
  EXPECT_EQ(images[0]->picture(), images[89]->picture());
}

TEST_F(ImageStoreTest, PicturesAreFreedWhenNoImageUsesThem) {
  {
    // The image is the picture's only owner. The count falling to 0 after this block shows that
    // the store itself does not keep a picture alive.
    Image img(store, "pic.png");
    EXPECT_EQ(store.liveCount(), 1u);
  }
  EXPECT_EQ(store.liveCount(), 0u);
}

TEST_F(ImageStoreTest, MissingImageLogsOneLineNamingItAndDrawsNothing) {
  // Must exist before the first request, because the one line is written then and not repeated.
  LogCapture logs;
  Image img(store, "Resource/none.png", 10, 10);
  EXPECT_FALSE(img.loaded());
  // Once per path, however many images and sheets ask for it.
  Image again(store, "Resource/none.png");
  ImageSheet sheet(store, "Resource/none.png", 4, 4, 2);
  Image other(store, "Resource/other.png");
  EXPECT_EQ(logs.count("Resource/none.png"), 1u);
  EXPECT_EQ(logs.count("Resource/other.png"), 1u);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  // With a real renderer but no picture, the draw must simply return.
  img.draw(DrawContext{r, 1, 0}, Affine{}, 1);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
}

TEST_F(ImageStoreTest, SheetFramesAreCutLeftToRightTopToBottom) {
  testing::writePng(tmp / "res/sheet.png", 30, 20, 1, 2, 3);
  auto sheet = std::make_shared<ImageSheet>(store, "sheet.png", 10, 10, 6);
  // Frames are numbered from 1. The sheet has 3 columns and 2 rows, so frame 5 is the middle of
  // the second row, at (10, 10), and frame 3 ends the first row, at (20, 0).
  const SDL_Rect r5 = sheet->frameRect(5);
  EXPECT_EQ(r5.x, 10);
  EXPECT_EQ(r5.y, 10);
  const SDL_Rect r3 = sheet->frameRect(3);
  EXPECT_EQ(r3.x, 20);
  EXPECT_EQ(r3.y, 0);
}

TEST_F(ImageStoreTest, OnePicturePerFileAndKeptSize) {
  testing::writePng(tmp / "res/single.png", 40, 20, 255, 0, 0);
  store.setPixelsPerUnit(1);
  Image own(store, "single.png");
  Image statedAtFileSize(store, "single.png", 40, 20);
  Image statedLarger(store, "single.png", 80, 40);
  EXPECT_EQ(own.picture(), statedAtFileSize.picture());
  EXPECT_EQ(own.picture(), statedLarger.picture()) << "no denser file, never enlarged: the same pixels";
  Image half(store, "single.png", 20, 10);
  EXPECT_NE(half.picture(), own.picture());
  EXPECT_EQ(half.picture()->pixelWidth(), 20);
  EXPECT_EQ(store.liveCount(), 2u);
  // Two pictures are alive, of 800 and 200 pixels, so 4000 bytes. The three images that share the
  // first add nothing to the sum.
  EXPECT_EQ(store.liveBytes(), (40u * 20u + 20u * 10u) * 4u);
}

TEST_F(ImageStoreTest, StatedSizeImageFollowsTheDensityAfterAResize) {
  store.setPixelsPerUnit(1);
  Image item(store, "big.png", 32, 32);
  Image pic(store, "pic.png", 40, 20);
  // Sets the store's density and draws at the same one, because an image looks again at its file
  // and size when it is drawn, not when the density changes. The null renderer is enough for that.
  auto drawAt = [&](double ppu) {
    store.setPixelsPerUnit(ppu);
    item.draw(DrawContext{nullptr, ppu, 0}, Affine{}, 1);
    pic.draw(DrawContext{nullptr, ppu, 0}, Affine{}, 1);
  };
  drawAt(2);
  EXPECT_EQ(item.picture()->pixelWidth(), 64) << "read again at the larger size";
  EXPECT_EQ(pic.picture()->file(), "pic@2x.png");
  // 32 units now need about 58 pixels. The 64 already held cover them, so no new decode is worth
  // making.
  drawAt(1.8);
  EXPECT_EQ(item.picture()->pixelWidth(), 64) << "a little smaller: the sharper picture stays";
  // pic.png needs 40 pixels again, which its plain file has, so the file changes. big.png has no
  // other file to change to.
  drawAt(1);
  EXPECT_EQ(pic.picture()->file(), "pic.png") << "another file fits: read again, smaller";
  EXPECT_EQ(item.picture()->pixelWidth(), 64) << "the same file: the sharper picture stays";
  // A screenshot at another density than the store's reads nothing.
  item.draw(DrawContext{nullptr, 4, 0}, Affine{}, 1);
  // At 4 pixels a unit 128 pixels would be wanted, but the store is still at 1, and a draw at a
  // density other than the store's must not replace the picture.
  EXPECT_EQ(item.picture()->pixelWidth(), 64);
  EXPECT_EQ(item.width, 32);
}

// Two frames side by side: red, then green.
void writeTwoFrameSheet(const std::filesystem::path& file, int frameW, int frameH) {
  // Saving a PNG does not create missing folders.
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2 * frameW, frameH, 32, SDL_PIXELFORMAT_ARGB8888);
  // The frames touch with no gap, so any mixing across the border shows up as a wrong colour.
  SDL_Rect left{0, 0, frameW, frameH}, right{frameW, 0, frameW, frameH};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

TEST_F(ImageStoreTest, SheetDrawnSmallKeepsEachFrameAtItsDrawnSize) {
  writeTwoFrameSheet(tmp / "res/strip.png", 100, 50);
  // A kept frame is 100 x 50 times density times scale, capped at the file's own frame. 2 x 0.3
  // gives 60 x 30; 2 x 0.6 would give 120 x 60, and stays at 100 x 50 since there is no denser
  // file.
  const struct {
    double ppu, scale;
    int keptFrameW, keptFrameH;
  } cases[] = {{1, 0.5, 50, 25}, {2, 0.3, 60, 30}, {2, 0.6, 100, 50}, {1, 1, 100, 50}, {4, 0.1, 40, 20}};
  for (const auto& c : cases) {
    store.setPixelsPerUnit(c.ppu);
    ImageSheet sheet(store, "strip.png", 100, 50, 2, c.scale);
    ASSERT_TRUE(sheet.picture()) << c.scale;
    EXPECT_EQ(sheet.picture()->pixelWidth(), 2 * c.keptFrameW) << c.ppu << " x " << c.scale;
    EXPECT_EQ(sheet.picture()->pixelHeight(), c.keptFrameH) << c.ppu << " x " << c.scale;
    // Frame rectangles are in pixels of the kept picture, not of the file, so the second frame
    // starts one kept width in.
    const SDL_Rect second = sheet.frameRect(2);
    EXPECT_EQ(second.x, c.keptFrameW);
    EXPECT_EQ(second.w, c.keptFrameW);
    EXPECT_EQ(second.h, c.keptFrameH);
  }
}

TEST_F(ImageStoreTest, SheetFramesDrawnLargerThanThePlainFilesComeFromTheDenserFile) {
  writeTwoFrameSheet(tmp / "res/strip.png", 100, 50);
  writeTwoFrameSheet(tmp / "res/strip@4x.png", 400, 200);
  // 2 x 1 needs frames 200 wide, more than the plain 100, so the "@4x" file is read and its
  // 400-wide frames are shrunk to 200. 2 x 4 would need 800 and is capped at the 400 the file has.
  const struct {
    double ppu, scale;
    const char* file;
    int keptFrameW;
  } cases[] = {{1, 1, "strip.png", 100}, {2, 1, "strip@4x.png", 200}, {4, 0.6, "strip@4x.png", 240}, {2, 4, "strip@4x.png", 400}};
  for (const auto& c : cases) {
    store.setPixelsPerUnit(c.ppu);
    // The frame size is given as in the plain file, 100 x 50, even where the denser file, with
    // frames of 400 x 200, is the one read.
    ImageSheet sheet(store, "strip.png", 100, 50, 2, c.scale);
    ASSERT_TRUE(sheet.picture());
    EXPECT_EQ(sheet.picture()->file(), c.file) << c.ppu << " x " << c.scale;
    const SDL_Rect second = sheet.frameRect(2);
    EXPECT_EQ(second.x, c.keptFrameW) << c.ppu << " x " << c.scale;
    EXPECT_EQ(second.w, c.keptFrameW);
    EXPECT_EQ(second.h, c.keptFrameW / 2);
  }
}

TEST_F(ImageStoreTest, FramesOfAShrunkSheetDoNotBleedIntoEachOther) {
  writeTwoFrameSheet(tmp / "res/strip.png", 64, 64);
  store.setPixelsPerUnit(1);
  // 64 x 0.25 is 16 pixels a frame, so the two frames make a picture 32 wide.
  auto sheet = std::make_shared<ImageSheet>(store, "strip.png", 64, 64, 2, 0.25);
  ASSERT_EQ(sheet->picture()->pixelWidth(), 32);
  auto sprite = std::make_shared<Sprite>(sheet, std::vector<SpriteSequence>{frameRun("all", 1, 2, 0, 0)});
  // The green frame, whose left edge touches the red one in the sheet.
  sprite->setFrame(2);
  // Puts the frame's top left corner at the origin, so that it fills the 16 x 16 target exactly.
  sprite->anchorX = sprite->anchorY = 0;
  // The same scale as the sheet was given, so the kept frame is drawn at its own 16 pixels.
  sprite->xScale = sprite->yScale = 0.25;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  sprite->draw(DrawContext{r, 1, 0}, sprite->localTransform(), 1);
  // The renderer may hold back its commands; they must be carried out before the target's pixels
  // are read.
  SDL_RenderFlush(r);
  // Columns 0, 1, 14 and 15 are where a neighbour would bleed in; 8 is the middle, as a control.
  for (int x : {0, 1, 8, 14, 15}) {
    Uint8 red = 0, green = 0, blue = 0;
    SDL_GetRGB(static_cast<Uint32*>(target->pixels)[8 * target->pitch / 4 + x], target->format, &red, &green, &blue);
    EXPECT_EQ(red, 0) << "column " << x;
    EXPECT_EQ(green, 255) << "column " << x;
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

TEST_F(ImageStoreTest, PixelSizeKeepsNoPictureAndFallsBackToDecodingOtherFormats) {
  SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 13, 7, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_EQ(SDL_SaveBMP(bmp, (tmp / "res/old.bmp").string().c_str()), 0);
  SDL_FreeSurface(bmp);
  const struct {
    const char* path;
    int w, h;
  } cases[] = {{"big.png", 512, 512}, {"pic.png", 40, 20}, {"old.bmp", 13, 7}};
  for (const auto& c : cases) {
    const auto size = store.pixelSize(c.path);
    ASSERT_TRUE(size.has_value()) << c.path;
    EXPECT_EQ(*size, std::make_pair(c.w, c.h)) << c.path;
    Image own(store, c.path);
    EXPECT_EQ(own.width, c.w) << c.path;
    EXPECT_EQ(own.height, c.h) << c.path;
  }
  // Each image ended with its turn of the loop and asking for a size kept no pixels, so nothing is
  // alive here.
  EXPECT_EQ(store.liveCount(), 0u);
}

TEST_F(ImageStoreTest, PixelSizeOfAMissingFileIsEmptyAndSaidOnceWithItsImages) {
  LogCapture logs;
  // Asked first, so this call writes the line and the image made next must stay silent about the
  // same path.
  EXPECT_FALSE(store.pixelSize("Resource/none.png").has_value());
  Image img(store, "Resource/none.png", 10, 10);
  EXPECT_FALSE(img.loaded());
  EXPECT_EQ(logs.count("Resource/none.png"), 1u);
}

TEST_F(ImageStoreTest, ImageDecodedWhenDrawnHasItsSizeAtOnceAndItsPixelsOnlyOnceDrawn) {
  Image later(store, "big.png", Image::WhenDrawn{});
  // Loaded here means that the file's size is known; the picture is still null until the first
  // draw.
  EXPECT_TRUE(later.loaded());
  EXPECT_EQ(later.width, 512);
  EXPECT_EQ(later.height, 512);
  EXPECT_EQ(later.picture(), nullptr);
  EXPECT_EQ(store.liveCount(), 0u);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  // A red unlike the picture's own value of 9, so the pixel read below tells whether the picture
  // was really drawn.
  SDL_SetRenderDrawColor(r, 200, 0, 0, 255);
  SDL_RenderClear(r);
  // With the anchor at the top left, the picture covers pixel (0, 0), the one that is read.
  later.anchorX = later.anchorY = 0;
  later.draw(DrawContext{r, 1, 0}, later.localTransform(), 1);
  SDL_RenderFlush(r);
  ASSERT_NE(later.picture(), nullptr);
  EXPECT_EQ(later.picture()->pixelWidth(), 512);
  Uint8 red = 0, green = 0, blue = 0;
  SDL_GetRGB(static_cast<Uint32*>(s->pixels)[0], s->format, &red, &green, &blue);
  EXPECT_EQ(red, 9) << "the picture's own grey, over the red";
  EXPECT_EQ(store.liveCount(), 1u);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
}

TEST_F(ImageStoreTest, MissingImageDecodedWhenDrawnIsNotLoadedAndSaidOnce) {
  LogCapture logs;
  Image later(store, "Resource/none.png", Image::WhenDrawn{});
  EXPECT_FALSE(later.loaded());
  EXPECT_EQ(later.width, 0);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  // The draw is a second occasion to look for the file, and must not log it again.
  later.draw(DrawContext{r, 1, 0}, Affine{}, 1);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
  EXPECT_EQ(logs.count("Resource/none.png"), 1u);
}


// Background decodes, with a worker thread and without one: nothing arrives inside the call
// or outside a drain of the queue, and what arrives is the picture load() would keep.
class BackgroundDecodeTest : public ImageStoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BackgroundDecodeTest, PicturesArriveOnlyWhenTheQueueIsDrained) {
  engine::TaskScope held;
  MainQueue queue;
  // True decodes on a worker thread, false without one. It is set before the first request so that
  // all of them go that way.
  store.useDecoder(queue, GetParam());
  store.setPixelsPerUnit(2);
  std::vector<PicturePtr> arrived;
  // 40 units at 2 pixels each need 80 pixels, hence the "@2x" file below.
  held.add(store.loadInBackground("pic.png", 40, 20, [&](PicturePtr p) { arrived.push_back(std::move(p)); }));
  held.add(store.loadInBackground("missing.png", 20, 10, [&](PicturePtr p) { arrived.push_back(std::move(p)); }));
  Image icon(store, "pic.png", 30, 15, Image::InBackground{});
  EXPECT_TRUE(icon.loaded()) << "its size is known from the header at once";
  EXPECT_TRUE(arrived.empty()) << "never inside the call";
  EXPECT_FALSE(icon.picture());
  // Drains until both have arrived, but for a limited number of turns, so that a lost result fails
  // the test instead of hanging it. The checks by index below also expect the results in the order
  // they were asked for.
  for (int i = 0; i < 500 && arrived.size() < 2; ++i) {
    queue.drain();
    if (arrived.size() < 2) SDL_Delay(2);
  }
  ASSERT_EQ(arrived.size(), 2u);
  ASSERT_TRUE(arrived[0]);
  EXPECT_EQ(arrived[0]->file(), "pic@2x.png");
  EXPECT_EQ(arrived[0]->pixelWidth(), 80);
  EXPECT_EQ(arrived[0], store.load("pic.png", 40, 20)) << "kept in the store, shared with later loads";
  EXPECT_FALSE(arrived[1]) << "an unreadable file arrives empty";
  // The icon's request was made last, so its picture may still be on its way when the other two
  // have arrived.
  for (int i = 0; i < 500 && !icon.picture(); ++i) {
    queue.drain();
    SDL_Delay(1);
  }
  ASSERT_TRUE(icon.picture());
  // 30 units at 2 pixels each, shrunk from the 80-pixel file.
  EXPECT_EQ(icon.picture()->pixelWidth(), 60);
}

// A file whose header reads well but whose pixels do not decode (a download cut short) shows
// the fallback it was given, which then names the image; without one it draws nothing.
TEST_P(BackgroundDecodeTest, AFileThatDoesNotDecodeShowsItsFallback) {
  testing::writePng(tmp / "res/broken.png", 30, 30, 1, 2, 3);
  // Long enough to keep the size header, too short for the pixels: the failure shows only when the
  // file is decoded.
  std::filesystem::resize_file(tmp / "res/broken.png", 60);
  MainQueue queue;
  store.useDecoder(queue, GetParam());
  Image withFallback(store, "broken.png", 30, 15, Image::InBackground{"pic.png"});
  Image without(store, "broken.png", 30, 15, Image::InBackground{});
  EXPECT_TRUE(withFallback.loaded() && without.loaded()) << "the header is fine";
  for (int i = 0; i < 500 && !withFallback.picture(); ++i) {
    queue.drain();
    SDL_Delay(1);
  }
  ASSERT_TRUE(withFallback.picture());
  // The fallback is fetched at the size stated for the broken image, 30 x 15, and so is shared
  // with a load of that size.
  EXPECT_EQ(withFallback.picture(), store.load("pic.png", 30, 15));
  EXPECT_EQ(withFallback.path(), "pic.png");
  nlohmann::json described;
  withFallback.describe(described);
  EXPECT_EQ(described["image"], "pic.png");
  EXPECT_FALSE(without.picture());
  EXPECT_EQ(without.path(), "broken.png");
}

TEST_P(BackgroundDecodeTest, NothingArrivesOnceTheStoreIsGone) {
  engine::TaskScope held;
  MainQueue queue;
  bool called = false;
  {
    ImageStore gone(files);
    gone.useDecoder(queue, GetParam());
    held.add(gone.loadInBackground("big.png", 100, 100, [&](PicturePtr) { called = true; }));
    // Gives a worker time to finish, so that a result may already be waiting when the store goes.
    SDL_Delay(20);
  }
  // The queue outlives the store. Whatever is still in it must be dropped without calling back.
  queue.drain();
  EXPECT_FALSE(called);
}

// A picture asked for in the background and then at once (or twice in the background) is
// decoded once: whoever comes first decodes it, the others share what came out.
TEST_P(BackgroundDecodeTest, ABackgroundDecodeIsSharedWithEveryRequestForTheSamePicture) {
  engine::TaskScope held;
  // A PNG cut off after its header: its size is known, its pixels are not there.
  testing::writePng(tmp / "res/broken.png", 30, 30, 1, 2, 3);
  std::filesystem::resize_file(tmp / "res/broken.png", 60);
  const struct {
    const char* name;
    const char* path;
    bool prefetched;  // ImageStore::prefetch instead of loadInBackground
    bool readable;
  } cases[] = {{"in the background", "big.png", false, true},
               {"prefetched", "big.png", true, true},
               {"unreadable", "broken.png", false, false},
               {"unreadable, prefetched", "broken.png", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainQueue queue;
    // A new store for each case, so that its decode count and its memory of files already reported
    // start afresh.
    ImageStore shared(files);
    shared.useDecoder(queue, GetParam());
    LogCapture logs;
    std::vector<PicturePtr> arrived;
    const auto arrive = [&](PicturePtr p) { arrived.push_back(std::move(p)); };
    // A prefetch takes no callback, which is why one arrival is expected in those cases and two in
    // the others.
    if (c.prefetched) shared.prefetch(c.path, 100, 100);
    else held.add(shared.loadInBackground(c.path, 100, 100, arrive));
    held.add(shared.loadInBackground(c.path, 100, 100, arrive));
    // At once, while a worker may be decoding it or has not begun.
    const PicturePtr now = shared.load(c.path, 100, 100);
    EXPECT_EQ(bool(now), c.readable);
    for (int i = 0; i < 500 && arrived.size() < (c.prefetched ? 1u : 2u); ++i) {
      queue.drain();
      SDL_Delay(1);
    }
    ASSERT_EQ(arrived.size(), c.prefetched ? 1u : 2u);
    // For the unreadable file both sides are empty, so this also checks that no request got a
    // picture.
    for (const auto& p : arrived) EXPECT_EQ(p, now) << "the same picture";
    // A failed decode counts too: the later requests share the failure instead of trying the file
    // again.
    EXPECT_EQ(shared.decodeCount(), 1u) << "decoded once";
    EXPECT_EQ(logs.count("Image not found: " + std::string(c.path)), c.readable ? 0u : 1u) << "said once";
    EXPECT_EQ(logs.count("does not decode as PNG"), c.readable ? 0u : 1u) << "why, once";
    if (c.readable) {
      EXPECT_EQ(now->pixelWidth(), 100);
    }
  }
}

TEST_P(BackgroundDecodeTest, APrefetchThatNoLoadTakesKeepsNothing) {
  MainQueue queue;
  store.useDecoder(queue, GetParam());
  store.prefetch("big.png", 100, 100);
  // A fixed wait, as a prefetch has no callback to tell that it is done.
  for (int i = 0; i < 200; ++i) {
    queue.drain();
    SDL_Delay(1);
  }
  // Nobody took the result, so nothing owns it and it is not kept alive.
  EXPECT_EQ(store.liveCount(), 0u);
  EXPECT_EQ(store.decodeCount(), GetParam() ? 1u : 0u) << "only a worker decodes ahead";
  EXPECT_TRUE(store.load("big.png", 100, 100));
}

// A request cancelled before its picture is handed over gets nothing (a level that goes
// cancels its finds' requests so): neither a fresh decode, nor one it shares, nor a picture
// already kept; another request for the same decode still gets its picture.
TEST_P(BackgroundDecodeTest, ACancelledRequestGetsNothingAndTheOthersStillTheirPicture) {
  MainQueue queue;
  store.useDecoder(queue, GetParam());
  // Held to the end, so that the later request for this size can be met by a picture already in
  // the store.
  const PicturePtr kept = store.load("pic.png", 20, 10);
  ASSERT_TRUE(kept);
  std::vector<std::string> arrived;
  // Makes a callback that records its label, or "empty" for a null picture, so that a cancelled
  // request that is answered with nothing is noticed as well.
  const auto note = [&](const char* what) { return [&arrived, what](PicturePtr p) { arrived.push_back(p ? what : "empty"); }; };
  TaskScope level;
  level.add(store.loadInBackground("big.png", 100, 100, note("a fresh decode")));
  // Asks for the same picture as the request before it, but its handle stays outside the scope, so
  // cancelling the scope must leave it running.
  const TaskHandle other = store.loadInBackground("big.png", 100, 100, note("the shared decode"));
  level.add(store.loadInBackground("pic.png", 20, 10, note("a kept picture")));
  level.add(store.loadInBackground("pic.png", 30, 15, note("another size")));
  level.cancelAll();
  for (int i = 0; i < 500 && other.active(); ++i) {
    queue.drain();
    SDL_Delay(1);
  }
  // A few more turns, so that a cancelled request that was still queued would have its chance to
  // show up.
  for (int i = 0; i < 20; ++i) queue.drain();
  EXPECT_EQ(arrived, (std::vector<std::string>{"the shared decode"}));
}

// Runs each test of the suite in both modes and puts the mode in its name, so a failure tells
// which one broke.
INSTANTIATE_TEST_SUITE_P(WorkerOrNot, BackgroundDecodeTest, ::testing::Bool(),
                         [](const auto& instance) { return instance.param ? "OnAWorker" : "BetweenFrames"; });

}  // namespace
}  // namespace engine
