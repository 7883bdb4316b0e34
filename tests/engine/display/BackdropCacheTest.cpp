// The window's backdrop: the still first calls of a frame drawn once into a texture and copied
// under the rest must give the very pixels a plain replay gives, and go as soon as a frame no
// longer starts with them. The textures it and the pictures take are counted in the ledger.
#include "engine/display/BackdropCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr int kBackdropW = 64, kBackdropH = 48;

class BackdropCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kBackdropW, kBackdropH, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(renderer_) << SDL_GetError();
    // A gradient under a translucent wash: the blend shows if the backdrop's pixels are off.
    background_ = picture(kBackdropW, kBackdropH, [](int x, int y) { return 0xff000000u | Uint32(x * 4) << 16 | Uint32(y * 5) << 8; });
    wash_ = picture(kBackdropW, kBackdropH, [](int x, int) { return Uint32(40 + x) << 24 | 0x00ffe0u; });
    sprite_ = picture(8, 8, [](int, int y) { return 0xc0000000u | Uint32(y * 30); });
  }
  void TearDown() override {
    cache_.reset(ledger_);
    for (SDL_Texture* t : {background_, wash_, sprite_}) ledger_.destroy(t);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  template <class Pixel>
  SDL_Texture* picture(int w, int h, Pixel pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = pixel(x, y);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    ledger_.made(t);
    return t;
  }
  DrawCall copy(SDL_Texture* t, float x, float y, float w, float h, SDL_BlendMode blend) {
    return {.kind = DrawCall::Kind::Copy, .texture = t, .serial = ledger_.serial(t), .src = {0, 0, int(w), int(h)},
            .dst = {x, y, w, h}, .exact = {x, y, w, h}, .blend = blend};
  }
  // The backdrop, the wash over it, the sprite at `x`.
  DrawRecording frame(float x) {
    DrawRecording r;
    r.add({.kind = DrawCall::Kind::Clear, .color = {10, 20, 30, 255}});
    r.add(copy(background_, 0, 0, kBackdropW, kBackdropH, SDL_BLENDMODE_NONE));
    r.add(copy(wash_, 0, 0, kBackdropW, kBackdropH, SDL_BLENDMODE_BLEND));
    r.add(copy(sprite_, x, 20, 8, 8, SDL_BLENDMODE_BLEND));
    return r;
  }
  std::vector<Uint32> pixels() {
    SDL_RenderFlush(renderer_);
    const auto* p = static_cast<const Uint32*>(surface_->pixels);
    std::vector<Uint32> out(p, p + kBackdropW * kBackdropH);
    for (Uint32& v : out) v &= 0xffffffu;  // the window shows no alpha
    return out;
  }
  std::vector<Uint32> replayed(const DrawRecording& r) {
    SDL_FillRect(surface_, nullptr, 0);
    r.replay(renderer_);
    return pixels();
  }
  std::vector<Uint32> cached(const DrawRecording& r, const DrawRecording& previous, bool* used) {
    SDL_FillRect(surface_, nullptr, 0);
    *used = cache_.draw(renderer_, ledger_, r, previous);
    return pixels();
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  TextureLedger ledger_;
  BackdropCache cache_;
  SDL_Texture *background_ = nullptr, *wash_ = nullptr, *sprite_ = nullptr;
};

TEST_F(BackdropCacheTest, DrawsTheStillCallsOnceAndThePixelsStayTheSame) {
  const size_t pictures = ledger_.bytes();
  bool used = true;
  const DrawRecording first = frame(4), second = frame(12), third = frame(30);
  EXPECT_EQ(cached(first, DrawRecording{}, &used), replayed(first));
  EXPECT_FALSE(used) << "nothing presented before: nothing known to stay";

  EXPECT_EQ(cached(second, first, &used), replayed(second));
  EXPECT_TRUE(used);
  EXPECT_EQ(cache_.keptCalls(), 3u) << "the clear, the backdrop and the wash";
  EXPECT_EQ(ledger_.bytes(), pictures + size_t(kBackdropW) * kBackdropH * 4) << "one output-sized texture more";

  EXPECT_EQ(cached(third, second, &used), replayed(third));
  EXPECT_TRUE(used);

  // The wash fades: the backdrop no longer holds, and only the clear and the picture stay.
  DrawRecording faded = frame(30);
  DrawRecording again = frame(30);
  for (DrawRecording* r : {&faded, &again}) {
    DrawRecording copy;
    for (DrawCall c : r->calls()) {
      if (c.texture == wash_) c.color.a = 128;
      copy.add(c);
    }
    *r = copy;
  }
  EXPECT_EQ(cached(faded, third, &used), replayed(faded));
  EXPECT_TRUE(used);
  EXPECT_EQ(cache_.keptCalls(), 2u);
  EXPECT_EQ(cached(again, faded, &used), replayed(again));

  cache_.reset(ledger_);
  EXPECT_EQ(ledger_.bytes(), pictures);
}

TEST_F(BackdropCacheTest, APictureRemadeAtTheSameAddressIsNotTakenForTheKeptOne) {
  bool used = false;
  const DrawRecording first = frame(4), second = frame(12);
  cached(second, first, &used);
  ASSERT_EQ(cache_.keptCalls(), 3u);
  // The same texture and address under a new serial: a new picture as far as anyone knows.
  DrawRecording renewed;
  const DrawRecording again = frame(12);
  for (DrawCall c : again.calls()) {
    if (c.texture == background_) c.serial += 1000;
    renewed.add(c);
  }
  cached(renewed, second, &used);
  EXPECT_FALSE(used) << "only the clear stays, too little to keep";
  EXPECT_EQ(cache_.keptCalls(), 0u);
}

TEST_F(BackdropCacheTest, ABackgroundAloneIsNotWorthAWindowSizedTexture) {
  auto plain = [&](float x) {
    DrawRecording r;
    r.add(copy(background_, 0, 0, kBackdropW, kBackdropH, SDL_BLENDMODE_NONE));
    r.add(copy(sprite_, x, 20, 8, 8, SDL_BLENDMODE_BLEND));
    return r;
  };
  bool used = true;
  const size_t before = ledger_.bytes();
  EXPECT_EQ(cached(plain(12), plain(4), &used), replayed(plain(12)));
  EXPECT_FALSE(used) << "one opaque copy would only be replaced by another";
  EXPECT_EQ(ledger_.bytes(), before);
}

TEST(TextureLedgerTest, CountsBytesInAndOutWithThePeakAndNeverReusesASerial) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer);
  {
    TextureLedger ledger;
    auto make = [&](int w, int h) {
      SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
      ledger.made(t);
      return t;
    };
    SDL_Texture* a = make(10, 10);
    SDL_Texture* b = make(20, 5);
    EXPECT_EQ(ledger.bytes(), 800u);
    const Uint64 first = ledger.serial(a);
    ledger.destroy(a);
    EXPECT_EQ(ledger.bytes(), 400u);
    EXPECT_EQ(ledger.serial(a), 0u);
    SDL_Texture* c = make(10, 10);
    EXPECT_NE(ledger.serial(c), first) << "even where the allocator hands back the same address";
    EXPECT_EQ(ledger.peakBytes(), 800u);

    // Held back while a frame that may name it waits to be drawn.
    ledger.hold();
    const Uint64 held = ledger.serial(b);
    ledger.destroy(b);
    EXPECT_EQ(ledger.serial(b), held) << "alive until released";
    EXPECT_EQ(ledger.count(), 2u);
    ledger.release();
    EXPECT_EQ(ledger.count(), 1u);
    EXPECT_EQ(ledger.bytes(), 400u);
    ledger.destroy(c);
    EXPECT_EQ(ledger.bytes(), 0u);
    EXPECT_EQ(ledger.peakBytes(), 800u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine
