/*
 * Fills the catalogue in the constructor and answers lookups on it afterwards. The base tables
 * (dig boxes, sounds, adult dinosaurs, babies, egg shells) come first, because the collection
 * entries are then assembled from them by number and share their piece lists. The item slots, the
 * English hints and the title position follow. Later calls compute paths and texts from these
 * tables, copy switches into the global state, or adjust the layout: the dig boxes once and in
 * place, the title as often as asked.
 */
#include "game/Configs/GameConfig.h"

#include <algorithm>
#include <string_view>

#include "game/Classes/GlobalState.h"
#include "game/Configs/BuildSettings.h"

namespace game {
namespace {

// Piece geometry as drawn in the strip's pixels; scaled to show scale at load.
struct PieceSource {
  // The geometry written into a file name is not parsed; the numbers beside it are what counts, so
  // a piece that is cut anew needs them changed too.
  const char* file;
  double x, y, width, height;
};

// Multiplies offsets and sizes alike by 0.6: the ptero head at x 88, width 196 is stored at x
// 52.8, width 117.6. The result points to a const list because several collection entries hold the
// same one.
std::shared_ptr<const PieceList> makePieces(const std::string& folder, std::initializer_list<PieceSource> sources) {
  auto pieces = std::make_shared<PieceList>();
  for (const auto& s : sources) {
    pieces->push_back(Piece{folder + s.file, s.x * kBoneShowScale, s.y * kBoneShowScale, s.width * kBoneShowScale,
                            s.height * kBoneShowScale});
  }
  return pieces;
}

std::vector<std::string> prefixed(const std::string& folder, std::initializer_list<const char*> names) {
  std::vector<std::string> out;
  for (const char* n : names) out.push_back(folder + n);
  return out;
}

}  // namespace

// The folder members already have their values when the body runs, since their defaults are
// applied before it; every path below is built from them.
GameConfig::GameConfig(std::string deviceLocale, double contentWidth, double contentHeight)
    : googleAnalyticsID(settings::kGoogleAnalyticsID), deviceLocale_(std::move(deviceLocale)) {
  const std::string backgrounds = imagesFolder + "Backgrounds/";
  levels = prefixed(backgrounds, {"background-desert-mountains.jpg", "background-jurassic.jpg", "background-mountains.jpg",
                                  "background-hills.jpg", "background-hills-forest.jpg", "background-savannah.jpg"});
  // Width and height stay 0 until setPositions computes them from the viewable area.
  digBoxes = {{112, 432, 0, 0}, {400, 415, 0, 0}, {704, 400, 0, 0}, {144, 192, 0, 0}, {448, 224, 0, 0}, {736, 174, 0, 0}};
  music = prefixed(soundsFolder, {"cambodian_odyssey.mp3", "jurassicpark.mp3"});
  digSnds = prefixed(soundsFolder, {"dig0.mp3", "dig1.mp3", "dig2.mp3"});
  for (const std::string& dig : digSnds) {
    // Cutting off ".mp3" turns "dig0.mp3" into the stem "dig0", so the list reads dig0.mp3,
    // dig0_2.mp3, up to dig0_6.mp3: six entries, the plain sound first.
    const std::string stem = dig.substr(0, dig.size() - std::string_view(".mp3").size());
    digRenderings.push_back({dig});
    for (int k = 2; k <= digRenderings_max; ++k) digRenderings.back().push_back(stem + "_" + std::to_string(k) + ".mp3");
  }

  const std::string& gfx = graphicsFolder;
  // The three adults must be added in the order of kPteroIndex, kStegoIndex and kTRexIndex,
  // because the collection entries below look them up by those numbers.
  dinos.push_back(AdultDino{
      prefixed(gfx, {"ptero_bluebird_512x2_cr_h.png", "ptero_canaryyellow_512x2_cr_h.png",
                     "ptero_greeniebird_512x2_cr_h.png", "ptero_orig_512x2_cr_h.png", "ptero_redbird_512x2_cr_h.png"}),
      makePieces(gfx, {{"ptero_cr_head_x88_y13_sz196x143.png", 88, 13, 196, 143},
                       {"ptero_cr_leftarmandspine_x198_y64_sz308x221.png", 198, 64, 308, 221},
                       {"ptero_cr_legs_x183_y146_sz149x100.png", 183, 146, 149, 100},
                       {"ptero_cr_rightarm_x4_y102_sz248x97.png", 4, 102, 248, 97}}),
      soundsFolder + "single_crane.mp3", DinoMotion::HoverAndFlap});
  // No motion is given here or for the next adult, so both keep the default, BreatheAndStamp.
  dinos.push_back(AdultDino{
      prefixed(gfx, {"stego_original_fixed_512x2.png", "stego_powderrose_fixed_512x2.png",
                     "stego_purple_fixed_512x2.png", "stego_teal_fixed_512x2.png"}),
      makePieces(gfx, {{"stego_forelegs_splitwishbone_x80_y173_sz98x133.png", 80, 173, 98, 133},
                       {"stego_head_x18_y10_sz131x198.png", 18, 10, 131, 198},
                       {"stego_hindlegs_x190_y164_sz121x144.png", 190, 164, 121, 144},
                       {"stego_spine_with_wishbone_x76_y82_sz326x268.png", 76, 82, 326, 268}}),
      soundsFolder + "stego4b.mp3"});
  dinos.push_back(AdultDino{
      prefixed(gfx, {"t_rex_blue_anim_512_2f.png", "t_rex_green_anim_512_2f.png", "t_rex_orange_anim_512_2f.png",
                     "t_rex_purple_small_anim.png"}),
      makePieces(gfx, {{"t_rex_armar_x72y185_139x117.png", 72, 185, 139, 117},
                       {"t_rex_ben_x181y228_173x254.png", 181, 228, 173, 254},
                       {"t_rex_huvud_x24y27_179x168.png", 24, 27, 179, 168},
                       {"t_rex_ryggrad_x145y75_331x262.png", 145, 75, 331, 262}}),
      soundsFolder + "t_rex1.mp3"});

  // This array needs at least babyDinos_max names, as the loop below indexes it up to that count.
  // The order matters too: the first six strips get babydino0.mp3, the other five babydino1.mp3.
  const char* babyStrips[] = {"babydinoanim_blue.png",       "babydinoanim_green.png",      "babydinoanim_mossgreen.png",
                              "babydinoanim_original.png",   "babydinoanim_pink.png",       "babydinoanim_yellow.png",
                              "babylongneckblue_1024.png",   "babylongneckorange_1024.png", "babylongneckoriginal_1024.png",
                              "babylongneckpurple_1024.png", "babylongneckred_1024.png"};
  for (int i = 0; i < babyDinos_max; ++i) {
    babyDinos.push_back(BabyDino{gfx + babyStrips[i], soundsFolder + (i < 6 ? "babydino0.mp3" : "babydino1.mp3")});
  }

  eggs.push_back(makePieces(gfx, {{"eggh_z1_x80_y139_sz347x274.png", 80, 139, 347, 274},
                                  {"eggh_z2_x285_y60_sz_227x274.png", 285, 60, 227, 274},
                                  {"eggh_z3_x62_y0_sz_351x141.png", 62, 0, 351, 141},
                                  {"eggh_z4_x0_y42_sz_306x333.png", 0, 42, 306, 333}}));
  eggs.push_back(makePieces(gfx, {{"eggpieces_1_x84y6_sz270x213.png", 84, 6, 270, 213},
                                  {"eggpieces_2_x22y106_sz134x336.png", 22, 106, 134, 336},
                                  {"eggpieces_3_x69y208_sz324x297.png", 69, 208, 324, 297},
                                  {"eggpieces_4_x156y81_sz282x349.png", 156, 81, 282, 349}}));

  // Entry order is the dinosaur collection's icon order.
  auto adult = [&](int kind, const char* strip) {
    // Kinds count from 1, elements from 0. The entry takes its own strip but the kind's bones,
    // sound and motion, so all colours of a kind share one piece list.
    const AdultDino& d = dinos[kind - 1];
    dinoInfo.push_back(DinoInfo{gfx + strip, d.bones, d.sound, d.motion});
  };
  auto baby = [&](int eggSet, int babyNumber) {
    const BabyDino& b = babyDinos[babyNumber - 1];
    dinoInfo.push_back(DinoInfo{b.anim, eggs[eggSet - 1], b.sound, DinoMotion::BounceInShell});
  };
  adult(kStegoIndex, "stego_teal_fixed_512x2.png");
  adult(kStegoIndex, "stego_original_fixed_512x2.png");
  adult(kTRexIndex, "t_rex_orange_anim_512_2f.png");
  adult(kPteroIndex, "ptero_bluebird_512x2_cr_h.png");
  adult(kTRexIndex, "t_rex_blue_anim_512_2f.png");
  adult(kTRexIndex, "t_rex_green_anim_512_2f.png");
  adult(kStegoIndex, "stego_powderrose_fixed_512x2.png");
  adult(kPteroIndex, "ptero_orig_512x2_cr_h.png");
  adult(kPteroIndex, "ptero_canaryyellow_512x2_cr_h.png");
  // Babies 1 to 6 hatch from the first egg set and 7 to 11 from the second. With nine adults
  // before them and four after, the list comes to 24 entries, the value of MaxDinoIcon.
  for (int n = 1; n <= 6; ++n) baby(1, n);
  for (int n = 7; n <= 11; ++n) baby(2, n);
  adult(kPteroIndex, "ptero_greeniebird_512x2_cr_h.png");
  adult(kPteroIndex, "ptero_redbird_512x2_cr_h.png");
  adult(kStegoIndex, "stego_purple_fixed_512x2.png");
  adult(kTRexIndex, "t_rex_purple_small_anim.png");

  // Slots follow the decimal text of the image numbers: 0, 1, 10, 12, ..., 19, 2, 20, ...
  dropIndex_.push_back(0);
  // For i = 1 this adds 1, 10, 12, 14, 16, 17, 18 and 19, skipping the missing 11, 13 and 15. For
  // i = 9 the inner loop stops at 94. Of the 95 numbers from 0 to 94 five are missing, which
  // leaves 90 slots, as many as MaxDropIcon.
  for (int i = 1; i <= 9; ++i) {
    if (dropIsValid(i)) dropIndex_.push_back(i);
    for (int n = 10 * i; n <= std::min(10 * i + 9, drops_max); ++n) {
      if (dropIsValid(n)) dropIndex_.push_back(n);
    }
  }

  // Being the first language added, English becomes the current one, which getString falls back
  // on.
  strings_.addLanguage({"en", {{"loading", "Loading..."}, {"exit", "Press back twice to exit game"}}});

  setTextParams(contentWidth, contentHeight);
}

// The thumbnail keeps the strip's file name: "stego_teal_fixed_512x2.png" becomes
// "dinothumbs/thumb_stego_teal_fixed_512x2.png" under the graphics folder, so renaming a strip
// means renaming its thumbnail.
std::string GameConfig::thumbnailPath(const std::string& stripPath) const {
  return graphicsFolder + "dinothumbs/thumb_" + iconName(stripPath);
}

std::string GameConfig::iconName(const std::string& stripPath) {
  auto slash = stripPath.find_last_of('/');
  return slash == std::string::npos ? stripPath : stripPath.substr(slash + 1);
}

bool GameConfig::dropIsValid(int n) const {
  if (n < drops_first || n > drops_max) return false;
  return std::find(drops_missing.begin(), drops_missing.end(), n) == drops_missing.end();
}

// Slots count from 1: slot 1 is image 0, slot 3 is image 10, slot 4 is image 12.
std::optional<int> GameConfig::dropIndex(int s) const {
  if (s < 1 || s > static_cast<int>(dropIndex_.size())) return std::nullopt;
  return dropIndex_[static_cast<size_t>(s - 1)];
}

// Takes an image number, not a slot, and does not check it against the missing ones. The format
// must contain "%d": without it, find returns npos and replace throws.
std::string GameConfig::dropImagePath(int imageNumber) const {
  std::string path = drops_image_format;
  path.replace(path.find("%d"), 2, std::to_string(imageNumber));
  return path;
}

std::string GameConfig::getString(const std::string& key) const {
  // The language is the identifier's first two characters as they stand; only "en"
  // is registered, so the current language answers in practice.
  if (auto text = strings_.get(key, deviceLocale_.substr(0, 2))) return *text;
  // A key unknown in both languages gives an empty string rather than an error.
  return strings_.get(key).value_or(std::string());
}

void GameConfig::applySwitches(GlobalState& state) const {
  state.sceneToGoToOnPlayButton = sceneToGoToOnPlayButton;
  state.showLoadingText = showLoadingText;
  // Works one way only: a true in the catalogue leaves whatever the state already holds.
  if (!showSettingsButton) state.showSettingsButton = false;
}

void GameConfig::setPositions(double viewableWidth, double viewableHeight, double viewableLeft, double viewableTop) {
  // The boxes are converted in place, so a second pass would scale coordinates that are already
  // scaled.
  if (positionsSet_) return;
  positionsSet_ = true;
  for (Rect& box : digBoxes) {
    // In a viewable area of 2048 x 1280 at (0, 0), the first box moves from (112, 432) to (224,
    // 864) and becomes 573.44 wide and 320 high.
    box.x = viewableLeft + box.x * viewableWidth / 1024;
    box.y = viewableTop + box.y * viewableHeight / 640;
    box.width = 0.28 * viewableWidth;
    box.height = 0.25 * viewableHeight;
  }
}

// Can be repeated, unlike setPositions, since x and y are computed afresh from the arguments each
// time.
void GameConfig::setTextParams(double contentWidth, double contentHeight, double top) {
  menuText.params = textParamsAt(contentWidth, contentHeight, top);
}

// Works on a copy, so font, text and spacing carry over and only the position differs: 1024 x 640
// with top 0 gives x 512 and y about 106.7.
MenuTextParams GameConfig::textParamsAt(double contentWidth, double contentHeight, double top) const {
  MenuTextParams placed = menuText.params;
  placed.x = contentWidth / 2;
  placed.y = top + contentHeight / 6;
  return placed;
}

void GameConfig::customFunctionsInMain(double viewableWidth, double viewableHeight, double viewableLeft,
                                       double viewableTop) {
  setPositions(viewableWidth, viewableHeight, viewableLeft, viewableTop);
}

}  // namespace game
