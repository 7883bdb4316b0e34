// Every picture the game loads exists under the generated resource tree, decodes, and has the pixel size
// the game's layout relies on; the bone and egg pieces put together cover the living animal they turn into.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface load(const std::string& rel) {
  std::string full = QT_DEFAULT_RESOURCE_DIR;  // appended in place: GCC 12 misreads `+` chains at -O2
  full += '/';
  full += rel;
  SDL_Surface* raw = IMG_Load(full.c_str());
  if (raw == nullptr) return Surface(nullptr, SDL_FreeSurface);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return Surface(rgba, SDL_FreeSurface);
}

Uint8 alphaAt(const SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  return row[x * 4 + 3];
}

// The densest screens the game is drawn on: a 2048 x 1536 tablet shows 4.27 device pixels per
// content unit (480 x 360 units), a 2400 x 1080 phone 3.375 (570 x 320).
constexpr double kDensest = 2048.0 / 480;

struct Expected {
  std::string path;
  int width;
  int height;
  // The most device pixels one pixel of the plain file is drawn at: the denser files beside it
  // ("@2x", "@3x", "@4x", "@8x", each its multiple of the size) must hold that many.
  double magnification = 1;
};

std::string variantName(const std::string& p, int k) {
  const auto dot = p.rfind('.');
  return p.substr(0, dot) + "@" + std::to_string(k) + "x" + p.substr(dot);
}

struct Piece {
  std::string file;
  int x, y, w, h;
};

// Overlap floors, set a little below what the drawings measure (the test prints the measured values), so a
// drawing change that pulls a skeleton off its animal fails while renderer rounding does not. `coarse` compares
// 16-pixel cells, `fine` single pixels; both are shared area over combined area.
struct Kind {
  std::vector<std::string> strips;
  std::vector<Piece> pieces;
  double minCoarse;
  double minFine;
};

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> k = {
      {{"ptero_bluebird_512x2_cr_h.png", "ptero_canaryyellow_512x2_cr_h.png", "ptero_greeniebird_512x2_cr_h.png",
        "ptero_orig_512x2_cr_h.png", "ptero_redbird_512x2_cr_h.png"},
       {{"ptero_cr_head_x88_y13_sz196x143.png", 88, 13, 196, 143},
        {"ptero_cr_leftarmandspine_x198_y64_sz308x221.png", 198, 64, 308, 221},
        {"ptero_cr_legs_x183_y146_sz149x100.png", 183, 146, 149, 100},
        {"ptero_cr_rightarm_x4_y102_sz248x97.png", 4, 102, 248, 97}},
       0.62, 0.42},  // measured 0.656 / 0.458: thin wing bones under wide membranes
      {{"stego_original_fixed_512x2.png", "stego_powderrose_fixed_512x2.png", "stego_purple_fixed_512x2.png",
        "stego_teal_fixed_512x2.png"},
       {{"stego_forelegs_splitwishbone_x80_y173_sz98x133.png", 80, 173, 98, 133},
        {"stego_head_x18_y10_sz131x198.png", 18, 10, 131, 198},
        {"stego_hindlegs_x190_y164_sz121x144.png", 190, 164, 121, 144},
        {"stego_spine_with_wishbone_x76_y82_sz326x268.png", 76, 82, 326, 268}},
       0.55, 0.42},  // measured 0.590 / 0.452: the back plates are flesh with no bone under them
      {{"t_rex_blue_anim_512_2f.png", "t_rex_green_anim_512_2f.png", "t_rex_orange_anim_512_2f.png",
        "t_rex_purple_small_anim.png"},
       {{"t_rex_armar_x72y185_139x117.png", 72, 185, 139, 117},
        {"t_rex_ben_x181y228_173x254.png", 181, 228, 173, 254},
        {"t_rex_huvud_x24y27_179x168.png", 24, 27, 179, 168},
        {"t_rex_ryggrad_x145y75_331x262.png", 145, 75, 331, 262}},
       0.62, 0.48},  // measured 0.649 / 0.516
      {{"babydinoanim_blue.png", "babydinoanim_green.png", "babydinoanim_mossgreen.png", "babydinoanim_original.png",
        "babydinoanim_pink.png", "babydinoanim_yellow.png"},
       {{"eggh_z1_x80_y139_sz347x274.png", 80, 139, 347, 274},
        {"eggh_z2_x285_y60_sz_227x274.png", 285, 60, 227, 274},
        {"eggh_z3_x62_y0_sz_351x141.png", 62, 0, 351, 141},
        {"eggh_z4_x0_y42_sz_306x333.png", 0, 42, 306, 333}},
       0.92, 0.93},  // measured 0.944 / 0.955: the egg is the animal's outline, bar the feet below it
      {{"babylongneckblue_1024.png", "babylongneckorange_1024.png", "babylongneckoriginal_1024.png",
        "babylongneckpurple_1024.png", "babylongneckred_1024.png"},
       {{"eggpieces_1_x84y6_sz270x213.png", 84, 6, 270, 213},
        {"eggpieces_2_x22y106_sz134x336.png", 22, 106, 134, 336},
        {"eggpieces_3_x69y208_sz324x297.png", 69, 208, 324, 297},
        {"eggpieces_4_x156y81_sz282x349.png", 156, 81, 282, 349}},
       0.92, 0.93},  // measured 0.953 / 0.958: the egg, bar the tail curling out of it
  };
  return k;
}

std::vector<Expected> everyPicture() {
  std::vector<Expected> e;
  // A backdrop covers the window: 2400 px of a 2400 x 1080 phone's width, 1536 px of a tablet's height.
  const double covering = std::max(2400.0 / 1024, 360 * kDensest / 640);
  const std::string bg = "Resource/Images/Backgrounds/";
  for (const char* n : {"background-desert-mountains.jpg", "background-jurassic.jpg", "background-mountains.jpg",
                        "background-hills.jpg", "background-hills-forest.jpg", "background-savannah.jpg", "splash.jpg",
                        "overlay.png", "gameinstructions.jpg"})
    e.push_back({bg + n, 1024, 640, covering});
  e.push_back({bg + "dock.png", 96, 640, 360 * kDensest / 640});  // as tall as the visible content
  // The game's buttons are 40 units and the reset button pops up to 1.3 times that; the play
  // button is 90 and pulses to 1.1 times.
  for (const char* n : {"game_reset.png", "drop_trophy.png", "dino_trophy.png"})
    e.push_back({std::string("Resource/Images/Buttons/") + n, 128, 128, 52 * kDensest / 128});
  for (const char* n : {"playbutton.png", "playbuttonon.png"})
    e.push_back({std::string("Resource/Images/Buttons/") + n, 128, 128, 99 * kDensest / 128});
  for (const char* n : {"facebook.png", "cogwheel.png"})
    e.push_back({std::string("Resource/Images/Buttons/") + n, 128, 128, 60 * kDensest / 128});
  e.push_back({"Promo/Images/close.png", 128, 128, 40 * kDensest / 128});
  e.push_back({"Promo/Bundle/Images/defaulticon.png", 256, 256});
  e.push_back({"Promo/Bundle/Images/moregames_background.jpg", 1024, 640, covering});
  e.push_back({"Resource/gfx/soil.png", 768, 151, 0.33 * kDensest});
  e.push_back({"Resource/gfx/shovel_186x256.png", 186, 256, 0.2 * kDensest});
  e.push_back({"Resource/gfx/roadblock_256x226.png", 256, 226, 0.25 * kDensest});
  e.push_back({"Resource/gfx/particle_point.png", 64, 64, 0.6 * 32 * kDensest / 64});
  // A find held up at the centre has its longer side at two thirds of the screen's short side.
  const double held = 360 / 1.5 * kDensest;
  for (int n = 0; n <= 94; ++n) {
    if (n == 11 || n == 13 || n == 15 || n == 22 || n == 77) continue;
    e.push_back({"Resource/gfx/drops/drop_512x512_" + std::to_string(n) + ".png", 512, 512, held / 512});
  }
  // The skeleton and the living animal are drawn at 0.6 of their pixels, the animal up to 1.08
  // times that while it moves; a thumbnail is 64 units square.
  for (const Kind& k : kinds()) {
    for (const Piece& p : k.pieces)
      e.push_back({"Resource/gfx/" + p.file, p.w, p.h, std::max(held / std::max(p.w, p.h), 0.6 * kDensest)});
    for (const std::string& s : k.strips) {
      e.push_back({"Resource/gfx/dinothumbs/thumb_" + s, 128, 128, 64 * kDensest / 128});
      e.push_back({"Resource/gfx/" + s, 1024, 0, 0.6 * 1.08 * kDensest});  // two frames of 512
    }
  }
  return e;
}

class AssetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
  static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_F(AssetsTest, EveryPictureDecodesAtItsStatedSize) {
  for (const Expected& e : everyPicture()) {
    SCOPED_TRACE(e.path);
    Surface s = load(e.path);
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, e.width);
    if (e.height > 0) {
      EXPECT_EQ(s->h, e.height);
    }
    // Each denser file there is holds its multiple of the pixels, and the densest enough for the screen.
    int densest = 1;
    for (int k : {2, 3, 4, 8}) {
      Surface dense = load(variantName(e.path, k));
      if (!dense) break;
      densest = k;
      EXPECT_EQ(dense->w, k * s->w) << variantName(e.path, k);
      EXPECT_EQ(dense->h, k * s->h) << variantName(e.path, k);
    }
    EXPECT_GE(densest, e.magnification - 1e-9) << "drawn at up to " << e.magnification << " device pixels a pixel";
  }
}

TEST_F(AssetsTest, ThumbnailsAreSquareAndNotEmpty) {
  for (const Kind& k : kinds())
    for (const std::string& strip : k.strips) {
      SCOPED_TRACE(strip);
      Surface t = load("Resource/gfx/dinothumbs/thumb_" + strip);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->w, t->h);
      int opaque = 0;
      for (int y = 0; y < t->h; ++y)
        for (int x = 0; x < t->w; ++x) opaque += alphaAt(t.get(), x, y) > 128;
      EXPECT_GT(opaque, t->w * t->h / 8) << "the animal should fill a good part of its thumbnail";
    }
}

// A picture's silhouette as the collection draws it: each cell of a `size` grid covers its share of
// the picture, and shows black where the picture is more than half opaque over that share.
std::vector<bool> silhouette(const SDL_Surface* s, int size) {
  const int cw = s->w / size, ch = s->h / size;
  std::vector<bool> m(size_t(size * size));
  for (int gy = 0; gy < size; ++gy)
    for (int gx = 0; gx < size; ++gx) {
      long sum = 0;
      for (int y = gy * ch; y < (gy + 1) * ch; ++y)
        for (int x = gx * cw; x < (gx + 1) * cw; ++x) sum += alphaAt(s, x, y);
      m[size_t(gy * size + gx)] = sum * 2 > 255L * cw * ch;
    }
  return m;
}

double intersectionOverUnion(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0, either = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either ? double(both) / either : 1.0;
}

struct Named {
  std::string name;
  std::vector<bool> mask;
};

// Every pair overlaps by less than `limit`; the closest pair is printed for the record.
void expectDistinct(const std::vector<Named>& shapes, double limit, const char* what) {
  double closest = 0;
  std::string closestPair;
  for (size_t a = 0; a < shapes.size(); ++a)
    for (size_t b = a + 1; b < shapes.size(); ++b) {
      double iou = intersectionOverUnion(shapes[a].mask, shapes[b].mask);
      if (iou > closest) {
        closest = iou;
        closestPair = shapes[a].name + " and " + shapes[b].name;
      }
      EXPECT_LT(iou, limit) << what << " " << shapes[a].name << " and " << shapes[b].name << " look alike in black";
    }
  std::printf("closest %s silhouettes: %s, overlap %.3f\n", what, closestPair.c_str(), closest);
}

// The collection shows items not yet found as black shapes, so no two items may share a silhouette.
TEST_F(AssetsTest, ItemSilhouettesDifferAtIconSize) {
  constexpr int kIconSize = 32;  // the item collection's icon size
  std::vector<Named> shapes;
  for (int n = 0; n <= 94; ++n) {
    if (n == 11 || n == 13 || n == 15 || n == 22 || n == 77) continue;
    Surface s = load("Resource/gfx/drops/drop_512x512_" + std::to_string(n) + ".png");
    ASSERT_NE(s, nullptr);
    shapes.push_back({"item " + std::to_string(n), silhouette(s.get(), kIconSize)});
  }
  expectDistinct(shapes, 0.8, "item");
}

// A dinosaur not yet found is a black shape too: each kind of animal has its own (its colours share it).
TEST_F(AssetsTest, EachKindOfDinosaurHasItsOwnSilhouette) {
  constexpr int kIconSize = 64;  // the dinosaur collection's icon size
  std::vector<Named> shapes;
  for (const Kind& k : kinds()) {
    Surface t = load("Resource/gfx/dinothumbs/thumb_" + k.strips.front());
    ASSERT_NE(t, nullptr) << k.strips.front();
    shapes.push_back({k.strips.front(), silhouette(t.get(), kIconSize)});
  }
  expectDistinct(shapes, 0.8, "dinosaur");
}

// Put together at their offsets, the four pieces must lie on the animal of frame 1 of every colour, and cover
// its shape: an egg is the animal's outline itself; bones are thinner than flesh, so for skeletons the shapes
// are compared on 16-pixel cells (about 10 units at show scale), where a well-spread skeleton fills the body.
TEST_F(AssetsTest, PiecesFormTheAnimalOfFrameOne) {
  constexpr int kCell = 16;
  for (const Kind& k : kinds()) {
    for (const std::string& strip : k.strips) {
      SCOPED_TRACE(strip);
      Surface animal = load("Resource/gfx/" + strip);
      ASSERT_NE(animal, nullptr);
      const int fw = animal->w / 2;
      const int fh = animal->h;
      std::vector<Uint8> composed(static_cast<size_t>(fw) * fh, 0);
      for (const Piece& p : k.pieces) {
        Surface piece = load("Resource/gfx/" + p.file);
        ASSERT_NE(piece, nullptr) << p.file;
        ASSERT_LE(p.x + p.w, fw) << "piece outside the frame";
        ASSERT_LE(p.y + p.h, fh) << "piece outside the frame";
        for (int y = 0; y < p.h; ++y)
          for (int x = 0; x < p.w; ++x) {
            Uint8& c = composed[static_cast<size_t>(p.y + y) * fw + p.x + x];
            c = std::max(c, alphaAt(piece.get(), x, y));
          }
      }
      long pieceSolid = 0, offAnimal = 0;
      const int cw = (fw + kCell - 1) / kCell, ch = (fh + kCell - 1) / kCell;
      std::vector<bool> cellA(cw * ch), cellP(cw * ch);
      long both = 0, either = 0, pixBoth = 0, pixEither = 0;
      for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x) {
          const bool p = composed[static_cast<size_t>(y) * fw + x] >= 128;
          const bool a = alphaAt(animal.get(), x, y) >= 128;
          if (p) {
            ++pieceSolid;
            if (alphaAt(animal.get(), x, y) == 0) ++offAnimal;
          }
          pixBoth += p && a;
          pixEither += p || a;
          if (p) cellP[(y / kCell) * cw + x / kCell] = true;
          if (a) cellA[(y / kCell) * cw + x / kCell] = true;
        }
      for (int i = 0; i < cw * ch; ++i) {
        both += cellA[i] && cellP[i];
        either += cellA[i] || cellP[i];
      }
      ASSERT_GT(pieceSolid, 0);
      EXPECT_LE(offAnimal, pieceSolid / 200) << "pieces reach past the animal's outline";
      const double coarse = static_cast<double>(both) / either;
      const double fine = static_cast<double>(pixBoth) / pixEither;
      RecordProperty(strip + "_overlap", std::to_string(coarse) + "/" + std::to_string(fine));
      std::printf("%s: coarse %.3f, fine %.3f, off the animal %ld of %ld\n", strip.c_str(), coarse, fine, offAnimal,
                  pieceSolid);
      EXPECT_GE(coarse, k.minCoarse);
      EXPECT_GE(fine, k.minFine);
    }
  }
}

}  // namespace
