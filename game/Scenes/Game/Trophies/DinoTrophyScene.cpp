/*
 * Translates between icon names and the base panel's grid numbers, so counts are saved by name but
 * drawn by number. Setting or raising a count changes only the panel; save() must follow for it to
 * reach state_ and the file. load() copies the other way, into icons that must already be built.
 */
#include "game/Scenes/Game/Trophies/DinoTrophyScene.h"

#include "game/Classes/GlobalState.h"
#include "game/Classes/UserData.h"
#include "game/Configs/GameConfig.h"

namespace game {

// The position here decides an entry's number and its grid cell. Saved counts follow the name, so
// reordering keeps them, while a renamed entry no longer finds its old count.
const std::array<const char*, 24> DinoTrophyScene::iconNames{
    "stego_teal_fixed_512x2.png",       "stego_original_fixed_512x2.png",   "t_rex_orange_anim_512_2f.png",
    "ptero_bluebird_512x2_cr_h.png",    "t_rex_blue_anim_512_2f.png",       "t_rex_green_anim_512_2f.png",
    "stego_powderrose_fixed_512x2.png", "ptero_orig_512x2_cr_h.png",        "ptero_canaryyellow_512x2_cr_h.png",
    "babydinoanim_blue.png",            "babydinoanim_green.png",           "babydinoanim_mossgreen.png",
    "babydinoanim_original.png",        "babydinoanim_pink.png",            "babydinoanim_yellow.png",
    "babylongneckblue_1024.png",        "babylongneckorange_1024.png",      "babylongneckoriginal_1024.png",
    "babylongneckpurple_1024.png",      "babylongneckred_1024.png",         "ptero_greeniebird_512x2_cr_h.png",
    "ptero_redbird_512x2_cr_h.png",     "stego_purple_fixed_512x2.png",     "t_rex_purple_small_anim.png"};

DinoTrophyScene::DinoTrophyScene(engine::Engine& engine, GlobalState& state, const GameConfig& catalogue,
                                 UserData& userData)
    : TrophyPanel(engine, state, catalogue, userData, "DinoTrophyPanel",
                  {GameConfig::DinoRows, GameConfig::DinoCols, GameConfig::MaxDinoIcon, GameConfig::DinoIconSize}) {}

std::string DinoTrophyScene::findName(int n) {
  if (n < 1 || n > int(iconNames.size())) return {};
  return iconNames[size_t(n - 1)];
}

std::string DinoTrophyScene::getIconFullName(int n) const {
  std::string name = findName(n);
  return name.empty() ? std::string() : catalogue_.graphicsFolder + "dinothumbs/thumb_" + name;
}

double DinoTrophyScene::getIconSize() { return GameConfig::DinoIconSize; }

// An unknown name gives 0, a number no icon has: setting its count then does nothing and reading
// it gives 0.
int DinoTrophyScene::numberOf(const std::string& name) {
  for (size_t i = 0; i < iconNames.size(); ++i) {
    if (name == iconNames[i]) return int(i) + 1;
  }
  return 0;
}

void DinoTrophyScene::setCounter(const std::string& name, long long count) {
  // With false, only a count of exactly 0 brings the silhouette back.
  setIconCount(numberOf(name), count, false);
}

long long DinoTrophyScene::getCounter(const std::string& name) const { return iconCount(numberOf(name)); }

void DinoTrophyScene::incCounter(const std::string& name) { setCounter(name, getCounter(name) + 1); }

void DinoTrophyScene::save() {
  // Built afresh from the icons and then swapped in whole, so a saved name without an icon is not
  // carried over.
  std::map<std::string, long long> counts;
  for (const auto& [n, icon] : icons()) counts[findName(n)] = icon.count;
  state_.dinoTrophies = std::move(counts);
  userData_.save();
}

void DinoTrophyScene::load() {
  // setCounter() changes only the icons, so the map is not altered while it is being walked.
  for (const auto& [name, count] : state_.dinoTrophies) setCounter(name, count);
}

}  // namespace game
